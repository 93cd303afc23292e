#include "tools/replay/analysis/analysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <algorithm>
#include <cstdint>
#include <regex>

#include "engine/ole_date.h"
#include "engine/report.h"
#include "engine/tally.h"
#include "tools/replay/analysis/analysis_page.h"

namespace korvane::replay {
namespace {

// A report the engine renders, with the figures given.
struct Totals {
  int qsos = 0;
  int points = 0;
  int dxcc = 0, k = 0, ja = 0, ve = 0, vk = 0;
  int dupes = 0, bad = 0;
};

std::string EngineReport(const Totals& t, bool html, std::optional<int> score = std::nullopt) {
  ContestTables tables;
  tables.ownCall = "DL1AAA";
  tables.startDayMonth = "14.03";
  tables.endDate = "15.03.2020";
  ScoreTally tally;
  BandTally row;
  row.band = "20m";
  row.qsos = t.qsos;
  row.points = t.points;
  row.Multipliers(MultiplierKind::kDxccPrefix) = t.dxcc;
  row.areas = {t.k, t.ve, t.ja, t.vk};  // by area country: K, VE, JA, VK
  row.Multipliers(MultiplierKind::kCallArea) = t.k + t.ja + t.ve + t.vk;
  if (t.qsos > 0) tally.rows.push_back(row);
  row.band = "Total";
  tally.total = row;
  tally.dupes = t.dupes;
  tally.badQsos = t.bad;
  tally.score = score ? *score : t.points * (t.dxcc + t.k + t.ja + t.ve + t.vk);
  if (t.qsos > 0) tables.qsoLog.push_back(CInfo());
  return html ? RenderHtmlReport(tally, tables) : RenderTextReport(tally, tables);
}

class ParseReportTest : public testing::TestWithParam<bool> {};

TEST_P(ParseReportTest, ReadsEveryFigureOfEitherForm) {
  Totals t;
  t.qsos = 12;
  t.points = 170;
  t.dxcc = 5;
  t.k = 2;
  t.ja = 1;
  t.ve = 3;
  t.vk = 4;
  t.dupes = 6;
  t.bad = 7;
  ReportFigures figures;
  std::string error;
  ASSERT_TRUE(ParseReport(EngineReport(t, GetParam()), &figures, &error)) << error;
  EXPECT_EQ(figures.title, "KORVANE Contest 14.03-15.03.2020");
  EXPECT_EQ(figures.ownCall, "DL1AAA");
  ASSERT_EQ(figures.bands.size(), 1U);
  EXPECT_EQ(figures.bands[0].band, "20m");
  for (const ReportRow& row : {figures.bands[0], figures.total}) {
    EXPECT_EQ(row.qsos, 12);
    EXPECT_EQ(row.points, 170);
    EXPECT_EQ(row.dxcc, 5);
    EXPECT_EQ(row.k, 2);
    EXPECT_EQ(row.ja, 1);
    EXPECT_EQ(row.ve, 3);
    EXPECT_EQ(row.vk, 4);
  }
  EXPECT_EQ(figures.total.Multipliers(), 15);
  EXPECT_EQ(figures.dupes, 6);
  EXPECT_EQ(figures.badQsos, 7);
  EXPECT_EQ(figures.score, 2550);
}

TEST_P(ParseReportTest, EmptyLogAndAScoreBeyond32BitsSignRead) {
  ReportFigures figures;
  std::string error;
  ASSERT_TRUE(ParseReport(EngineReport(Totals{}, GetParam()), &figures, &error)) << error;
  EXPECT_TRUE(figures.bands.empty());
  EXPECT_EQ(figures.score, 0);
  Totals big;
  big.qsos = 1;
  big.points = 1;
  big.dxcc = 1;
  // The plug-in's score is a 32-bit signed value; a wrapped one reads as what it printed.
  ASSERT_TRUE(ParseReport(EngineReport(big, GetParam(), -5), &figures, &error)) << error;
  EXPECT_EQ(figures.score, -5);
}

INSTANTIATE_TEST_SUITE_P(Forms, ParseReportTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& form) {
                           return form.param ? "Html" : "Text";
                         });

TEST(ParseReportTest, RefusesWhatIsNoReport) {
  ReportFigures figures;
  std::string error;
  EXPECT_FALSE(ParseReport("", &figures, &error));
  EXPECT_EQ(error, "too short for a results report");
  EXPECT_FALSE(ParseReport("a\r\nb\r\nTotal\t 1\t x\r\n", &figures, &error));
  EXPECT_EQ(error, "not a results report: the total row does not read as numbers");
  EXPECT_FALSE(ParseReport("a\r\nb\r\nBand\r\nTotal\t 1\t 2\t 3\t 4\t 5\t 6\t 7\r\n", &figures,
                           &error));
  EXPECT_EQ(error, "not a results report: no total, dupe, bad-QSO and score lines");
}

constexpr Seconds kMinute = 60;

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

// The HTML report escapes the own call; the page escapes what it read once more, so the report's
// entities must be read as the characters they stand for.
TEST(ParseReportTest, HtmlEntitiesReadAsTheirCharacters) {
  ContestTables tables;
  tables.ownCall = "DL1ABC&<B>\"'";
  tables.startDayMonth = "14.03";
  tables.endDate = "15.03.2020";
  ScoreTally tally;
  tally.total.band = "Total";
  ReportFigures figures;
  std::string error;
  ASSERT_TRUE(ParseReport(RenderHtmlReport(tally, tables), &figures, &error)) << error;
  EXPECT_EQ(figures.ownCall, "DL1ABC&<B>\"'");
  Analysis analysis;
  analysis.report = figures;
  const std::string page = RenderAnalysisPage(analysis);
  EXPECT_NE(page.find("<span class=\"value\">DL1ABC&amp;&lt;B&gt;&quot;&#39;</span>"),
            std::string::npos);
  EXPECT_EQ(page.find("&amp;amp;"), std::string::npos);
  // Numeric entities, and text that only looks like an entity.
  tables.ownCall = "XCALLX";
  std::string report = RenderHtmlReport(tally, tables);
  report.replace(report.find("XCALLX"), 6, "A&#38;B&#x3C;&#8201;&amp &bogus;");
  ASSERT_TRUE(ParseReport(report, &figures, &error)) << error;
  EXPECT_EQ(figures.ownCall, "A&B<\xE2\x80\x89&amp &bogus;");
}

struct GroupCase {
  std::int64_t value;
  const char* text;
};

TEST(GroupThousandsTest, AThinSpaceBetweenGroupsOfThree) {
  const GroupCase cases[] = {{0, "0"},
                             {999, "999"},
                             {1000, "1&#8201;000"},
                             {61835355, "61&#8201;835&#8201;355"},
                             {-5, "-5"},
                             {-2147483648LL, "-2&#8201;147&#8201;483&#8201;648"},
                             {INT64_MIN, "-9&#8201;223&#8201;372&#8201;036&#8201;854&#8201;775&#8201;808"}};
  for (const GroupCase& c : cases) EXPECT_EQ(GroupThousands(c.value), c.text) << c.value;
}

TEST(EscapeHtmlTest, MarkupCharactersBecomeEntities) {
  EXPECT_EQ(EscapeHtml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

}  // namespace
}  // namespace korvane::replay
