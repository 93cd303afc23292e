/*
 * Draws the analysis charts as inline SVG strings: the stacked hourly bars of one log, line charts
 * of score, multipliers or QSOs over several logs, and a per-band strip of run and
 * search-and-pounce. The charts share one geometry: ScaleFor rounds a maximum to a top and a step,
 * FrameFor sets the plot's left edge from the widest value label of all the scales it is given,
 * and the TimeAxis maps times to x. Each chart draws ValueAxis or its band labels first, then its
 * marks, then HourAxis along the bottom. Bars and legend take their colours from BandColour alike.
 */
#include "tools/replay/analysis/svg.h"

#include <algorithm>
#include <cmath>

#include "engine/rules.h"
#include "platform/text.h"
#include "tools/replay/analysis/page_parts.h"

namespace korvane::replay::page {
namespace {

// More of the charts' geometry (svg.h), in SVG user units.
constexpr double kTop = 14;
// The plot height of every line chart; the heights of bars and strips are passed in.
constexpr double kLineHeight = 170;
constexpr double kAxisRoom = 58;   // hour labels, day labels and the axis title below a plot
constexpr double kTitleRoom = 22;  // the rotated title left of the value labels
// Advance widths at the labels' 12 px in DejaVu Sans, the widest of the fonts the style names.
constexpr double kDigitWidth = 7.7;
// The width LabelWidth adds for each separator between groups of three digits.
constexpr double kThinSpaceWidth = 2.4;

// Band colours by slot of the contest's band table; bands outside it take the others in turn.
constexpr const char* kSlotColours[kBandSlots] = {"#8c564b", "#1f77b4", "#ff7f0e",
                                                   "#2ca02c", "#d62728", "#9467bd"};
// Four colours, to match the index % 4 in BandColour.
constexpr const char* kOtherColours[] = {"#17becf", "#bcbd22", "#e377c2", "#7f7f7f"};

// A step of 1, 2 or 5 times a power of ten that divides 0..max into at most six parts.
std::int64_t NiceStep(std::int64_t max) {
  // Tries 1, 2 and 5 at each power of ten and returns the first whose six parts reach max: for 45
  // the steps 1, 2 and 5 fall short, and 10 covers 60. A max of 0 or 1 gives 1.
  std::int64_t power = 1;
  while (true) {
    for (std::int64_t factor : {1, 2, 5}) {
      if (max <= factor * power * 6) return factor * power;
    }
    power *= 10;
  }
}

double LabelWidth(std::int64_t value) {
  // Estimates the drawn width of the label to size the left margin: 12345 has 5 digits and one
  // separator, so 5 × 7.7 + 2.4 = 40.9; a minus sign counts as one more digit.
  const std::string digits = std::to_string(value < 0 ? -value : value);  // a score's 32 bits
  const auto groups = static_cast<double>((digits.size() - 1) / 3);
  return static_cast<double>(digits.size()) * kDigitWidth + groups * kThinSpaceWidth +
         (value < 0 ? kDigitWidth : 0);
}

// Grid lines and value labels of a plot `height` high, and the axis title beside them.
void ValueAxis(std::ostringstream& svg, const Frame& frame, const Scale& scale, double height,
               const std::string& title) {
  // Labels run from 0 to scale.top by scale.step; 0 sits on the plot's bottom at kTop + height and
  // scale.top at kTop. scale.top must not be 0, and ScaleFor makes sure of that.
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

// Hour labels under a plot, at the hour boundaries from the axis' first to its end, so every
// chart of a page reads one clock: a bar or a strip's cell stands between its hour's label and
// the next. Then the axis title.
void HourAxis(std::ostringstream& svg, const Frame& frame, const TimeAxis& axis, double height) {
  const double step = axis.HourWidth(frame);
  const double baseline = kTop + height;
  svg << "<line class=\"axis\" x1=\"" << Number(frame.left) << "\" x2=\""
      << Number(frame.left + frame.PlotWidth()) << "\" y1=\"" << baseline << "\" y2=\""
      << baseline << "\"/>";
  const int last = axis.hours;
  if (axis.contestClock) {
    // Picks the smallest spacing in hours whose labels stand at least 24 units apart, or 48 when
    // none do: with 5 units an hour, 6 is the first, at 30 units.
    int every = 1;
    for (int candidate : {1, 2, 3, 6, 12, 24, 48}) {
      every = candidate;
      if (step * candidate >= 24) break;
    }
    // h runs to axis.hours inclusive, so the boundary that closes the last hour gets its label
    // too.
    for (int h = 0; h <= last; ++h) {
      const Seconds hour = axis.origin + h * kHour;
      // Labels count hours from contestStart, and only multiples of the spacing are written, so
      // they stay whole multiples from the start even when the axis begins at another hour.
      const Seconds fromStart = (hour - axis.contestStart) / kHour;
      if (fromStart % every != 0) continue;
      const double x = frame.left + step * h;
      svg << "<text class=\"hourlabel\" x=\"" << Number(x) << "\" y=\"" << baseline + 15
          << "\">" << fromStart << "</text>";
    }
    svg << "<text class=\"axistitle\" x=\"" << Number(frame.left + frame.PlotWidth() / 2)
        << "\" y=\"" << baseline + 36 << "\">Hours from the contest start (00:00 UTC of its "
        << "first day)</text>";
    return;
  }
  // At least 22 units between labels, rounded up: with 5 units an hour, 22 / 5 + 0.999 = 5.399
  // gives every 5th hour. A midnight gets a label whatever the spacing, and it and the first hour
  // also carry the day.
  const int every = std::max(1, static_cast<int>(22.0 / step + 0.999));
  for (int h = 0; h <= last; ++h) {
    const Seconds hour = axis.origin + h * kHour;
    const double x = frame.left + step * h;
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

}  // namespace

const char kDupeColour[] = "#a0a0a0";

// Indexed in the order of the strip's cells: 0 run, 1 search and pounce, 2 unknown; kActivityNames
// keeps the same order.
const char* const kActivityColours[3] = {"#1f4e9c", "#e08a00", "#b8b8b8"};
const char* const kActivityNames[3] = {"Run", "Search and pounce", "Unknown"};

std::string BandColour(const std::string& band, std::size_t index) {
  // An exact match in the contest's band table comes first, then BandSlotAnyCase; a band found by
  // neither takes kOtherColours by index % 4, so index 5 gets the second of them.
  int slot = BandSlotExact(kKorvaneContest, band);
  if (slot < 0) slot = BandSlotAnyCase(kKorvaneContest, band);
  return slot >= 0 ? kSlotColours[slot] : kOtherColours[index % 4];
}

Scale ScaleFor(std::int64_t max) {
  Scale scale;
  // A max of 0 or less is taken as 1, so step and top are at least 1 and ValueAxis never divides
  // by 0. Top is max rounded up to the step: 45 gives step 10 and top 50, and 60 gives step 10 and
  // top 60.
  scale.step = NiceStep(std::max<std::int64_t>(max, 1));
  scale.top = ((std::max<std::int64_t>(max, 1) + scale.step - 1) / scale.step) * scale.step;
  return scale;
}

Frame FrameFor(const std::vector<Scale>& scales) {
  double widest = 0;
  for (const Scale& scale : scales) widest = std::max(widest, LabelWidth(scale.top));
  Frame frame;
  // Title room, the widest label and a 10-unit gap, rounded up: a widest label of 40.9 gives 73.
  // Passing every scale of a page gives all its plots one left edge.
  frame.left = std::ceil(kTitleRoom + widest + 10);
  return frame;
}

// The stacked bars of one log's clock hours on `axis`, each hour `shift` seconds earlier there.
std::string HourBarsSvg(const Analysis& a, const Frame& frame, const TimeAxis& axis, Seconds shift,
                        const Scale& scale, double plotHeight, const std::string& label) {
  // Each bar takes 74% of its hour's width, centred in it; unit is the height of one QSO.
  const double step = axis.HourWidth(frame);
  const double barWidth = step * 0.74;
  const double unit = plotHeight / static_cast<double>(scale.top);
  std::ostringstream svg;
  svg << "<svg class=\"chart bars\" viewBox=\"0 0 " << kWidth << " "
      << kTop + plotHeight + kAxisRoom << "\" role=\"img\" aria-label=\"" << EscapeHtml(label)
      << "\">";
  ValueAxis(svg, frame, scale, plotHeight, "QSOs per hour");
  for (int h = 0; h < a.hours; ++h) {
    const Seconds hour = a.firstHour + h * kHour;
    int counted = 0;
    // counted leaves the duplicates out; they go into data-dupes and the title on their own.
    for (int count : a.perHour[h]) counted += count;
    svg << "<g class=\"hour\" data-hour=\"" << FormatSeconds(hour, "%Y-%m-%d %H:%M")
        << "\" data-qsos=\"" << counted << "\" data-dupes=\"" << a.dupesPerHour[h]
        << "\"><title>" << When(hour) << " UTC: " << GroupThousands(counted) << " QSOs";
    for (std::size_t b = 0; b < a.bands.size(); ++b) {
      if (a.perHour[h][b] > 0) svg << ", " << EscapeHtml(a.bands[b]) << " " << a.perHour[h][b];
    }
    if (a.dupesPerHour[h] > 0) svg << ", " << a.dupesPerHour[h] << " duplicates";
    svg << "</title>";
    // Segments stack upward from the baseline, the bands in a.bands order and the duplicates last,
    // on top; a zero count draws nothing. A bar stays inside the plot only when scale.top is at
    // least its hour's total, which MostInAnHour gives.
    double base = kTop + plotHeight;
    // Subtracting shift places the log's hour on the shared axis, which can count other hours.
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
  HourAxis(svg, frame, axis, plotHeight);
  svg << "</svg>";
  return svg.str();
}

// Each kind pairs a key for data-line, a title and the sample's value, widened to 64 bits.
const LineKind kLines[3] = {
    {"score", "Score", [](const HourSample& s) { return s.score; }},
    {"multipliers", "Multipliers",
     [](const HourSample& s) { return static_cast<std::int64_t>(s.multipliers); }},
    {"qsos", "QSOs", [](const HourSample& s) { return static_cast<std::int64_t>(s.qsos); }},
};

Series SeriesOf(const Analysis& a, const LineKind& kind, const std::string& name,
                const std::string& colour) {
  Series series{name, colour, {}, 0, 0};
  for (const HourSample& sample : a.samples) series.points.emplace_back(sample.at, kind.value(sample));
  return series;
}

Scale LineScale(const std::vector<const Analysis*>& logs, const LineKind& kind) {
  std::int64_t most = 0;
  for (const Analysis* a : logs) {
    // The largest value across all logs, so their lines share one scale; logs without samples
    // leave 0, which ScaleFor treats as 1.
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
      // Each series' own shift moves its points onto the shared axis, as in HourBarsSvg.
      const double x = axis.X(frame, at - line.shift);
      const double y = kTop + kLineHeight - kLineHeight * static_cast<double>(value) /
                                                static_cast<double>(scale.top);
      points << (k == 0 ? "" : " ") << Number(x) << "," << Number(y);
      dots << "<circle data-at=\"" << FormatSeconds(at, "%Y-%m-%d %H:%M") << "\" data-value=\""
           << value << "\" cx=\"" << Number(x) << "\" cy=\"" << Number(y) << "\" r=\"2.4\" fill=\""
           << line.colour << "\"><title>" << EscapeHtml(line.name) << When(at) << " UTC: "
           << kind.title << " " << GroupThousands(value) << "</title></circle>";
    }
    // A series without a positive log number takes its position counted from 1, the numbering
    // LogCell gives the table's cells.
    svg << "<g class=\"series\" data-log=\"" << (line.log > 0 ? line.log : static_cast<std::int64_t>(n + 1))
        << "\"><polyline fill=\"none\" stroke=\""
        << line.colour << "\" stroke-width=\"2\" points=\"" << points.str() << "\"/>"
        << dots.str() << "</g>";
  }
  HourAxis(svg, frame, axis, kLineHeight);
  svg << "</svg>";
  html << "<h3>" << kind.title << "</h3>" << svg.str();
}

std::string ActivityStripSvg(const ActivityStrip& strip, const Frame& frame, const TimeAxis& axis,
                             const std::string& logName) {
  // Each band gets an 18-unit row whose last 2 units are left as a gap, so the plot is 18 × bands
  // high.
  constexpr double kRow = 18, kGap = 2;
  const double step = axis.HourWidth(frame);
  const double height = kRow * static_cast<double>(strip.bands.size());
  std::ostringstream svg;
  svg << "<svg class=\"chart strip\" viewBox=\"0 0 " << kWidth << " "
      << Number(kTop + height + kAxisRoom)
      << "\" role=\"img\" aria-label=\"Run and search and pounce by band and hour, "
      << EscapeHtml(logName) << "\">";
  for (std::size_t b = 0; b < strip.bands.size(); ++b) {
    const double y = kTop + kRow * static_cast<double>(b);
    const std::string band = EscapeHtml(strip.bands[b]);
    svg << "<text class=\"value\" x=\"" << Number(frame.left - 6) << "\" y=\"" << Number(y + 13)
        << "\">" << band << "</text><rect class=\"lane\" x=\"" << Number(frame.left) << "\" y=\""
        << Number(y) << "\" width=\"" << Number(frame.PlotWidth()) << "\" height=\""
        << Number(kRow - kGap) << "\"/>";
    // Cells are placed by index from the plot's left edge, hour h at frame.left + step × h, and
    // not through axis.X.
    for (std::size_t h = 0; h < strip.cells[b].size(); ++h) {
      const std::array<int, 3>& cell = strip.cells[b][h];
      const int total = cell[0] + cell[1] + cell[2];
      if (total == 0) continue;
      // data-hour is strip.first in whole hours plus h. Under the contest clock the title shows
      // that as "+N h"; otherwise it shows the cell's UTC time from the axis origin.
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
        // Run, search and pounce and unknown share the row's 16 units by count: a cell of 3, 1 and
        // 0 gives heights 12 and 4.
        const double part = (kRow - kGap) * cell[k] / total;
        // A half-unit inset and a width one unit less than the hour leave a gap between hours; the
        // width never falls below 1.
        svg << "<rect x=\"" << Number(frame.left + step * static_cast<double>(h) + 0.5)
            << "\" y=\"" << Number(top) << "\" width=\"" << Number(std::max(step - 1, 1.0))
            << "\" height=\"" << Number(part) << "\" fill=\"" << kActivityColours[k] << "\"/>";
        top += part;
      }
      svg << "</g>";
    }
  }
  HourAxis(svg, frame, axis, height);
  svg << "</svg>";
  return svg.str();
}

}  // namespace korvane::replay::page
