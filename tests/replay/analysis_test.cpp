/*
 * Checks the replay analysis helpers against fixed inputs: BestWindow finds the busiest span of
 * QSO times, OffTimes finds the gaps between QSOs, GroupThousands puts thin spaces between digit
 * groups, and EscapeHtml turns markup characters into entities. It also checks that
 * RenderAnalysisPage escapes the own call exactly once. Each helper is called directly with data
 * built by hand, and no state is shared between the tests.
 */
#include "tools/replay/analysis/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>

#include "engine/ole_date.h"
#include "tools/replay/analysis/analysis_page.h"

namespace korvane::replay {
namespace {

constexpr Seconds kMinute = 60;

// One row of the window table holds the QSO times in order, the window length, and the expected
// count with the first and last time inside the best window; the name becomes the test's name
// through the lambda below and PrintTo.
struct WindowCase {
  const char* name;
  std::vector<Seconds> times;
  Seconds window;
  int qsos;
  Seconds first, last;
};
void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

class BestWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(BestWindowTest, FindsTheBusiestWindow) {
  const BestRate best = BestWindow(GetParam().times, GetParam().window);
  EXPECT_EQ(best.qsos, GetParam().qsos);
  EXPECT_EQ(best.first, GetParam().first);
  EXPECT_EQ(best.last, GetParam().last);
}

// Traced example, LaterWindowBusier: the window from 0 holds only 0, since 700 is past 600, while
// the window from 700 holds 700, 710 and 720, so it yields 3 QSOs from 700 to 720. In
// SameMinuteCountsTwice, 7140 minus 3600 is 3540, which is under 3600, so all three QSOs count.
INSTANTIATE_TEST_SUITE_P(
    Windows, BestWindowTest,
    testing::Values(
        WindowCase{"Empty", {}, 600, 0, 0, 0},
        WindowCase{"One", {500}, 600, 1, 500, 500},
        // A QSO exactly a window after the first lies outside it.
        WindowCase{"EndIsOutside", {0, 599, 600}, 600, 2, 0, 599},
        WindowCase{"LaterWindowBusier", {0, 700, 710, 720}, 600, 3, 700, 720},
        WindowCase{"TieKeepsTheEarliest", {0, 10, 1000, 1010}, 600, 2, 0, 10},
        WindowCase{"SameMinuteCountsTwice", {60 * kMinute, 60 * kMinute, 119 * kMinute}, 3600, 3,
                   60 * kMinute, 119 * kMinute}),
    [](const testing::TestParamInfo<WindowCase>& row) { return row.param.name; });

// The gap from 29:59 to 59:59 is exactly 1800 seconds and counts, while 0 to 29:59 is 1799 seconds
// and does not. A gap is reported by the QSO times on either side of it.
TEST(OffTimesTest, GapsOfThirtyMinutesOrMore) {
  const std::vector<OffTime> gaps =
      OffTimes({0, 29 * kMinute + 59, 59 * kMinute + 59, 60 * kMinute, 200 * kMinute});
  ASSERT_EQ(gaps.size(), 2U);
  EXPECT_EQ(gaps[0].from, 29 * kMinute + 59);
  EXPECT_EQ(gaps[0].to, 59 * kMinute + 59);
  EXPECT_EQ(gaps[1].from, 60 * kMinute);
  EXPECT_EQ(gaps[1].to, 200 * kMinute);
  EXPECT_TRUE(OffTimes({0, 29 * kMinute + 59}).empty());
}

// The own call is the host's text: the page escapes it once, where it stands.
TEST(AnalysisPageTest, OwnCallIsEscapedOnce) {
  Analysis analysis;
  analysis.report.ownCall = "DL1ABC&<B>\"'";
  const std::string page = RenderAnalysisPage(analysis);
  EXPECT_NE(page.find("<span class=\"value\">DL1ABC&amp;&lt;B&gt;&quot;&#39;</span>"),
            std::string::npos);
  // Finding "&amp;amp;" would mean a second pass of escaping, and finding a bare "<B>" would mean
  // no escaping at all.
  EXPECT_EQ(page.find("&amp;amp;"), std::string::npos);
  EXPECT_EQ(page.find("<B>"), std::string::npos);
}

struct GroupCase {
  std::int64_t value;
  const char* text;
};

TEST(GroupThousandsTest, AThinSpaceBetweenGroupsOfThree) {
  // The INT64_MIN row checks the one value whose negation does not fit in an int64.
  const GroupCase cases[] = {{0, "0"},
                             {999, "999"},
                             {1000, "1&#8201;000"},
                             {61835355, "61&#8201;835&#8201;355"},
                             {-5, "-5"},
                             {-2147483648LL, "-2&#8201;147&#8201;483&#8201;648"},
                             {INT64_MIN, "-9&#8201;223&#8201;372&#8201;036&#8201;854&#8201;775&#8201;808"}};
  // Streaming c.value names the row that failed.
  for (const GroupCase& c : cases) EXPECT_EQ(GroupThousands(c.value), c.text) << c.value;
}

TEST(EscapeHtmlTest, MarkupCharactersBecomeEntities) {
  EXPECT_EQ(EscapeHtml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

}  // namespace
}  // namespace korvane::replay
