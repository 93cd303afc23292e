#ifndef KORVANE_DISPLAY_PACE_VIEW_H
#define KORVANE_DISPLAY_PACE_VIEW_H

// What the pace window shows and how it is painted: the session's pace (hour of the contest,
// rates, run and search-and-pounce, time on the air, the projection) in the session's language,
// and, with a target log, ahead or behind in QSOs, multipliers and score, the target's coming
// hour and the multipliers it had by now that the session lacks. Big figures for what changes,
// small labels for the rest.

#include <string>
#include <vector>

#include "display/canvas.h"
#include "engine/pace.h"
#include "target/target_log.h"

namespace korvane {

constexpr Color kPaceBackground = 0xF0FAFF;
constexpr Color kPaceAhead = 0x008000;   // green
constexpr Color kPaceBehind = 0x0000C0;  // red
constexpr Color kPaceText = 0x000000;
// Per band, the lacking multipliers named before "and N more"; bands shown before the rest are
// summed up.
constexpr std::size_t kPaceNamedPerBand = 6;
constexpr std::size_t kPaceBandsShown = 4;

struct PaceView {
  int russianTexts = 0;
  bool session = false;  // a session has started: its clock is known
  PaceFigures own;
  enum class Target { kNone, kLoading, kReady, kFailed };
  Target target = Target::kNone;
  std::string targetCall;     // as shown: no control character
  std::string targetMoment;   // the target's same contest minute, "2025-03-15 12:30"
  std::string targetMessage;  // why there is no target (kFailed), as shown
  TargetStanding standing;    // kReady
};

// "1 034 280": thousands apart by a space, a sign before negative numbers.
std::string GroupedNumber(long long value);
// "+6", "-1 234", "0".
std::string SignedGrouped(long long value);

// The view's lines as the window draws them, top to bottom, without the painting: what the
// headless display prints and the tests read.
std::vector<std::string> PaceLines(const PaceView& view);

// Paints the view in `item` (top-left at 0, 0).
void PaintPace(Canvas& canvas, const Rect& item, const PaceView& view);

}  // namespace korvane

#endif  // KORVANE_DISPLAY_PACE_VIEW_H
