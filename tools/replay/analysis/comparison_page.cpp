#include "tools/replay/analysis/analysis_page.h"

#include <algorithm>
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
  std::string heading = Swatch(kLogColours[n]) + Element("b").Text(a.report.ownCall).Html() + " " +
                        Element("span").Attribute("class", "period").Text(PeriodOf(a.report))
                            .Html();
  if (withFile) {
    heading += "<br>" + Element("span").Attribute("class", "file").Text(a.logName).Html();
  }
  return heading;
}

// Where a log's times land on the comparison's axis: on the UTC clock when the logs share their
// contest period, else on each contest's own clock.
Seconds ShiftOf(const std::vector<const Analysis*>& logs, std::size_t n) {
  return SharePeriod(logs) ? 0 : logs[n]->contestStart;
}

void BestText(Element& cell, const BestRate& best) {
  if (best.qsos == 0) {
    cell.Text("no QSOs");
    return;
  }
  cell.Thousands(best.qsos).Text(" QSOs, " + When(best.first) + " UTC");
}

// The logs' figures side by side, one row per figure.
void CompareFigures(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<table class=\"compare\"><tr><th></th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("th").Attribute("class", "log").Data("log", static_cast<std::int64_t>(n + 1))
                .TrustedMarkup(LogHeading(*logs[n], n, true));
  }
  html << "</tr>";
  struct Row {
    const char* label;
    void (*text)(Element&, const Analysis&);
    std::int64_t (*value)(const Analysis&);  // null: no plain number
  };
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
       [](const Analysis& a) { return static_cast<std::int64_t>(a.onTime / 60); }},
      {"Best 60 minutes", [](Element& c, const Analysis& a) { BestText(c, a.best60); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.best60.qsos); }},
      {"Best 10 minutes", [](Element& c, const Analysis& a) { BestText(c, a.best10); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.best10.qsos); }},
  };
  for (const Row& row : rows) {
    html << "<tr>" << Element("th").Text(row.label);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      Element cell = LogCell(n).Data("figure", row.label);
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
  const std::vector<std::string> bands = BandsOfLogs(logs);
  html << "<table class=\"compare bands\"><tr><th rowspan=\"2\">Band</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("th").Attribute("colspan", 3).Attribute("class", "log")
                .TrustedMarkup(Swatch(kLogColours[n]))
                .Text(logs[n]->report.ownCall + " " + PeriodOf(logs[n]->report));
  }
  html << "</tr><tr>";
  for (std::size_t n = 0; n < logs.size(); ++n) html << "<th>QSOs</th><th>Points</th><th>Mults</th>";
  html << "</tr>";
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
      const auto it = std::find_if(bandRows.begin(), bandRows.end(),
                                   [&](const ReportRow& r) { return r.band == band; });
      cells(it != bandRows.end() ? &*it : nullptr, n, band);
    }
    html << "</tr>";
  }
  html << "<tr class=\"total\"><th>Total</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) cells(&logs[n]->report.total, n, "Total");
  html << "</tr></table>";
}

// The comparison's summary: the figures, then the bands.
void CompareSummary(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<section class=\"summary\"><h2>Summary</h2>";
  CompareFigures(html, logs);
  CompareBands(html, logs);
  html << "</section>";
}

// The span of every log's hours on the contest clock, from the contest's start at the latest.
TimeAxis ContestAxis(const std::vector<const Analysis*>& logs) {
  TimeAxis axis;
  axis.contestClock = true;
  Seconds from = 0, to = kHour;
  bool first = true;
  for (const Analysis* a : logs) {
    if (a->hours == 0) continue;
    const Seconds start = a->firstHour - a->contestStart;
    const Seconds end = start + a->hours * kHour;
    from = first ? std::min<Seconds>(0, start) : std::min(from, start);
    to = first ? end : std::max(to, end);
    first = false;
  }
  // Every log's times land on the axis as hours from its own contest start; when they share
  // it, the axis reads the UTC clock with its days.
  axis.contestClock = !SharePeriod(logs);
  axis.origin = from + (axis.contestClock ? 0 : logs[0]->contestStart);
  axis.contestStart = 0;
  axis.hours = static_cast<int>((to - from) / kHour);
  return axis;
}

void CompareLines(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                  const Frame& frame, const TimeAxis& axis) {
  html << "<section><h2>Score, multipliers and QSOs over the contest</h2><ul class=\"legend\">";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("li").Data("log", static_cast<std::int64_t>(n + 1))
                .TrustedMarkup(LogHeading(*logs[n], n));
  }
  html << "</ul>";
  for (const LineKind& kind : kLines) {
    std::vector<Series> lines;
    for (std::size_t n = 0; n < logs.size(); ++n) {
      lines.push_back(SeriesOf(*logs[n], kind, logs[n]->report.ownCall + " ", kLogColours[n]));
      lines.back().shift = ShiftOf(logs, n);
    }
    LineChart(html, frame, axis, LineScale(logs, kind), kind, lines);
  }
  html << "<p class=\"note\">"
       << (SharePeriod(logs) ? "On the UTC clock of the contest period the logs share."
                             : "Each log on its own contest's clock: hours from 00:00 UTC of the "
                               "first day of its period, so logs of different years align.")
       << "</p></section>";
}

void CompareBars(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                 const Frame& frame, const TimeAxis& axis, const Scale& scale) {
  html << "<section><h2>QSOs per hour and band</h2>";
  std::vector<std::string> bands;
  for (const Analysis* a : logs) {
    for (const std::string& band : a->bands) {
      if (std::find(bands.begin(), bands.end(), band) == bands.end()) bands.push_back(band);
    }
  }
  BandLegend(html, bands);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << Element("h3").Data("log", static_cast<std::int64_t>(n + 1))
                .TrustedMarkup(LogHeading(*logs[n], n));
    if (logs[n]->hours == 0) {
      html << "<p>No QSOs.</p>";
      continue;
    }
    html << "<div class=\"small\" data-log=\"" << n + 1 << "\">"
         << HourBarsSvg(*logs[n], frame, axis, ShiftOf(logs, n), scale, kSmallBarHeight,
                        "QSOs per hour and band")
         << "</div>";
  }
  html << "<p class=\"note\">One chart per log, on the same scale and the same clock; "
          "the duplicates stacked on top in grey.</p></section>";
}

// The head of a table with a column (or `span` columns) per log: its swatch and call.
void LogColumns(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                const char* first, int span, const std::vector<const char*>& sub) {
  Element corner("th");
  if (!sub.empty()) corner.Attribute("rowspan", 2);
  html << "<thead><tr>" << corner.Text(first);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    Element head("th");
    head.Attribute("class", "log");
    if (span > 1) head.Attribute("colspan", span);
    html << head.TrustedMarkup(Swatch(kLogColours[n])).Text(logs[n]->report.ownCall);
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

// Every multiplier any log worked on a band, a row each by prefix; per log the time and call it
// was first worked with, blank where missed; the count each log missed.
void CompareMultipliers(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<section><h2>Missed multipliers</h2>";
  for (const std::string& band : BandsOfLogs(logs)) {
    const std::vector<MultiplierRow> rows = MultiplierTable(logs, band);
    if (rows.empty()) continue;
    html << Element("h3").Text(band + ": " + std::to_string(rows.size()) + " multipliers")
         << "<table class=\"compare missed\">";
    LogColumns(html, logs, "Multiplier", 1, {});
    html << "<tbody>";
    std::vector<int> missed(logs.size(), 0);
    for (const MultiplierRow& row : rows) {
      Element label("th");
      if (row.area) label.Attribute("class", "area");
      html << Element("tr").Data("band", band).Data("label", row.label).StartTag()
           << label.Text(MultiplierText(row.label));
      for (std::size_t n = 0; n < logs.size(); ++n) {
        const FirstMultiplier* m = row.first[n];
        if (m == nullptr) ++missed[n];
        Element cell = LogCell(n).Data("worked", m ? 1 : 0);
        if (m != nullptr) cell.Text(When(m->time) + " " + m->call);
        html << cell;
      }
      html << "</tr>";
    }
    html << "</tbody><tfoot><tr class=\"total\"><th>Missed</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << LogCell(n).Data("missed", missed[n]).Text(std::to_string(missed[n]));
    }
    html << "</tr></tfoot></table>";
  }
  html << "<p class=\"note\">Per band, every DXCC prefix and call area (in italics) any log "
          "counted, with the UTC time and call each log first worked it with; blank where a "
          "log missed it.</p></section>";
}

// Per band, how many of each log's calls no other log worked, some did, or all did; and the
// calls only one log worked.
void CompareCalls(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<section><h2>Unique and common QSOs</h2><table class=\"compare calls\">";
  LogColumns(html, logs, "Band", 3, {"Unique", "Some", "All"});
  html << "<tbody>";
  std::ostringstream lists;
  for (const std::string& band : BandsOfLogs(logs)) {
    const CallSpread spread = SpreadOfCalls(logs, band);
    html << "<tr>" << Element("th").Text(band);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << LogCell(n)
                  .Data("band", band)
                  .Data("unique", spread.unique[n])
                  .Data("some", spread.some[n])
                  .Data("all", spread.all[n])
                  .Thousands(spread.unique[n])
           << Element("td").Thousands(spread.some[n]) << Element("td").Thousands(spread.all[n]);
      if (spread.uniqueCalls[n].empty()) continue;
      Element calls("p");
      calls.Attribute("class", "calls")
          .Data("log", static_cast<std::int64_t>(n + 1))
          .Data("band", band);
      calls.TrustedMarkup(Element("b").Text(logs[n]->report.ownCall + " " + band + ":").Html());
      for (const std::string& call : spread.uniqueCalls[n]) {
        calls.Text(" ").TrustedMarkup(Element("span").Text(call).Html());
      }
      lists << calls;
    }
    html << "</tr>";
  }
  html << "</tbody></table><h3>Calls only one log worked</h3>" << lists.str()
       << "<p class=\"note\">Counted QSOs by call and band: unique to the log, worked by some "
          "of the others too, or by all of them.</p></section>";
}

// The hour's label: its UTC date and time when the logs share a contest period, else the hours
// from the start.
std::string HourLabel(const std::vector<const Analysis*>& logs, Seconds fromStart) {
  if (SharePeriod(logs)) return When(logs[0]->contestStart + fromStart);
  return "+" + std::to_string(fromStart / kHour) + " h";
}

// The hours side by side: each log's QSOs and points of the hour and its running totals.
void CompareRateSheet(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                      const std::string& band) {
  const std::vector<SideBySideHour> hours = SideBySide(logs, band);
  html << Element("h3").Text(band.empty() ? "All bands" : band)
       << Element("table").Attribute("class", "compare ratesheet").Data("band", band).StartTag();
  LogColumns(html, logs, SharePeriod(logs) ? "Hour (UTC)" : "Hour", 4,
             {"QSOs", "Points", "Total QSOs", "Total points"});
  html << "<tbody>";
  for (const SideBySideHour& hour : hours) {
    html << "<tr data-from-start=\"" << hour.fromStart / kHour << "\">"
         << Element("th").Text(HourLabel(logs, hour.fromStart));
    for (std::size_t n = 0; n < logs.size(); ++n) {
      Element qsos = LogCell(n).Data("qsos", hour.qsos[n]).Data("points", hour.points[n]);
      Element points("td");
      if (hour.qsos[n] != 0) qsos.Thousands(hour.qsos[n]);
      if (hour.points[n] != 0) points.Thousands(hour.points[n]);
      html << qsos << points << Element("td").Thousands(hour.runningQsos[n])
           << Element("td").Thousands(hour.runningPoints[n]);
    }
    html << "</tr>";
  }
  html << "</tbody></table>";
}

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
void NoSharedPeriod(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (std::size_t m = n + 1; m < logs.size(); ++m) {
      if (logs[n]->report.ownCall == logs[m]->report.ownCall ||
          ShareAPeriod(*logs[n], *logs[m])) {
        continue;
      }
      html << Element("p")
                  .Attribute("class", "note")
                  .Data("log", static_cast<std::int64_t>(n + 1))
                  .Data("other", static_cast<std::int64_t>(m + 1))
                  .Text(logs[n]->report.ownCall + " " + PeriodOf(logs[n]->report) + " and " +
                        logs[m]->report.ownCall + " " + PeriodOf(logs[m]->report) +
                        " share no contest period: their logs are not checked against each "
                        "other.");
    }
  }
}

// Each log's QSOs with the other compared stations, checked against their logs: the counts of
// each kind, the QSOs that did not match, and the score left without them.
void CompareCrossCheck(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                       int minutes) {
  const auto checked = CrossCheckLogs(logs, static_cast<Seconds>(minutes) * 60);
  html << "<section><h2>The logs checked against each other</h2><p data-window=\"" << minutes
       << "\">Each QSO with another of these stations is looked for in that station's log: the "
          "same call, band and mode within " << minutes << " minutes, and the number received "
          "as the other sent it.</p><table class=\"compare crosscheck\">";
  LogColumns(html, logs, "", 1, {});
  html << "<tbody>";
  std::vector<std::vector<std::size_t>> unconfirmed(logs.size());  // no copy matched
  for (int kind = 0; kind < kCrossChecks; ++kind) {
    html << "<tr><th>" << CrossCheckName(static_cast<CrossCheck>(kind)) << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      const auto count = std::count_if(checked[n].begin(), checked[n].end(), [&](const CrossCheckedQso& c) {
        return static_cast<int>(c.result) == kind;
      });
      html << LogCell(n).Data("check", kind).Data("count", count).Text(std::to_string(count));
    }
    html << "</tr>";
  }
  html << "<tr class=\"total\"><th>Score without the unmatched</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const CrossCheckedQso& c : checked[n]) {
      if (!c.confirmed) unconfirmed[n].push_back(c.qso);
    }
    const std::int64_t kept = ScoreWithout(*logs[n], unconfirmed[n]);
    html << LogCell(n).Data("kept", kept).Thousands(kept);
  }
  html << "</tr></tbody></table>";
  NoSharedPeriod(html, logs);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    if (std::none_of(checked[n].begin(), checked[n].end(), [](const CrossCheckedQso& c) {
          return c.result != CrossCheck::kMatched;
        })) {
      continue;
    }
    html << Element("h3").Text(logs[n]->report.ownCall + ": unmatched QSOs")
         << "<table class=\"compare unmatched\"><thead><tr><th>Log line</th><th>Time (UTC)</th>"
            "<th>Call</th><th>Band</th><th>Mode</th><th>Received</th><th>Result</th>"
            "<th>Other log's line</th></tr></thead><tbody>";
    for (const CrossCheckedQso& c : checked[n]) {
      if (c.result == CrossCheck::kMatched) continue;
      const AnalysedQso& q = logs[n]->qsos[c.qso];
      html << "<tr data-log=\"" << n + 1 << "\" data-line=\"" << q.line << "\" data-check=\""
           << static_cast<int>(c.result) << "\">";
      for (const std::string& text :
           {std::to_string(q.line), FormatSeconds(q.time, "%d.%m.%Y %H:%M"), q.call, q.band,
            q.mode, q.nrRcvd}) {
        html << Element("td").Text(text);
      }
      html << Element("td").TrustedMarkup(std::string(CrossCheckName(c.result)) +
                                          (c.confirmed ? " (a copy matched)" : ""))
           << Element("td").Text(c.otherLine > 0 ? std::to_string(c.otherLine) : "") << "</tr>";
    }
    html << "</tbody></table>";
  }
  html << "</section>";
}

std::string Signed(std::int64_t value) {
  return (value > 0 ? "+" : "") + GroupThousands(value);
}

// Each log against the first, hour by hour: the difference of the running QSOs, points and
// multipliers, so a gap reads as a number.
void CompareLead(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  const std::vector<SideBySideHour> hours = SideBySide(logs, "");
  const std::vector<const Analysis*> others(logs.begin() + 1, logs.end());
  html << "<section>" << Element("h2").Text("Lead and lag against " + logs[0]->report.ownCall)
       << "<table class=\"compare lead\"><thead><tr><th rowspan=\"2\">"
       << (SharePeriod(logs) ? "Hour (UTC)" : "Hour") << "</th>";
  for (std::size_t n = 1; n < logs.size(); ++n) {
    html << Element("th").Attribute("class", "log").Attribute("colspan", 3)
                .TrustedMarkup(Swatch(kLogColours[n]))
                .Text(logs[n]->report.ownCall);
  }
  html << "</tr><tr>";
  for (std::size_t n = 1; n < logs.size(); ++n) html << "<th>QSOs</th><th>Points</th><th>Mults</th>";
  html << "</tr></thead><tbody>";
  for (const SideBySideHour& hour : hours) {
    html << "<tr>" << Element("th").Text(HourLabel(logs, hour.fromStart));
    for (std::size_t n = 1; n < logs.size(); ++n) {
      const std::int64_t points = hour.runningPoints[n] - hour.runningPoints[0];
      html << LogCell(n)
                  .Data("lead-points", points)
                  .TrustedMarkup(Signed(hour.runningQsos[n] - hour.runningQsos[0]))
           << Element("td").TrustedMarkup(Signed(points))
           << Element("td").TrustedMarkup(
                  Signed(hour.runningMultipliers[n] - hour.runningMultipliers[0]));
    }
    html << "</tr>";
  }
  html << "</tbody></table>"
       << Element("p").Attribute("class", "note").Text(
              "Running totals of each log less those of " + logs[0]->report.ownCall +
              " at the end of each hour: above zero it leads.")
       << "</section>";
}

// Per log its strip, on the hours of the side-by-side sheet.
void CompareRunStrips(std::ostringstream& html, const std::vector<const Analysis*>& logs,
                      const std::vector<std::vector<Activity>>& activity) {
  const std::vector<SideBySideHour> hours = SideBySide(logs, "");
  if (hours.empty()) return;
  TimeAxis axis;
  axis.contestClock = !SharePeriod(logs);
  axis.origin = hours.front().fromStart + (axis.contestClock ? 0 : logs[0]->contestStart);
  axis.hours = static_cast<int>(hours.size());
  const std::vector<std::string> bands = BandsOfLogs(logs);
  html << "<h3>By band and hour</h3><ul class=\"legend\">";
  for (std::size_t k = 0; k < 3; ++k) {
    html << Element("li").TrustedMarkup(Swatch(kActivityColours[k])).Text(kActivityNames[k]);
  }
  html << "</ul>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const ActivityStrip strip =
        StripOfActivity(*logs[n], activity[n], bands, hours.front().fromStart, axis.hours);
    html << "<figure class=\"strip\" data-log=\"" << n + 1 << "\">"
         << Element("figcaption")
                .TrustedMarkup(Swatch(kLogColours[n]))
                .Text(logs[n]->report.ownCall)
         << ActivityStripSvg(strip, axis, logs[n]->report.ownCall) << "</figure>";
  }
}

// Run or search-and-pounce per log: the counts, and the QSOs per hour of each.
void CompareRuns(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<section><h2>Run and search-and-pounce</h2><table class=\"compare runs\">";
  LogColumns(html, logs, "", 1, {});
  html << "<tbody>";
  std::vector<std::vector<int>> counts(3, std::vector<int>(logs.size(), 0));
  std::vector<std::vector<std::set<Seconds>>> hours(3, std::vector<std::set<Seconds>>(logs.size()));
  std::vector<std::vector<Activity>> activity;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    activity.push_back(RunOrSearch(*logs[n]));
    for (std::size_t i = 0; i < activity[n].size(); ++i) {
      const auto kind = static_cast<std::size_t>(activity[n][i]);
      ++counts[kind][n];
      hours[kind][n].insert(logs[n]->qsos[i].time / kHour);
    }
  }
  for (std::size_t kind = 0; kind < 3; ++kind) {
    html << "<tr>" << Element("th").Text(kActivityNames[kind]);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      const std::size_t inHours = hours[kind][n].size();
      Element cell = LogCell(n)
                         .Data("activity", static_cast<std::int64_t>(kind))
                         .Data("qsos", counts[kind][n])
                         .Thousands(counts[kind][n])
                         .Text(" QSOs");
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
  CompareRunStrips(html, logs, activity);
  html << "</section>";
}

// QSOs, points and multipliers per continent and band, a table per log.
void CompareContinents(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<section><h2>Continents</h2>";
  const std::vector<std::string> bands = BandsOfLogs(logs);
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const ContinentTable table = Continents(*logs[n], bands);
    html << Element("h3")
                .Data("log", static_cast<std::int64_t>(n + 1))
                .TrustedMarkup(Swatch(kLogColours[n]))
                .Text(logs[n]->report.ownCall)
         << "<table class=\"compare continents\"><thead><tr><th>Continent</th>";
    for (const std::string& band : bands) html << Element("th").Text(band);
    html << "</tr></thead><tbody>";
    for (std::size_t c = 0; c < table.continents.size(); ++c) {
      html << "<tr>"
           << Element("th").Text(table.continents[c].empty() ? "?" : table.continents[c]);
      for (std::size_t b = 0; b < bands.size(); ++b) {
        const ContinentCell& cell = table.cells[c][b];
        Element td = LogCell(n)
                         .Data("continent", table.continents[c])
                         .Data("band", bands[b])
                         .Data("qsos", cell.qsos)
                         .Data("points", cell.points)
                         .Data("multipliers", cell.multipliers);
        if (cell.qsos > 0) {
          td.Thousands(cell.qsos).Text(" / ").Thousands(cell.points);
          td.Text(" / " + std::to_string(cell.multipliers));
        }
        html << td;
      }
      html << "</tr>";
    }
    html << "</tbody></table>";
  }
  html << "<p class=\"note\">Counted QSOs / their points / the band's multipliers first worked "
          "with a station of the continent.</p></section>";
}

}  // namespace

std::string RenderComparisonPage(const std::vector<const Analysis*>& logs,
                                 const PageOptions& options) {
  std::ostringstream html;
  std::string calls;
  for (const Analysis* a : logs) calls += (calls.empty() ? "" : ", ") + a->report.ownCall;
  html << Head("Contest analysis: " + calls)
       << Element("h1").Text("Comparison of " + std::to_string(logs.size()) + " logs: " + calls)
       << "<p class=\"sub\">Each log scored in its own session of the KORVANE statistics "
          "plug-in, exactly as one log is scored</p>\n";
  int most = 0;
  for (const Analysis* a : logs) most = std::max(most, MostInAnHour(*a));
  const Scale barScale = ScaleFor(most);
  std::vector<Scale> scales = {barScale};
  for (const LineKind& kind : kLines) scales.push_back(LineScale(logs, kind));
  const Frame frame = FrameFor(scales);
  const TimeAxis axis = ContestAxis(logs);
  CompareSummary(html, logs);
  html << "\n";
  CompareLines(html, logs, frame, axis);
  html << "\n";
  CompareBars(html, logs, frame, axis, barScale);
  html << "\n";
  html << "<section><h2>Rate sheets side by side</h2>";
  CompareRateSheet(html, logs, "");
  if (options.bandRates) {
    for (const std::string& band : BandsOfLogs(logs)) CompareRateSheet(html, logs, band);
  }
  html << "<p class=\"note\">Per hour each log's counted QSOs and points, and its totals after "
          "the hour.</p></section>\n";
  CompareLead(html, logs);
  html << "\n";
  CompareMultipliers(html, logs);
  html << "\n";
  CompareCalls(html, logs);
  html << "\n";
  CompareRuns(html, logs);
  html << "\n";
  CompareContinents(html, logs);
  html << "\n";
  CompareCrossCheck(html, logs, options.matchMinutes);
  html << "\n</body></html>\n";
  return html.str();
}

}  // namespace korvane::replay
