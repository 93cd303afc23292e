// The analysis holds each QSO's facts as the session's calls gave them: stored or rejected, the
// journal line its own add wrote, its points; the figures of the page are the engine's tally of
// the QSOs stored, and the plug-in's report is checked against it.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "analysis_fixture.h"
#include "engine/journal.h"
#include "engine/ole_date.h"
#include "tools/replay/analysis/analysis_page.h"
#include "tests/support/matches.h"

namespace korvane::replay {
namespace {

using fixture::EngineReport;
using fixture::JournalLine;
using fixture::Replayed;
using fixture::ReplaySteps;
using fixture::Step;

constexpr Seconds kMinute = 60;

using korvane::testing::Matches;

// QSOs in the 12 and 14 o'clock hours, none at 13; a duplicate; a rejected QSO; a K station that
// brings a prefix and a call area, and another K that brings an area only.
const std::vector<Step> kSteps = {
    {"QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 001 K1ABC 599 011", "K", "NA", 2, true, ""},
    {"QSO: 14085 RY 2020-03-14 1230 DL1AAA 599 002 K1ABC 599 012", "K", "NA", 0, true,
     JournalLine("14085", "1230", "K1ABC", "012", kReasonDupe)},
    {"QSO: 14085 RY 2020-03-14 1250 DL1AAA 599 003 W5XYZ 599 013", "K", "NA", 3, true, ""},
    {"QSO: 1810 RY 2020-03-14 1410 DL1AAA 599 004 OK1AB 599 014", "OK", "EU", 4, false,
     JournalLine("1810", "1410", "OK1AB", "014", kReasonWrongBand)},
    {"QSO: 7040 RY 2020-03-14 1459 DL1AAA 599 005 DL2BB 599 015", "DL", "EU", 2, true, ""}};
// K1ABC and W5XYZ score 15 (another continent), DL2BB 8 (own entity, DL).
const std::string kReport = EngineReport({{"20m", 2, 30, 1, 2}, {"40m", 1, 8, 1}}, 1, 1);

Seconds At(int day, int hour, int minute) {
  return static_cast<Seconds>(MakeOleDate(2020, 3, day) * 86400 + 0.5) + hour * kHour +
         minute * kMinute;
}

std::vector<std::string> MultiplierList(const Analysis& a) {
  std::vector<std::string> got;
  for (const FirstMultiplier& m : a.multipliers) {
    got.push_back(m.band + " " + (m.label.empty() ? "-" : m.label) + " " +
                  FormatSeconds(m.time, "%H%M") + " " + m.call + " line " +
                  std::to_string(m.line) + (m.announced ? "" : " unannounced"));
  }
  return got;
}

TEST(RecorderTest, BarsHoldEveryStoredQsoInItsClockHourEmptyHoursIncluded) {
  const Replayed r = ReplaySteps(kSteps, kReport);
  ASSERT_TRUE(r.finished) << r.error;
  const Analysis& a = r.analysis;
  EXPECT_EQ(a.firstHour, At(14, 12, 0));
  ASSERT_EQ(a.hours, 3);
  // The report's order of bands: the lowest first.
  EXPECT_EQ(a.bands, (std::vector<std::string>{"40m", "20m"}));
  EXPECT_EQ(a.perHour, (std::vector<std::vector<int>>{{0, 2}, {0, 0}, {1, 0}}));
  EXPECT_EQ(a.dupesPerHour, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(a.pointsPerHour, (std::vector<std::int64_t>{30, 0, 8}));
  // 12: K, K1, K5 on 20m; 14: DL on 40m.
  EXPECT_EQ(a.multipliersPerHour, (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(a.StoredInBars(), 4);
  EXPECT_EQ(a.qsosRead, 5);
  EXPECT_EQ(a.qsosStored, 4);
  EXPECT_TRUE(a.outliers.empty());
}

// A results call costs a report: one is asked at the start of each hour that holds QSOs, none
// for the hour between; the chart still reads the totals at each hour's end.
TEST(RecorderTest, ResultsAskedOnlyForHoursWithQsos) {
  const Replayed r = ReplaySteps(kSteps, kReport);
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_EQ(r.samples, 2);
  std::vector<std::string> points;
  for (const HourSample& s : r.analysis.samples) {
    points.push_back(FormatSeconds(s.at, "%H") + "=" + std::to_string(s.qsos) + "/" +
                     std::to_string(s.score));
  }
  // The sample at 14 o'clock is the tally of the two K stations (30 points x 3): it also stands
  // at 13.
  EXPECT_EQ(points, (std::vector<std::string>{"12=0/0", "13=2/90", "14=2/90", "15=3/152"}));
  EXPECT_EQ(r.analysis.report.score, 152);
}

TEST(RecorderTest, MultipliersAndJournalLinesComeFromEachQsosOwnCalls) {
  const Replayed r = ReplaySteps(kSteps, kReport);
  ASSERT_TRUE(r.finished) << r.error;
  const Analysis& a = r.analysis;
  EXPECT_EQ(MultiplierList(a),
            (std::vector<std::string>{"20m K 1205 K1ABC line 3", "20m K1 1205 K1ABC line 3",
                                      "20m K5 1250 W5XYZ line 5", "40m DL 1459 DL2BB line 7"}));
  ASSERT_EQ(a.dupes.size(), 1U);
  EXPECT_EQ(a.dupes[0].call, "K1ABC");
  EXPECT_EQ(a.dupes[0].logLine, 4);
  ASSERT_EQ(a.rejected.size(), 1U);
  EXPECT_EQ(a.rejected[0].reason, "WRONG BAND !!!");
  EXPECT_EQ(a.rejected[0].logLine, 6);
  // Rates count what scores: the duplicate is left out.
  EXPECT_EQ(a.best60.qsos, 2);
  EXPECT_EQ(FormatSeconds(a.best60.first, "%H%M"), "1205");
  EXPECT_EQ(FormatSeconds(a.best60.last, "%H%M"), "1250");
  // Off-times run between any two QSOs of the log, the rejected one included.
  ASSERT_EQ(a.offTimes.size(), 2U);
  EXPECT_EQ(FormatSeconds(a.offTimes[0].from, "%H%M"), "1250");
  EXPECT_EQ(FormatSeconds(a.offTimes[0].to, "%H%M"), "1410");
  EXPECT_EQ(FormatSeconds(a.offTimes[1].to, "%H%M"), "1459");
  EXPECT_EQ(a.onTime, 45 * kMinute);
}

// The copy of a QSO logged in the same minute as the original, with the same call: the add of
// the copy wrote the duplicate's line, so the copy is the duplicate and the original keeps its
// new multiplier.
TEST(RecorderTest, CopyInTheSameMinuteIsTheDuplicateNotTheOriginal) {
  const std::vector<Step> steps = {
      {"QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 001 K1ABC 599 011", "K", "NA", 2, true, ""},
      {"QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 002 K1ABC 599 011", "K", "NA", 0, true,
       JournalLine("14085", "1205", "K1ABC", "011", kReasonDupe)},
      {"QSO: 14090 RY 2020-03-14 1206 DL1AAA 599 003 JA1XX 599 012", "JA", "AS", 2, true, ""},
      {"QSO: 14090 RY 2020-03-14 1206 DL1AAA 599 004 JA1XX 599 012", "JA", "AS", 0, true,
       JournalLine("14090", "1206", "JA1XX", "012", kReasonDupe)}};
  const Replayed r =
      ReplaySteps(steps, EngineReport({{"20m", 2, 30, 2, 1, 1}}, 2, 0));
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_EQ(MultiplierList(r.analysis),
            (std::vector<std::string>{"20m K 1205 K1ABC line 3", "20m K1 1205 K1ABC line 3",
                                      "20m JA 1206 JA1XX line 5", "20m JA1 1206 JA1XX line 5"}));
  std::vector<int> dupeLines;
  for (const JournalEntry& e : r.analysis.dupes) dupeLines.push_back(e.logLine);
  EXPECT_EQ(dupeLines, (std::vector<int>{4, 6}));
  std::vector<bool> dupe;
  for (const AnalysedQso& q : r.analysis.qsos) dupe.push_back(q.dupe);
  EXPECT_EQ(dupe, (std::vector<bool>{false, true, false, true}));
}

// Without a journal to read, a stored QSO is a duplicate when an earlier stored one has its call,
// band and mode, as the add decides; the check's "dupe" (any mode) does not make one.
TEST(RecorderTest, WithoutTheJournalTheAddsRuleTellsTheDuplicates) {
  std::vector<Step> steps = kSteps;
  steps.push_back({"QSO: 14085 PH 2020-03-14 1500 DL1AAA 59 006 K1ABC 59 016", "K", "NA", 0, true,
                   ""});
  for (Step& step : steps) step.journal.clear();
  const Replayed r = ReplaySteps(
      steps, EngineReport({{"20m", 3, 45, 1, 2}, {"40m", 1, 8, 1}}, 1, 1), false);
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_FALSE(r.analysis.journalRead);
  EXPECT_EQ(r.analysis.dupesPerHour, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(r.analysis.perHour, (std::vector<std::vector<int>>{{0, 2}, {0, 0}, {1, 0}, {0, 1}}));
  EXPECT_TRUE(r.analysis.rejected.empty());
}

// A log out of time order is replayed in log order, as the host saw it: the boundaries up to
// the first QSO's hour come before it, and an earlier QSO still lands in its own hour's bar.
TEST(RecorderTest, LogOutOfTimeOrderKeepsEachQsoInItsHour) {
  const Replayed r = ReplaySteps({kSteps[4], kSteps[0], kSteps[2]},
                                 EngineReport({{"20m", 2, 30, 1, 2}, {"40m", 1, 8, 1}}, 0, 0));
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_EQ(r.samples, 2);
  ASSERT_EQ(r.analysis.hours, 3);
  EXPECT_EQ(r.analysis.bands, (std::vector<std::string>{"40m", "20m"}));
  EXPECT_EQ(r.analysis.perHour, (std::vector<std::vector<int>>{{0, 2}, {0, 0}, {1, 0}}));
  EXPECT_EQ(FormatSeconds(r.analysis.firstQso, "%H%M"), "1205");
  EXPECT_EQ(FormatSeconds(r.analysis.lastQso, "%H%M"), "1459");
}

// A plug-in whose answer to a results call is not the engine's report of the QSOs it stored.
struct MismatchCase {
  const char* name;
  bool final;        // the last results call; else the one at 14 o'clock
  const char* from;  // what the answer holds in place of the engine's text
  const char* to;
  const char* error;
};
void PrintTo(const MismatchCase& c, std::ostream* out) { *out << c.name; }

class ReportAgainstEngineTest : public ::testing::TestWithParam<MismatchCase> {};

// A report that is not the engine's count is an error the tool reports, not a number it shows.
TEST_P(ReportAgainstEngineTest, DisagreementIsAnError) {
  const MismatchCase& c = GetParam();
  const Replayed r =
      ReplaySteps(kSteps, kReport, true, [&](const std::string& engine, bool final) {
        std::string answer = engine;
        const std::size_t at = answer.find(c.from);
        if (final == c.final && at != std::string::npos) {
          answer.replace(at, std::string(c.from).size(), c.to);
        }
        return answer;
      });
  EXPECT_FALSE(r.finished);
  EXPECT_EQ(r.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportAgainstEngineTest,
    ::testing::Values(
        MismatchCase{"BandPoints", true, "20m\t 2\t 30", "20m\t 2\t 31",
                     "the plug-in's results at the end differ from the engine's count of the QSOs "
                     "it stored, from byte 138: \"0m\\t 2\\t 31\\t 1\\t 2\\t 0\\t 0\\t 0\\r\\nTotal"
                     "\\t 3\\t 38\\t \" where the engine has \"0m\\t 2\\t 30\\t 1\\t 2\\t 0\\t 0"
                     "\\t 0\\r\\nTotal\\t 3\\t 38\\t \""},
        MismatchCase{"BadQsos", true, "Bad QSO\t 1", "Bad QSO\t 0",
                     "the plug-in's results at the end differ from the engine's count of the QSOs "
                     "it stored, from byte 203: \"ad QSO\\t 0\\r\\n\\r\\nScore: 38*(2+2+0+0+0) = "
                     "152\" where the engine has \"ad QSO\\t 1\\r\\n\\r\\nScore: 38*(2+2+0+0+0) = "
                     "152\""},
        // Between QSOs, the first results call already tells.
        MismatchCase{"OwnCall", false, "DL1AAA", "DL1AAB",
                     "the plug-in's results at 2020-03-14 12:00 differ from the engine's count of "
                     "the QSOs it stored, from byte 64: \"t: DL1AAB\\r\\nBand\\tQSOs\\tPoints\\t"
                     "DXCC\\t K \\tJA\\t\" where the engine has \"t: DL1AAA\\r\\nBand\\tQSOs\\t"
                     "Points\\tDXCC\\t K \\tJA\\t\""}),
    [](const ::testing::TestParamInfo<MismatchCase>& c) { return c.param.name; });

// A contest that also counts each continent worked on a band: the recorder keeps its tables by
// that contest's table, so the plug-in's report with the continents' column is the engine's, and
// the page shows the column, the kind and the score that takes it.
TEST(RecorderTest, AThirdMultiplierKindIsCountedAndShown) {
  static const ContestDefinition continents = [] {
    ContestDefinition contest = kKorvaneContest;
    contest.multipliers = {MultiplierKind::kDxccPrefix, MultiplierKind::kCallArea,
                           MultiplierKind::kContinent};
    return contest;
  }();
  std::string final;
  const Replayed r = fixture::Replay(kSteps, true, [&](const std::string& engine, bool last) {
    if (last) final = engine;
    return engine;
  }, continents);
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_NE(final.find("\tCONT\r\n40m\t 1\t 8\t 1\t 0\t 0\t 0\t 0\t 1\r\n"
                       "20m\t 2\t 30\t 1\t 2\t 0\t 0\t 0\t 1\r\n"
                       "Total\t 3\t 38\t 2\t 2\t 0\t 0\t 0\t 2\r\n"),
            std::string::npos)
      << final;
  const Analysis& a = r.analysis;
  EXPECT_EQ(a.report.total.Multipliers(), 6);  // DXCC 2, call areas 2, continents 2
  EXPECT_EQ(a.report.score, 38 * 6);
  EXPECT_EQ(a.samples.back().multipliers, 6);
  // The hours' new multipliers add up to the total, each continent's first QSO among them.
  EXPECT_EQ(a.multipliersPerHour, (std::vector<int>{4, 0, 2}));
  EXPECT_EQ(MultiplierList(a),
            (std::vector<std::string>{"20m K 1205 K1ABC line 3", "20m K1 1205 K1ABC line 3",
                                      "20m NA 1205 K1ABC line 3", "20m K5 1250 W5XYZ line 5",
                                      "40m DL 1459 DL2BB line 7", "40m EU 1459 DL2BB line 7"}));
  const std::string page = RenderAnalysisPage(a);
  for (const char* shown :
       {"38 points &times; 6 multipliers (DXCC 2, K 2, JA 0, VE 0, VK 0, CONT 2).",
        "<th>DXCC</th><th>K</th><th>JA</th><th>VE</th><th>VK</th><th>CONT</th></tr>",
        "<tr class=\"total\"><th>Total</th><td>3</td><td>38</td><td>2</td><td>2</td><td>0</td>"
        "<td>0</td><td>0</td><td>2</td></tr>",
        "20m: 4 multipliers (DXCC 1, call areas 2, continents 1)</h3>"}) {
    EXPECT_NE(page.find(shown), std::string::npos) << shown;
  }
}

// A call the country file knows no entity of still counts once per band under its empty prefix;
// the page lists it as such and the note names only it.
TEST(RecorderTest, MaritimeMobileIsListedWithItsReason) {
  std::vector<Step> steps = kSteps;
  steps.push_back({"QSO: 14085 RY 2020-03-14 1455 DL1AAA 599 006 DL2ZZ/MM 599 016", "", "", 1,
                   true, ""});
  const Replayed r = ReplaySteps(
      steps, EngineReport({{"20m", 3, 45, 2, 2}, {"40m", 1, 8, 1}}, 1, 1));
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_EQ(MultiplierList(r.analysis),
            (std::vector<std::string>{"20m K 1205 K1ABC line 3", "20m K1 1205 K1ABC line 3",
                                      "20m K5 1250 W5XYZ line 5",
                                      "40m DL 1459 DL2BB line 7",
                                      "20m - 1455 DL2ZZ/MM line 8 unannounced"}));
  Analysis a = r.analysis;
  const std::string page = RenderAnalysisPage(a);
  EXPECT_EQ(Matches(page, "<h3 data-band=\"([^\"]+)\" data-multipliers=\"(\\d+)\">"),
            (std::vector<std::vector<std::string>>{{"40m", "1"}, {"20m", "4"}}));
  EXPECT_NE(page.find("<li data-label=\"\"><b>(no entity)</b> 14.03 14:55 DL2ZZ/MM</li>"),
            std::string::npos);
  EXPECT_EQ(Matches(page, "data-no-entity=\"([^\"]*)\""),
            (std::vector<std::vector<std::string>>{{"DL2ZZ/MM"}}));
}

// A clock set wrong: one QSO on 1 January 2000 and one in 2200 among 49 of one evening. Results
// are asked for the hours that hold QSOs only; the charts cover the evening, and the two are
// named.
TEST(RecorderTest, FarDatedQsosAreNamedAndCostNothing) {
  std::vector<Step> steps;
  steps.push_back({"QSO: 14085 RY 2000-01-01 0000 DL1AAA 599 001 K1AA 599 001", "K", "NA", 2, true,
                   ""});
  for (int i = 0; i < 49; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "QSO: 14085 RY 2020-03-14 %02d%02d DL1AAA 599 %03d OK1A%c 599 %03d",
                  18 + i / 30, (i * 2) % 60, i + 2, 'A' + i % 26, i);
    steps.push_back({line, "OK", "EU", i == 0 ? 2 : 1, i < 26, ""});
  }
  steps.push_back({"QSO: 14085 RY 2200-06-01 1200 DL1AAA 599 051 K2AA 599 051", "K", "NA", 3, true,
                   ""});
  // 26 OK stations stored of 49 (the rest rejected without a journal line here), two K.
  const Replayed r = ReplaySteps(steps, EngineReport({{"20m", 28, 290, 2, 2}}, 0, 0));
  ASSERT_TRUE(r.finished) << r.error;
  const Analysis& a = r.analysis;
  EXPECT_EQ(r.samples, 4);  // 2000-01-01 00, 2020-03-14 18 and 19, 2200-06-01 12
  EXPECT_EQ(a.firstHour, At(14, 18, 0));
  EXPECT_EQ(a.hours, 2);
  std::vector<int> lines;
  for (const std::size_t i : a.outliers) lines.push_back(a.qsos[i].line);
  EXPECT_EQ(lines, (std::vector<int>{3, 53}));
  EXPECT_EQ(a.outsideQsos, (std::vector<int>{2}));
  EXPECT_EQ(a.outsidePoints, 30);
  EXPECT_EQ(a.outsideMultipliers, 3);  // K and K1 in 2000, K2 in 2200
  std::vector<std::string> at;
  for (const HourSample& s : a.samples) at.push_back(FormatSeconds(s.at, "%Y-%m-%d %H"));
  EXPECT_EQ(at, (std::vector<std::string>{"2020-03-14 18", "2020-03-14 19", "2020-03-14 20"}));

  const std::string page = RenderAnalysisPage(a);
  EXPECT_EQ(Matches(page, "<g class=\"hour\" data-hour=\"([^\"]+)\"").size(), 2U);
  EXPECT_EQ(Matches(page, "<tr data-line=\"(\\d+)\"><td>\\d+</td><td>([^<]+)</td><td>([^<]+)</td>"),
            (std::vector<std::vector<std::string>>{{"3", "2000-01-01 00:00", "K1AA"},
                                                   {"53", "2200-06-01 12:00", "K2AA"}}));
  EXPECT_NE(page.find("<tr class=\"outside\"><th>Far from the others</th><td>2</td><td></td>"
                      "<td>2</td><td>28</td><td>30</td><td>290</td><td>3</td><td>4</td></tr>"),
            std::string::npos);
  EXPECT_LT(page.size(), 200000U);
}

TEST(RecorderTest, StillToWorkLeavesOutWhatTheBandWorked) {
  const Replayed r = ReplaySteps(kSteps, kReport);
  ASSERT_TRUE(r.finished) << r.error;
  const Analysis& a = r.analysis;
  ASSERT_EQ(a.bands, (std::vector<std::string>{"40m", "20m"}));
  EXPECT_EQ(a.worked[1], (std::vector<std::string>{"K", "K1", "K5"}));
  const std::vector<OpenGroup> dxcc = OpenDxcc(a, 1);
  ASSERT_EQ(dxcc.size(), 6U);
  EXPECT_EQ(dxcc[3].name, "NA");
  const auto& na = dxcc[3].open;
  EXPECT_EQ(std::find(na.begin(), na.end(), "K"), na.end());
  EXPECT_NE(std::find(na.begin(), na.end(), "VE"), na.end());
  EXPECT_EQ(static_cast<int>(na.size()), dxcc[3].boxes - 1);
  const std::vector<OpenGroup> dl = OpenDxcc(a, 0);
  EXPECT_EQ(std::find(dl[0].open.begin(), dl[0].open.end(), "DL"), dl[0].open.end());
  // The Africa page's hidden box is no hole.
  for (const OpenGroup& group : dxcc) {
    EXPECT_EQ(group.open.size(),
              group.name == "NA" ? na.size() : static_cast<std::size_t>(group.boxes));
  }
  const std::vector<OpenGroup> areas = OpenCallAreas(a, 1);
  ASSERT_EQ(areas.size(), 4U);
  EXPECT_EQ(areas[0].name, "K");
  EXPECT_EQ(areas[0].open, (std::vector<std::string>{"K2", "K3", "K4", "K6", "K7", "K8", "K9",
                                                     "K0"}));
  EXPECT_EQ(areas[2].name, "JA");
  EXPECT_EQ(areas[2].open.size(), 10U);
}

// With the country file the calls were resolved with, only the boxes a call can tick are holes:
// the excerpt gives no Sicily (starred, left out) and no entity of South America.
TEST(RecorderTest, StillToWorkShowsOnlyWhatTheCountryFileGives) {
  std::string text, error;
  ASSERT_TRUE(ReadLogFile(KORVANE_SOURCE_DIR "/tests/replay/data/cty-excerpt.dat", &text, &error))
      << error;
  CountryFile countries;
  ASSERT_TRUE(countries.Parse(text, false, &error)) << error;
  const Replayed r = ReplaySteps(kSteps, kReport);
  ASSERT_TRUE(r.finished) << r.error;
  Analysis a = r.analysis;
  a.countries = &countries;
  std::vector<std::string> shown;
  for (const OpenGroup& group : OpenDxcc(a, 1)) {
    std::string line = group.name + " " + std::to_string(group.boxes) + ":";
    for (const std::string& open : group.open) line += " " + open;
    shown.push_back(line);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"EU 5: DL F I OK UA", "AF 1: ZS",
                                             "AS 4: 1S 9M2 JA UA9", "NA 3: KL VE",
                                             "OC 2: KH6 VK"}));
  const std::string page = RenderAnalysisPage(a);
  EXPECT_NE(page.find("<tr data-band=\"20m\" data-continent=\"NA\" data-open=\"2\"><th>NA</th>"
                      "<td class=\"count\">2 of 3</td><td class=\"list\">KL VE</td></tr>"),
            std::string::npos);
}

TEST(RecorderTest, PageDrawsEveryHourAndNothingFromElsewhere) {
  const Replayed r = ReplaySteps(kSteps, kReport);
  ASSERT_TRUE(r.finished) << r.error;
  Analysis a = r.analysis;
  a.logName = "<odd>.log";
  const std::string page = RenderAnalysisPage(a);
  std::vector<std::string> hours;
  for (const auto& m : Matches(page, "<g class=\"hour\" data-hour=\"([^\"]*)\" data-qsos=\"(\\d+)\" "
                                     "data-dupes=\"(\\d+)\">")) {
    hours.push_back(m[0] + "=" + m[1] + "+" + m[2]);
  }
  EXPECT_EQ(hours, (std::vector<std::string>{"2020-03-14 12:00=2+1", "2020-03-14 13:00=0+0",
                                             "2020-03-14 14:00=1+0"}));
  // The empty hour is drawn without bars.
  EXPECT_NE(page.find("data-hour=\"2020-03-14 13:00\" data-qsos=\"0\" data-dupes=\"0\"><title>"
                      "14.03 13:00 UTC: 0 QSOs</title></g>"),
            std::string::npos);
  EXPECT_NE(page.find("Contest analysis of &lt;odd&gt;.log"), std::string::npos);
  for (const char* outside : {"<script", "http", " src=", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // Four points per line: the totals at 12, 13, 14 and 15 o'clock.
  const std::size_t score = page.find("data-line=\"score\"");
  ASSERT_NE(score, std::string::npos);
  const std::string chart = page.substr(score, page.find("</svg>", score) - score);
  EXPECT_EQ(Matches(chart, "<circle data-at=\"([^\"]*)\" data-value=\"(\\d+)\""),
            (std::vector<std::vector<std::string>>{{"2020-03-14 12:00", "0"},
                                                   {"2020-03-14 13:00", "90"},
                                                   {"2020-03-14 14:00", "90"},
                                                   {"2020-03-14 15:00", "152"}}));
}

}  // namespace
}  // namespace korvane::replay
