/*
 * Turns a PaceView into positioned texts and either paints them or flattens them into lines.
 * LayOut drives a PaceLayout, which stacks lines and rows of figures downward. The session part
 * always comes first, then a 6-pixel gap, then the part chosen by view.target: none, loading, a
 * wrapped failure message, or the standing against the target. PaintPace draws the items on a
 * canvas. PaceLines joins items that share a y into one text line, at a fixed width of 360.
 * GroupedNumber and SignedGrouped format the figures with blanks between thousands.
 */
#include "display/pace_view.h"

#include <cstdlib>

#include "display/display_texts.h"
#include "engine/format.h"

namespace korvane {
namespace {

// One text of the window: where, how big, in what colour.
struct PaceItem {
  int x = 0;
  int y = 0;
  TextSize size = TextSize::kLabel;
  Color color = kPaceText;
  std::string text;
};

constexpr int kLineHeight = 16;
constexpr int kFigureHeight = 30;

// A message's lines of at most `width` characters, broken at blanks where there are some.
constexpr std::size_t kWrapAt = 56;
// For "aaaa bbbb" at width 6, the last blank at or before index 6 is at 4, so the lines are "aaaa"
// and "bbbb" and the blank is dropped. With no blank past `at`, the text is cut hard at the width.
// Empty text yields one empty line.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (text.size() - at > width) {
    std::size_t cut = text.rfind(' ', at + width);
    if (cut == std::string::npos || cut <= at) cut = at + width;
    lines.push_back(text.substr(at, cut - at));
    at = cut < text.size() && text[cut] == ' ' ? cut + 1 : cut;
  }
  lines.push_back(text.substr(at));
  return lines;
}

const char* T(DisplayText text, int russian) { return DisplayTextOf(text, russian); }

// Negative durations show as zero, and seconds are dropped: 5430 seconds is 90 minutes, which
// shows as 1 hour and 30 minutes.
std::string Duration(PaceSeconds seconds, int russian) {
  if (seconds < 0) seconds = 0;
  const long long minutes = seconds / 60;
  return Format(T(DisplayText::kPaceDuration, russian), static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
}

std::string PerHour(double rate, int russian) {
  return Format(T(DisplayText::kPacePerHour, russian), rate);
}

// Only the sign matters. Zero keeps the plain text colour.
Color SignColor(long long value) {
  if (value > 0) return kPaceAhead;
  if (value < 0) return kPaceBehind;
  return kPaceText;
}

// The three columns of figures: QSOs, multipliers, score.
int Column(int width, int k) { return 8 + k * ((width - 16) / 3); }

// The window's texts from the top, each line below the last.
struct PaceLayout {
  explicit PaceLayout(int w) : width(w) {}
  // Every line starts at x 8 and moves the next item down by one line height.
  void Line(const std::string& text, Color color = kPaceText) {
    items.push_back(PaceItem{8, y, TextSize::kLabel, color, text});
    y += kLineHeight;
  }
  // One row of big figures under the three columns; with signs and their colours, or plain.
  void Figures(const long long values[3], bool signs) {
    // The three figures share one y, at x 8, 122 and 236 for a width of 360, and then the layout
    // moves down by the figure height.
    for (int k = 0; k < 3; ++k) {
      items.push_back(PaceItem{Column(width, k), y, TextSize::kFigure,
                               signs ? SignColor(values[k]) : kPaceText,
                               signs ? SignedGrouped(values[k]) : GroupedNumber(values[k])});
    }
    y += kFigureHeight;
  }

  int width;
  // The first line is drawn 4 pixels below the top.
  int y = 4;
  std::vector<PaceItem> items;
};

void LayOutSession(const PaceView& view, PaceLayout& out) {
  const int ru = view.russianTexts;
  const PaceFigures& f = view.own;
  // The first line has three forms: no session, waiting for the start (hour 0), or the current
  // hour out of all hours with the time left.
  if (!view.session) {
    out.Line(T(DisplayText::kPaceNoSession, ru));
  } else if (f.hour == 0) {
    // Elapsed time is negated, so -600 seconds reads as 0 hours 10 minutes. A non-negative value
    // clamps to zero in Duration.
    out.Line(Format(T(DisplayText::kPaceBefore, ru), Duration(-f.elapsed, ru).c_str()));
  } else {
    out.Line(Format(T(DisplayText::kPaceHourLine, ru), f.hour, f.hours, Duration(f.left, ru).c_str()));
  }
  const DisplayText heads[3] = {DisplayText::kPaceQsos, DisplayText::kPaceMultipliers,
                                DisplayText::kPaceScore};
  // The headings use the same columns as the figures below them, on one line.
  for (int k = 0; k < 3; ++k) {
    out.items.push_back(PaceItem{Column(out.width, k), out.y, TextSize::kLabel, kPaceText, T(heads[k], ru)});
  }
  out.y += kLineHeight;
  const long long own[3] = {f.qsos, f.multipliers, f.score};
  out.Figures(own, false);
  out.Line(Format(T(DisplayText::kPaceRates, ru), PerHour(f.rateLast10, ru).c_str(),
                  PerHour(f.rateLast100, ru).c_str(), f.qsosLast60));
  out.Line(Format(T(DisplayText::kPaceLastHour, ru), GroupedNumber(f.pointsLast60).c_str(),
                  f.multipliersLast60, f.qsosThisHour));
  out.Line(Format(T(DisplayText::kPaceRun, ru), f.run, f.search, f.unknown, f.runThisHour,
                  f.searchThisHour, f.unknownThisHour));
  out.Line(Format(T(DisplayText::kPaceOnTime, ru), Duration(f.onTime, ru).c_str(),
                  Duration(f.offTime, ru).c_str()));
  out.Line(Format(T(DisplayText::kPaceProjection, ru), GroupedNumber(f.projectedPoints).c_str(),
                  GroupedNumber(f.projectedMultipliers).c_str(),
                  GroupedNumber(f.projectedScore).c_str()));
}

// The target ready: ahead or behind, what it had then, the multipliers it had that are lacking.
void LayOutStanding(const PaceView& view, PaceLayout& out) {
  const int ru = view.russianTexts;
  const PaceFigures& f = view.own;
  const ScoredPoint& then = view.standing.totals;
  // Each difference is own minus the target's totals at the same point, so positive means ahead.
  // The verdict word and the line's colour depend only on the score difference.
  const long long difference[3] = {static_cast<long long>(f.qsos) - then.qsos,
                                   static_cast<long long>(f.multipliers - then.multipliers),
                                   static_cast<long long>(f.score - then.score)};
  const DisplayText verdict = difference[2] > 0   ? DisplayText::kPaceAheadWord
                              : difference[2] < 0 ? DisplayText::kPaceBehindWord
                                                  : DisplayText::kPaceLevel;
  out.Line(Format(T(DisplayText::kPaceTargetAt, ru), view.targetCall.c_str(),
                  view.targetMoment.c_str(), T(verdict, ru)),
           SignColor(difference[2]));
  out.Figures(difference, true);
  out.Line(Format(T(DisplayText::kPaceTargetThen, ru), then.qsos,
                  GroupedNumber(then.multipliers).c_str(), GroupedNumber(then.score).c_str(),
                  view.standing.nextHourQsos));
  out.Line(Format(T(DisplayText::kPaceLacking, ru), static_cast<int>(view.standing.lackingTotal)));
  std::size_t bands = 0;
  std::size_t unshown = 0;
  for (const TargetStanding::Band& band : view.standing.lacking) {
    // Only the first kPaceBandsShown bands get a line each. The labels of the later bands are
    // summed into a single "more" line at the end.
    if (bands++ >= kPaceBandsShown) {
      unshown += band.labels.size();
      continue;
    }
    // Each band line gives the band, its count of lacking labels, and up to kPaceNamedPerBand of
    // them. With 12 labels and a limit of 10, ten are named and the remaining 2 are reported as
    // more.
    std::string text = "  " + ShownText(band.band) + " (" + std::to_string(band.labels.size()) + "):";
    for (std::size_t i = 0; i < band.labels.size() && i < kPaceNamedPerBand; ++i) {
      text += " " + ShownText(band.labels[i]);
    }
    if (band.labels.size() > kPaceNamedPerBand) {
      text += " " + Format(T(DisplayText::kPaceMore, ru),
                           static_cast<int>(band.labels.size() - kPaceNamedPerBand));
    }
    out.Line(text);
  }
  if (unshown > 0) out.Line("  " + Format(T(DisplayText::kPaceMore, ru), static_cast<int>(unshown)));
}

std::vector<PaceItem> LayOut(const PaceView& view, int width) {
  const int ru = view.russianTexts;
  PaceLayout out(width);
  LayOutSession(view, out);
  // A 6-pixel gap separates the session part from the target part.
  out.y += 6;
  switch (view.target) {
    case PaceView::Target::kNone:
      out.Line(T(DisplayText::kPaceNoTarget, ru));
      break;
    case PaceView::Target::kLoading:
      out.Line(T(DisplayText::kPaceLoading, ru));
      break;
    case PaceView::Target::kFailed:
      // The failure message is wrapped at 56 characters, and each piece is drawn in the behind
      // colour.
      for (const std::string& part : Wrapped(view.targetMessage, kWrapAt)) out.Line(part, kPaceBehind);
      break;
    case PaceView::Target::kReady:
      LayOutStanding(view, out);
      break;
  }
  return out.items;
}

}  // namespace

std::string GroupedNumber(long long value) {
  const bool negative = value < 0;
  // The magnitude as an unsigned number: the most negative value has none of its own.
  unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A blank goes before each digit that begins a group of three counted from the right, so
    // -1234567 becomes "-1 234 567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return (negative ? "-" : "") + grouped;
}

std::string SignedGrouped(long long value) {
  // Only positive values get a "+". Zero shows as a bare "0", and negative values keep the minus
  // sign from GroupedNumber.
  return (value > 0 ? "+" : "") + GroupedNumber(value);
}

std::vector<std::string> PaceLines(const PaceView& view) {
  std::vector<std::string> lines;
  int y = -1;
  for (const PaceItem& item : LayOut(view, 360)) {
    // Items come out in non-decreasing y, so a new y always starts a new line and equal y values
    // join with " | ".
    if (item.y != y) {
      lines.emplace_back();
      y = item.y;
    } else {
      lines.back() += " | ";
    }
    lines.back() += item.text;
  }
  return lines;
}

void PaintPace(Canvas& canvas, const Rect& item, const PaceView& view) {
  canvas.FillRect(item, kPaceBackground);
  canvas.SetBkMode(BkMode::kTransparent);
  TextSize size = TextSize::kLabel;
  Color color = kPaceText;
  canvas.SetTextColor(color);
  // The canvas's text size and colour change only when an item differs from the last one. The
  // label size is restored at the end.
  for (const PaceItem& text : LayOut(view, item.right - item.left)) {
    if (text.size != size) canvas.SetTextSize(size = text.size);
    if (text.color != color) canvas.SetTextColor(color = text.color);
    canvas.TextAt(text.x, text.y, text.text);
  }
  if (size != TextSize::kLabel) canvas.SetTextSize(TextSize::kLabel);
}

}  // namespace korvane
