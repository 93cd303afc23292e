#ifndef KORVANE_ENGINE_REPORT_H
#define KORVANE_ENGINE_REPORT_H

#include <string>
#include <vector>

#include "engine/contest_tables.h"
#include "engine/tally.h"

namespace korvane {

// Ends the text rate block and the HTML report.
constexpr char kCreditText[] = "KORVANE statistics plug-in";

// A column of the report's multipliers: a kind's count, or for the call-area kind one area
// country's.
struct MultiplierColumn {
  std::string heading;  // "DXCC", "K", ...: the report's column heading
  MultiplierKind kind;
  int areaCountry;  // -1: the kind's own count
};

// The report's multiplier columns, in the contest's order of kinds; the call-area kind gives one
// column per area country, in the report's order K, JA, VE, VK.
std::vector<MultiplierColumn> MultiplierColumns(const ContestDefinition& contest);
// The figure of `row` a column shows.
int ColumnValue(const BandTally& row, const MultiplierColumn& column);

// "KORVANE Contest 14.03-15.03.2026": the report's title, the contest and its period.
std::string ReportTitle(const ContestTables& tables);

// Tab-separated text with CR LF line ends; the rate block only outside an export session and
// with a non-empty log.
std::string RenderTextReport(const ScoreTally& tally, const ContestTables& tables);
// One HTML document without line ends; always carries the last-QSO and rate rows.
std::string RenderHtmlReport(const ScoreTally& tally, const ContestTables& tables);

}  // namespace korvane

#endif  // KORVANE_ENGINE_REPORT_H
