/*
 * Renders the HTML page that sets several analysed contest logs against each other.
 * RenderComparisonPage first asks LogsApart which logs stand apart, then builds a Compared holding
 * the rest, each with its run-or-search activity and a map from log line to QSO index. The apart
 * notes and the summary cover every given log; each later section uses only the compared ones.
 * Every section appends to one shared ostringstream in page order. The charts share one Frame,
 * sized from the bar scale and every line scale, and one TimeAxis from ContestAxis. A log's colour
 * and data-log number come from its index among all the given logs, so they stay the same whether
 * or not earlier logs stand apart.
 */
#include "tools/replay/analysis/analysis_page.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "platform/text.h"
#include "tools/replay/analysis/comparison.h"
#include "tools/replay/analysis/markup.h"
#include "tools/replay/analysis/page_parts.h"
#include "tools/replay/analysis/page_style.h"
#include "tools/replay/analysis/svg.h"

namespace korvane::replay {
namespace {

using page::ActivityStripSvg;
using page::BandLegend;
using page::Duration;
using page::Element;
using page::Frame;
using page::FrameFor;
using page::Head;
using page::HourBarsSvg;
using page::kActivityColours;
using page::kActivityNames;
using page::kLines;
using page::kLogColours;
using page::kSmallBarHeight;
using page::LineChart;
using page::LineKind;
using page::LineScale;
using page::LogCell;
using page::MostInAnHour;
using page::MultiplierText;
using page::Number;
using page::PeriodOf;
using page::Scale;
using page::ScaleFor;
using page::Series;
using page::SeriesOf;
using page::Swatch;
using page::TimeAxis;
using page::When;

// The comparison's name of a log: its call and the contest's period; the file only where the
// page first names the logs.
std::string LogHeading(const Analysis& a, std::size_t n, bool withFile = false) {
  // The swatch and the bold call come first, then the period in its own span; callers insert the
  // result with TrustedMarkup, so it is already markup.
  std::string heading = Swatch(kLogColours[n]) + Element("b").Text(a.report.ownCall).Html() + " " +
                        Element("span").Attribute("class", "period").Text(PeriodOf(a.report))
                            .Html();
  // Only CompareFigures passes true, so the file name appears once, in the head of the figures
  // table.
  if (withFile) {
    heading += "<br>" + Element("span").Attribute("class", "file").Text(a.logName).Html();
  }
  return heading;
}

// The logs the charts and tables set against each other (those that stand apart left out), each
// with its place among the logs given, from 0, which picks its colour and its data-log.
struct Compared {
  // The logs that LogsApart marked kCompared, in the order they were given.
  std::vector<const Analysis*> logs;
  // Per compared log, its index among all the given logs; Colour, Cell, Number and Heading read
  // it.
  std::vector<std::size_t> ids;
  // Indexed like the log's qsos, because RunOrSearch returns one entry per QSO in qsos order.
  std::vector<std::vector<Activity>> activity;  // per log, RunOrSearch
  // Filled with emplace, so when two QSOs carry the same line the first one's index is kept;
  // ActivityAt looks lines up here.
  std::vector<std::map<int, std::size_t>> lines;  // per log, its QSOs by log line

  std::size_t size() const { return logs.size(); }
  const Analysis& operator[](std::size_t k) const { return *logs[k]; }
  const char* Colour(std::size_t k) const { return kLogColours[ids[k]]; }
  Element Cell(std::size_t k) const { return LogCell(ids[k]); }
  // One-based, the same numbering CompareFigures uses for all logs, so the third given log is
  // data-log 3 even when the second stands apart.
  std::int64_t Number(std::size_t k) const { return static_cast<std::int64_t>(ids[k] + 1); }
  std::string Heading(std::size_t k) const { return LogHeading(*logs[k], ids[k]); }
};

// Where a log's times land on the comparison's axis: on the UTC clock when the logs share their
// contest period, else on each contest's own clock.
Seconds ShiftOf(const Compared& logs, std::size_t n) {
  // 0 when the logs share their period, so times stay on UTC; otherwise the log's own
  // contestStart, so each log is placed by hours from its start. SharePeriod is worked out again
  // on every call.
  return SharePeriod(logs.logs) ? 0 : logs[n].contestStart;
}

// Writes a best-rate figure as its QSO count and the UTC time of its first moment.
void BestText(Element& cell, const BestRate& best) {
  // A zero count has no meaningful time, so the cell says so in words.
  if (best.qsos == 0) {
    cell.Text("no QSOs");
    return;
  }
  cell.Thousands(best.qsos).Text(" QSOs, " + When(best.first) + " UTC");
}

// The logs' figures side by side, one row per figure.
void CompareFigures(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                    const std::vector<Apart>& apart) {
  // The empty th opens the header row as the corner above the row labels.
  html << "<table class=\"compare\"><caption>Each log's results as its report gives them: the "
          "QSOs that score and their points, the duplicates and bad QSOs apart; rates count the "
          "QSOs that score</caption><tr><th></th>";
  // Runs over all logs, the apart ones included, so n here is the same index that Compared keeps
  // in ids.
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("th").Attribute("class", "log").Data("log", static_cast<std::int64_t>(n + 1))
                .TrustedMarkup(LogHeading(*logs[n], n, true));
  }
  html << "</tr>";
  // text writes the visible cell; value, when set, goes into data-value as a plain number.
  struct Row {
    const char* label;
    void (*text)(Element&, const Analysis&);
    std::int64_t (*value)(const Analysis&);  // null: no plain number
    bool onAir = false;  // a time on the air, which a log that stands apart has none of
  };
  // Only Call has no value. On-time's value is onTime divided by 60 with truncation, so 5430
  // becomes 90.
  const Row rows[] = {
      {"Call", [](Element& c, const Analysis& a) { c.Text(a.report.ownCall); }, nullptr},
      {"QSOs", [](Element& c, const Analysis& a) { c.Thousands(a.report.total.qsos); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.total.qsos); }},
      {"Points", [](Element& c, const Analysis& a) { c.Thousands(a.report.total.points); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.total.points); }},
      {"Multipliers",
       [](Element& c, const Analysis& a) { c.Thousands(a.report.total.Multipliers()); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.total.Multipliers()); }},
      {"Score", [](Element& c, const Analysis& a) { c.Thousands(a.report.score); },
       [](const Analysis& a) { return a.report.score; }},
      {"Duplicates", [](Element& c, const Analysis& a) { c.Thousands(a.report.dupes); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.dupes); }},
      {"Bad QSOs", [](Element& c, const Analysis& a) { c.Thousands(a.report.badQsos); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.badQsos); }},
      {"On-time", [](Element& c, const Analysis& a) { c.Text(Duration(a.onTime)); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.onTime / 60); }, true},
      {"Best 60 minutes", [](Element& c, const Analysis& a) { BestText(c, a.best60); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.best60.qsos); }},
      {"Best 10 minutes", [](Element& c, const Analysis& a) { BestText(c, a.best10); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.best10.qsos); }},
  };
  for (const Row& row : rows) {
    html << "<tr>" << Element("th").Text(row.label);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      Element cell = LogCell(n).Data("figure", row.label);
      // A log that stands apart gets an em dash and no data-value on the on-air row.
      if (row.onAir && apart[n] != Apart::kCompared) {
        html << cell.Text("\u2014");
        continue;
      }
      if (row.value != nullptr) cell.Data("value", row.value(*logs[n]));
      row.text(cell, *logs[n]);
      html << cell;
    }
    html << "</tr>";
  }
  html << "</table>";
}

// Per band, each log's QSOs, points and multipliers, and the totals.
void CompareBands(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  // BandsOfLogs orders bands as the contest's band table does, then appends any others.
  const std::vector<std::string> bands = BandsOfLogs(logs);
  html << "<table class=\"compare bands\"><caption>Per band the QSOs that score, their points "
          "and multipliers; duplicates left out</caption><tr><th rowspan=\"2\">Band</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("th").Attribute("colspan", 3).Attribute("class", "log")
                .TrustedMarkup(Swatch(kLogColours[n]))
                .Text(logs[n]->report.ownCall + " " + PeriodOf(logs[n]->report));
  }
  html << "</tr><tr>";
  for (std::size_t n = 0; n < logs.size(); ++n) html << "<th>QSOs</th><th>Points</th><th>Mults</th>";
  html << "</tr>";
  // A null row, meaning the log has no report row for the band, still writes all three cells:
  // data-qsos 0 and empty text. This keeps every log's columns aligned.
  const auto cells = [&](const ReportRow* row, std::size_t n, const std::string& band) {
    Element qsos = LogCell(n).Data("band", band).Data("qsos", row ? row->qsos : 0);
    Element points("td"), multipliers("td");
    if (row != nullptr) {
      qsos.Thousands(row->qsos);
      points.Thousands(row->points);
      multipliers.Thousands(row->Multipliers());
    }
    html << qsos << points << multipliers;
  };
  for (const std::string& band : bands) {
    html << "<tr>" << Element("th").Text(band);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      const auto& bandRows = logs[n]->report.bands;
      // Linear search of the log's report rows for the band.
      const auto it = std::find_if(bandRows.begin(), bandRows.end(),
                                   [&](const ReportRow& r) { return r.band == band; });
      cells(it != bandRows.end() ? &*it : nullptr, n, band);
    }
    html << "</tr>";
  }
  html << "<tr class=\"total\"><th>Total</th>";
  // Every log has report.total, so the Total row never passes null.
  for (std::size_t n = 0; n < logs.size(); ++n) cells(&logs[n]->report.total, n, "Total");
  html << "</tr></table>";
}

// The comparison's summary: the figures, then the bands.
void CompareSummary(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                    const std::vector<Apart>& apart) {
  // Receives every given log, not just the compared ones, so logs that stand apart still appear in
  // the summary.
  html << "<section class=\"summary\"><h2>Summary</h2>";
  CompareFigures(html, logs, apart);
  CompareBands(html, logs);
  html << "</section>";
}

// The logs that stand apart, each named with why, at the top of the page.
void ApartNotes(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                const std::vector<Apart>& apart, const Compared& compared) {
  for (std::size_t n = 0; n < logs.size(); ++n) {
    if (apart[n] == Apart::kCompared) continue;
    const Analysis& a = *logs[n];
    // kOtherPeriod is checked first. Otherwise the log is kNoStoredQso, and qsosRead decides the
    // wording: 0 means the file held nothing, while 12 reads "it stored none of its 12 QSOs".
    std::string why =
        apart[n] == Apart::kOtherPeriod ? "its contest period lies outside the one the other logs share"
        : a.qsosRead == 0               ? "it holds no QSO"
                                        : "it stored none of its " + std::to_string(a.qsosRead) +
                                              " QSOs (the plug-in rejected each)";
    // Names the shared period from the first compared log's report; skipped when no log is
    // compared, because then there is no such log.
    if (apart[n] == Apart::kOtherPeriod && !compared.logs.empty()) {
      why += " (" + PeriodOf(compared[0].report) + ")";
    }
    // Only kNoStoredQso and kOtherPeriod reach this point, because compared logs were skipped, so
    // any value other than kNoStoredQso is other-period.
    html << Element("p")
                .Attribute("class", "note apart")
                .Data("log", static_cast<std::int64_t>(n + 1))
                .Data("apart", apart[n] == Apart::kNoStoredQso ? "no-stored-qso" : "other-period")
                .TrustedMarkup(LogHeading(a, n))
                .Text(" (" + a.logName + "): " + why +
                      ". It stands apart: in the summary alone, with no on-time; the charts and "
                      "the tables that set the logs against each other leave it out, and a call "
                      "worked by all logs need not be in it.");
  }
}

// The one clock of every chart of the page: from the contest's start, or the earliest hour of
// any log before it, to the end of the latest hour of any log, on the contest clock.
TimeAxis ContestAxis(const Compared& logs) {
  TimeAxis axis;
  // The defaults give a one-hour axis from 0 when no compared log has any hour.
  Seconds from = 0, to = kHour;
  bool first = true;
  for (const Analysis* a : logs.logs) {
    // Logs without charted hours leave the axis untouched.
    if (a->hours == 0) continue;
    const Seconds start = a->firstHour - a->contestStart;
    const Seconds end = start + a->hours * kHour;
    // The first log with hours sets the bounds, but from is capped at 0 so the axis never begins
    // after the contest start. For example, logs spanning 3h to 23h and -1h to 9h give from -1h,
    // to 23h, and 24 hours.
    from = first ? std::min<Seconds>(0, start) : std::min(from, start);
    to = first ? end : std::max(to, end);
    first = false;
  }
  // Every log's times land on the axis as hours from its own contest start; when they share
  // it, the axis reads the UTC clock with its days.
  axis.contestClock = !SharePeriod(logs.logs);
  // On the UTC clock every log has the first one's contestStart, so adding it turns the relative
  // from into a UTC instant. On the contest clock the origin stays relative. The empty check keeps
  // logs[0] from being read when nothing is compared.
  axis.origin = from + (axis.contestClock || logs.logs.empty() ? 0 : logs[0].contestStart);
  axis.contestStart = 0;
  // Whole hours between the bounds; the strips and bar charts use this same count.
  axis.hours = static_cast<int>((to - from) / kHour);
  return axis;
}

// Draws one line chart per kind in kLines, with one series per compared log on the shared frame
// and axis.
void CompareLines(std::ostringstream& html, const Compared& logs, const Frame& frame,
                  const TimeAxis& axis) {
  html << "<section><h2>Score, multipliers and QSOs over the contest</h2><ul class=\"legend\">";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("li").Data("log", logs.Number(n)).TrustedMarkup(logs.Heading(n));
  }
  html << "</ul>";
  for (const LineKind& kind : kLines) {
    // Every series of a chart gets its log's colour, the shift from ShiftOf and its data-log
    // number, so the legend and script can match them.
    std::vector<Series> lines;
    for (std::size_t n = 0; n < logs.size(); ++n) {
      lines.push_back(SeriesOf(logs[n], kind, logs[n].report.ownCall + " ", logs.Colour(n)));
      lines.back().shift = ShiftOf(logs, n);
      lines.back().log = logs.Number(n);
    }
    // LineScale is given all compared logs, so the logs in one chart share a single vertical
    // scale.
    LineChart(html, frame, axis, LineScale(logs.logs, kind), kind, lines);
  }
  html << "<p class=\"note\">The plug-in's results at each hour boundary: the QSOs that score, "
          "their multipliers and the score. "
       << (SharePeriod(logs.logs)
               ? "On the UTC clock of the contest period the logs share."
               : "Each log on its own contest's clock: hours from 00:00 UTC of the "
                 "first day of its period, so logs of different years align.")
       << "</p></section>";
}

// One small bar chart per compared log, all on barScale and the page's axis, so heights and hours
// can be compared across charts.
void CompareBars(std::ostringstream& html, const Compared& logs, const Frame& frame,
                 const TimeAxis& axis, const Scale& scale) {
  html << "<section><h2>QSOs per hour and band</h2>";
  std::vector<std::string> bands;
  // Bands are gathered in the order they are first met across the logs' own band lists, with no
  // repeats, for the legend.
  for (const Analysis* a : logs.logs) {
    for (const std::string& band : a->bands) {
      if (std::find(bands.begin(), bands.end(), band) == bands.end()) bands.push_back(band);
    }
  }
  BandLegend(html, bands);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << "<figure class=\"bars\">"
         << Element("figcaption").Data("log", logs.Number(n)).TrustedMarkup(logs.Heading(n));
    // A log with no charted hour gets a line of text instead of an empty chart.
    if (logs[n].hours == 0) {
      html << "<p>No QSOs.</p></figure>";
      continue;
    }
    html << "<div class=\"small\" data-log=\"" << logs.Number(n) << "\">"
         << HourBarsSvg(logs[n], frame, axis, ShiftOf(logs, n), scale, kSmallBarHeight,
                        "QSOs per hour and band")
         << "</div></figure>";
  }
  html << "<p class=\"note\">One chart per log, on the same scale and the same clock: the stored "
          "QSOs of each hour, those that score by band and the duplicates stacked on top in "
          "grey.</p></section>";
}

// The head of a table with a column (or `span` columns) per log: its swatch and call; `band`,
// when given, heads the table in a row of its own, so a table a printed page breaks still names
// its band on the next page.
void LogColumns(std::ostringstream& html, const Compared& logs, const char* first, int span,
                const std::vector<const char*>& sub, const std::string& band = "") {
  // Writes the table head: an optional band row spanning the whole width, then a row with one cell
  // per log.
  html << "<thead>";
  if (!band.empty()) {
    // The band row must span every column: the label column plus span columns per log, so 3 logs
    // with span 4 gives 13.
    const auto columns = static_cast<std::int64_t>(1 + logs.size() * static_cast<std::size_t>(span));
    html << "<tr>" << Element("th").Attribute("colspan", columns).Attribute("class", "band").Text(band)
         << "</tr>";
  }
  Element corner("th");
  // With sub-heads the corner cell spans both header rows, and the second row repeats the sub
  // labels once per log.
  if (!sub.empty()) corner.Attribute("rowspan", 2);
  html << "<tr>" << corner.Text(first);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    Element head("th");
    head.Attribute("class", "log");
    if (span > 1) head.Attribute("colspan", span);
    html << head.TrustedMarkup(Swatch(logs.Colour(n))).Text(logs[n].report.ownCall);
  }
  html << "</tr>";
  if (!sub.empty()) {
    html << "<tr>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      for (const char* head : sub) html << Element("th").Text(head);
    }
    html << "</tr>";
  }
  html << "</thead>";
}

// "run", "S&P" or "unknown": what the QSO at a log line was by the run rule.
std::string ActivityAt(const Compared& logs, std::size_t n, int line) {
  // A line not in the map, such as a first-multiplier line with no QSO at it, reads as unknown.
  const auto qso = logs.lines[n].find(line);
  if (qso == logs.lines[n].end()) return "unknown";
  // There is no default case: kUnknown, or any value outside the three listed, falls through to
  // the final return.
  switch (logs.activity[n][qso->second]) {
    case Activity::kRun: return "run";
    case Activity::kSearch: return "S&P";
    case Activity::kUnknown: break;
  }
  return "unknown";
}

// Per band the multipliers some log lacks, a row each by prefix; per log the time and call it
// was first worked with and whether that QSO was run or search and pounce, blank where missed;
// how many every log worked; and the count each log missed.
void CompareMultipliers(std::ostringstream& html, const Compared& logs) {
  html << "<section><h2>Missed multipliers</h2>";
  // Bands come from BandsOfLogs, so the tables follow contest band order.
  for (const std::string& band : BandsOfLogs(logs.logs)) {
    std::vector<MultiplierRow> rows = MultiplierTable(logs.logs, band);
    // A band where no log has any multiplier row gets neither a table nor a note.
    if (rows.empty()) continue;
    // The full count is taken before the erase, so that all minus what remains is the number every
    // log worked.
    const std::size_t all = rows.size();
    // Drops rows that no log is missing. For example, 40 rows with 31 worked by every log leave 9
    // rows, and byAll reads "31 worked by all logs".
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const MultiplierRow& row) {
                                return std::none_of(row.first.begin(), row.first.end(),
                                                    [](const FirstMultiplier* m) { return m == nullptr; });
                              }),
               rows.end());
    const std::string byAll = std::to_string(all - rows.size()) + " worked by all logs";
    // When every multiplier was worked by every log, a single paragraph replaces the table; there,
    // all equals the count worked by all.
    if (rows.empty()) {
      html << Element("p").Attribute("class", "allworked").Data("band", band).Data(
                  "all", static_cast<std::int64_t>(all))
                  .Text(band + ": no multiplier missed; all " + byAll + ".");
      continue;
    }
    // data-all holds the number worked by all logs, which matches the paragraph form because no
    // rows remain there.
    html << Element("table").Attribute("class", "compare missed").Data("band", band).Data(
                "all", static_cast<std::int64_t>(all - rows.size())).StartTag()
         << "<caption>Multipliers the QSOs that score brought (duplicates bring none)</caption>";
    LogColumns(html, logs, "Multiplier", 1, {},
               band + ": " + std::to_string(rows.size()) + " missed by some log, and " + byAll);
    html << "<tbody>";
    // Per-log misses are counted while the rows are written and feed the closing Missed row.
    std::vector<int> missed(logs.size(), 0);
    for (const MultiplierRow& row : rows) {
      Element label("th");
      if (row.area) label.Attribute("class", "area");
      html << Element("tr").Data("band", band).Data("label", row.label).StartTag()
           << label.Text(MultiplierText(row.label));
      for (std::size_t n = 0; n < logs.size(); ++n) {
        const FirstMultiplier* m = row.first[n];
        if (m == nullptr) ++missed[n];
        // data-worked is 1 or 0 for each cell; a missed multiplier leaves the cell text blank.
        Element cell = logs.Cell(n).Data("worked", m ? 1 : 0);
        if (m != nullptr) {
          // The first QSO's log line goes through Compared::lines to find its run-or-search
          // result.
          const std::string activity = ActivityAt(logs, n, m->line);
          cell.Data("activity", activity).Text(When(m->time) + " " + m->call + ", " + activity);
        }
        html << cell;
      }
      html << "</tr>";
    }
    html << "<tr class=\"total\"><th>Missed</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << logs.Cell(n).Data("missed", missed[n]).Text(std::to_string(missed[n]));
    }
    html << "</tr></tbody></table>";
  }
  html << "<p class=\"note\">Per band, the DXCC prefixes and call areas (in italics) that some "
          "log's QSOs that score brought and another's did not, with the UTC time and call each "
          "log first worked it with and how: run or S&amp;P (search and pounce) by the run rule of "
          "the run table below; blank where a log missed it. The multipliers every log worked are "
          "counted, not listed.</p></section>";
}

// Per band, how many of each log's calls no other log worked, some did, or all did; and the
// calls only one log worked, the likely busts marked.
void CompareCalls(std::ostringstream& html, const Compared& logs) {
  // Writes a per-band count table of each log's unique, partly shared and fully shared calls,
  // followed by the lists of unique calls.
  html << "<section><h2>Unique and common QSOs</h2><table class=\"compare calls\"><caption>Calls "
          "worked on the band with a QSO that scores, duplicates left out: worked by no other "
          "log, by some, or by all</caption>";
  LogColumns(html, logs, "Band", 3, {"Unique", "Some", "All"});
  html << "<tbody>";
  // The unique-call paragraphs go to a separate stream and are written after the table, because
  // they cannot sit inside its rows.
  std::ostringstream lists;
  // Set once any call is marked, to decide whether the note must say that none is.
  bool busts = false;
  for (const std::string& band : BandsOfLogs(logs.logs)) {
    const CallSpread spread = SpreadOfCalls(logs.logs, band);
    html << "<tr>" << Element("th").Text(band);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      // Only the first of the log's three cells, the unique count, carries the data attributes and
      // the log's cell styling; the other two are plain td.
      html << logs.Cell(n)
                  .Data("band", band)
                  .Data("unique", spread.unique[n])
                  .Data("some", spread.some[n])
                  .Data("all", spread.all[n])
                  .Thousands(spread.unique[n])
           << Element("td").Thousands(spread.some[n]) << Element("td").Thousands(spread.all[n]);
      // A log with no unique calls on this band gets no list paragraph.
      if (spread.uniqueCalls[n].empty()) continue;
      Element calls("p");
      calls.Attribute("class", "calls").Data("log", logs.Number(n)).Data("band", band);
      calls.TrustedMarkup(Element("b").Text(logs[n].report.ownCall + " " + band + ":").Html());
      for (std::size_t k = 0; k < spread.uniqueCalls[n].size(); ++k) {
        // likelyBust runs parallel to uniqueCalls, so index k refers to the same call in both.
        const bool bust = spread.likelyBust[n][k];
        busts = busts || bust;
        Element call("span");
        if (bust) call.Attribute("class", "bust");
        call.Text(spread.uniqueCalls[n][k] + (bust ? "*" : ""));
        calls.Text(" ").TrustedMarkup(call.Html());
      }
      lists << calls;
    }
    html << "</tr>";
  }
  html << "</tbody></table><h3>Calls only one log worked</h3>" << lists.str()
       << "<p class=\"note\">A call marked * is a likely bust: no other log worked it on any "
          "band, and the country file gives it no entity."
       << (busts ? "" : " No call here is so marked.") << "</p></section>";
}

// The hour's label: its UTC date and time when the logs share a contest period, else the hours
// from the start.
std::string HourLabel(const Compared& logs, Seconds fromStart) {
  // On a shared period every log has the first one's contestStart, so adding the offset gives the
  // UTC hour.
  if (SharePeriod(logs.logs)) return When(logs[0].contestStart + fromStart);
  // Otherwise the label is whole hours from the start: an offset of two hours reads "+2 h".
  return "+" + std::to_string(fromStart / kHour) + " h";
}

// The hours side by side: each log's QSOs and points of the hour and its running totals.
void CompareRateSheet(std::ostringstream& html, const Compared& logs, const std::string& band) {
  const std::vector<SideBySideHour> hours = SideBySide(logs.logs, band);
  html << Element("table").Attribute("class", "compare ratesheet").Data("band", band).StartTag();
  // Each log spans four columns: the hour's QSOs and points, then the running totals.
  LogColumns(html, logs, SharePeriod(logs.logs) ? "Hour (UTC)" : "Hour", 4,
             {"QSOs", "Points", "Total QSOs", "Total points"},
             (band.empty() ? std::string("All bands") : band) +
                 ": QSOs that score, duplicates left out");
  html << "<tbody>";
  for (const SideBySideHour& hour : hours) {
    // data-from-start holds whole hours, the same value across all sheets, so rows of different
    // sheets can be matched up.
    html << "<tr data-from-start=\"" << hour.fromStart / kHour << "\">"
         << Element("th").Text(HourLabel(logs, hour.fromStart));
    for (std::size_t n = 0; n < logs.size(); ++n) {
      Element qsos = logs.Cell(n).Data("qsos", hour.qsos[n]).Data("points", hour.points[n]);
      Element points("td");
      // A zero for the hour leaves the cell blank while data-qsos and data-points still hold 0;
      // the running totals are always printed.
      if (hour.qsos[n] != 0) qsos.Thousands(hour.qsos[n]);
      if (hour.points[n] != 0) points.Thousands(hour.points[n]);
      html << qsos << points << Element("td").Thousands(hour.runningQsos[n])
           << Element("td").Thousands(hour.runningPoints[n]);
    }
    html << "</tr>";
  }
  html << "</tbody></table>";
}

// The names are plain text, used both as row heads and in the unmatched table. The final empty
// string covers values outside the enum.
const char* CrossCheckName(CrossCheck result) {
  switch (result) {
    case CrossCheck::kMatched: return "matched";
    case CrossCheck::kNotInLog: return "not in the other's log";
    case CrossCheck::kBustedCall: return "busted call";
    case CrossCheck::kWrongBand: return "wrong band";
    case CrossCheck::kTimeOff: return "time off";
    case CrossCheck::kExchangeWrong: return "exchange received wrong";
  }
  return "";
}

// The pairs of logs of other stations that share no contest period, named: they are not checked
// against each other.
void NoSharedPeriod(std::ostringstream& html, const Compared& logs) {
  // Each unordered pair is visited once, because m starts above n.
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (std::size_t m = n + 1; m < logs.size(); ++m) {
      // Two logs of the same call are skipped, since no cross-check runs between one station's own
      // logs. Pairs that share a period are checked, so no note is needed for them.
      if (logs[n].report.ownCall == logs[m].report.ownCall || ShareAPeriod(logs[n], logs[m])) {
        continue;
      }
      html << Element("p")
                  .Attribute("class", "note")
                  .Data("log", logs.Number(n))
                  .Data("other", logs.Number(m))
                  .Text(logs[n].report.ownCall + " " + PeriodOf(logs[n].report) + " and " +
                        logs[m].report.ownCall + " " + PeriodOf(logs[m].report) +
                        " share no contest period: their logs are not checked against each "
                        "other.");
    }
  }
}

// One log's QSOs that did not match, with their log lines and the other log's.
void UnmatchedTable(std::ostringstream& html, const Compared& logs, std::size_t n,
                    const std::vector<CrossCheckedQso>& checked) {
  // Writes one log's non-matching QSOs with the other log's line; the caller calls it only when at
  // least one exists.
  html << Element("h3").Text(logs[n].report.ownCall + ": unmatched QSOs")
       << "<table class=\"compare unmatched\"><thead><tr><th>Log line</th><th>Time (UTC)</th>"
          "<th>Call</th><th>Band</th><th>Mode</th><th>Received</th><th>Result</th>"
          "<th>Other log's line</th></tr></thead><tbody>";
  // Rows follow the order of checked, and matched entries are left out.
  for (const CrossCheckedQso& c : checked) {
    if (c.result == CrossCheck::kMatched) continue;
    const AnalysedQso& q = logs[n].qsos[c.qso];
    html << "<tr data-log=\"" << logs.Number(n) << "\" data-line=\"" << q.line
         << "\" data-check=\"" << static_cast<int>(c.result) << "\">";
    // The time is written as day.month.year hours:minutes; the other fields are written exactly as
    // logged.
    for (const std::string& text :
         {std::to_string(q.line), FormatSeconds(q.time, "%d.%m.%Y %H:%M"), q.call, q.band, q.mode,
          q.nrRcvd}) {
      html << Element("td").Text(text);
    }
    // confirmed marks a QSO that failed here while one of its copies matched the same QSO in the
    // other log.
    html << Element("td").TrustedMarkup(std::string(CrossCheckName(c.result)) +
                                        (c.confirmed ? " (a copy matched)" : ""))
         << Element("td").Text(c.otherLine > 0 ? std::to_string(c.otherLine) : "") << "</tr>";
  }
  html << "</tbody></table>";
}

// Each log's QSOs with the other compared stations, checked against their logs: the counts of
// each kind, the QSOs that did not match, and the score left without them.
void CompareCrossCheck(std::ostringstream& html, const Compared& logs, int minutes) {
  // The window is in seconds, so 2 minutes becomes 120.
  const auto checked = CrossCheckLogs(logs.logs, static_cast<Seconds>(minutes) * 60);
  html << "<section><h2>The logs checked against each other</h2><p data-window=\"" << minutes
       << "\">Each QSO with another of these stations is looked for in that station's log: the "
          "same call, band and mode within " << minutes << " minutes, and the number received "
          "as the other sent it.</p><table class=\"compare crosscheck\"><caption>Stored QSOs, "
          "duplicates included, whose call is another compared log's own</caption>";
  LogColumns(html, logs, "", 1, {});
  html << "<tbody>";
  // The int loop maps onto the enum by its declared order: kMatched is 0 and kExchangeWrong is 5,
  // one below kCrossChecks.
  for (int kind = 0; kind < kCrossChecks; ++kind) {
    html << "<tr><th>" << CrossCheckName(static_cast<CrossCheck>(kind)) << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      const auto count = std::count_if(checked[n].begin(), checked[n].end(), [&](const CrossCheckedQso& c) {
        return static_cast<int>(c.result) == kind;
      });
      html << logs.Cell(n).Data("check", kind).Data("count", count).Text(std::to_string(count));
    }
    html << "</tr>";
  }
  html << "<tr class=\"total\"><th>Score without the unmatched</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    // A QSO is removed only when no copy of it matched. A failed copy whose twin matched stays in
    // the score, even though it is listed as unmatched.
    std::vector<std::size_t> unconfirmed;  // no copy matched
    for (const CrossCheckedQso& c : checked[n]) {
      if (!c.confirmed) unconfirmed.push_back(c.qso);
    }
    // ScoreWithout counts again from the remaining QSOs: their points times the multipliers they
    // still bring.
    const std::int64_t kept = ScoreWithout(logs[n], unconfirmed);
    html << logs.Cell(n).Data("kept", kept).Thousands(kept);
  }
  html << "</tr></tbody></table>";
  NoSharedPeriod(html, logs);
  // A log whose every checked QSO matched gets no unmatched table.
  for (std::size_t n = 0; n < logs.size(); ++n) {
    if (std::any_of(checked[n].begin(), checked[n].end(), [](const CrossCheckedQso& c) {
          return c.result != CrossCheck::kMatched;
        })) {
      UnmatchedTable(html, logs, n, checked[n]);
    }
  }
  html << "</section>";
}

// Only positive values get a plus sign; zero is written without one.
std::string Signed(std::int64_t value) {
  return (value > 0 ? "+" : "") + GroupThousands(value);
}

// Each log against the first, hour by hour: the difference of the running score, QSOs, points
// and multipliers, so a gap reads as a number; the score decides who leads.
void CompareLead(std::ostringstream& html, const Compared& logs) {
  // Uses the all-bands side-by-side hours; the baseline is the first compared log, which need not
  // be the first log given.
  const std::vector<SideBySideHour> hours = SideBySide(logs.logs, "");
  const std::string first = logs[0].report.ownCall;
  html << "<section>" << Element("h2").Text("Lead and lag against " + first)
       << "<table class=\"compare lead\">"
       << Element("caption").Text("Running totals of the QSOs that score, duplicates left out, "
                                  "less those of " + first + " at the end of each hour; the "
                                  "score (points times multipliers) decides the lead")
       << "<thead><tr><th rowspan=\"2\">" << (SharePeriod(logs.logs) ? "Hour (UTC)" : "Hour")
       << "</th>";
  // Columns start at the second log, since the baseline log has no difference to show.
  for (std::size_t n = 1; n < logs.size(); ++n) {
    html << Element("th").Attribute("class", "log").Attribute("colspan", 4)
                .TrustedMarkup(Swatch(logs.Colour(n)))
                .Text(logs[n].report.ownCall);
  }
  html << "</tr><tr>";
  for (std::size_t n = 1; n < logs.size(); ++n) {
    html << "<th>Score</th><th>QSOs</th><th>Points</th><th>Mults</th>";
  }
  html << "</tr></thead><tbody>";
  // The running score is running points times running multipliers, computed in 64 bits. For
  // example, 1,200 points times 80 multipliers gives 96,000.
  const auto score = [](const SideBySideHour& hour, std::size_t n) {
    return hour.runningPoints[n] * hour.runningMultipliers[n];
  };
  for (const SideBySideHour& hour : hours) {
    html << "<tr>" << Element("th").Text(HourLabel(logs, hour.fromStart));
    for (std::size_t n = 1; n < logs.size(); ++n) {
      // The lead is measured by score, not points: 96,000 against 90,000 reads +6,000, even if the
      // points differ the other way.
      const std::int64_t lead = score(hour, n) - score(hour, 0);
      const std::int64_t points = hour.runningPoints[n] - hour.runningPoints[0];
      html << logs.Cell(n).Data("lead-score", lead).Data("lead-points", points)
                  .TrustedMarkup(Signed(lead))
           << Element("td").TrustedMarkup(Signed(hour.runningQsos[n] - hour.runningQsos[0]))
           << Element("td").TrustedMarkup(Signed(points))
           << Element("td").TrustedMarkup(
                  Signed(hour.runningMultipliers[n] - hour.runningMultipliers[0]));
    }
    html << "</tr>";
  }
  html << "</tbody></table>"
       << Element("p").Attribute("class", "note").Text(
              "Above zero the log leads " + first + " by that much; below zero it lags.")
       << "</section>";
}

// Per log its strip, on the page's clock.
void CompareRunStrips(std::ostringstream& html, const Compared& logs, const Frame& frame,
                      const TimeAxis& axis) {
  const std::vector<std::string> bands = BandsOfLogs(logs.logs);
  html << "<h3>By band and hour</h3><ul class=\"legend\">";
  for (std::size_t k = 0; k < 3; ++k) {
    html << Element("li").TrustedMarkup(Swatch(kActivityColours[k])).Text(kActivityNames[k]);
  }
  html << "</ul>";
  // The strips take their start relative to the contest start. On the UTC clock the origin had
  // logs[0].contestStart added, so it is taken off again. An origin one hour before the start
  // gives -1h.
  const Seconds first = axis.origin - (axis.contestClock ? 0 : logs[0].contestStart);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    // The strips are given axis.hours, so every strip covers the same hours as the charts above
    // it.
    const ActivityStrip strip =
        StripOfActivity(logs[n], logs.activity[n], bands, first, axis.hours);
    html << "<figure class=\"strip\" data-log=\"" << logs.Number(n) << "\">"
         << Element("figcaption")
                .TrustedMarkup(Swatch(logs.Colour(n)))
                .Text(logs[n].report.ownCall)
         << ActivityStripSvg(strip, frame, axis, logs[n].report.ownCall) << "</figure>";
  }
}

// Run or search-and-pounce per log: the counts, and the QSOs per hour of each.
void CompareRuns(std::ostringstream& html, const Compared& logs, const Frame& frame,
                 const TimeAxis& axis) {
  html << "<section><h2>Run and search-and-pounce</h2><table class=\"compare runs\"><caption>"
          "Stored QSOs, duplicates included (the run rule sees every QSO on the air)</caption>";
  LogColumns(html, logs, "", 1, {});
  html << "<tbody>";
  // Both are indexed by Activity value, then by log. The hour sets keep distinct hour numbers, so
  // a rate divides only by hours that hold such QSOs.
  std::vector<std::vector<int>> counts(3, std::vector<int>(logs.size(), 0));
  std::vector<std::vector<std::set<Seconds>>> hours(3, std::vector<std::set<Seconds>>(logs.size()));
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (std::size_t i = 0; i < logs.activity[n].size(); ++i) {
      // activity and qsos share their index, so entry i is the activity of QSO i.
      if (!RunCounted(logs[n].qsos[i])) continue;
      const auto kind = static_cast<std::size_t>(logs.activity[n][i]);
      ++counts[kind][n];
      // time divided by kHour numbers the UTC hour, so QSOs in the same hour count once.
      hours[kind][n].insert(logs[n].qsos[i].time / kHour);
    }
  }
  for (std::size_t kind = 0; kind < 3; ++kind) {
    html << "<tr>" << Element("th").Text(kActivityNames[kind]);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      // For example, 300 run QSOs spread over 5 distinct hours read "60 per hour in 5 h".
      const std::size_t inHours = hours[kind][n].size();
      Element cell = logs.Cell(n)
                         .Data("activity", static_cast<std::int64_t>(kind))
                         .Data("qsos", counts[kind][n])
                         .Thousands(counts[kind][n])
                         .Text(" QSOs");
      // With no QSOs of the kind there is no hour to divide by, so the cell reads "0 QSOs" alone.
      if (inHours > 0) {
        cell.Text(", " +
                  Number(static_cast<double>(counts[kind][n]) / static_cast<double>(inHours)) +
                  " per hour in " + std::to_string(inHours) + " h");
      }
      html << cell;
    }
    html << "</tr>";
  }
  html << "</tbody></table><p class=\"note\">Inferred per QSO from the log, per band and mode: a "
          "run starts when 3 QSOs fall within 0.1 kHz of one frequency inside 10 minutes and "
          "holds until 2 minutes pass without a QSO there or 3 QSOs in a row fall elsewhere; "
          "other QSOs are search and pounce, or unknown with fewer than 3 other QSOs of the band "
          "and mode within 10 minutes before or after. The rate is per hour that holds such "
          "QSOs.</p>";
  CompareRunStrips(html, logs, frame, axis);
  html << "</section>";
}

// One log's continents by band, with a total per continent and per band.
void ContinentTableOf(std::ostringstream& html, const Compared& logs, std::size_t n,
                      const std::vector<std::string>& bands) {
  // The cells are indexed [continent][band], in the order of the continents and of the bands
  // passed in.
  const ContinentTable table = Continents(logs[n], bands);
  html << "<table class=\"compare continents\">"
       << Element("caption").TrustedMarkup(Swatch(logs.Colour(n))).Text(
              logs[n].report.ownCall + ": QSOs that score / their points / multipliers, "
              "duplicates left out")
       << "<thead><tr><th>Continent</th>";
  for (const std::string& band : bands) html << Element("th").Text(band);
  html << "<th>Total</th></tr></thead><tbody>";
  // Band totals and the grand total are added up while the rows are written, from the same cells
  // that are shown.
  std::vector<ContinentCell> bandTotals(bands.size());
  ContinentCell all;
  // A cell with no QSO stays blank, even when its data attributes carry zeros.
  const auto text = [](Element& td, const ContinentCell& cell) {
    if (cell.qsos > 0) {
      td.Thousands(cell.qsos).Text(" / ").Thousands(cell.points);
      td.Text(" / " + std::to_string(cell.multipliers));
    }
  };
  const auto add = [](ContinentCell& sum, const ContinentCell& cell) {
    sum.qsos += cell.qsos;
    sum.points += cell.points;
    sum.multipliers += cell.multipliers;
  };
  for (std::size_t c = 0; c < table.continents.size(); ++c) {
    // The empty continent, for calls with no entity, is shown as "?", while its data-continent
    // stays empty.
    html << "<tr>" << Element("th").Text(table.continents[c].empty() ? "?" : table.continents[c]);
    ContinentCell rowTotal;
    for (std::size_t b = 0; b < bands.size(); ++b) {
      const ContinentCell& cell = table.cells[c][b];
      Element td = logs.Cell(n)
                       .Data("continent", table.continents[c])
                       .Data("band", bands[b])
                       .Data("qsos", cell.qsos)
                       .Data("points", cell.points)
                       .Data("multipliers", cell.multipliers);
      text(td, cell);
      html << td;
      add(rowTotal, cell);
      add(bandTotals[b], cell);
    }
    // The grand total is the sum of the row totals, so it matches both the total column and the
    // total row.
    add(all, rowTotal);
    Element total = Element("td").Data("continent-total", table.continents[c]).Data("qsos", rowTotal.qsos);
    text(total, rowTotal);
    html << total << "</tr>";
  }
  html << "<tr class=\"total\"><th>Total</th>";
  for (std::size_t b = 0; b < bands.size(); ++b) {
    Element td = Element("td").Data("band-total", bands[b]).Data("qsos", bandTotals[b].qsos);
    text(td, bandTotals[b]);
    html << td;
  }
  Element td = Element("td").Data("total", all.qsos);
  text(td, all);
  html << td << "</tr></tbody></table>";
}

// QSOs, points and multipliers per continent and band, a table per log.
void CompareContinents(std::ostringstream& html, const Compared& logs) {
  html << "<section><h2>Continents</h2>";
  const std::vector<std::string> bands = BandsOfLogs(logs.logs);
  for (std::size_t n = 0; n < logs.size(); ++n) ContinentTableOf(html, logs, n, bands);
  html << "<p class=\"note\">Each cell: the QSOs that score with stations of the continent, their "
          "points, and the band's multipliers first worked with one of them. \"?\" is a station "
          "whose call the country file gives no entity and so no continent.</p></section>";
}

}  // namespace

std::string RenderComparisonPage(const std::vector<const Analysis*>& logs,
                                 const PageOptions& options) {
  std::ostringstream html;
  std::string calls;
  // The calls of every given log, joined by commas, name both the title and the heading.
  for (const Analysis* a : logs) calls += (calls.empty() ? "" : ", ") + a->report.ownCall;
  html << Head("Contest analysis: " + calls)
       << Element("h1").Text("Comparison of " + std::to_string(logs.size()) + " logs: " + calls)
       << "<p class=\"sub\">Each log scored in its own session of the KORVANE statistics "
          "plug-in, exactly as one log is scored</p>\n";
  // One entry per given log, in the same order as logs.
  const std::vector<Apart> apart = LogsApart(logs);
  Compared compared;
  // Only kCompared logs enter Compared; ids keeps each one's index among all the given logs.
  for (std::size_t n = 0; n < logs.size(); ++n) {
    if (apart[n] != Apart::kCompared) continue;
    compared.logs.push_back(logs[n]);
    compared.ids.push_back(n);
    compared.activity.push_back(RunOrSearch(*logs[n]));
    // Maps each QSO's log line to its index in qsos, so that ActivityAt can find the activity of a
    // multiplier's first QSO.
    compared.lines.emplace_back();
    for (std::size_t i = 0; i < logs[n]->qsos.size(); ++i) {
      compared.lines.back().emplace(logs[n]->qsos[i].line, i);
    }
  }
  // The notes and the summary use every given log; everything after this point uses only compared.
  ApartNotes(html, logs, apart, compared);
  CompareSummary(html, logs, apart);
  html << "\n";
  // With no compared log the page ends here, after the summary, and closes its body itself.
  if (compared.logs.empty()) {
    html << "<p>No log stored a QSO: there is nothing to compare.</p>\n</body></html>\n";
    return html.str();
  }
  // The largest one-hour count among the compared logs sets the shared bar scale.
  int most = 0;
  for (const Analysis* a : compared.logs) most = std::max(most, MostInAnHour(*a));
  const Scale barScale = ScaleFor(most);
  // The bar scale comes first, then one scale per line kind; FrameFor fits the frame to all of
  // them, so every chart on the page shares one layout.
  std::vector<Scale> scales = {barScale};
  for (const LineKind& kind : kLines) scales.push_back(LineScale(compared.logs, kind));
  const Frame frame = FrameFor(scales);
  const TimeAxis axis = ContestAxis(compared);
  CompareLines(html, compared, frame, axis);
  html << "\n";
  CompareBars(html, compared, frame, axis, barScale);
  html << "\n";
  html << "<section><h2>Rate sheets side by side</h2>";
  CompareRateSheet(html, compared, "");
  // The all-bands sheet is always written; the per-band sheets only when options.bandRates is set.
  if (options.bandRates) {
    for (const std::string& band : BandsOfLogs(compared.logs)) {
      CompareRateSheet(html, compared, band);
    }
  }
  html << "<p class=\"note\">Per hour each log's QSOs that score and their points, and its totals "
          "after the hour.</p></section>\n";
  CompareLead(html, compared);
  html << "\n";
  CompareMultipliers(html, compared);
  html << "\n";
  CompareCalls(html, compared);
  html << "\n";
  CompareRuns(html, compared, frame, axis);
  html << "\n";
  CompareContinents(html, compared);
  html << "\n";
  // options.matchMinutes sets how far apart, in minutes, two logs' times may be and still match.
  CompareCrossCheck(html, compared, options.matchMinutes);
  html << "\n</body></html>\n";
  return html.str();
}

}  // namespace korvane::replay
