#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_SVG_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_SVG_H

// The charts of the analysis page as inline SVG, and the geometry, scales and colours they share.
//
// The charts carry their figures as data attributes, so a browser's document shows what was
// drawn: each clock hour of a bar chart is a <g class="hour" data-hour data-qsos data-dupes>
// holding one <rect data-band data-qsos> per band; each line of a line chart (data-line="score",
// "multipliers", "qsos") is a <g class="series" data-log> of <circle data-at data-value>; each
// cell of a run strip is a <g class="cell" data-band data-hour data-run data-search data-unknown>.

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/replay/analysis/analysis.h"
#include "tools/replay/analysis/comparison.h"

namespace korvane::replay::page {

// Geometry shared by the charts, in SVG user units; the charts scale to the page's width. The
// left margin is worked out per page from the widest value label (Frame).
constexpr double kWidth = 960;
constexpr double kRight = 34;  // half a day label ("30.09") beyond the last hour boundary
constexpr double kBarHeight = 240;
constexpr double kSmallBarHeight = 150;

extern const char kDupeColour[];

// Run, search and pounce, and unknown: their colours and names.
extern const char* const kActivityColours[3];
extern const char* const kActivityNames[3];

// The colour of a band by its slot of the contest's band table; bands outside it (`index` the
// band's place in its list) take the others in turn.
std::string BandColour(const std::string& band, std::size_t index);

// A value axis from 0 to `top` in steps of 1, 2 or 5 times a power of ten.
struct Scale {
  std::int64_t step = 1;
  std::int64_t top = 1;
};

Scale ScaleFor(std::int64_t max);

// Where the plots of a page start: right of the widest value label of any of its charts, so
// every chart of the page shares one time axis.
struct Frame {
  double left = 64;
  double PlotWidth() const { return kWidth - left - kRight; }
};

Frame FrameFor(const std::vector<Scale>& scales);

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

// The stacked bars of one log's clock hours on `axis`, each hour `shift` seconds earlier there.
std::string HourBarsSvg(const Analysis& a, const Frame& frame, const TimeAxis& axis, Seconds shift,
                        const Scale& scale, double plotHeight, const std::string& label);

// One line of a line chart: a log's values at its hour boundaries.
struct Series {
  std::string name;    // for the tooltips, as text
  std::string colour;
  std::vector<std::pair<Seconds, std::int64_t>> points;
  Seconds shift = 0;  // drawn this many seconds earlier on the axis
  std::int64_t log = 0;  // its log's number on the page (data-log); 0: its place among the lines
};

using SampleValue = std::int64_t (*)(const HourSample&);

struct LineKind {
  const char* key;    // data-line
  const char* title;  // heading and value-axis title
  SampleValue value;
};

// Score, multipliers and QSOs.
extern const LineKind kLines[3];

Series SeriesOf(const Analysis& a, const LineKind& kind, const std::string& name,
                const std::string& colour);

Scale LineScale(const std::vector<const Analysis*>& logs, const LineKind& kind);

// The chart of one kind of line, under its heading.
void LineChart(std::ostringstream& html, const Frame& frame, const TimeAxis& axis,
               const Scale& scale, const LineKind& kind, const std::vector<Series>& lines);

// One log's band-by-hour strip: a row per band, a cell per hour of `axis` split top to bottom
// into run, search and pounce, and unknown by their share of the hour's QSOs there; on the
// page's frame, so its hours stand under the other charts' hours.
std::string ActivityStripSvg(const ActivityStrip& strip, const Frame& frame, const TimeAxis& axis,
                             const std::string& logName);

}  // namespace korvane::replay::page

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_SVG_H
