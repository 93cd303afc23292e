/*
 * Small formatters and HTML pieces that the single-log page and the comparison share: numbers,
 * times, lengths, a period, swatches, the busiest hour and the band legend.
 */
#include "tools/replay/analysis/page_parts.h"

#include <algorithm>
#include <cstdio>

#include "tools/replay/analysis/markup.h"
#include "tools/replay/analysis/svg.h"

namespace korvane::replay::page {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string result = text;
  // A trailing ".0" is dropped: 12.04 prints as "12.0" and becomes "12", and 0.0 becomes "0".
  if (result.size() > 2 && result.compare(result.size() - 2, 2, ".0") == 0) {
    result.resize(result.size() - 2);
  }
  return result;
}

std::string When(Seconds time) { return FormatSeconds(time, "%d.%m %H:%M"); }

std::string Duration(Seconds length) {
  // Seconds are cut to whole minutes: 3900 gives 65, so "1 h 5 min"; below an hour no hour part is
  // written.
  const Seconds minutes = length / 60;
  std::string text;
  if (minutes >= 60) text = std::to_string(minutes / 60) + " h ";
  return text + std::to_string(minutes % 60) + " min";
}

std::string PeriodOf(const ReportFigures& r) {
  // Everything after the last blank; a title without a blank comes back whole.
  const std::size_t blank = r.title.rfind(' ');
  return blank == std::string::npos ? r.title : r.title.substr(blank + 1);
}

std::string MultiplierText(const std::string& label) {
  return label.empty() ? "(no entity)" : label;
}

std::string Swatch(const std::string& colour) {
  return Element("span").Attribute("class", "swatch").Attribute("style", "background:" + colour)
      .Html();
}

int MostInAnHour(const Analysis& a) {
  int most = 0;
  for (int h = 0; h < a.hours; ++h) {
    // Duplicates count toward the hour's total, as they stack on its bar; with no hours the result
    // is 0.
    int total = a.dupesPerHour[h];
    for (int count : a.perHour[h]) total += count;
    most = std::max(most, total);
  }
  return most;
}

void BandLegend(std::ostringstream& html, const std::vector<std::string>& bands) {
  html << "<ul class=\"legend\">";
  for (std::size_t b = 0; b < bands.size(); ++b) {
    // The swatch is markup the page built; the band's name is text and is escaped.
    html << Element("li").TrustedMarkup(Swatch(BandColour(bands[b], b))).Text(bands[b]);
  }
  html << Element("li").TrustedMarkup(Swatch(kDupeColour)).Text("duplicates") << "</ul>";
}

}  // namespace korvane::replay::page
