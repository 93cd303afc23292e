/*
 * Turns a ScoreTally and the contest's tables into the report, once as tab-separated text and once
 * as an HTML table. Both renderers take their multiplier columns from MultiplierColumns, write one
 * row per band and a total row with each cell read through ColumnValue, then add dupes, bad QSOs,
 * the score line and the rates. The HTML pieces are printf formats filled by AppendFormat, and
 * Span widens their colspans by the number of columns.
 */
#include "engine/report.h"

#include <string>
#include <vector>

#include "engine/format.h"
#include "platform/text.h"

namespace korvane {
namespace {

constexpr char kHtmlHead[] =
    "<html><head><style>table{ width:100%; }table, th, td{ border: 1px solid black; "
    "border-collapse: collapse; }th, td{ padding: 1px; text-align: middle; }th,td{ "
    "background-color: #fffac6; color: black}</style></head><body>";
constexpr char kHtmlTitle[] =
    "<center><b>%s</b></center><center>Contestant:  <b>%s</center></b><table>";
constexpr char kHtmlColumnHead[] = "<th> %s</th>";
constexpr char kHtmlBandCell[] = "<td><center>%i</center></td>";
constexpr char kHtmlBandRowOpen[] = "<tr><th> <center>%s</center></th>";
constexpr char kHtmlCountRow[] =
    "<tr><th> <center>%s</center></th><td><center>%i</center></td><td colspan=%i> </td></tr>";
constexpr char kHtmlRateRow[] =
    "<tr><th> %s </th><td colspan=%i><center>%5i /%i</center></td></tr>";
constexpr char kHtmlRateHeading[] = "<th colspan=%i><center>%s</center></th></tr>";
constexpr char kHtmlLastQsoRow[] =
    "<tr><th>%s</small></th><td colspan=%i><center>%5i</center></td></tr>";
constexpr char kHtmlScoreOpen[] = "<tr><th>%s</th><td colspan=%i><center>%i * (";
constexpr char kHtmlScoreClose[] = " ) = %li</center></td></tr>";

// The HTML table's spans were laid out for five multiplier columns; each more widens them.
int Span(int forFive, const std::vector<MultiplierColumn>& columns) {
  // Example: DXCC, continent and four call-area columns make six, so Span(8, ...) gives 9 and
  // Span(10, ...) gives 11.
  return forFive + static_cast<int>(columns.size()) - 5;
}
constexpr char kHtmlTailOpen[] = "</table><h6 align=right>";
constexpr char kHtmlTailClose[] = "</h6></body></html>";

void AppendHtmlBandRow(std::string& out, const std::vector<MultiplierColumn>& columns,
                       const BandTally& row, const std::string& label) {
  // The label is escaped as HTML; points are cast to int to match the %i cell.
  AppendFormat(out, kHtmlBandRowOpen, EscapeHtml(label).c_str());
  AppendFormat(out, kHtmlBandCell, row.qsos);
  AppendFormat(out, kHtmlBandCell, static_cast<int>(row.points));
  for (const MultiplierColumn& column : columns) {
    AppendFormat(out, kHtmlBandCell, ColumnValue(row, column));
  }
  out += "</tr>";
}

// "\t %i" for each column: the text report's multiplier cells.
void AppendTextCells(std::string& out, const std::vector<MultiplierColumn>& columns,
                     const BandTally& row) {
  for (const MultiplierColumn& column : columns) AppendFormat(out, "\t %i", ColumnValue(row, column));
}

}  // namespace

std::vector<MultiplierColumn> MultiplierColumns(const ContestDefinition& contest) {
  // The area columns follow this fixed order whatever the order of the contest's areaCountries
  // table; each column's heading is that country's entry in the table.
  constexpr int kAreaReportOrder[kAreaCountries] = {kAreaK, kAreaJA, kAreaVE, kAreaVK};
  std::vector<MultiplierColumn> columns;
  for (MultiplierKind kind : contest.multipliers) {
    switch (kind) {
      case MultiplierKind::kDxccPrefix: columns.push_back({"DXCC", kind, -1}); break;
      case MultiplierKind::kContinent: columns.push_back({"CONT", kind, -1}); break;
      // One kind becomes one column per entry of kAreaReportOrder; a kind listed twice in
      // contest.multipliers gives its columns twice, as nothing here removes repeats.
      case MultiplierKind::kCallArea:
        for (int country : kAreaReportOrder) {
          columns.push_back({contest.areaCountries[country], kind, country});
        }
        break;
      // kNone adds no column.
      case MultiplierKind::kNone: break;
    }
  }
  return columns;
}

int ColumnValue(const BandTally& row, const MultiplierColumn& column) {
  // An areaCountry of -1 marks a whole-kind column; otherwise the count of that one area country
  // is shown.
  return column.areaCountry >= 0 ? row.areas[static_cast<std::size_t>(column.areaCountry)]
                                 : row.Multipliers(column.kind);
}

std::string ReportTitle(const ContestTables& tables) {
  return "KORVANE Contest " + tables.startDayMonth + "-" + tables.endDate;
}

std::string RenderTextReport(const ScoreTally& tally, const ContestTables& tables) {
  const std::vector<MultiplierColumn> columns = MultiplierColumns(tables.definition);
  std::string out;
  AppendFormat(out, "\t   %s \r\n\t       Contestant: %s\r\nBand\tQSOs\tPoints",
               ReportTitle(tables).c_str(), tables.ownCall.c_str());
  // A heading of one letter stands between blanks.
  for (const MultiplierColumn& column : columns) {
    // Example: heading "K" becomes a tab, a blank, K and a blank, while "DXCC" follows the tab
    // directly.
    out += column.heading.size() == 1 ? "\t " + column.heading + " " : "\t" + column.heading;
  }
  out += "\r\n";
  for (const BandTally& row : tally.rows) {
    AppendFormat(out, "%s\t %i\t %li", row.band.c_str(), row.qsos, static_cast<long>(row.points));
    AppendTextCells(out, columns, row);
    out += "\r\n";
  }
  const BandTally& t = tally.total;
  AppendFormat(out, "Total\t %i\t %li", t.qsos, static_cast<long>(t.points));
  AppendTextCells(out, columns, t);
  // The score line shows the total points as int, times the column values joined by '+', then
  // tally.score as the tally holds it.
  AppendFormat(out, "\r\nDupe\t %i\r\nBad QSO\t %i\r\n\r\nScore: %i*(", tally.dupes,
               tally.badQsos, static_cast<int>(t.points));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    AppendFormat(out, i == 0 ? "%i" : "+%i", ColumnValue(t, columns[i]));
  }
  AppendFormat(out, ") = %li\r\n", static_cast<long>(tally.score));
  // The rate block is left out during a Cabrillo export and for an empty log. Each rate shows the
  // hour's count and the last ten minutes times six: 7 QSOs in ten minutes print as 42.
  if (tables.cabrilloExport == 0 && !tables.qsoLog.empty()) {
    AppendFormat(out,
                 "\r\nHourly (10min) QSO rate: %5i (%i) QSOs/hour\r\n"
                 "Hourly (10min) pts rate: %5i (%i) points/hour\r\n\r\nLast QSO: %i points\r\n\r\n",
                 tally.qsos60, tally.qsos10 * 6, tally.points60, tally.points10 * 6,
                 tally.lastQsoPoints);
    out += kCreditText;
  }
  return out;
}

std::string RenderHtmlReport(const ScoreTally& tally, const ContestTables& tables) {
  std::string out = kHtmlHead;
  // The caption gets four leading blanks and goes in as it is; only the own call is escaped.
  const std::string caption = "    " + ReportTitle(tables);
  AppendFormat(out, kHtmlTitle, caption.c_str(), EscapeHtml(tables.ownCall).c_str());
  const std::vector<MultiplierColumn> columns = MultiplierColumns(tables.definition);
  out += "<tr>";
  for (const char* head : {"Band", "QSOs", "Points"}) AppendFormat(out, kHtmlColumnHead, head);
  for (const MultiplierColumn& column : columns) {
    AppendFormat(out, kHtmlColumnHead, column.heading.c_str());
  }
  out += "</tr>";
  for (const BandTally& row : tally.rows) AppendHtmlBandRow(out, columns, row, row.band);
  // The total row uses the same cells as the band rows, under the label Total.
  AppendHtmlBandRow(out, columns, tally.total, "Total");
  AppendFormat(out, kHtmlCountRow, "Dupe", tally.dupes, Span(8, columns));
  AppendFormat(out, kHtmlCountRow, "Bad QSO", tally.badQsos, Span(8, columns));
  const BandTally& t = tally.total;
  // The same score line as the text report, with " + " between the column values.
  AppendFormat(out, kHtmlScoreOpen, "Score:", Span(9, columns), static_cast<int>(t.points));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    AppendFormat(out, i == 0 ? "%i" : " + %i", ColumnValue(t, columns[i]));
  }
  AppendFormat(out, kHtmlScoreClose, static_cast<long>(tally.score));
  AppendFormat(out, kHtmlLastQsoRow, "Last QSO points:", Span(9, columns), tally.lastQsoPoints);
  AppendFormat(out, kHtmlRateHeading, Span(10, columns), "Rate");
  AppendFormat(out, kHtmlRateRow, "Hourly (10min/1 hour) QSO rate:", Span(9, columns),
               tally.qsos60, tally.qsos10 * 6);
  AppendFormat(out, kHtmlRateRow, "Hourly (10min/1 hour) pts rate:", Span(9, columns),
               tally.points60, tally.points10 * 6);
  out += kHtmlTailOpen;
  // The credit text closes both reports.
  out += kCreditText;
  out += kHtmlTailClose;
  return out;
}

}  // namespace korvane
