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
  row.dxcc = t.dxcc;
  row.k = t.k;
  row.ja = t.ja;
  row.ve = t.ve;
  row.vk = t.vk;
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

TEST(ParseJournalTest, SplitsTheValuesAndKeepsTheReason) {
  const std::vector<JournalEntry> entries = ParseJournal(
      "KORVANE Contest UBN file\r\n"
      "QSO:  14085  RTTY  2020-03-14 1200  DL1AAA  599  001  K1ABC  599  012   DUPE !!!\r\n"
      "QSO:  1810  RTTY  2020-03-14 1201  DL1AAA  599  002  OK1AB  599  013   WRONG BAND !!!\r\n"
      // An empty number received leaves four blanks: still nine values.
      "QSO:  7040  RTTY  2020-03-14 1202  DL1AAA  599  003  OK2XY  599     NO RX NUMBER !!!\r\n"
      // A call with two blanks in it shifts the columns.
      "QSO:  7040  PSK  2020-03-14 1203  DL1AAA  599  004  OK  3XY  599  014   WRONG MODE !!!\r\n"
      "QSO:  7040  RTTY  2020-03-14 1204  DL1AAA  599  005  OK4XY  599  015   SOMETHING ELSE\r\n"
      "not a QSO line   DUPE !!!\r\n");
  ASSERT_EQ(entries.size(), 4U);
  EXPECT_EQ(entries[0].reason, "DUPE !!!");
  EXPECT_TRUE(entries[0].split);
  EXPECT_EQ(entries[0].kHz, "14085");
  EXPECT_EQ(entries[0].mode, "RTTY");
  EXPECT_EQ(entries[0].time, "2020-03-14 1200");
  EXPECT_EQ(entries[0].ownCall, "DL1AAA");
  EXPECT_EQ(entries[0].rstSent + "/" + entries[0].nrSent, "599/001");
  EXPECT_EQ(entries[0].call, "K1ABC");
  EXPECT_EQ(entries[0].rstRcvd + "/" + entries[0].nrRcvd, "599/012");
  EXPECT_EQ(entries[1].reason, "WRONG BAND !!!");
  EXPECT_EQ(entries[1].kHz, "1810");
  EXPECT_EQ(entries[2].reason, "NO RX NUMBER !!!");
  EXPECT_TRUE(entries[2].split);
  EXPECT_EQ(entries[2].call, "OK2XY");
  EXPECT_EQ(entries[2].nrRcvd, "");
  EXPECT_EQ(entries[3].reason, "WRONG MODE !!!");
  EXPECT_FALSE(entries[3].split);
  EXPECT_EQ(entries[3].text, "7040  PSK  2020-03-14 1203  DL1AAA  599  004  OK  3XY  599  014");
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

// A log replayed by hand: QSOs in the 12 and 14 o'clock hours, none at 13; a duplicate; a
// rejected QSO; a K station that brings a prefix and a call area, and another K that brings an
// area only.
class RecorderTest : public testing::Test {
 protected:
  struct Step {
    const char* line;
    std::string prefix;
    std::string area;
    int verdict;
    bool stored;
  };

  void Replay(const std::vector<Step>& steps, const std::string* journal) {
    std::string text = "START-OF-LOG: 3.0\r\nCALLSIGN: DL1AAA\r\n";
    for (const Step& step : steps) text += std::string(step.line) + "\r\n";
    const ContestLog log = ParseCabrillo(text);
    ASSERT_EQ(log.qsos.size(), steps.size());
    AnalysisRecorder recorder(log);
    int sample = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      while (recorder.BoundaryDue(SecondsOf(log.qsos[i]))) {
        Totals t;
        t.qsos = sample;
        t.points = 10 * sample;
        t.dxcc = sample;
        std::string error;
        ASSERT_TRUE(recorder.Sample(EngineReport(t, sample % 2 == 1), &error)) << error;
        ++sample;
      }
      Resolution station;
      station.found = true;
      station.prefix = steps[i].prefix;
      station.area = steps[i].area;
      recorder.Qso(log.qsos[i], station, steps[i].verdict, steps[i].stored);
    }
    samplesTaken_ = sample;
    Totals final;
    final.qsos = 3;
    final.points = 45;
    final.dxcc = 2;
    final.k = 2;
    final.dupes = 1;
    final.bad = 1;
    std::string error;
    ASSERT_TRUE(recorder.Finish(EngineReport(final, false), journal, &analysis_, &error)) << error;
  }

  const std::vector<Step> kSteps = {
      {"QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 001 K1ABC 599 011", "K", "K1ABC", 2, true},
      {"QSO: 14085 RY 2020-03-14 1230 DL1AAA 599 002 K1ABC 599 012", "K", "K1ABC", 0, true},
      {"QSO: 14085 RY 2020-03-14 1250 DL1AAA 599 003 W5XYZ 599 013", "K", "W5XYZ", 3, true},
      {"QSO: 1810 RY 2020-03-14 1410 DL1AAA 599 004 OK1AB 599 014", "OK", "OK1AB", 4, false},
      {"QSO: 7040 RY 2020-03-14 1459 DL1AAA 599 005 DL2BB 599 015", "DL", "DL2BB", 2, true}};
  const std::string kJournal =
      "KORVANE Contest UBN file\r\n"
      "QSO:  14085  RTTY  2020-03-14 1230  DL1AAA  599  002  K1ABC  599  012   DUPE !!!\r\n"
      "QSO:  1810  RTTY  2020-03-14 1410  DL1AAA  599  004  OK1AB  599  014   WRONG BAND !!!\r\n";

  Analysis analysis_;
  int samplesTaken_ = 0;
};

TEST_F(RecorderTest, BarsHoldEveryStoredQsoInItsClockHourEmptyHoursIncluded) {
  Replay(kSteps, &kJournal);
  EXPECT_EQ(analysis_.firstHour, static_cast<Seconds>(MakeOleDate(2020, 3, 14) * 86400 + 0.5) +
                                     12 * kHour);
  ASSERT_EQ(analysis_.hours, 3);
  EXPECT_EQ(analysis_.bands, (std::vector<std::string>{"20m", "40m"}));
  EXPECT_EQ(analysis_.perHour, (std::vector<std::vector<int>>{{2, 0}, {0, 0}, {0, 1}}));
  EXPECT_EQ(analysis_.dupesPerHour, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(analysis_.StoredInBars(), 4);
  EXPECT_EQ(analysis_.qsosRead, 5);
  EXPECT_EQ(analysis_.qsosStored, 4);
}

TEST_F(RecorderTest, OneSamplePerHourBoundaryTheLastBeingTheFinalReport) {
  Replay(kSteps, &kJournal);
  // Boundaries at 12, 13 and 14 o'clock were taken while replaying; 15 o'clock is the final.
  EXPECT_EQ(samplesTaken_, 3);
  ASSERT_EQ(analysis_.samples.size(), 4U);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(analysis_.samples[k].at, analysis_.firstHour + static_cast<Seconds>(k) * kHour);
    EXPECT_EQ(analysis_.samples[k].qsos, static_cast<int>(k));
    EXPECT_EQ(analysis_.samples[k].multipliers, static_cast<int>(k));
    EXPECT_EQ(analysis_.samples[k].score, static_cast<std::int64_t>(10 * k * k));
  }
  EXPECT_EQ(analysis_.samples[3].at, analysis_.firstHour + 3 * kHour);
  EXPECT_EQ(analysis_.samples[3].multipliers, 4);
  EXPECT_EQ(analysis_.samples[3].score, analysis_.report.score);
  EXPECT_EQ(analysis_.report.score, 180);
}

TEST_F(RecorderTest, MultipliersFromTheVerdictsAndTheJournalsLinesMatchedToTheLog) {
  Replay(kSteps, &kJournal);
  std::vector<std::string> got;
  for (const FirstMultiplier& m : analysis_.multipliers) {
    got.push_back(m.band + " " + m.label + " " + FormatSeconds(m.time, "%H%M") + " " + m.call +
                  " line " + std::to_string(m.line));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"20m K 1205 K1ABC line 3", "20m K1 1205 K1ABC line 3",
                                           "20m K5 1250 W5XYZ line 5",
                                           "40m DL 1459 DL2BB line 7"}));
  ASSERT_EQ(analysis_.dupes.size(), 1U);
  EXPECT_EQ(analysis_.dupes[0].call, "K1ABC");
  EXPECT_EQ(analysis_.dupes[0].logLine, 4);
  ASSERT_EQ(analysis_.rejected.size(), 1U);
  EXPECT_EQ(analysis_.rejected[0].reason, "WRONG BAND !!!");
  EXPECT_EQ(analysis_.rejected[0].logLine, 6);
  // Rates count what scores: the duplicate is left out.
  EXPECT_EQ(analysis_.best60.qsos, 2);
  EXPECT_EQ(FormatSeconds(analysis_.best60.first, "%H%M"), "1205");
  EXPECT_EQ(FormatSeconds(analysis_.best60.last, "%H%M"), "1250");
  // Off-times run between any two QSOs of the log, the rejected one included.
  ASSERT_EQ(analysis_.offTimes.size(), 2U);
  EXPECT_EQ(FormatSeconds(analysis_.offTimes[0].from, "%H%M"), "1250");
  EXPECT_EQ(FormatSeconds(analysis_.offTimes[0].to, "%H%M"), "1410");
  EXPECT_EQ(FormatSeconds(analysis_.offTimes[1].to, "%H%M"), "1459");
  EXPECT_EQ(analysis_.onTime, 45 * kMinute);
}

TEST_F(RecorderTest, WithoutTheJournalTheCheckTellsTheDuplicates) {
  Replay(kSteps, nullptr);
  EXPECT_FALSE(analysis_.journalRead);
  EXPECT_EQ(analysis_.dupesPerHour, (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(analysis_.rejected.empty());
}

// A log out of time order is replayed in log order, as the host saw it: the boundaries up to
// the first QSO's hour come before it, and an earlier QSO still lands in its own hour's bar.
TEST_F(RecorderTest, LogOutOfTimeOrderKeepsEachQsoInItsHour) {
  Replay({kSteps[4], kSteps[0], kSteps[2]}, nullptr);
  EXPECT_EQ(samplesTaken_, 3);
  ASSERT_EQ(analysis_.hours, 3);
  EXPECT_EQ(analysis_.bands, (std::vector<std::string>{"20m", "40m"}));
  EXPECT_EQ(analysis_.perHour, (std::vector<std::vector<int>>{{2, 0}, {0, 0}, {0, 1}}));
  EXPECT_EQ(FormatSeconds(analysis_.firstQso, "%H%M"), "1205");
  EXPECT_EQ(FormatSeconds(analysis_.lastQso, "%H%M"), "1459");
}

TEST_F(RecorderTest, PageDrawsEveryHourAndNothingFromElsewhere) {
  Replay(kSteps, &kJournal);
  analysis_.logName = "<odd>.log";
  const std::string page = RenderAnalysisPage(analysis_);
  const std::regex hour("<g class=\"hour\" data-hour=\"([^\"]*)\" data-qsos=\"(\\d+)\" "
                        "data-dupes=\"(\\d+)\">");
  std::vector<std::string> hours;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), hour); it != std::sregex_iterator();
       ++it) {
    hours.push_back((*it)[1].str() + "=" + (*it)[2].str() + "+" + (*it)[3].str());
  }
  EXPECT_EQ(hours, (std::vector<std::string>{"2020-03-14 12:00=2+1", "2020-03-14 13:00=0+0",
                                             "2020-03-14 14:00=1+0"}));
  // The empty hour is drawn without bars.
  EXPECT_NE(page.find("data-hour=\"2020-03-14 13:00\" data-qsos=\"0\" data-dupes=\"0\"><title>"
                      "14.03 13:00 UTC: 0 QSOs</title></g>"),
            std::string::npos);
  EXPECT_NE(page.find("Contest analysis of &lt;odd&gt;.log"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http"), std::string::npos);
  EXPECT_EQ(page.find(" src="), std::string::npos);
  EXPECT_EQ(page.find("url("), std::string::npos);
  // Four points per line: the boundaries at 12, 13, 14 and 15 o'clock.
  const std::size_t score = page.find("data-line=\"score\"");
  ASSERT_NE(score, std::string::npos);
  const std::string scoreChart = page.substr(score, page.find("</svg>", score) - score);
  std::size_t circles = 0;
  for (std::size_t at = scoreChart.find("<circle"); at != std::string::npos;
       at = scoreChart.find("<circle", at + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, 4U);
  EXPECT_NE(scoreChart.find("data-at=\"2020-03-14 15:00\" data-value=\"180\""), std::string::npos);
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

// Two logs of the recorder's fixture, the second without its 20 m K station of the 1 call area
// and with a JA on 20 m of its own.
class ComparisonTest : public RecorderTest {
 protected:
  void SetUp() override {
    Replay(kSteps, &kJournal);
    first_ = analysis_;
    first_.logName = "first.log";
    first_.contestStart = first_.firstHour - 12 * kHour;
    std::vector<Step> steps = kSteps;
    steps[0] = {"QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 001 JA1XX 599 011", "JA", "JA1XX", 2,
                true};
    Replay(steps, nullptr);
    second_ = analysis_;
    second_.logName = "second.log";
    second_.report.ownCall = "DL9ZZZ";
    // A year later on the calendar, the same hours of its contest.
    const Seconds year = 365 * 86400;
    second_.contestStart = first_.contestStart + year;
    second_.firstHour += year;
    for (HourSample& sample : second_.samples) sample.at += year;
  }

  Analysis first_, second_;
};

TEST_F(ComparisonTest, WorkedByOneNotByTheOtherIsTheSetDifferenceOfTheAnnouncements) {
  EXPECT_EQ(first_.AnnouncedOn("20m"), (std::vector<std::string>{"K", "K1", "K5"}));
  EXPECT_EQ(second_.AnnouncedOn("20m"), (std::vector<std::string>{"JA", "JA1", "K5"}));
  EXPECT_EQ(WorkedByNotBy(first_, second_, "20m"), (std::vector<std::string>{"K", "K1"}));
  EXPECT_EQ(WorkedByNotBy(second_, first_, "20m"), (std::vector<std::string>{"JA", "JA1"}));
  EXPECT_TRUE(WorkedByNotBy(first_, second_, "40m").empty());

  const std::string page = RenderComparisonPage({&first_, &second_});
  const std::regex row("<tr data-by=\"(\\d)\" data-not-by=\"(\\d)\" data-band=\"([^\"]+)\" "
                       "data-count=\"(\\d+)\">.*?</tr>");
  std::vector<std::string> rows;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator();
       ++it) {
    std::string labels;
    const std::string text = (*it)[0].str();
    const std::regex span("<span>([^<]*)</span>");
    for (auto s = std::sregex_iterator(text.begin(), text.end(), span);
         s != std::sregex_iterator(); ++s) {
      labels += " " + (*s)[1].str();
    }
    rows.push_back((*it)[1].str() + "-" + (*it)[2].str() + " " + (*it)[3].str() + " " +
                   (*it)[4].str() + ":" + labels);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1-2 20m 2: K K1", "2-1 20m 2: JA JA1"}));
}

TEST_F(ComparisonTest, OneColumnAndOneLinePerLogOnTheContestsClock) {
  const std::string page = RenderComparisonPage({&first_, &second_});
  for (const char* log : {"1", "2"}) {
    EXPECT_NE(page.find(std::string("<td data-log=\"") + log +
                        "\" data-figure=\"Score\" data-value=\"180\">180</td>"),
              std::string::npos)
        << log;
  }
  EXPECT_NE(page.find("<td data-log=\"2\" data-figure=\"Call\">DL9ZZZ</td>"), std::string::npos);
  // Both lines start at hour 12 of their contest: the same x, a year apart on the calendar.
  const std::regex first("<g class=\"series\" data-log=\"(\\d)\"><polyline[^>]*points=\"([0-9.]+),"
                         "[^\"]*\"/><circle data-at=\"([^\"]*)\"");
  std::vector<std::string> starts;
  const std::size_t score = page.find("data-line=\"score\"");
  const std::string chart = page.substr(score, page.find("</svg>", score) - score);
  for (auto it = std::sregex_iterator(chart.begin(), chart.end(), first);
       it != std::sregex_iterator(); ++it) {
    starts.push_back("x " + (*it)[2].str() + " at " + (*it)[3].str());
  }
  ASSERT_EQ(starts.size(), 2U);
  const std::string x = starts[0].substr(0, starts[0].find(" at "));
  EXPECT_EQ(starts, (std::vector<std::string>{x + " at 2020-03-14 12:00", x + " at 2021-03-14 12:00"}));
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http"), std::string::npos);
}

TEST_F(RecorderTest, StillToWorkLeavesOutWhatTheBandWorked) {
  Replay(kSteps, &kJournal);
  ASSERT_EQ(analysis_.bands, (std::vector<std::string>{"20m", "40m"}));
  EXPECT_EQ(analysis_.worked[0], (std::vector<std::string>{"K", "K1", "K5"}));
  const std::vector<OpenGroup> dxcc = OpenDxcc(analysis_, 0);
  ASSERT_EQ(dxcc.size(), 6U);
  EXPECT_EQ(dxcc[3].name, "NA");
  const auto& na = dxcc[3].open;
  EXPECT_EQ(std::find(na.begin(), na.end(), "K"), na.end());
  EXPECT_NE(std::find(na.begin(), na.end(), "VE"), na.end());
  EXPECT_EQ(static_cast<int>(na.size()), dxcc[3].boxes - 1);
  const std::vector<OpenGroup> dl = OpenDxcc(analysis_, 1);
  EXPECT_EQ(std::find(dl[0].open.begin(), dl[0].open.end(), "DL"), dl[0].open.end());
  // The Africa page's hidden box is no hole.
  for (const OpenGroup& group : dxcc) EXPECT_EQ(group.open.size(), group.name == "NA" ? na.size() : static_cast<std::size_t>(group.boxes));
  const std::vector<OpenGroup> areas = OpenCallAreas(analysis_, 0);
  ASSERT_EQ(areas.size(), 4U);
  EXPECT_EQ(areas[0].name, "K");
  EXPECT_EQ(areas[0].open, (std::vector<std::string>{"K2", "K3", "K4", "K6", "K7", "K8", "K9",
                                                     "K0"}));
  EXPECT_EQ(areas[2].name, "JA");
  EXPECT_EQ(areas[2].open.size(), 10U);
}

TEST(EscapeHtmlTest, MarkupCharactersBecomeEntities) {
  EXPECT_EQ(EscapeHtml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

}  // namespace
}  // namespace korvane::replay
