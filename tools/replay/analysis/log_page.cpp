/*
 * Turns one analysed contest log into a single HTML page, written section by section into one
 * string stream. RenderAnalysisPage writes the head and title, then calls the section writers in a
 * fixed order: summary, hourly bars, rate sheet, timeline charts, rates and off-times, multipliers
 * per band, still-to-work tables and the journal. Each section writer appends its own complete
 * section to the shared stream. The hour bars and the line charts share one Frame, which is built
 * from all their scales, so they line up. Where an analysis has no charted hours, the hour-based
 * sections print "No QSOs." instead of a chart or table.
 */
#include "tools/replay/analysis/analysis_page.h"

#include <algorithm>
#include <sstream>

#include "engine/report.h"
#include "platform/text.h"
#include "tools/replay/analysis/markup.h"
#include "tools/replay/analysis/page_parts.h"
#include "tools/replay/analysis/page_style.h"
#include "tools/replay/analysis/svg.h"

namespace korvane::replay {
namespace {

using page::BandLegend;
using page::Duration;
using page::Element;
using page::Frame;
using page::FrameFor;
using page::Head;
using page::HourBarsSvg;
using page::kBarHeight;
using page::kLines;
using page::LineChart;
using page::LineKind;
using page::LineScale;
using page::MostInAnHour;
using page::MultiplierText;
using page::PeriodOf;
using page::Scale;
using page::ScaleFor;
using page::SeriesOf;
using page::TimeAxis;
using page::When;

// Writes one row of the band table: a heading cell, QSOs, points, then one cell per multiplier
// column in the same order as the header written in Summary. With total set, the row gets the
// "total" class and the heading "Total" instead of the row's band.
void BandRow(std::ostringstream& html, const std::vector<MultiplierColumn>& columns,
             const ReportRow& row, bool total) {
  html << (total ? "<tr class=\"total\">" : "<tr>")
       << Element("th").Text(total ? "Total" : row.band)
       << Element("td").Thousands(row.qsos) << Element("td").Thousands(row.points);
  for (const MultiplierColumn& column : columns) {
    html << Element("td").Text(std::to_string(ColumnValue(row, column)));
  }
  html << "</tr>";
}

// "DXCC 3, K 1, JA 0, VE 0, VK 2": each column's figure of the row.
std::string ColumnsText(const std::vector<MultiplierColumn>& columns, const ReportRow& row) {
  std::string text;
  for (const MultiplierColumn& column : columns) {
    // A separator goes only before the second and later entries, so an empty column list gives an
    // empty string.
    if (!text.empty()) text += ", ";
    text += column.heading + " " + std::to_string(ColumnValue(row, column));
  }
  return text;
}

// "DXCC 3, call areas 4": the row's multipliers by the kinds the contest counts.
std::string KindsText(const ContestDefinition& contest, const ReportRow& row) {
  std::string text;
  for (const MultiplierKind kind : contest.multipliers) {
    // Any kind other than these three maps to nullptr and is skipped below, adding neither text
    // nor a separator.
    const char* name = kind == MultiplierKind::kDxccPrefix ? "DXCC"
                       : kind == MultiplierKind::kCallArea ? "call areas"
                       : kind == MultiplierKind::kContinent ? "continents"
                                                            : nullptr;
    if (name == nullptr) continue;
    if (!text.empty()) text += ", ";
    text += std::string(name) + " " + std::to_string(row.Multipliers(kind));
  }
  return text;
}

// Writes the figure boxes, a sentence on how the score is built, and the band table with a closing
// total row.
void Summary(std::ostringstream& html, const Analysis& a) {
  const ReportFigures& r = a.report;
  const std::vector<MultiplierColumn> columns = MultiplierColumns(*r.contest);
  html << "<section class=\"summary\"><h2>Summary</h2><div class=\"figures\">";
  // Holds the label, the rendered value and its plain number. Own call and period leave the number
  // empty, so their boxes get no data-value attribute.
  struct Figure {
    const char* label;
    Element text;
    std::string value;  // the plain number, for a reader of the document
  };
  // Each call builds a fresh span with the "value" class, so every figure starts from its own
  // element.
  const auto value = [] { return Element("span").Attribute("class", "value"); };
  const Figure figures[] = {
      {"Own call", value().Text(r.ownCall), ""},
      {"Period", value().Text(PeriodOf(r)), ""},
      {"QSOs", value().Thousands(r.total.qsos), std::to_string(r.total.qsos)},
      {"Points", value().Thousands(r.total.points), std::to_string(r.total.points)},
      {"Multipliers", value().Thousands(r.total.Multipliers()),
       std::to_string(r.total.Multipliers())},
      {"Score", value().Thousands(r.score), std::to_string(r.score)}};
  for (const Figure& figure : figures) {
    Element box("div");
    box.Attribute("class", "figure").Data("figure", figure.label);
    if (!figure.value.empty()) box.Data("value", figure.value);
    // The label span and the figure's element are rendered to HTML first and then inserted as
    // ready-made markup into the box.
    html << box.TrustedMarkup(Element("span").Attribute("class", "label").Text(figure.label).Html())
                .TrustedMarkup(figure.text.Html());
  }
  html << "</div><p>Score = " << GroupThousands(r.total.points) << " points &times; "
       << r.total.Multipliers() << " multipliers (" << ColumnsText(columns, r.total)
       << "). Duplicates " << GroupThousands(r.dupes) << ", bad QSOs " << GroupThousands(r.badQsos)
       << ". The log holds " << GroupThousands(a.qsosRead) << " QSOs; "
       << GroupThousands(a.qsosStored) << " were stored";
  // With no QSOs read, the sentence ends after the stored count and gives no first or last time.
  if (a.qsosRead > 0) {
    html << ", the first at " << When(a.firstQso) << " and the last at " << When(a.lastQso)
         << " UTC";
  }
  // These header cells must stay in the order of BandRow's cells.
  html << ".</p><table class=\"bands\"><tr><th>Band</th><th>QSOs</th><th>Points</th>";
  for (const MultiplierColumn& column : columns) html << Element("th").Text(column.heading);
  html << "</tr>";
  for (const ReportRow& row : r.bands) BandRow(html, columns, row, false);
  BandRow(html, columns, r.total, true);
  html << "</table></section>";
}

// Clamps the hour count to at least 1, so a log with hours 0 still gets a one-hour axis starting
// at firstHour.
TimeAxis ClockAxis(const Analysis& a) {
  TimeAxis axis;
  axis.origin = a.firstHour;
  axis.hours = std::max(a.hours, 1);
  return axis;
}

// Declared here because HourBars calls it before its definition.
void OutlierTable(std::ostringstream& html, const Analysis& a);

void HourBars(std::ostringstream& html, const Analysis& a, const Frame& frame) {
  html << "<section><h2>QSOs per hour and band</h2>";
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  BandLegend(html, a.bands);
  // The bar scale comes from the busiest hour, so the tallest stack fits. RenderAnalysisPage puts
  // the same scale into the shared frame.
  html << HourBarsSvg(a, frame, ClockAxis(a), 0, ScaleFor(MostInAnHour(a)), kBarHeight,
                      "QSOs per hour and band")
       << "<p class=\"note\">Clock hours in UTC; counted QSOs by band, the duplicates stacked on "
       << "top in grey. Together the bars hold the " << GroupThousands(a.StoredInBars());
  // With no outliers, the bars hold every stored QSO. Otherwise the note sets the bars' count
  // against all stored QSOs and the outlier table follows.
  if (a.outliers.empty()) {
    html << " QSOs stored.</p></section>";
    return;
  }
  html << " of the " << GroupThousands(a.qsosStored) << " QSOs stored.</p>";
  OutlierTable(html, a);
  html << "</section>";
}

// The QSOs of a log that lie outside its charted hours, by time.
void OutlierTable(std::ostringstream& html, const Analysis& a) {
  // The count appears raw in the data attribute and with thousands grouping in the visible text.
  html << "<h3 data-outliers=\"" << a.outliers.size() << "\">QSOs far from the others: "
       << GroupThousands(static_cast<std::int64_t>(a.outliers.size())) << "</h3>"
       << "<table class=\"journal outliers\"><thead><tr><th>Log line</th><th>Date and time "
          "(UTC)</th><th>Call</th><th>Band</th><th>Verdict</th></tr></thead>";
  // The outliers hold indexes into a.qsos, listed in their stored order.
  for (const std::size_t i : a.outliers) {
    const AnalysedQso& qso = a.qsos[i];
    html << "<tr data-line=\"" << qso.line << "\">";
    for (const std::string& text :
         {std::to_string(qso.line), FormatSeconds(qso.time, "%Y-%m-%d %H:%M"), qso.call, qso.band,
          std::string(!qso.stored ? "rejected" : qso.dupe ? "duplicate" : "counted")}) {
      html << Element("td").Text(text);
    }
    html << "</tr>";
  }
  // kChartedSpan / kHour is an integer division, giving the charted span in whole hours.
  html << "</table><p class=\"note\">The log's QSOs span more than "
       << kChartedSpan / kHour << " hours: the charts and the rate sheet cover its busiest "
       << kChartedSpan / kHour << " hours, from " << When(a.firstHour) << " UTC; these QSOs lie "
       << "outside them (a clock set wrong?). They are scored all the same.</p>";
}

// One row of the rate sheet: QSOs by band, duplicates, QSOs, points and new multipliers of the
// hour, and the running totals after it.
struct SheetRow {
  // A non-owning pointer to one count per band, either an hour of perHour or the outside counts.
  // It needs no more entries than totals.bands.
  const std::vector<int>* bands = nullptr;
  int dupes = 0;
  std::int64_t points = 0;
  int multipliers = 0;
};

// Accumulates across all rows of the rate sheet, feeding the running columns and the final Total
// row.
struct SheetTotals {
  std::vector<int> bands;
  int qsos = 0, dupes = 0, multipliers = 0;
  std::int64_t points = 0;
};

// Writes the band cells and the remaining cells of a row whose heading cell the caller has already
// opened, then closes the row. Totals are updated before the running columns are written, so they
// include this row. Example: bands {3,0,2} give cells "3", "" and "2", and QSOs 5. Zero band
// counts, dupes and new mults print empty, while QSOs and points print 0.
void SheetCells(std::ostringstream& html, const SheetRow& row, SheetTotals* totals) {
  int qsos = 0;
  for (std::size_t b = 0; b < row.bands->size(); ++b) {
    const int count = (*row.bands)[b];
    qsos += count;
    totals->bands[b] += count;
    html << "<td>" << (count > 0 ? GroupThousands(count) : "") << "</td>";
  }
  totals->qsos += qsos;
  totals->dupes += row.dupes;
  totals->points += row.points;
  totals->multipliers += row.multipliers;
  html << "<td>" << (row.dupes > 0 ? GroupThousands(row.dupes) : "") << "</td><td>"
       << GroupThousands(qsos) << "</td><td>" << GroupThousands(totals->qsos) << "</td><td>"
       << GroupThousands(row.points) << "</td><td>" << GroupThousands(totals->points)
       << "</td><td>" << (row.multipliers > 0 ? GroupThousands(row.multipliers) : "")
       << "</td><td>" << GroupThousands(totals->multipliers) << "</td></tr>";
}

// The bars' numbers as a table, for paper: each clock hour's QSOs by band, its duplicates, its
// counted QSOs, points and new multipliers, with their running totals, and the totals once, as
// its last row. Its head repeats on each printed page.
void RateSheet(std::ostringstream& html, const Analysis& a) {
  html << "<section class=\"ratesheet\"><h2>Rate sheet</h2>";
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  html << "<table class=\"ratesheet\"><thead><tr><th>Hour (UTC)</th>";
  for (const std::string& band : a.bands) html << Element("th").Text(band);
  html << "<th>Dupes</th><th>QSOs</th><th>Running total</th><th>Points</th><th>Running points"
          "</th><th>New mults</th><th>Mults</th></tr></thead><tbody>";
  SheetTotals totals;
  // Sized to the band count so SheetCells can index it by band.
  totals.bands.assign(a.bands.size(), 0);
  for (int h = 0; h < a.hours; ++h) {
    // Start of the h-th charted hour, counted from firstHour.
    const Seconds hour = a.firstHour + h * kHour;
    int total = 0;
    for (int count : a.perHour[h]) total += count;
    html << "<tr data-hour=\"" << FormatSeconds(hour, "%Y-%m-%d %H:%M") << "\" data-total=\""
         << total << "\" data-running=\"" << totals.qsos + total << "\"><th>" << When(hour)
         << "</th>";
    SheetCells(html, SheetRow{&a.perHour[h], a.dupesPerHour[h], a.pointsPerHour[h],
                              a.multipliersPerHour[h]},
               &totals);
  }
  // The outlier row comes after the hourly rows and is added into the same totals, so the Total
  // row includes QSOs outside the charted hours.
  if (!a.outliers.empty()) {
    html << "<tr class=\"outside\"><th>Far from the others</th>";
    SheetCells(html, SheetRow{&a.outsideQsos, a.outsideDupes, a.outsidePoints,
                              a.outsideMultipliers},
               &totals);
  }
  // The Total row repeats the band and column sums and leaves the running columns empty, since
  // those already end at the totals.
  html << "<tr class=\"total\" data-total=\"" << totals.qsos
       << "\"><th>Total</th>";
  for (int total : totals.bands) html << "<td>" << GroupThousands(total) << "</td>";
  html << "<td>" << GroupThousands(totals.dupes) << "</td><td>" << GroupThousands(totals.qsos)
       << "</td><td></td><td>" << GroupThousands(totals.points) << "</td><td></td><td>"
       << GroupThousands(totals.multipliers) << "</td><td></td></tr></tbody></table>"
       << "<p class=\"note\">QSOs that score, by clock hour and band, as the bars above draw "
          "them; duplicates apart. Points are the counted QSOs' own; new mults are the DXCC "
          "prefixes and call areas first worked on a band in the hour.</p></section>";
}

// Draws one line chart for each of the first three entries of kLines, each in its own colour, over
// the clock axis.
void Timeline(std::ostringstream& html, const Analysis& a, const Frame& frame) {
  html << "<section><h2>Score, multipliers and QSOs over time</h2>";
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  // LineScale takes a list of analyses, so this page passes a list holding only its own.
  const std::vector<const Analysis*> one = {&a};
  const char* const colours[] = {"#1f4e9c", "#c0392b", "#2e8b57"};
  for (std::size_t k = 0; k < 3; ++k) {
    LineChart(html, frame, ClockAxis(a), LineScale(one, kLines[k]), kLines[k],
              {SeriesOf(a, kLines[k], "", colours[k])});
  }
  html << "<p class=\"note\">The plug-in's results at each clock hour, as a host asks for them "
          "while the log grows; the last point is the final result.</p></section>";
}

void Rates(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Rates and off-times</h2><table class=\"rates\">";
  // perHour scales a window's count to an hourly rate: a best ten minutes of 7 QSOs shows "(42 per
  // hour)". With perHour 1 the bracket is left out.
  const auto rate = [&](const char* name, const char* key, const BestRate& best, int perHour) {
    html << "<tr data-rate=\"" << key << "\" data-qsos=\"" << best.qsos << "\"><th>" << name
         << "</th><td>";
    if (best.qsos == 0) {
      html << "no QSOs";
    } else {
      html << GroupThousands(best.qsos) << " QSOs";
      if (perHour != 1) html << " (" << GroupThousands(best.qsos * perHour) << " per hour)";
      // Only the end gets a bare HH:MM; the start uses When.
      html << ", " << When(best.first) << " to " << FormatSeconds(best.last, "%H:%M") << " UTC";
    }
    html << "</td></tr>";
  };
  rate("Best 60 minutes", "60", a.best60, 1);
  rate("Best 10 minutes", "10", a.best10, 6);
  // The data attribute holds onTime divided by 60 with integer division; the text shows it through
  // Duration.
  html << "<tr><th>On-time</th><td data-on-time=\"" << a.onTime / 60 << "\">" << Duration(a.onTime)
       << " (first to last QSO, less the off-times)</td></tr></table>";
  if (a.offTimes.empty()) {
    html << "<p>No off-times: no gap of 30 minutes or more between QSOs.</p>";
  } else {
    html << "<table class=\"offtimes\"><tr><th>Off-time</th><th>Last QSO before</th>"
            "<th>First QSO after</th><th>Length</th></tr>";
    // Off-times are numbered from 1 in their stored order.
    for (std::size_t i = 0; i < a.offTimes.size(); ++i) {
      const OffTime& off = a.offTimes[i];
      html << "<tr><td>" << i + 1 << "</td><td>" << When(off.from) << "</td><td>" << When(off.to)
           << "</td><td>" << Duration(off.to - off.from) << "</td></tr>";
    }
    html << "</table>";
  }
  html << "<p class=\"note\">Rates count the QSOs that score, duplicates left out. An off-time is "
          "a gap of 30 minutes or more between two QSOs of the log.</p></section>";
}

// For each band in a.bands order, lists that band's first multipliers and looks up the band's
// report row by name for the per-kind counts.
void Multipliers(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Multipliers per band</h2>";
  for (const std::string& band : a.bands) {
    const auto row = std::find_if(a.report.bands.begin(), a.report.bands.end(),
                                  [&](const ReportRow& r) { return r.band == band; });
    int listed = 0;
    std::string noEntity;
    std::ostringstream items;
    for (const FirstMultiplier& m : a.multipliers) {
      if (m.band != band) continue;
      ++listed;
      Element item("li");
      if (m.area) item.Attribute("class", "area");
      items << item.Data("label", m.label)
                   .TrustedMarkup(Element("b").Text(MultiplierText(m.label)).Html())
                   .Text(" " + When(m.time) + " " + m.call);
      // An empty label marks a call with no entity. If several such entries exist, the last one's
      // call is kept for the note.
      if (m.label.empty()) noEntity = m.call;
    }
    // The items are collected first because the heading needs their count. Text appends, so the
    // per-kind counts are added only when a report row for the band exists.
    Element heading = Element("h3").Data("band", band).Data("multipliers", listed);
    heading.Text(band + ": " + std::to_string(listed) + " multipliers");
    if (row != a.report.bands.end()) {
      heading.Text(" (" + KindsText(*a.report.contest, *row) + ")");
    }
    html << heading << "<ul class=\"mults\">" << items.str() << "</ul>";
    if (!noEntity.empty()) {
      html << Element("p")
                  .Attribute("class", "note")
                  .Data("no-entity", noEntity)
                  .Text("(no entity): " + noEntity +
                        " matches no entity of the country file (a maritime mobile call, for "
                        "one); the host passes it without a DXCC prefix, and the plug-in counts "
                        "that empty prefix once per band as a DXCC multiplier.");
    }
  }
  html << "<p class=\"note\">Each DXCC prefix and call area (in italics) with the time and call of "
          "its first counted QSO on the band, as the score counts them.</p></section>";
}

void StillToWork(std::ostringstream& html, const Analysis& a) {
  html << "<section class=\"open\"><h2>Still to work</h2>";
  for (std::size_t b = 0; b < a.bands.size(); ++b) {
    html << Element("h3").Text(a.bands[b])
         << "<table class=\"open\"><thead><tr><th>Page</th><th>Open</th><th>Still to work</th>"
            "</tr></thead><tbody>";
    const auto groups = [&](const char* kind, const std::vector<OpenGroup>& list) {
      for (const OpenGroup& group : list) {
        Element open = Element("td").Attribute("class", "list");
        // An empty list shows "all worked". Otherwise repeated Text calls append the entries
        // separated by single spaces.
        if (group.open.empty()) open.Text("all worked");
        for (std::size_t k = 0; k < group.open.size(); ++k) {
          open.Text((k == 0 ? "" : " ") + group.open[k]);
        }
        // StartTag writes only the opening tag, so the cells can follow and the literal "</tr>"
        // closes the row.
        html << Element("tr")
                    .Data("band", a.bands[b])
                    .Data(kind, group.name)
                    .Data("open", static_cast<std::int64_t>(group.open.size()))
                    .StartTag()
             << Element("th").Text(group.name)
             << Element("td").Attribute("class", "count").Text(
                    std::to_string(group.open.size()) + " of " + std::to_string(group.boxes))
             << open << "</tr>";
      }
    };
    // Writes the DXCC groups first and then the call-area groups, all into the same table for band
    // b.
    groups("continent", OpenDxcc(a, b));
    groups("areas", OpenCallAreas(a, b));
    html << "</tbody></table>";
  }
  html << "<p class=\"note\">Per band, the DXCC entities of the display's checklist pages (by "
          "continent) and the call areas of K, VE, JA and VK that no QSO of the log worked: the "
          "holes to fill next time.</p></section>";
}

// The heading with its count is always written. The table follows only when there are entries.
void JournalTable(std::ostringstream& html, const char* title, const char* key,
                  const std::vector<JournalEntry>& entries) {
  html << Element("h3")
              .Data("journal", key)
              .Data("count", static_cast<std::int64_t>(entries.size()))
              .Text(title + (": " + std::to_string(entries.size())));
  if (entries.empty()) return;
  html << "<table class=\"journal\"><tr><th>Log line</th><th>Time</th><th>kHz</th><th>Mode</th>"
          "<th>Call</th><th>Sent</th><th>Received</th><th>Reason</th></tr>";
  for (const JournalEntry& e : entries) {
    Element row("tr");
    // The attribute name is key plus "-at", for example "dupes-at", and is set only on split
    // entries.
    if (e.split) row.Data((key + std::string("-at")).c_str(), e.time);
    // A log line of 0 or less shows as an empty cell.
    html << row.StartTag() << Element("td").Text(e.logLine > 0 ? std::to_string(e.logLine) : "");
    if (e.split) {
      for (const std::string& text : {e.time, e.kHz, e.mode, e.call, e.rstSent + " " + e.nrSent,
                                       e.rstRcvd + " " + e.nrRcvd}) {
        html << Element("td").Text(text);
      }
    } else {
      // An unsplit entry puts its raw text across the six field columns, so the Reason cell stays
      // in its column.
      html << Element("td").Attribute("colspan", 6).Text(e.text);
    }
    html << Element("td").Text(e.reason) << "</tr>";
  }
  html << "</table>";
}

void Journal(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Rejected and duplicate QSOs</h2>";
  // If the journal could not be read, the section shows only a message and no tables.
  if (!a.journalRead) {
    html << "<p>The plug-in's journal could not be read.</p></section>";
    return;
  }
  JournalTable(html, "Rejected", "rejected", a.rejected);
  JournalTable(html, "Duplicates", "dupes", a.dupes);
  html << "<p class=\"note\">From the plug-in's journal of rejected and duplicate QSOs. "
          "Duplicates are stored but score nothing.</p></section>";
}

}  // namespace

std::string RenderAnalysisPage(const Analysis& a) {
  std::ostringstream html;
  html << Head("Contest analysis: " + a.report.ownCall + " " + a.report.title)
       << Element("h1").Text(a.report.title + ": " + a.report.ownCall)
       << Element("p").Attribute("class", "sub").Text(
              "Contest analysis of " + a.logName + ", scored by the KORVANE statistics plug-in")
       << "\n";
  const std::vector<const Analysis*> one = {&a};
  // The bar scale comes first, followed by one scale per line kind. The Frame is fitted to all of
  // them, so the hour bars and every line chart share it.
  std::vector<Scale> scales = {ScaleFor(MostInAnHour(a))};
  for (const LineKind& kind : kLines) scales.push_back(LineScale(one, kind));
  const Frame frame = FrameFor(scales);
  Summary(html, a);
  html << "\n";
  HourBars(html, a, frame);
  html << "\n";
  RateSheet(html, a);
  html << "\n";
  Timeline(html, a, frame);
  html << "\n";
  Rates(html, a);
  html << "\n";
  Multipliers(html, a);
  html << "\n";
  StillToWork(html, a);
  html << "\n";
  Journal(html, a);
  // Closes the body and document that the head opened.
  html << "\n</body></html>\n";
  return html.str();
}

}  // namespace korvane::replay
