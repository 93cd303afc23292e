#include "tools/replay/analysis/analysis_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/rules.h"
#include "platform/text_file.h"
#include "tools/replay/analysis/comparison.h"
#include "tools/replay/readers/contest_log.h"

namespace korvane::replay {
namespace {

// Geometry shared by the charts, in SVG user units; the charts scale to the page's width. The
// left margin is worked out per page from the widest value label (Frame).
constexpr double kWidth = 960;
constexpr double kRight = 34;  // half a day label ("30.09") beyond the last hour boundary
constexpr double kTop = 14;
constexpr double kBarHeight = 240;
constexpr double kSmallBarHeight = 150;
constexpr double kLineHeight = 170;
constexpr double kAxisRoom = 58;   // hour labels, day labels and the axis title below a plot
constexpr double kTitleRoom = 22;  // the rotated title left of the value labels
// Advance widths at the labels' 12 px in DejaVu Sans, the widest of the fonts the style names.
constexpr double kDigitWidth = 7.7;
constexpr double kThinSpaceWidth = 2.4;

const char kDupeColour[] = "#a0a0a0";

// Band colours by slot of the contest's band table; bands outside it take the others in turn.
constexpr const char* kSlotColours[kBandSlots] = {"#8c564b", "#1f77b4", "#ff7f0e",
                                                   "#2ca02c", "#d62728", "#9467bd"};
constexpr const char* kOtherColours[] = {"#17becf", "#bcbd22", "#e377c2", "#7f7f7f"};

// One colour per log of a comparison.
constexpr const char* kLogColours[] = {"#1f4e9c", "#c0392b", "#2e8b57", "#e08a00",
                                       "#7d3c98", "#5d4037", "#d81b60", "#00838f"};
static_assert(sizeof kLogColours / sizeof kLogColours[0] == kMostLogs, "a colour per log");

std::string BandColour(const std::string& band, std::size_t index) {
  int slot = BandSlotExact(kKorvaneContest, band);
  if (slot < 0) slot = BandSlotAnyCase(kKorvaneContest, band);
  return slot >= 0 ? kSlotColours[slot] : kOtherColours[index % 4];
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

std::string When(Seconds time) { return FormatSeconds(time, "%d.%m %H:%M"); }

std::string Duration(Seconds length) {
  const Seconds minutes = length / 60;
  std::string text;
  if (minutes >= 60) text = std::to_string(minutes / 60) + " h ";
  return text + std::to_string(minutes % 60) + " min";
}

// A step of 1, 2 or 5 times a power of ten that divides 0..max into at most six parts.
std::int64_t NiceStep(std::int64_t max) {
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
  scale.step = NiceStep(std::max<std::int64_t>(max, 1));
  scale.top = ((std::max<std::int64_t>(max, 1) + scale.step - 1) / scale.step) * scale.step;
  return scale;
}

double LabelWidth(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);  // a score's 32 bits
  const auto groups = static_cast<double>((digits.size() - 1) / 3);
  return static_cast<double>(digits.size()) * kDigitWidth + groups * kThinSpaceWidth +
         (value < 0 ? kDigitWidth : 0);
}

// Where the plots of a page start: right of the widest value label of any of its charts, so
// every chart of the page shares one time axis.
struct Frame {
  double left = 64;
  double PlotWidth() const { return kWidth - left - kRight; }
};

Frame FrameFor(const std::vector<Scale>& scales) {
  double widest = 0;
  for (const Scale& scale : scales) widest = std::max(widest, LabelWidth(scale.top));
  Frame frame;
  frame.left = std::ceil(kTitleRoom + widest + 10);
  return frame;
}

// The time a chart spans: `hours` whole hours from `origin`. On a contest clock the labels count
// the hours from the contest's start, so logs of different years align.
struct TimeAxis {
  Seconds origin = 0;
  int hours = 1;
  bool contestClock = false;
  Seconds contestStart = 0;

  double X(const Frame& frame, Seconds time) const {
    return frame.left + frame.PlotWidth() * static_cast<double>(time - origin) /
                            static_cast<double>(hours * kHour);
  }
  double HourWidth(const Frame& frame) const { return frame.PlotWidth() / hours; }
};

// Grid lines and value labels of a plot `height` high, and the axis title beside them.
void ValueAxis(std::ostringstream& svg, const Frame& frame, const Scale& scale, double height,
               const std::string& title) {
  for (std::int64_t value = 0; value <= scale.top; value += scale.step) {
    const double y = kTop + height - height * static_cast<double>(value) /
                                         static_cast<double>(scale.top);
    svg << "<line class=\"grid\" x1=\"" << Number(frame.left) << "\" x2=\""
        << Number(frame.left + frame.PlotWidth()) << "\" y1=\"" << Number(y) << "\" y2=\""
        << Number(y) << "\"/>"
        << "<text class=\"value\" x=\"" << Number(frame.left - 6) << "\" y=\"" << Number(y + 4)
        << "\">" << GroupThousands(value) << "</text>";
  }
  svg << "<text class=\"axistitle\" transform=\"translate(14," << Number(kTop + height / 2)
      << ") rotate(-90)\">" << title << "</text>";
}

// Hour labels under a plot; `atBoundaries` puts them under the hour boundaries (line charts)
// instead of the middle of each hour (bars). Then the axis title.
void HourAxis(std::ostringstream& svg, const Frame& frame, const TimeAxis& axis, double height,
              bool atBoundaries) {
  const double step = axis.HourWidth(frame);
  const double baseline = kTop + height;
  svg << "<line class=\"axis\" x1=\"" << Number(frame.left) << "\" x2=\""
      << Number(frame.left + frame.PlotWidth()) << "\" y1=\"" << baseline << "\" y2=\""
      << baseline << "\"/>";
  const int last = atBoundaries ? axis.hours : axis.hours - 1;
  if (axis.contestClock) {
    int every = 1;
    for (int candidate : {1, 2, 3, 6, 12, 24, 48}) {
      every = candidate;
      if (step * candidate >= 24) break;
    }
    for (int h = 0; h <= last; ++h) {
      const Seconds hour = axis.origin + h * kHour;
      const Seconds fromStart = (hour - axis.contestStart) / kHour;
      if (fromStart % every != 0) continue;
      const double x = frame.left + step * h + (atBoundaries ? 0 : step / 2);
      svg << "<text class=\"hourlabel\" x=\"" << Number(x) << "\" y=\"" << baseline + 15
          << "\">" << fromStart << "</text>";
    }
    svg << "<text class=\"axistitle\" x=\"" << Number(frame.left + frame.PlotWidth() / 2)
        << "\" y=\"" << baseline + 36 << "\">Hours from the contest start (00:00 UTC of its "
        << "first day)</text>";
    return;
  }
  const int every = std::max(1, static_cast<int>(22.0 / step + 0.999));
  for (int h = 0; h <= last; ++h) {
    const Seconds hour = axis.origin + h * kHour;
    const double x = frame.left + step * h + (atBoundaries ? 0 : step / 2);
    const bool newDay = FormatSeconds(hour, "%H") == "00";
    if (h % every == 0 || newDay) {
      svg << "<text class=\"hourlabel\" x=\"" << Number(x) << "\" y=\"" << baseline + 15
          << "\">" << FormatSeconds(hour, "%H") << "</text>";
    }
    if (h == 0 || newDay) {
      svg << "<text class=\"daylabel\" x=\"" << Number(x) << "\" y=\"" << baseline + 31
          << "\">" << FormatSeconds(hour, "%d.%m") << "</text>";
    }
  }
  svg << "<text class=\"axistitle\" x=\"" << Number(frame.left + frame.PlotWidth() / 2)
      << "\" y=\"" << baseline + 50 << "\">UTC</text>";
}

int MostInAnHour(const Analysis& a) {
  int most = 0;
  for (int h = 0; h < a.hours; ++h) {
    int total = a.dupesPerHour[h];
    for (int count : a.perHour[h]) total += count;
    most = std::max(most, total);
  }
  return most;
}

void BandLegend(std::ostringstream& html, const std::vector<std::string>& bands) {
  html << "<ul class=\"legend\">";
  for (std::size_t b = 0; b < bands.size(); ++b) {
    html << "<li><span class=\"swatch\" style=\"background:" << BandColour(bands[b], b)
         << "\"></span>" << EscapeHtml(bands[b]) << "</li>";
  }
  html << "<li><span class=\"swatch\" style=\"background:" << kDupeColour
       << "\"></span>duplicates</li></ul>";
}

// The stacked bars of one log's clock hours on `axis`, each hour `shift` seconds earlier there.
std::string HourBarsSvg(const Analysis& a, const Frame& frame, const TimeAxis& axis, Seconds shift,
                        const Scale& scale, double plotHeight, const std::string& label) {
  const double step = axis.HourWidth(frame);
  const double barWidth = step * 0.74;
  const double unit = plotHeight / static_cast<double>(scale.top);
  std::ostringstream svg;
  svg << "<svg class=\"chart bars\" viewBox=\"0 0 " << kWidth << " "
      << kTop + plotHeight + kAxisRoom << "\" role=\"img\" aria-label=\"" << label << "\">";
  ValueAxis(svg, frame, scale, plotHeight, "QSOs per hour");
  for (int h = 0; h < a.hours; ++h) {
    const Seconds hour = a.firstHour + h * kHour;
    int counted = 0;
    for (int count : a.perHour[h]) counted += count;
    svg << "<g class=\"hour\" data-hour=\"" << FormatSeconds(hour, "%Y-%m-%d %H:%M")
        << "\" data-qsos=\"" << counted << "\" data-dupes=\"" << a.dupesPerHour[h]
        << "\"><title>" << When(hour) << " UTC: " << GroupThousands(counted) << " QSOs";
    for (std::size_t b = 0; b < a.bands.size(); ++b) {
      if (a.perHour[h][b] > 0) svg << ", " << EscapeHtml(a.bands[b]) << " " << a.perHour[h][b];
    }
    if (a.dupesPerHour[h] > 0) svg << ", " << a.dupesPerHour[h] << " duplicates";
    svg << "</title>";
    double base = kTop + plotHeight;
    const double x = axis.X(frame, hour - shift) + (step - barWidth) / 2;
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
  HourAxis(svg, frame, axis, plotHeight, false);
  svg << "</svg>";
  return svg.str();
}

// One line of a line chart: a log's values at its hour boundaries.
struct Series {
  std::string name;    // for the tooltips
  std::string colour;
  std::vector<std::pair<Seconds, std::int64_t>> points;
  Seconds shift = 0;  // drawn this many seconds earlier on the axis
};

using SampleValue = std::int64_t (*)(const HourSample&);

struct LineKind {
  const char* key;    // data-line
  const char* title;  // heading and value-axis title
  SampleValue value;
};

const LineKind kLines[] = {
    {"score", "Score", [](const HourSample& s) { return s.score; }},
    {"multipliers", "Multipliers",
     [](const HourSample& s) { return static_cast<std::int64_t>(s.multipliers); }},
    {"qsos", "QSOs", [](const HourSample& s) { return static_cast<std::int64_t>(s.qsos); }},
};

Series SeriesOf(const Analysis& a, const LineKind& kind, const std::string& name,
                const std::string& colour) {
  Series series{name, colour, {}, 0};
  for (const HourSample& sample : a.samples) series.points.emplace_back(sample.at, kind.value(sample));
  return series;
}

Scale LineScale(const std::vector<const Analysis*>& logs, const LineKind& kind) {
  std::int64_t most = 0;
  for (const Analysis* a : logs) {
    for (const HourSample& sample : a->samples) most = std::max(most, kind.value(sample));
  }
  return ScaleFor(most);
}

void LineChart(std::ostringstream& html, const Frame& frame, const TimeAxis& axis,
               const Scale& scale, const LineKind& kind, const std::vector<Series>& lines) {
  std::ostringstream svg;
  svg << "<svg class=\"chart line\" data-line=\"" << kind.key << "\" viewBox=\"0 0 " << kWidth
      << " " << kTop + kLineHeight + kAxisRoom << "\" role=\"img\" aria-label=\"" << kind.title
      << " over time\">";
  ValueAxis(svg, frame, scale, kLineHeight, kind.title);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Series& line = lines[n];
    std::ostringstream points;
    std::ostringstream dots;
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      const Seconds at = line.points[k].first;
      const std::int64_t value = line.points[k].second;
      const double x = axis.X(frame, at - line.shift);
      const double y = kTop + kLineHeight - kLineHeight * static_cast<double>(value) /
                                                static_cast<double>(scale.top);
      points << (k == 0 ? "" : " ") << Number(x) << "," << Number(y);
      dots << "<circle data-at=\"" << FormatSeconds(at, "%Y-%m-%d %H:%M") << "\" data-value=\""
           << value << "\" cx=\"" << Number(x) << "\" cy=\"" << Number(y) << "\" r=\"2.4\" fill=\""
           << line.colour << "\"><title>" << line.name << When(at) << " UTC: " << kind.title
           << " " << GroupThousands(value) << "</title></circle>";
    }
    svg << "<g class=\"series\" data-log=\"" << n + 1 << "\"><polyline fill=\"none\" stroke=\""
        << line.colour << "\" stroke-width=\"2\" points=\"" << points.str() << "\"/>"
        << dots.str() << "</g>";
  }
  HourAxis(svg, frame, axis, kLineHeight, true);
  svg << "</svg>";
  html << "<h3>" << kind.title << "</h3>" << svg.str();
}

// "14.03-15.03.2026" from the report's title.
std::string PeriodOf(const ReportFigures& r) {
  const std::size_t blank = r.title.rfind(' ');
  return blank == std::string::npos ? r.title : r.title.substr(blank + 1);
}

void BandRow(std::ostringstream& html, const ReportRow& row, bool total) {
  html << (total ? "<tr class=\"total\"><th>Total" : "<tr><th>") << (total ? "" : EscapeHtml(row.band))
       << "</th><td>" << GroupThousands(row.qsos) << "</td><td>" << GroupThousands(row.points)
       << "</td><td>" << row.dxcc << "</td><td>" << row.k << "</td><td>" << row.ja << "</td><td>"
       << row.ve << "</td><td>" << row.vk << "</td></tr>";
}

void Summary(std::ostringstream& html, const Analysis& a) {
  const ReportFigures& r = a.report;
  html << "<section class=\"summary\"><h2>Summary</h2><div class=\"figures\">";
  struct Figure {
    const char* label;
    std::string text;
    std::string value;  // the plain number, for a reader of the document
  };
  const Figure figures[] = {
      {"Own call", EscapeHtml(r.ownCall), ""},
      {"Period", EscapeHtml(PeriodOf(r)), ""},
      {"QSOs", GroupThousands(r.total.qsos), std::to_string(r.total.qsos)},
      {"Points", GroupThousands(r.total.points), std::to_string(r.total.points)},
      {"Multipliers", GroupThousands(r.total.Multipliers()),
       std::to_string(r.total.Multipliers())},
      {"Score", GroupThousands(r.score), std::to_string(r.score)}};
  for (const Figure& figure : figures) {
    html << "<div class=\"figure\" data-figure=\"" << figure.label << "\"";
    if (!figure.value.empty()) html << " data-value=\"" << figure.value << "\"";
    html << "><span class=\"label\">" << figure.label << "</span><span class=\"value\">"
         << figure.text << "</span></div>";
  }
  html << "</div><p>Score = " << GroupThousands(r.total.points) << " points &times; "
       << r.total.Multipliers() << " multipliers (DXCC " << r.total.dxcc << ", K " << r.total.k
       << ", JA " << r.total.ja << ", VE " << r.total.ve << ", VK " << r.total.vk
       << "). Duplicates " << GroupThousands(r.dupes) << ", bad QSOs " << GroupThousands(r.badQsos)
       << ". The log holds " << GroupThousands(a.qsosRead) << " QSOs; "
       << GroupThousands(a.qsosStored) << " were stored";
  if (a.qsosRead > 0) {
    html << ", the first at " << When(a.firstQso) << " and the last at " << When(a.lastQso)
         << " UTC";
  }
  html << ".</p><table class=\"bands\"><tr><th>Band</th><th>QSOs</th><th>Points</th>"
          "<th>DXCC</th><th>K</th><th>JA</th><th>VE</th><th>VK</th></tr>";
  for (const ReportRow& row : r.bands) BandRow(html, row, false);
  BandRow(html, r.total, true);
  html << "</table></section>";
}

TimeAxis ClockAxis(const Analysis& a) {
  TimeAxis axis;
  axis.origin = a.firstHour;
  axis.hours = std::max(a.hours, 1);
  return axis;
}

void OutlierTable(std::ostringstream& html, const Analysis& a);

void HourBars(std::ostringstream& html, const Analysis& a, const Frame& frame) {
  html << "<section><h2>QSOs per hour and band</h2>";
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  BandLegend(html, a.bands);
  html << HourBarsSvg(a, frame, ClockAxis(a), 0, ScaleFor(MostInAnHour(a)), kBarHeight,
                      "QSOs per hour and band")
       << "<p class=\"note\">Clock hours in UTC; counted QSOs by band, the duplicates stacked on "
       << "top in grey. Together the bars hold the " << GroupThousands(a.StoredInBars());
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
  html << "<h3 data-outliers=\"" << a.outliers.size() << "\">QSOs far from the others: "
       << GroupThousands(static_cast<std::int64_t>(a.outliers.size())) << "</h3>"
       << "<table class=\"journal outliers\"><thead><tr><th>Log line</th><th>Date and time "
          "(UTC)</th><th>Call</th><th>Band</th><th>Verdict</th></tr></thead>";
  for (const std::size_t i : a.outliers) {
    const AnalysedQso& qso = a.qsos[i];
    html << "<tr data-line=\"" << qso.line << "\"><td>" << qso.line << "</td><td>"
         << FormatSeconds(qso.time, "%Y-%m-%d %H:%M") << "</td><td>" << EscapeHtml(qso.call)
         << "</td><td>" << EscapeHtml(qso.band) << "</td><td>"
         << (!qso.stored ? "rejected" : qso.dupe ? "duplicate" : "counted") << "</td></tr>";
  }
  html << "</table><p class=\"note\">The log's QSOs span more than "
       << kChartedSpan / kHour << " hours: the charts and the rate sheet cover its busiest "
       << kChartedSpan / kHour << " hours, from " << When(a.firstHour) << " UTC; these QSOs lie "
       << "outside them (a clock set wrong?). They are scored all the same.</p>";
}

// One row of the rate sheet: QSOs by band, duplicates, QSOs, points and new multipliers of the
// hour, and the running totals after it.
struct SheetRow {
  const std::vector<int>* bands = nullptr;
  int dupes = 0;
  std::int64_t points = 0;
  int multipliers = 0;
};

struct SheetTotals {
  std::vector<int> bands;
  int qsos = 0, dupes = 0, multipliers = 0;
  std::int64_t points = 0;
};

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
// counted QSOs, points and new multipliers, with their running totals. Its head repeats on each
// printed page.
void RateSheet(std::ostringstream& html, const Analysis& a) {
  html << "<section class=\"ratesheet\"><h2>Rate sheet</h2>";
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
  html << "<table class=\"ratesheet\"><thead><tr><th>Hour (UTC)</th>";
  for (const std::string& band : a.bands) html << "<th>" << EscapeHtml(band) << "</th>";
  html << "<th>Dupes</th><th>QSOs</th><th>Running total</th><th>Points</th><th>Running points"
          "</th><th>New mults</th><th>Mults</th></tr></thead><tbody>";
  SheetTotals totals;
  totals.bands.assign(a.bands.size(), 0);
  for (int h = 0; h < a.hours; ++h) {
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
  if (!a.outliers.empty()) {
    html << "<tr class=\"outside\"><th>Far from the others</th>";
    SheetCells(html, SheetRow{&a.outsideQsos, a.outsideDupes, a.outsidePoints,
                              a.outsideMultipliers},
               &totals);
  }
  html << "</tbody><tfoot><tr class=\"total\" data-total=\"" << totals.qsos
       << "\"><th>Total</th>";
  for (int total : totals.bands) html << "<td>" << GroupThousands(total) << "</td>";
  html << "<td>" << GroupThousands(totals.dupes) << "</td><td>" << GroupThousands(totals.qsos)
       << "</td><td></td><td>" << GroupThousands(totals.points) << "</td><td></td><td>"
       << GroupThousands(totals.multipliers) << "</td><td></td></tr></tfoot></table>"
       << "<p class=\"note\">QSOs that score, by clock hour and band, as the bars above draw "
          "them; duplicates apart. Points are the counted QSOs' own; new mults are the DXCC "
          "prefixes and call areas first worked on a band in the hour.</p></section>";
}

void Timeline(std::ostringstream& html, const Analysis& a, const Frame& frame) {
  html << "<section><h2>Score, multipliers and QSOs over time</h2>";
  if (a.hours == 0) {
    html << "<p>No QSOs.</p></section>";
    return;
  }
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
  const auto rate = [&](const char* name, const char* key, const BestRate& best, int perHour) {
    html << "<tr data-rate=\"" << key << "\" data-qsos=\"" << best.qsos << "\"><th>" << name
         << "</th><td>";
    if (best.qsos == 0) {
      html << "no QSOs";
    } else {
      html << GroupThousands(best.qsos) << " QSOs";
      if (perHour != 1) html << " (" << GroupThousands(best.qsos * perHour) << " per hour)";
      html << ", " << When(best.first) << " to " << FormatSeconds(best.last, "%H:%M") << " UTC";
    }
    html << "</td></tr>";
  };
  rate("Best 60 minutes", "60", a.best60, 1);
  rate("Best 10 minutes", "10", a.best10, 6);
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

// The text of a multiplier's label: a call the country file knows no entity of (a maritime
// mobile) still counts once per band, under an empty prefix.
std::string MultiplierText(const std::string& label) {
  return label.empty() ? "(no entity)" : EscapeHtml(label);
}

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
      items << "<li" << (m.area ? " class=\"area\"" : "") << " data-label=\""
            << EscapeHtml(m.label) << "\"><b>" << MultiplierText(m.label) << "</b> "
            << When(m.time) << " " << EscapeHtml(m.call) << "</li>";
      if (m.label.empty()) noEntity = m.call;
    }
    html << "<h3 data-band=\"" << EscapeHtml(band) << "\" data-multipliers=\"" << listed << "\">"
         << EscapeHtml(band) << ": " << listed << " multipliers";
    if (row != a.report.bands.end()) {
      html << " (DXCC " << row->dxcc << ", call areas " << row->k + row->ja + row->ve + row->vk
           << ")";
    }
    html << "</h3><ul class=\"mults\">" << items.str() << "</ul>";
    if (!noEntity.empty()) {
      html << "<p class=\"note\" data-no-entity=\"" << EscapeHtml(noEntity) << "\">(no entity): "
           << EscapeHtml(noEntity) << " matches no entity of the country file (a maritime mobile "
           << "call, for one); the host passes it without a DXCC prefix, and the plug-in counts "
           << "that empty prefix once per band as a DXCC multiplier.</p>";
    }
  }
  html << "<p class=\"note\">Each DXCC prefix and call area (in italics) with the time and call of "
          "its first counted QSO on the band, as the score counts them.</p></section>";
}

void StillToWork(std::ostringstream& html, const Analysis& a) {
  html << "<section class=\"open\"><h2>Still to work</h2>";
  for (std::size_t b = 0; b < a.bands.size(); ++b) {
    html << "<h3>" << EscapeHtml(a.bands[b]) << "</h3><table class=\"open\"><thead><tr><th>"
            "Page</th><th>Open</th><th>Still to work</th></tr></thead><tbody>";
    const auto groups = [&](const char* kind, const std::vector<OpenGroup>& list) {
      for (const OpenGroup& group : list) {
        html << "<tr data-band=\"" << EscapeHtml(a.bands[b]) << "\" data-" << kind << "=\""
             << group.name << "\" data-open=\"" << group.open.size() << "\"><th>" << group.name
             << "</th><td class=\"count\">" << group.open.size() << " of " << group.boxes
             << "</td><td class=\"list\">";
        if (group.open.empty()) html << "all worked";
        for (std::size_t k = 0; k < group.open.size(); ++k) {
          html << (k == 0 ? "" : " ") << EscapeHtml(group.open[k]);
        }
        html << "</td></tr>";
      }
    };
    groups("continent", OpenDxcc(a, b));
    groups("areas", OpenCallAreas(a, b));
    html << "</tbody></table>";
  }
  html << "<p class=\"note\">Per band, the DXCC entities of the display's checklist pages (by "
          "continent) and the call areas of K, VE, JA and VK that no QSO of the log worked: the "
          "holes to fill next time.</p></section>";
}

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
  if (!a.journalRead) {
    html << "<p>The plug-in's journal could not be read.</p></section>";
    return;
  }
  JournalTable(html, "Rejected", "rejected", a.rejected);
  JournalTable(html, "Duplicates", "dupes", a.dupes);
  html << "<p class=\"note\">From the plug-in's journal of rejected and duplicate QSOs. "
          "Duplicates are stored but score nothing.</p></section>";
}

// The comparison's name of a log: its call and the contest's period; the file only where the
// page first names the logs.
std::string LogHeading(const Analysis& a, std::size_t n, bool withFile = false) {
  return "<span class=\"swatch\" style=\"background:" + std::string(kLogColours[n]) +
         "\"></span><b>" + EscapeHtml(a.report.ownCall) + "</b> <span class=\"period\">" +
         EscapeHtml(PeriodOf(a.report)) + "</span>" +
         (withFile ? "<br><span class=\"file\">" + EscapeHtml(a.logName) + "</span>" : "");
}

// Where a log's times land on the comparison's axis: on the UTC clock when the logs share their
// contest period, else on each contest's own clock.
Seconds ShiftOf(const std::vector<const Analysis*>& logs, std::size_t n) {
  return SharePeriod(logs) ? 0 : logs[n]->contestStart;
}

std::string BestText(const BestRate& best) {
  if (best.qsos == 0) return "no QSOs";
  return GroupThousands(best.qsos) + " QSOs, " + When(best.first) + " UTC";
}

// The logs' figures side by side, one row per figure.
void CompareFigures(std::ostringstream& html, const std::vector<const Analysis*>& logs) {
  html << "<table class=\"compare\"><tr><th></th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << "<th class=\"log\" data-log=\"" << n + 1 << "\">" << LogHeading(*logs[n], n, true)
         << "</th>";
  }
  html << "</tr>";
  struct Row {
    const char* label;
    std::string (*text)(const Analysis&);
    std::int64_t (*value)(const Analysis&);  // null: no plain number
  };
  const Row rows[] = {
      {"Call", [](const Analysis& a) { return EscapeHtml(a.report.ownCall); }, nullptr},
      {"QSOs", [](const Analysis& a) { return GroupThousands(a.report.total.qsos); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.total.qsos); }},
      {"Points", [](const Analysis& a) { return GroupThousands(a.report.total.points); },
       [](const Analysis& a) { return a.report.total.points; }},
      {"Multipliers", [](const Analysis& a) { return GroupThousands(a.report.total.Multipliers()); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.total.Multipliers()); }},
      {"Score", [](const Analysis& a) { return GroupThousands(a.report.score); },
       [](const Analysis& a) { return a.report.score; }},
      {"Duplicates", [](const Analysis& a) { return GroupThousands(a.report.dupes); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.dupes); }},
      {"Bad QSOs", [](const Analysis& a) { return GroupThousands(a.report.badQsos); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.report.badQsos); }},
      {"On-time", [](const Analysis& a) { return Duration(a.onTime); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.onTime / 60); }},
      {"Best 60 minutes", [](const Analysis& a) { return BestText(a.best60); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.best60.qsos); }},
      {"Best 10 minutes", [](const Analysis& a) { return BestText(a.best10); },
       [](const Analysis& a) { return static_cast<std::int64_t>(a.best10.qsos); }},
  };
  for (const Row& row : rows) {
    html << "<tr><th>" << row.label << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << "<td data-log=\"" << n + 1 << "\" data-figure=\"" << row.label << "\"";
      if (row.value != nullptr) html << " data-value=\"" << row.value(*logs[n]) << "\"";
      html << ">" << row.text(*logs[n]) << "</td>";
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
    html << "<th colspan=\"3\" class=\"log\"><span class=\"swatch\" style=\"background:"
         << kLogColours[n] << "\"></span>" << EscapeHtml(logs[n]->report.ownCall) << " "
         << EscapeHtml(PeriodOf(logs[n]->report)) << "</th>";
  }
  html << "</tr><tr>";
  for (std::size_t n = 0; n < logs.size(); ++n) html << "<th>QSOs</th><th>Points</th><th>Mults</th>";
  html << "</tr>";
  const auto cells = [&](const ReportRow* row, std::size_t n, const std::string& band) {
    html << "<td data-log=\"" << n + 1 << "\" data-band=\"" << EscapeHtml(band) << "\" data-qsos=\""
         << (row ? row->qsos : 0) << "\">" << (row ? GroupThousands(row->qsos) : "")
         << "</td><td>" << (row ? GroupThousands(row->points) : "") << "</td><td>"
         << (row ? GroupThousands(row->Multipliers()) : "") << "</td>";
  };
  for (const std::string& band : bands) {
    html << "<tr><th>" << EscapeHtml(band) << "</th>";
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
    html << "<li data-log=\"" << n + 1 << "\">" << LogHeading(*logs[n], n) << "</li>";
  }
  html << "</ul>";
  for (const LineKind& kind : kLines) {
    std::vector<Series> lines;
    for (std::size_t n = 0; n < logs.size(); ++n) {
      lines.push_back(SeriesOf(*logs[n], kind, EscapeHtml(logs[n]->report.ownCall) + " ",
                               kLogColours[n]));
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
    html << "<h3 data-log=\"" << n + 1 << "\">" << LogHeading(*logs[n], n) << "</h3>";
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
  html << "<thead><tr><th" << (sub.empty() ? "" : " rowspan=\"2\"") << ">" << first << "</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    html << "<th class=\"log\"" << (span > 1 ? " colspan=\"" + std::to_string(span) + "\"" : "")
         << "><span class=\"swatch\" style=\"background:" << kLogColours[n] << "\"></span>"
         << EscapeHtml(logs[n]->report.ownCall) << "</th>";
  }
  html << "</tr>";
  if (!sub.empty()) {
    html << "<tr>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      for (const char* head : sub) html << "<th>" << head << "</th>";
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
    html << "<h3>" << EscapeHtml(band) << ": " << rows.size() << " multipliers</h3>"
         << "<table class=\"compare missed\">";
    LogColumns(html, logs, "Multiplier", 1, {});
    html << "<tbody>";
    std::vector<int> missed(logs.size(), 0);
    for (const MultiplierRow& row : rows) {
      html << "<tr data-band=\"" << EscapeHtml(band) << "\" data-label=\"" << EscapeHtml(row.label)
           << "\"><th" << (row.area ? " class=\"area\"" : "") << ">" << MultiplierText(row.label)
           << "</th>";
      for (std::size_t n = 0; n < logs.size(); ++n) {
        const FirstMultiplier* m = row.first[n];
        if (m == nullptr) ++missed[n];
        html << "<td data-log=\"" << n + 1 << "\" data-worked=\"" << (m ? 1 : 0) << "\">";
        if (m != nullptr) html << When(m->time) << " " << EscapeHtml(m->call);
        html << "</td>";
      }
      html << "</tr>";
    }
    html << "</tbody><tfoot><tr class=\"total\"><th>Missed</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << "<td data-log=\"" << n + 1 << "\" data-missed=\"" << missed[n] << "\">" << missed[n]
           << "</td>";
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
    html << "<tr><th>" << EscapeHtml(band) << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << "<td data-log=\"" << n + 1 << "\" data-band=\"" << EscapeHtml(band)
           << "\" data-unique=\"" << spread.unique[n] << "\" data-some=\"" << spread.some[n]
           << "\" data-all=\"" << spread.all[n] << "\">" << GroupThousands(spread.unique[n])
           << "</td><td>" << GroupThousands(spread.some[n]) << "</td><td>"
           << GroupThousands(spread.all[n]) << "</td>";
      if (spread.uniqueCalls[n].empty()) continue;
      lists << "<p class=\"calls\" data-log=\"" << n + 1 << "\" data-band=\"" << EscapeHtml(band)
            << "\"><b>" << EscapeHtml(logs[n]->report.ownCall) << " " << EscapeHtml(band)
            << ":</b>";
      for (const std::string& call : spread.uniqueCalls[n]) lists << " <span>" << EscapeHtml(call) << "</span>";
      lists << "</p>";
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
  html << "<h3>" << (band.empty() ? "All bands" : EscapeHtml(band)) << "</h3>"
       << "<table class=\"compare ratesheet\" data-band=\"" << EscapeHtml(band) << "\">";
  LogColumns(html, logs, SharePeriod(logs) ? "Hour (UTC)" : "Hour", 4,
             {"QSOs", "Points", "Total QSOs", "Total points"});
  html << "<tbody>";
  for (const SideBySideHour& hour : hours) {
    html << "<tr data-from-start=\"" << hour.fromStart / kHour << "\"><th>"
         << HourLabel(logs, hour.fromStart) << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      html << "<td data-log=\"" << n + 1 << "\" data-qsos=\"" << hour.qsos[n] << "\" data-points=\""
           << hour.points[n] << "\">" << (hour.qsos[n] ? GroupThousands(hour.qsos[n]) : "")
           << "</td><td>" << (hour.points[n] ? GroupThousands(hour.points[n]) : "") << "</td><td>"
           << GroupThousands(hour.runningQsos[n]) << "</td><td>"
           << GroupThousands(hour.runningPoints[n]) << "</td>";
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
  std::vector<std::vector<std::size_t>> unmatched(logs.size());
  for (int kind = 0; kind < kCrossChecks; ++kind) {
    html << "<tr><th>" << CrossCheckName(static_cast<CrossCheck>(kind)) << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      const auto count = std::count_if(checked[n].begin(), checked[n].end(), [&](const CrossCheckedQso& c) {
        return static_cast<int>(c.result) == kind;
      });
      html << "<td data-log=\"" << n + 1 << "\" data-check=\"" << kind << "\" data-count=\""
           << count << "\">" << count << "</td>";
    }
    html << "</tr>";
  }
  html << "<tr class=\"total\"><th>Score without the unmatched</th>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const CrossCheckedQso& c : checked[n]) {
      if (c.result != CrossCheck::kMatched) unmatched[n].push_back(c.qso);
    }
    const std::int64_t kept = ScoreWithout(*logs[n], unmatched[n]);
    html << "<td data-log=\"" << n + 1 << "\" data-kept=\"" << kept << "\">"
         << GroupThousands(kept) << "</td>";
  }
  html << "</tr></tbody></table>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    if (unmatched[n].empty()) continue;
    html << "<h3>" << EscapeHtml(logs[n]->report.ownCall) << ": unmatched QSOs</h3>"
         << "<table class=\"compare unmatched\"><thead><tr><th>Log line</th><th>Time (UTC)</th>"
            "<th>Call</th><th>Band</th><th>Mode</th><th>Received</th><th>Result</th>"
            "<th>Other log's line</th></tr></thead><tbody>";
    for (const CrossCheckedQso& c : checked[n]) {
      if (c.result == CrossCheck::kMatched) continue;
      const AnalysedQso& q = logs[n]->qsos[c.qso];
      html << "<tr data-log=\"" << n + 1 << "\" data-line=\"" << q.line << "\" data-check=\""
           << static_cast<int>(c.result) << "\"><td>" << q.line << "</td><td>" << When(q.time)
           << "</td><td>" << EscapeHtml(q.call) << "</td><td>" << EscapeHtml(q.band) << "</td><td>"
           << EscapeHtml(q.mode) << "</td><td>" << EscapeHtml(q.nrRcvd) << "</td><td>"
           << CrossCheckName(c.result) << "</td><td>"
           << (c.otherLine > 0 ? std::to_string(c.otherLine) : "") << "</td></tr>";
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
  html << "<section><h2>Lead and lag against " << EscapeHtml(logs[0]->report.ownCall)
       << "</h2><table class=\"compare lead\"><thead><tr><th rowspan=\"2\">"
       << (SharePeriod(logs) ? "Hour (UTC)" : "Hour") << "</th>";
  for (std::size_t n = 1; n < logs.size(); ++n) {
    html << "<th class=\"log\" colspan=\"3\"><span class=\"swatch\" style=\"background:"
         << kLogColours[n] << "\"></span>" << EscapeHtml(logs[n]->report.ownCall) << "</th>";
  }
  html << "</tr><tr>";
  for (std::size_t n = 1; n < logs.size(); ++n) html << "<th>QSOs</th><th>Points</th><th>Mults</th>";
  html << "</tr></thead><tbody>";
  for (const SideBySideHour& hour : hours) {
    html << "<tr><th>" << HourLabel(logs, hour.fromStart) << "</th>";
    for (std::size_t n = 1; n < logs.size(); ++n) {
      const std::int64_t points = hour.runningPoints[n] - hour.runningPoints[0];
      html << "<td data-log=\"" << n + 1 << "\" data-lead-points=\"" << points << "\">"
           << Signed(hour.runningQsos[n] - hour.runningQsos[0]) << "</td><td>" << Signed(points)
           << "</td><td>" << Signed(hour.runningMultipliers[n] - hour.runningMultipliers[0])
           << "</td>";
    }
    html << "</tr>";
  }
  html << "</tbody></table><p class=\"note\">Running totals of each log less those of "
       << EscapeHtml(logs[0]->report.ownCall) << " at the end of each hour: above zero it leads."
       << "</p></section>";
}

constexpr const char* kActivityColours[] = {"#1f4e9c", "#e08a00", "#b8b8b8"};
constexpr const char* kActivityNames[] = {"Run", "Search and pounce", "Unknown"};

// One log's band-by-hour strip: a row per band, a cell per hour of `axis` split top to bottom
// into run, search and pounce, and unknown by their share of the hour's QSOs there.
std::string ActivityStripSvg(const ActivityStrip& strip, const TimeAxis& axis,
                             const std::string& logName) {
  constexpr double kRow = 18, kGap = 2;
  const Frame frame;
  const double step = axis.HourWidth(frame);
  const double height = kRow * static_cast<double>(strip.bands.size());
  std::ostringstream svg;
  svg << "<svg class=\"chart strip\" viewBox=\"0 0 " << kWidth << " "
      << Number(kTop + height + kAxisRoom)
      << "\" role=\"img\" aria-label=\"Run and search and pounce by band and hour, " << logName
      << "\">";
  for (std::size_t b = 0; b < strip.bands.size(); ++b) {
    const double y = kTop + kRow * static_cast<double>(b);
    const std::string band = EscapeHtml(strip.bands[b]);
    svg << "<text class=\"value\" x=\"" << Number(frame.left - 6) << "\" y=\"" << Number(y + 13)
        << "\">" << band << "</text><rect class=\"lane\" x=\"" << Number(frame.left) << "\" y=\""
        << Number(y) << "\" width=\"" << Number(frame.PlotWidth()) << "\" height=\""
        << Number(kRow - kGap) << "\"/>";
    for (std::size_t h = 0; h < strip.cells[b].size(); ++h) {
      const std::array<int, 3>& cell = strip.cells[b][h];
      const int total = cell[0] + cell[1] + cell[2];
      if (total == 0) continue;
      const Seconds fromStart = strip.first / kHour + static_cast<Seconds>(h);
      const std::string when =
          axis.contestClock ? "+" + std::to_string(fromStart) + " h"
                            : When(axis.origin + static_cast<Seconds>(h) * kHour) + " UTC";
      svg << "<g class=\"cell\" data-band=\"" << band << "\" data-hour=\"" << fromStart
          << "\" data-run=\"" << cell[0] << "\" data-search=\"" << cell[1]
          << "\" data-unknown=\"" << cell[2] << "\"><title>" << band << " " << when << ": "
          << cell[0] << " run, " << cell[1] << " search and pounce, " << cell[2]
          << " unknown</title>";
      double top = y;
      for (std::size_t k = 0; k < 3; ++k) {
        if (cell[k] == 0) continue;
        const double part = (kRow - kGap) * cell[k] / total;
        svg << "<rect x=\"" << Number(frame.left + step * static_cast<double>(h) + 0.5)
            << "\" y=\"" << Number(top) << "\" width=\"" << Number(std::max(step - 1, 1.0))
            << "\" height=\"" << Number(part) << "\" fill=\"" << kActivityColours[k] << "\"/>";
        top += part;
      }
      svg << "</g>";
    }
  }
  HourAxis(svg, frame, axis, height, false);
  svg << "</svg>";
  return svg.str();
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
    html << "<li><span class=\"swatch\" style=\"background:" << kActivityColours[k]
         << "\"></span>" << kActivityNames[k] << "</li>";
  }
  html << "</ul>";
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const ActivityStrip strip =
        StripOfActivity(*logs[n], activity[n], bands, hours.front().fromStart, axis.hours);
    html << "<figure class=\"strip\" data-log=\"" << n + 1 << "\"><figcaption><span "
         << "class=\"swatch\" style=\"background:" << kLogColours[n] << "\"></span>"
         << EscapeHtml(logs[n]->report.ownCall) << "</figcaption>"
         << ActivityStripSvg(strip, axis, EscapeHtml(logs[n]->report.ownCall)) << "</figure>";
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
    html << "<tr><th>" << kActivityNames[kind] << "</th>";
    for (std::size_t n = 0; n < logs.size(); ++n) {
      const std::size_t inHours = hours[kind][n].size();
      html << "<td data-log=\"" << n + 1 << "\" data-activity=\"" << kind << "\" data-qsos=\""
           << counts[kind][n] << "\">" << GroupThousands(counts[kind][n]) << " QSOs";
      if (inHours > 0) {
        html << ", " << Number(static_cast<double>(counts[kind][n]) / static_cast<double>(inHours))
             << " per hour in " << inHours << " h";
      }
      html << "</td>";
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
    html << "<h3 data-log=\"" << n + 1 << "\"><span class=\"swatch\" style=\"background:"
         << kLogColours[n] << "\"></span>" << EscapeHtml(logs[n]->report.ownCall)
         << "</h3><table class=\"compare continents\"><thead><tr><th>Continent</th>";
    for (const std::string& band : bands) html << "<th>" << EscapeHtml(band) << "</th>";
    html << "</tr></thead><tbody>";
    for (std::size_t c = 0; c < table.continents.size(); ++c) {
      html << "<tr><th>" << (table.continents[c].empty() ? "?" : EscapeHtml(table.continents[c]))
           << "</th>";
      for (std::size_t b = 0; b < bands.size(); ++b) {
        const ContinentCell& cell = table.cells[c][b];
        html << "<td data-log=\"" << n + 1 << "\" data-continent=\""
             << EscapeHtml(table.continents[c]) << "\" data-band=\"" << EscapeHtml(bands[b])
             << "\" data-qsos=\"" << cell.qsos << "\" data-points=\"" << cell.points
             << "\" data-multipliers=\"" << cell.multipliers << "\">";
        if (cell.qsos > 0) {
          html << GroupThousands(cell.qsos) << " / " << GroupThousands(cell.points) << " / "
               << cell.multipliers;
        }
        html << "</td>";
      }
      html << "</tr>";
    }
    html << "</tbody></table>";
  }
  html << "<p class=\"note\">Counted QSOs / their points / the band's multipliers first worked "
          "with a station of the continent.</p></section>";
}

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
    "svg .axistitle{text-anchor:middle;font-style:italic;fill:#555}"
    "svg .lane{fill:#f3f3f3}figure.strip{margin:6px 0 10px}figure.strip figcaption{font-weight:bold}"
    "ul.mults{columns:13em;list-style:none;padding:0;margin:0 0 4px;font-size:13px}"
    "ul.mults li{break-inside:avoid}ul.mults li.area b{font-style:italic}"
    "table.ratesheet{font-size:12px;font-variant-numeric:tabular-nums}"
    "table.ratesheet td{min-width:36px}table.ratesheet th{white-space:nowrap}"
    "table.open,table.missed{font-size:12px}table.open td,table.missed td{text-align:left}"
    "td.count{white-space:nowrap;text-align:right}"
    "table.compare{width:100%;font-size:12px;font-variant-numeric:tabular-nums}"
    "table.compare td{white-space:nowrap}table.compare th{white-space:nowrap}"
    "table.unmatched td,table.missed td{text-align:left}"
    "th.log{text-align:center}table.compare th.area{font-style:italic}"
    "p.calls{margin:2px 0;font-size:12px}p.calls span{margin-right:4px}"
    "thead{display:table-header-group}tfoot{display:table-footer-group}"
    ".period{font-weight:normal}.file{font-weight:normal;font-size:11px;color:#555}"
    ".note{color:#555;font-size:12px}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "p,li{orphans:3;widows:3}"
    "@media print{body{margin:0;max-width:none;font-size:12px}svg.chart,tr,.figures{"
    "break-inside:avoid}h2,h3{break-after:avoid;break-inside:avoid}"
    "table{break-before:avoid}table.compare,table.ratesheet{font-size:10px}th,td{padding:1px 4px}}";

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" + title + "</title><style>" + kStyle + "</style></head>\n<body>";
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string GroupThousands(std::int64_t value) {
  const std::uint64_t magnitude = value < 0 ? 0ULL - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += kThousands;
    text += digits[i];
  }
  return text;
}

std::string RenderAnalysisPage(const Analysis& a) {
  std::ostringstream html;
  html << Head("Contest analysis: " + EscapeHtml(a.report.ownCall) + " " +
               EscapeHtml(a.report.title))
       << "<h1>" << EscapeHtml(a.report.title) << ": " << EscapeHtml(a.report.ownCall) << "</h1>"
       << "<p class=\"sub\">Contest analysis of " << EscapeHtml(a.logName)
       << ", scored by the KORVANE statistics plug-in</p>\n";
  const std::vector<const Analysis*> one = {&a};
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
  html << "\n</body></html>\n";
  return html.str();
}

std::string RenderComparisonPage(const std::vector<const Analysis*>& logs,
                                 const PageOptions& options) {
  std::ostringstream html;
  std::string calls;
  for (const Analysis* a : logs) calls += (calls.empty() ? "" : ", ") + EscapeHtml(a->report.ownCall);
  html << Head("Contest analysis: " + calls) << "<h1>Comparison of " << logs.size()
       << " logs: " << calls << "</h1><p class=\"sub\">Each log scored in its own session of "
       << "the KORVANE statistics plug-in, exactly as one log is scored</p>\n";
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

bool FinishAnalysis(const AnalysisRecorder& recorder, const std::string& finalReport,
                    const std::string& logPath, Seconds contestStart, Analysis* analysis,
                    std::string* error) {
  std::string why;
  if (!recorder.Finish(finalReport, analysis, &why)) {
    *error = "cannot analyse the log: " + why;
    return false;
  }
  analysis->logName = FileName(logPath);
  // A period far from the charted hours (a far-dated QSO set its first day) gives way to the
  // day the charted hours begin.
  const Seconds day = analysis->firstHour - ((analysis->firstHour % 86400) + 86400) % 86400;
  analysis->contestStart =
      analysis->hours > 0 && analysis->firstHour - contestStart > kChartedSpan ? day : contestStart;
  return true;
}

bool WriteAnalysisPage(const std::vector<const Analysis*>& logs, const std::string& pagePath,
                       std::string* error, const PageOptions& options) {
  if (logs.empty() || logs.size() > kMostLogs) {
    *error = "the analysis page takes 1 to " + std::to_string(kMostLogs) + " logs";
    return false;
  }
  const std::string page = logs.size() == 1 ? RenderAnalysisPage(*logs[0])
                                            : RenderComparisonPage(logs, options);
  if (!ReplaceFileSafely(pagePath, page)) {
    *error = "cannot write the analysis page to " + pagePath;
    return false;
  }
  return true;
}

}  // namespace korvane::replay
