// The pace window's view: its lines in both languages, and how its figures are painted (big,
// ahead in green and behind in red).

#include "display/pace_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/recording_canvas.h"

namespace korvane {
namespace {

// A running session with a ready target that the session trails in QSOs and score.
PaceView SampleView() {
  PaceView view;
  view.session = true;
  PaceFigures& f = view.own;
  f.hour = 13;
  f.hours = 24;
  // 11 h 30 min left and 12 h 30 min gone, in seconds, shown beside contest hour 13 of 24.
  f.left = 11 * 3600 + 30 * 60;
  f.elapsed = 12 * 3600 + 30 * 60;
  f.qsos = 1234;
  f.multipliers = 180;
  f.score = 1034280;
  // Rates show one decimal, so 42.04 prints as 42.0.
  f.rateLast10 = 42.04;
  f.rateLast100 = 38.5;
  f.qsosLast60 = 35;
  f.pointsLast60 = 4200;
  f.multipliersLast60 = 5;
  f.qsosThisHour = 12;
  f.run = 600;
  f.search = 500;
  f.unknown = 134;
  f.runThisHour = 8;
  f.searchThisHour = 3;
  f.unknownThisHour = 1;
  f.onTime = 10 * 3600 + 20 * 60;
  // 65 minutes off the air prints as "1 h 05 min".
  f.offTime = 65 * 60;
  f.projectedPoints = 56000;
  f.projectedMultipliers = 240;
  f.projectedScore = 13440000;
  view.target = PaceView::Target::kReady;
  view.targetCall = "DL1AAA";
  view.targetMoment = "2025-03-15 12:30";
  // The difference line is own minus target: 1234 - 1300 = -66, 180 - 170 = +10 and 1034280 -
  // 1100000 = -65720.
  view.standing.totals.qsos = 1300;
  view.standing.totals.multipliers = 170;
  view.standing.totals.score = 1100000;
  view.standing.nextHourQsos = 61;
  // 20m lacks eight names. Its line shows the first six, then "and 2 more".
  view.standing.lacking = {{"20m", {"K1", "OK", "JA", "JA1", "VE", "VE3", "ZS", "9A"}},
                           {"40m", {"OK"}}};
  view.standing.lackingTotal = 9;
  return view;
}

TEST(PaceViewTest, LinesInEnglish) {
  EXPECT_EQ(PaceLines(SampleView()),
            (std::vector<std::string>{
                "Contest hour 13 of 24, 11 h 30 min left",
                "QSOs | Mults | Score",
                "1 234 | 180 | 1 034 280",
                "Rate: last 10 42.0/h, last 100 38.5/h; last 60 min 35 QSOs",
                "Last 60 min: 4 200 points, 5 new mults; this hour 12 QSOs",
                "Run 600, S&P 500, unknown 134; this hour 8, 3, 1",
                "On the air 10 h 20 min, off 1 h 05 min",
                "Projection if the last hour holds: 56 000 x 240 = 13 440 000",
                "Target DL1AAA at 2025-03-15 12:30 UTC: behind",
                "-66 | +10 | -65 720",
                "Target then: 1300 QSOs, 170 mults, score 1 100 000; its next hour 61 QSOs",
                "Mults the target had that you lack: 9",
                "  20m (8): K1 OK JA JA1 VE VE3 and 2 more",
                "  40m (1): OK",
            }));
}

// The Russian lines carry the same figures; the session's start, a target that failed, no
// session.
TEST(PaceViewTest, OtherStatesAndRussian) {
  PaceView view = SampleView();
  view.russianTexts = 1;
  const std::vector<std::string> russian = PaceLines(view);
  // "Час 13 из 24, осталось 11 ч 30 мин"
  EXPECT_EQ(russian[0],
            "\xD7\xE0\xF1 13 \xE8\xE7 24, \xEE\xF1\xF2\xE0\xEB\xEE\xF1\xFC 11 \xF7 30 "
            "\xEC\xE8\xED");
  EXPECT_EQ(russian[2], "1 234 | 180 | 1 034 280");

  view = SampleView();
  // Hour 0 with elapsed time of minus 90 minutes gives the before-the-contest line, "starts in 1 h
  // 30 min".
  view.own.hour = 0;
  view.own.elapsed = -90 * 60;
  view.target = PaceView::Target::kFailed;
  view.targetMessage =
      "target: /logs/last-year.log: its QSOs run from 1999-01-01 to 2025-03-15, longer than "
      "any contest (7 days): is a QSO's date wrong?";
  const std::vector<std::string> lines = PaceLines(view);
  EXPECT_EQ(lines[0], "Before the contest: it starts in 1 h 30 min");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()),
            (std::vector<std::string>{"target: /logs/last-year.log: its QSOs run from",
                                      "1999-01-01 to 2025-03-15, longer than any contest (7",
                                      "days): is a QSO's date wrong?"}));
  // With no session the first line changes, whatever figures remain.
  view.session = false;
  EXPECT_EQ(PaceLines(view)[0], "No session started yet");
}

// The figures are drawn big; the differences to the target in green when ahead, red when
// behind; the surface is back to label size at the end.
TEST(PaceViewTest, FiguresBigAndColouredBySign) {
  RecordingCanvas canvas;
  PaintPace(canvas, Rect{0, 0, 380, 330}, SampleView());
  std::vector<std::string> seen;
  bool big = false;
  Color color = kPaceText;
  for (const CanvasCommand& c : canvas.Commands()) {
    // The commands are replayed in order, tracking the current text size and colour. Only text
    // drawn at figure size is collected, tagged with its colour.
    if (c.kind == CanvasCommand::Kind::kSetTextSize) big = c.size == TextSize::kFigure;
    if (c.kind == CanvasCommand::Kind::kSetTextColor) color = c.color;
    if (c.kind == CanvasCommand::Kind::kTextAt && big) {
      seen.push_back(c.text + (color == kPaceAhead ? " green" : color == kPaceBehind ? " red" : ""));
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1 234", "180", "1 034 280", "-66 red", "+10 green",
                                            "-65 720 red"}));
  // The last size command returns the surface to label size.
  EXPECT_FALSE(big) << "the surface is left at label size";
  // The first command fills the whole given rectangle.
  EXPECT_EQ(CommandLine(canvas.Commands().front()), "fill 0,0,380,330 0xF0FAFF");
}

TEST(PaceViewTest, GroupedNumbers) {
  EXPECT_EQ(GroupedNumber(0), "0");
  EXPECT_EQ(GroupedNumber(999), "999");
  EXPECT_EQ(GroupedNumber(1000), "1 000");
  EXPECT_EQ(GroupedNumber(-1234567), "-1 234 567");
  // The most negative 64-bit value still groups correctly, so the sign is handled without negating
  // the number into overflow.
  EXPECT_EQ(GroupedNumber(-9223372036854775807LL - 1), "-9 223 372 036 854 775 808");
  EXPECT_EQ(SignedGrouped(6), "+6");
  // Zero gets no sign.
  EXPECT_EQ(SignedGrouped(0), "0");
}

}  // namespace
}  // namespace korvane
