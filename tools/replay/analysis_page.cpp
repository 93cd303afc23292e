/*
 * Builds one self-contained HTML page from an Analysis. The page has a head with the inline style,
 * then a summary of the report's figures, a stacked bar chart of QSOs per clock hour and band,
 * line charts of score and multipliers at the hour boundaries, the best rates and off-times, the
 * first multipliers of each band, and the journal's rejected and duplicate QSOs. The chart helpers
 * share the constants below, so every plot spans the same x range from kLeft to kLeft +
 * kPlotWidth, and ValueAxis and HourAxis draw the grid and labels around what each chart places
 * inside. WriteAnalysisPage first finishes the recorder's analysis, then renders the page and
 * writes it; RenderAnalysisPage only reads the Analysis.
 */
#include "tools/replay/analysis_page.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/text_file.h"
#include "tools/replay/contest_log.h"

namespace korvane::replay {
namespace {

// Geometry shared by the charts, in SVG user units; the charts scale to the page's width.
constexpr double kWidth = 960;
// Value labels are right-aligned 6 units left of kLeft, so the plot itself gets 960 - 64 - 16 =
// 880 units of width for the hours.
constexpr double kLeft = 64;
constexpr double kRight = 16;
// The top grid line lies at y = 14 and its label's baseline at 18, so the highest value label
// stays inside the SVG.
constexpr double kTop = 14;
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kBarHeight = 240;
constexpr double kLineHeight = 170;
// HourAxis puts hour labels 15 units and day labels 31 units below the baseline, both within this
// room.
constexpr double kAxisRoom = 40;  // hour and day labels below a plot

// Fills the duplicates' segment of each bar and the legend's swatch for it.
const char kDupeColour[] = "#a0a0a0";

// Six bands have fixed colours by name; any other band takes one of four colours by index % 4, so
// unknown bands at places 1 and 5 share a colour.
std::string BandColour(const std::string& band, std::size_t index) {
  static const std::map<std::string, std::string> kColours = {
      {"160m", "#8c564b"}, {"80m", "#1f77b4"}, {"40m", "#ff7f0e"},
      {"20m", "#2ca02c"},  {"15m", "#d62728"}, {"10m", "#9467bd"}};
  static const char* const kOthers[] = {"#17becf", "#bcbd22", "#e377c2", "#7f7f7f"};
  const auto it = kColours.find(band);
  return it != kColours.end() ? it->second : kOthers[index % 4];
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string result = text;
  if (result.size() > 2 && result.compare(result.size() - 2, 2, ".0") == 0) {
    result.resize(result.size() - 2);
  }
  return result;
}

// Day, month and time without the year, for tooltips and tables; callers add " UTC" themselves.
std::string When(Seconds time) { return FormatSeconds(time, "%d.%m %H:%M"); }

// Counts whole minutes and drops leftover seconds: 5430 s is 90 min, giving "1 h 30 min"; below an
// hour only the minutes are shown, as in "45 min".
std::string Duration(Seconds length) {
  const Seconds minutes = length / 60;
  std::string text;
  if (minutes >= 60) text = std::to_string(minutes / 60) + " h ";
  return text + std::to_string(minutes % 60) + " min";
}

// A step of 1, 2 or 5 times a power of ten that divides 0..max into at most six parts.
std::int64_t NiceStep(std::int64_t max) {
  // Tries 1, 2 and 5 at each power of ten until six steps reach max: for max 7, 1 × 6 falls short
  // and 2 × 6 = 12 suffices, giving 2; for max 45, the first step to fit is 10. Any max of 1 or
  // less returns 1 at once.
  std::int64_t power = 1;
  while (true) {
    for (std::int64_t factor : {1, 2, 5}) {
      if (max <= factor * power * 6) return factor * power;
    }
    power *= 10;
  }
}

struct Scale {
  std::int64_t step = 1;
  std::int64_t top = 1;
};

Scale ScaleFor(std::int64_t max) {
  Scale scale;
  // Max is raised to at least 1, so an all-zero chart still gets a 0..1 axis and the y formulas
  // never divide by zero. Top rounds max up to a whole number of steps: 45 gives step 10 and top
  // 50, and 7 gives step 2 and top 8.
  scale.step = NiceStep(std::max<std::int64_t>(max, 1));
  scale.top = ((std::max<std::int64_t>(max, 1) + scale.step - 1) / scale.step) * scale.step;
  return scale;
}

// Grid lines and value labels of a plot `height` high.
void ValueAxis(std::ostringstream& svg, const Scale& scale, double height) {
  // Draws one grid line per step from 0 up to top inclusive. Each y is measured up from the plot's
  // bottom edge at kTop + height, since SVG y grows downward.
  for (std::int64_t value = 0; value <= scale.top; value += scale.step) {
    const double y = kTop + height - height * static_cast<double>(value) /
                                         static_cast<double>(scale.top);
    svg << "<line class=\"grid\" x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth
        << "\" y1=\"" << Number(y) << "\" y2=\"" << Number(y) << "\"/>"
        << "<text class=\"value\" x=\"" << kLeft - 6 << "\" y=\"" << Number(y + 4) << "\">"
        << value << "</text>";
  }
}

// Hour labels under a plot whose clock hours are `step` units wide; `atBoundaries` puts them
// under the hour boundaries (line charts) instead of the middle of each hour (bars).
void HourAxis(std::ostringstream& svg, const Analysis& a, double step, double height,
              bool atBoundaries) {
  // Hour labels are kept at least 22 units apart, rounding up: with 48 hours an hour is 880 / 48 ≈
  // 18.3 wide, 22 / 18.3 + 0.999 ≈ 2.2, so every second hour is labelled. Midnights are labelled
  // regardless.
  const int every = std::max(1, static_cast<int>(22.0 / step + 0.999));
  // Bars label each hour's middle, which gives a.hours labels; line charts label every boundary
  // including the end of the last hour, one more.
  const int last = atBoundaries ? a.hours : a.hours - 1;
  const double baseline = kTop + height;
  svg << "<line class=\"axis\" x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\""
      << baseline << "\" y2=\"" << baseline << "\"/>";
  for (int h = 0; h <= last; ++h) {
    const Seconds hour = a.firstHour + h * kHour;
    const double x = kLeft + step * h + (atBoundaries ? 0 : step / 2);
    // A midnight gets both an hour label and a day label, as does the first hour.
    const bool newDay = FormatSeconds(hour, "%H") == "00";
    if (h % every == 0 || newDay) {
      svg << "<text class=\"hourlabel\" x=\"" << Number(x) << "\" y=\"" << baseline + 15 << "\">"
          << FormatSeconds(hour, "%H") << "</text>";
    }
    if (h == 0 || newDay) {
      svg << "<text class=\"daylabel\" x=\"" << Number(x) << "\" y=\"" << baseline + 31
          << "\">" << FormatSeconds(hour, "%d.%m") << "</text>";
    }
  }
}

// The period shown is the title's last blank-separated word, or the whole title when it holds no
// blank.
void Summary(std::ostringstream& html, const Analysis& a) {
  const ReportFigures& r = a.report;
  const std::size_t blank = r.title.rfind(' ');
  const std::string period = blank == std::string::npos ? r.title : r.title.substr(blank + 1);
  html << "<section class=\"summary\"><h2>Summary</h2><div class=\"figures\">";
  // Each name serves both as the visible label and as the data-figure attribute.
  const std::pair<const char*, std::string> figures[] = {
      {"Own call", r.ownCall},
      {"Period", period},
      {"QSOs", std::to_string(r.total.qsos)},
      {"Points", std::to_string(r.total.points)},
      {"Multipliers", std::to_string(r.total.Multipliers())},
      {"Score", std::to_string(r.score)}};
  for (const auto& figure : figures) {
    html << "<div class=\"figure\" data-figure=\"" << figure.first << "\"><span class=\"label\">"
         << figure.first << "</span><span class=\"value\">" << EscapeHtml(figure.second)
         << "</span></div>";
  }
  html << "</div><p>Score = " << r.total.points << " points &times; " << r.total.Multipliers()
       << " multipliers (DXCC " << r.total.dxcc << ", K " << r.total.k << ", JA " << r.total.ja
       << ", VE " << r.total.ve << ", VK " << r.total.vk << "). Duplicates " << r.dupes
       << ", bad QSOs " << r.badQsos << ". The log holds " << a.qsosRead << " QSOs; "
       << a.qsosStored << " were stored";
  // The first and last QSO times appear only when the log read any QSO; otherwise the sentence
  // ends after the stored count.
  if (a.qsosRead > 0) {
    html << ", the first at " << When(a.firstQso) << " and the last at " << When(a.lastQso)
         << " UTC";
  }
  html << ".</p><table class=\"bands\"><tr><th>Band</th><th>QSOs</th><th>Points</th>"
          "<th>DXCC</th><th>K</th><th>JA</th><th>VE</th><th>VK</th></tr>";
  // One row per band in the report's order, followed by the total row.
  for (const ReportRow& row : r.bands) {
    html << "<tr><th>" << EscapeHtml(row.band) << "</th><td>" << row.qsos << "</td><td>"
         << row.points << "</td><td>" << row.dxcc << "</td><td>" << row.k << "</td><td>"
         << row.ja << "</td><td>" << row.ve << "</td><td>" << row.vk << "</td></tr>";
  }
  html << "<tr class=\"total\"><th>Total</th><td>" << r.total.qsos << "</td><td>"
       << r.total.points << "</td><td>" << r.total.dxcc << "</td><td>" << r.total.k
       << "</td><td>" << r.total.ja << "</td><td>" << r.total.ve << "</td><td>" << r.total.vk
       << "</td></tr></table></section>";
}

void HourBars(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>QSOs per hour and band</h2>";
  // With no hours there is no chart; this also keeps kPlotWidth / a.hours below from dividing by
  // zero.
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  html << "<ul class=\"legend\">";
  for (std::size_t b = 0; b < a.bands.size(); ++b) {
    html << "<li><span class=\"swatch\" style=\"background:" << BandColour(a.bands[b], b)
         << "\"></span>" << EscapeHtml(a.bands[b]) << "</li>";
  }
  html << "<li><span class=\"swatch\" style=\"background:" << kDupeColour
       << "\"></span>duplicates</li></ul>";

  // Each hour's total includes its duplicates, so the scale fits the tallest stacked bar, not only
  // the counted QSOs.
  int most = 0;
  std::vector<int> totals(a.hours, 0);
  for (int h = 0; h < a.hours; ++h) {
    for (int count : a.perHour[h]) totals[h] += count;
    totals[h] += a.dupesPerHour[h];
    most = std::max(most, totals[h]);
  }
  const Scale scale = ScaleFor(most);
  // Each bar takes 74% of its hour and is centred in it: with 24 hours an hour is 36.7 units wide,
  // the bar 27.1, and about 4.8 units are left free on each side.
  const double step = kPlotWidth / a.hours;
  const double barWidth = step * 0.74;
  const double unit = kBarHeight / static_cast<double>(scale.top);
  std::ostringstream svg;
  svg << "<svg class=\"chart bars\" viewBox=\"0 0 " << kWidth << " "
      << kTop + kBarHeight + kAxisRoom << "\" role=\"img\" aria-label=\"QSOs per hour and band\">";
  ValueAxis(svg, scale, kBarHeight);
  for (int h = 0; h < a.hours; ++h) {
    const Seconds hour = a.firstHour + h * kHour;
    // data-qsos holds the counted QSOs without duplicates, while data-hour carries the full date
    // and time that the tooltip leaves out.
    svg << "<g class=\"hour\" data-hour=\"" << FormatSeconds(hour, "%Y-%m-%d %H:%M")
        << "\" data-qsos=\"" << totals[h] - a.dupesPerHour[h] << "\" data-dupes=\""
        << a.dupesPerHour[h] << "\"><title>" << When(hour) << " UTC: "
        << totals[h] - a.dupesPerHour[h] << " QSOs";
    for (std::size_t b = 0; b < a.bands.size(); ++b) {
      if (a.perHour[h][b] > 0) svg << ", " << EscapeHtml(a.bands[b]) << " " << a.perHour[h][b];
    }
    if (a.dupesPerHour[h] > 0) svg << ", " << a.dupesPerHour[h] << " duplicates";
    svg << "</title>";
    // Segments stack upward from the baseline: each drawn rect lowers base by its height, so the
    // next sits on top. Bands stack in a.bands order from the bottom, duplicates last, and zero
    // counts draw nothing.
    double base = kTop + kBarHeight;
    const double x = kLeft + step * h + (step - barWidth) / 2;
    const auto bar = [&](int count, const std::string& colour, const std::string& band) {
      if (count == 0) return;
      const double height = unit * count;
      base -= height;
      svg << "<rect data-band=\"" << EscapeHtml(band) << "\" data-qsos=\"" << count << "\" x=\""
          << Number(x) << "\" y=\"" << Number(base) << "\" width=\"" << Number(barWidth)
          << "\" height=\"" << Number(height) << "\" fill=\"" << colour << "\"/>";
    };
    for (std::size_t b = 0; b < a.bands.size(); ++b) {
      bar(a.perHour[h][b], BandColour(a.bands[b], b), a.bands[b]);
    }
    bar(a.dupesPerHour[h], kDupeColour, "dupe");
    svg << "</g>";
  }
  HourAxis(svg, a, step, kBarHeight, false);
  svg << "</svg>";
  html << svg.str() << "<p class=\"note\">Clock hours in UTC; counted QSOs by band, the "
       << "duplicates stacked on top in grey. Together the bars hold the " << a.StoredInBars()
       << " QSOs stored.</p></section>";
}

// Places sample k at the k-th hour boundary from the chart's left edge, so the samples are taken
// as one per boundary in order from firstHour. The scale comes from the largest sample value.
void Line(std::ostringstream& html, const Analysis& a, const char* name, const char* what,
          const std::string& colour, std::int64_t (*value)(const HourSample&)) {
  std::int64_t most = 0;
  for (const HourSample& sample : a.samples) most = std::max(most, value(sample));
  const Scale scale = ScaleFor(most);
  const double step = kPlotWidth / a.hours;
  std::ostringstream svg;
  svg << "<svg class=\"chart line\" data-line=\"" << name << "\" viewBox=\"0 0 " << kWidth << " "
      << kTop + kLineHeight + kAxisRoom << "\" role=\"img\" aria-label=\"" << what
      << " over time\">";
  ValueAxis(svg, scale, kLineHeight);
  std::ostringstream points;
  std::ostringstream dots;
  // The points and the circles go to separate streams so the polyline is written first and the
  // circles are drawn over it.
  for (std::size_t k = 0; k < a.samples.size(); ++k) {
    const double x = kLeft + step * static_cast<double>(k);
    const double y = kTop + kLineHeight - kLineHeight * static_cast<double>(value(a.samples[k])) /
                                              static_cast<double>(scale.top);
    points << (k == 0 ? "" : " ") << Number(x) << "," << Number(y);
    dots << "<circle data-at=\"" << FormatSeconds(a.samples[k].at, "%Y-%m-%d %H:%M")
         << "\" data-value=\"" << value(a.samples[k]) << "\" cx=\"" << Number(x) << "\" cy=\""
         << Number(y) << "\" r=\"2.6\" fill=\"" << colour << "\"><title>" << When(a.samples[k].at)
         << " UTC: " << what << " " << value(a.samples[k]) << "</title></circle>";
  }
  svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2.2\" points=\""
      << points.str() << "\"/>" << dots.str();
  HourAxis(svg, a, step, kLineHeight, true);
  svg << "</svg>";
  html << "<h3>" << what << "</h3>" << svg.str();
}

void Timeline(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Score and multipliers over time</h2>";
  // Without hours there are no charts; Line would otherwise divide by a.hours.
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  // Capture-free lambdas convert to Line's function pointer parameter.
  Line(html, a, "score", "Score", "#1f4e9c", [](const HourSample& s) { return s.score; });
  Line(html, a, "multipliers", "Multipliers", "#c0392b",
       [](const HourSample& s) { return static_cast<std::int64_t>(s.multipliers); });
  html << "<p class=\"note\">The plug-in's results at each clock hour, as a host asks for them "
          "while the log grows; the last point is the final score.</p></section>";
}

void Rates(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Rates and off-times</h2><table class=\"rates\">";
  // perHour scales the best count to an hourly rate: a best 10 minutes of 14 QSOs shows "(84 per
  // hour)"; with factor 1 the best 60 minutes shows no such note.
  const auto rate = [&](const char* name, const char* key, const BestRate& best, int perHour) {
    html << "<tr data-rate=\"" << key << "\" data-qsos=\"" << best.qsos << "\"><th>" << name
         << "</th><td>";
    if (best.qsos == 0) {
      html << "no QSOs";
    } else {
      html << best.qsos << " QSOs";
      if (perHour != 1) html << " (" << best.qsos * perHour << " per hour)";
      // The end of the best stretch is shown as a time only, without its day.
      html << ", " << When(best.first) << " to " << FormatSeconds(best.last, "%H:%M") << " UTC";
    }
    html << "</td></tr>";
  };
  rate("Best 60 minutes", "60", a.best60, 1);
  rate("Best 10 minutes", "10", a.best10, 6);
  // data-on-time holds whole minutes, truncated like the Duration text.
  html << "<tr><th>On-time</th><td data-on-time=\"" << a.onTime / 60 << "\">" << Duration(a.onTime)
       << " (first to last QSO, less the off-times)</td></tr></table>";
  if (a.offTimes.empty()) {
    html << "<p>No off-times: no gap of 30 minutes or more between QSOs.</p>";
  } else {
    html << "<table class=\"offtimes\"><tr><th>Off-time</th><th>Last QSO before</th>"
            "<th>First QSO after</th><th>Length</th></tr>";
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

void Multipliers(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Multipliers per band</h2>";
  // Each of the analysis's bands gets a heading: the reported count comes from the report row with
  // the same band name (0 if there is none), and the listed count from the first-multiplier
  // entries announced on that band.
  for (const std::string& band : a.bands) {
    const auto row = std::find_if(a.report.bands.begin(), a.report.bands.end(),
                                  [&](const ReportRow& r) { return r.band == band; });
    const int reported = row != a.report.bands.end() ? row->Multipliers() : 0;
    int listed = 0;
    std::ostringstream items;
    for (const FirstMultiplier& m : a.multipliers) {
      if (m.band != band) continue;
      ++listed;
      // Call-area entries carry the class that the style sheet uses to italicise their label.
      items << "<li" << (m.area ? " class=\"area\"" : "") << "><b>" << EscapeHtml(m.label)
            << "</b> " << When(m.time) << " " << EscapeHtml(m.call) << "</li>";
    }
    html << "<h3 data-band=\"" << EscapeHtml(band) << "\" data-multipliers=\"" << listed << "\">"
         << EscapeHtml(band) << ": " << reported << " multipliers";
    if (row != a.report.bands.end()) {
      html << " (DXCC " << row->dxcc << ", call areas " << row->k + row->ja + row->ve + row->vk
           << ")";
    }
    html << "</h3><ul class=\"mults\">" << items.str() << "</ul>";
    // The note appears only when the announced entries and the report's count disagree.
    if (listed != reported) {
      html << "<p class=\"note\">" << listed << " of them announced by the call check; the rest "
           << "came from QSOs the check could not judge (no DXCC prefix).</p>";
    }
  }
  html << "<p class=\"note\">Each DXCC prefix and call area (in italics) with the time and call of "
          "its first QSO on the band, as the call check announced it (new multiplier, new call "
          "area).</p></section>";
}

// The heading with its count is always written; the table only when there are entries. Split
// entries fill the six QSO columns and add a data-<key>-at attribute with their time, while other
// entries show their raw text across those columns. A log line of 0 or less leaves its cell empty.
void JournalTable(std::ostringstream& html, const char* title, const char* key,
                  const std::vector<JournalEntry>& entries) {
  html << "<h3 data-journal=\"" << key << "\" data-count=\"" << entries.size() << "\">" << title
       << ": " << entries.size() << "</h3>";
  if (entries.empty()) return;
  html << "<table class=\"journal\"><tr><th>Log line</th><th>Time</th><th>kHz</th><th>Mode</th>"
          "<th>Call</th><th>Sent</th><th>Received</th><th>Reason</th></tr>";
  for (const JournalEntry& e : entries) {
    html << "<tr";
    if (e.split) html << " data-" << key << "-at=\"" << EscapeHtml(e.time) << "\"";
    html << "><td>" << (e.logLine > 0 ? std::to_string(e.logLine) : "") << "</td>";
    if (e.split) {
      html << "<td>" << EscapeHtml(e.time) << "</td><td>" << EscapeHtml(e.kHz) << "</td><td>"
           << EscapeHtml(e.mode) << "</td><td>" << EscapeHtml(e.call) << "</td><td>"
           << EscapeHtml(e.rstSent + " " + e.nrSent) << "</td><td>"
           << EscapeHtml(e.rstRcvd + " " + e.nrRcvd) << "</td>";
    } else {
      html << "<td colspan=\"6\">" << EscapeHtml(e.text) << "</td>";
    }
    html << "<td>" << EscapeHtml(e.reason) << "</td></tr>";
  }
  html << "</table>";
}

void Journal(std::ostringstream& html, const Analysis& a) {
  html << "<section><h2>Rejected and duplicate QSOs</h2>";
  // An unread journal yields one sentence and no tables at all.
  if (!a.journalRead) {
    html << "<p>The plug-in's journal could not be read.</p></section>";
    return;
  }
  JournalTable(html, "Rejected", "rejected", a.rejected);
  JournalTable(html, "Duplicates", "dupes", a.dupes);
  html << "<p class=\"note\">From the plug-in's journal of rejected and duplicate QSOs. "
          "Duplicates are stored but score nothing.</p></section>";
}

// Inline style so the page needs nothing fetched. The print-color-adjust rule keeps bar colours
// and legend swatches when printing, and the print rules keep charts and table rows from splitting
// across pages.
const char kStyle[] =
    "body{font-family:'DejaVu Sans',Arial,Helvetica,sans-serif;color:#1a1a1a;margin:24px auto;"
    "max-width:1000px;padding:0 16px;font-size:14px;line-height:1.4}"
    "h1{font-size:22px;margin:0 0 4px}h2{font-size:17px;border-bottom:2px solid #d8cf7a;"
    "padding-bottom:2px;margin:26px 0 8px}h3{font-size:14px;margin:14px 0 4px}"
    ".sub{color:#555;margin:0}"
    ".figures{display:flex;flex-wrap:wrap;gap:8px}"
    ".figure{background:#fffac6;border:1px solid #d8cf7a;padding:6px 12px;min-width:110px}"
    ".figure .label{display:block;font-size:12px;color:#555}"
    ".figure .value{display:block;font-size:20px;font-weight:bold}"
    "table{border-collapse:collapse;margin:6px 0}th,td{border:1px solid #bbb;padding:2px 8px;"
    "text-align:right}th{background:#fffac6;text-align:left}"
    "table.bands td{min-width:48px}tr.total th,tr.total td{font-weight:bold}"
    "table.journal td,table.offtimes td,table.rates td{text-align:left}"
    ".legend{list-style:none;padding:0;margin:4px 0;display:flex;flex-wrap:wrap;gap:14px}"
    ".swatch{display:inline-block;width:12px;height:12px;margin-right:5px;vertical-align:-1px}"
    "svg.chart{width:100%;height:auto;display:block}"
    "svg text{font-family:'DejaVu Sans',Arial,sans-serif;font-size:12px;fill:#333}"
    "svg .value{text-anchor:end}svg .hourlabel,svg .daylabel{text-anchor:middle}"
    "svg .daylabel{font-weight:bold}"
    "svg .grid{stroke:#e2e2e2;stroke-width:1}svg .axis{stroke:#555;stroke-width:1}"
    "ul.mults{columns:13em;list-style:none;padding:0;margin:0 0 4px;font-size:13px}"
    "ul.mults li{break-inside:avoid}ul.mults li.area b{font-style:italic}"
    ".note{color:#555;font-size:12px}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "@media print{body{margin:0;max-width:none}svg.chart,tr{break-inside:avoid}"
    "h2,h3{break-after:avoid}}";

}  // namespace

// Sections are written in a fixed order, with a newline between them.
std::string RenderAnalysisPage(const Analysis& a) {
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
       << "<title>Contest analysis: " << EscapeHtml(a.report.ownCall) << " "
       << EscapeHtml(a.report.title) << "</title><style>" << kStyle << "</style></head>\n<body>"
       << "<h1>" << EscapeHtml(a.report.title) << ": " << EscapeHtml(a.report.ownCall) << "</h1>"
       << "<p class=\"sub\">Contest analysis of " << EscapeHtml(a.logName)
       << ", scored by the KORVANE statistics plug-in</p>\n";
  Summary(html, a);
  html << "\n";
  HourBars(html, a);
  html << "\n";
  Timeline(html, a);
  html << "\n";
  Rates(html, a);
  html << "\n";
  Multipliers(html, a);
  html << "\n";
  Journal(html, a);
  html << "\n</body></html>\n";
  return html.str();
}

// A journal that cannot be read does not stop the page: the analysis is finished with a null
// journal instead. Only a failed Finish or a failed write returns false.
bool WriteAnalysisPage(const AnalysisRecorder& recorder, const std::string& finalReport,
                       const std::string& journalPath, const std::string& logPath,
                       const std::string& pagePath, std::string* error) {
  std::string journal, why;
  const bool journalRead = ReadLogFile(journalPath, &journal, &why);
  Analysis analysis;
  if (!recorder.Finish(finalReport, journalRead ? &journal : nullptr, &analysis, &why)) {
    *error = "cannot analyse the log: " + why;
    return false;
  }
  // The page names the log by the part after its last '/', or by the whole path if it contains
  // none.
  const std::size_t slash = logPath.find_last_of('/');
  analysis.logName = slash == std::string::npos ? logPath : logPath.substr(slash + 1);
  // The whole page is rendered in memory before anything is written.
  if (!ReplaceFileSafely(pagePath, RenderAnalysisPage(analysis))) {
    *error = "cannot write the analysis page to " + pagePath;
    return false;
  }
  return true;
}

}  // namespace korvane::replay
