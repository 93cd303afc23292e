#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_PARTS_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_PARTS_H

// What the page of one log and the comparison of several write alike: times, lengths, periods,
// multiplier labels, the band legend and the colour of each compared log.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/analysis/analysis.h"
#include "tools/replay/analysis/analysis_page.h"

namespace korvane::replay::page {

// One colour per log of a comparison, none of them a band's (svg.cpp), the duplicates' grey or
// a key of run and search-and-pounce, so a log's line or swatch never reads as a band or a kind.
constexpr const char* kLogColours[] = {"#111111", "#aa00ff", "#004d40", "#ff4081",
                                       "#827717", "#880e4f", "#000080", "#304ffe"};
static_assert(sizeof kLogColours / sizeof kLogColours[0] == kMostLogs, "a colour per log");

// 12.5 as "12.5", 12.0 as "12".
std::string Number(double value);

// "14.03 12:00".
std::string When(Seconds time);

// "1 h 5 min", "45 min".
std::string Duration(Seconds length);

// "14.03-15.03.2026" from the results' title.
std::string PeriodOf(const ReportFigures& r);

// The text of a multiplier's label: a call the country file knows no entity of (a maritime
// mobile) still counts once per band, under an empty prefix.
std::string MultiplierText(const std::string& label);

// The little square of a colour in front of a legend's or a log's name.
std::string Swatch(const std::string& colour);

// The most QSOs, duplicates included, of any clock hour of the log.
int MostInAnHour(const Analysis& a);

// The bands' colours and the duplicates' grey, as the bar charts draw them.
void BandLegend(std::ostringstream& html, const std::vector<std::string>& bands);

}  // namespace korvane::replay::page

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_PARTS_H
