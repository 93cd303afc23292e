/*
 * Tests of call-area keys and marks. CallAreaKey maps indices 0 to 39 to labels, ten per country
 * with digits 1 to 9 then 0. MarkWorked sets the flag of each label found in its own country's
 * list, recolouring and redrawing that indicator. The fixture builds a headless
 * PlainCallAreaWindow and keeps a reference to its marks, so each test checks flags, indicator
 * colours and redraw counts together.
 */
#include <gtest/gtest.h>

#include "backends/posix/display/headless_display.h"
#include "display/indicator_painter.h"
#include "display/recording_canvas.h"

using korvane::posix::PlainCallAreaWindow;

namespace korvane {
namespace {

TEST(CallAreaKey, FlagOrderIsKVeJaVkWithDigitsOneToZero) {
  struct Case {
    int index;
    const char* key;
  };
  // Index 9 is the tenth of K and gets digit 0, and index 10 starts VE with 1. Index 40 lies past
  // the four countries and gives an empty key.
  const Case cases[] = {{0, "K1"},  {8, "K9"},  {9, "K0"},   {10, "VE1"}, {19, "VE0"},
                        {20, "JA1"}, {29, "JA0"}, {30, "VK1"}, {39, "VK0"}, {40, ""}};
  for (const Case& c : cases) EXPECT_EQ(CallAreaKey(c.index), c.key) << c.index;
}

// The keys are the contest's: ZL in VK's place gives ZL1 to ZL0 there; a country left null has no
// keys, and its marks are never set, not even by an empty entry.
TEST(CallAreaKey, TheContestsCountries) {
  ContestDefinition other = kKorvaneContest;
  other.areaCountries[kAreaVK] = "ZL";
  other.areaCountries[kAreaJA] = nullptr;
  struct Case {
    int index;
    const char* key;
  };
  const Case cases[] = {{0, "K1"}, {19, "VE0"}, {20, ""}, {29, ""}, {30, "ZL1"}, {39, "ZL0"}};
  for (const Case& c : cases) EXPECT_EQ(CallAreaKey(other, c.index), c.key) << c.index;

  PlainCallAreaWindow window(false);
  AreaLists lists;
  lists[kAreaJA] = {"", "JA1", "1"};
  // Only ZL1 matches the VK slot's key now and VK1 no longer does, so index 30 is the single flag
  // set.
  lists[kAreaVK] = {"VK1", "ZL1"};
  window.Marks().MarkWorked(other, lists);
  for (int i = 0; i < kCallAreaCount; ++i) {
    EXPECT_EQ(window.Marks().Flag(i), i == 30 ? 1 : 0) << i;
  }
}

class CallAreaMarksTest : public ::testing::Test {
 protected:
  PlainCallAreaWindow window{false};
  // Members are initialised in declaration order, so window already exists when this reference
  // binds to its marks.
  CallAreaMarks& marks = window.Marks();
};

// A new window's indicators are green ellipses with near-black digits, grey while disabled.
TEST_F(CallAreaMarksTest, NewWindowBindsGreenEllipses) {
  const std::vector<std::string> ellipse = {
      "ellipse 1,1,16,9 pen solid 2 0x808080", "ellipse 3,3,14,7 pen solid 3 0x00FF00",
      "ellipse 4,4,13,6 pen solid 3 0x00FF00", "ellipse 5,5,12,5 pen solid 3 0x00FF00"};
  struct Case {
    const char* name;
    unsigned state;
    const char* label;
  };
  const Case cases[] = {{"enabled", 0, "textcolor 0x010101"},
                        {"disabled", kItemDisabled, "textcolor 0x808080"}};
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    // Index 39 is VK0, the last indicator. It is painted in its fresh state on a 17 by 10 item, so
    // its rings shrink to 5,5,12,5.
    PaintIndicator(canvas, {0, 0, 17, 10}, c.state, window.indicators[39], "0");
    std::vector<std::string> expected = ellipse;
    expected.insert(expected.end(), {c.label, "bkmode transparent",
                                     "textrect 0,0,17,10 0x25 \"0\"", "textcolor 0x000000"});
    EXPECT_EQ(canvas.Lines(), expected) << c.name;
  }
}

TEST_F(CallAreaMarksTest, EachLabelMarksItsOwnIndicatorOnly) {
  for (int target = 0; target < kCallAreaCount; ++target) {
    PlainCallAreaWindow fresh(false);
    AreaLists lists;
    // Target 23 gives list 2 = {"K", "JA40", "JA4"}. Only the exact key marks anything, so neither
    // the bare prefix nor the key with a trailing 0 sets a flag.
    lists[target / 10] = {"K", CallAreaKey(target) + "0", CallAreaKey(target)};
    fresh.Marks().MarkWorked(kKorvaneContest, lists);
    for (int i = 0; i < kCallAreaCount; ++i) {
      const bool mine = i == target;
      SCOPED_TRACE(CallAreaKey(target) + " looking at " + CallAreaKey(i));
      EXPECT_EQ(fresh.Marks().Flag(i), mine ? 1 : 0);
      EXPECT_EQ(fresh.indicators[i].FaceColor(), mine ? kAreaFaceWorked : kAreaFaceOpen);
      EXPECT_EQ(fresh.indicators[i].TextColor(), mine ? kAreaTextWorked : kAreaTextOpen);
      // Two redraws match one repaint per colour change, face then text. Indicators left unmarked
      // are never redrawn.
      EXPECT_EQ(fresh.indicators[i].redraws, mine ? 2 : 0);
    }
  }
}

TEST_F(CallAreaMarksTest, LabelsOfAnotherCountrysListMarkNothing) {
  AreaLists lists;
  lists[1] = {"K1", "JA1"};  // the VE list
  // Matching is exact and confined to each country's own list. K1 in VE's list, VE1 in K's list,
  // lower-case k1 and K1 with a trailing blank all miss.
  lists[0] = {"VE1", "k1", "K1 "};
  marks.MarkWorked(kKorvaneContest, lists);
  for (int i = 0; i < kCallAreaCount; ++i) EXPECT_EQ(marks.Flag(i), 0) << CallAreaKey(i);
}

TEST_F(CallAreaMarksTest, ASecondMatchIsSkipped) {
  AreaLists lists;
  lists[0] = {"K1", "K1"};
  marks.MarkWorked(kKorvaneContest, lists);
  marks.MarkWorked(kKorvaneContest, lists);
  // Neither the duplicate K1 nor the second call adds redraws, so a flag already set is not
  // recoloured again.
  EXPECT_EQ(window.indicators[0].redraws, 2);
}

TEST_F(CallAreaMarksTest, ResetTurnsEveryIndicatorGreen) {
  AreaLists lists;
  lists[2] = {"JA1"};
  marks.MarkWorked(kKorvaneContest, lists);
  marks.Reset();
  for (int i = 0; i < kCallAreaCount; ++i) {
    EXPECT_EQ(marks.Flag(i), 0);
    EXPECT_EQ(window.indicators[i].FaceColor(), kAreaFaceOpen);
    EXPECT_EQ(window.indicators[i].TextColor(), kAreaTextOpen);
    // Reset redraws every indicator twice, including those already open. Index 20 also carries the
    // two redraws from being marked as JA1.
    EXPECT_EQ(window.indicators[i].redraws, i == 20 ? 4 : 2);
  }
}

}  // namespace
}  // namespace korvane
