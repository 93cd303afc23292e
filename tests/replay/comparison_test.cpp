// The comparison of logs as contesters read it, each figure against a count the test makes its
// own way from the QSOs' facts or states by hand.

#include "tools/replay/analysis/comparison.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "analysis_fixture.h"
#include "tools/replay/analysis/analysis_page.h"
#include "tests/support/matches.h"

namespace korvane::replay {
namespace {

using fixture::EngineReport;
using fixture::JournalLine;
using fixture::Replayed;
using fixture::ReplaySteps;
using fixture::Step;

using korvane::testing::Matches;

Analysis Log(const std::vector<Step>& steps, const std::string& report, const char* call) {
  const Replayed r = ReplaySteps(steps, report);
  EXPECT_TRUE(r.finished) << call << ": " << r.error;
  Analysis a = r.analysis;
  a.report.ownCall = call;
  a.logName = std::string(call) + ".log";
  a.contestStart = a.firstHour - 12 * kHour;  // 00:00 of 14 March
  return a;
}

// Three logs of one contest: A runs on 14085 kHz, B searches, C made two QSOs.
class ComparisonTest : public ::testing::Test {
 protected:
  ComparisonTest()
      : a_(Log({{"QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 011", "K", "NA", 2, true, ""},
                {"QSO: 14085 RY 2020-03-14 1201 DL1AAA 599 002 JA1XYZ 599 012", "JA", "AS", 2, true, ""},
                {"QSO: 14085 RY 2020-03-14 1202 DL1AAA 599 003 OK1AB 599 013", "OK", "EU", 2, true, ""},
                {"QSO: 14085 RY 2020-03-14 1203 DL1AAA 599 004 VE3XX 599 014", "VE", "NA", 2, true, ""},
                {"QSO: 7040 RY 2020-03-14 1300 DL1AAA 599 005 OK1AB 599 015", "OK", "EU", 2, true, ""}},
               EngineReport({{"20m", 4, 55, 4, 1, 1, 1}, {"40m", 1, 10, 1}}, 0, 0), "A")),
        b_(Log({{"QSO: 14100 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 021", "K", "NA", 2, true, ""},
                {"QSO: 14120 RY 2020-03-14 1210 DL1AAA 599 002 OK1AB 599 022", "OK", "EU", 2, true, ""},
                {"QSO: 14130 RY 2020-03-14 1220 DL1AAA 599 003 ZS6AB 599 023", "ZS", "AF", 2, true, ""},
                {"QSO: 14140 RY 2020-03-14 1230 DL1AAA 599 004 JA2AA 599 024", "JA", "AS", 2, true, ""},
                {"QSO: 7050 RY 2020-03-14 1305 DL1AAA 599 005 DL2BB 599 025", "DL", "EU", 2, true, ""}},
               EngineReport({{"20m", 4, 55, 4, 1, 1}, {"40m", 1, 8, 1}}, 0, 0), "B")),
        c_(Log({{"QSO: 14085 RY 2020-03-14 1215 DL1AAA 599 001 K1ABC 599 031", "K", "NA", 2, true, ""},
                {"QSO: 21050 RY 2020-03-14 1400 DL1AAA 599 002 LU1AA 599 032", "LU", "SA", 2, true, ""}},
               EngineReport({{"20m", 1, 15, 1, 1}, {"15m", 1, 15, 1}}, 0, 0), "C")),
        logs_{&a_, &b_, &c_},
        page_(RenderComparisonPage(logs_, PageOptions{true})) {}

  Analysis a_, b_, c_;
  std::vector<const Analysis*> logs_;
  std::string page_;
};

// "run", "S&P" or "unknown", as the missed-multiplier cells name what a QSO was.
std::string ActivityName(Activity activity) {
  return activity == Activity::kRun ? "run" : activity == Activity::kSearch ? "S&P" : "unknown";
}

// Every cell of the missed-multiplier tables: a row for each multiplier some log's counted QSOs
// brought on the band and another's did not; worked with the time, call and run or S&P of the
// first QSO that brought it, blank where not; the ones every log worked are counted in the
// table's head instead.
TEST_F(ComparisonTest, MissedMultipliersCellByCell) {
  // Per log, band and label: the first counted QSO that brought it.
  std::vector<std::map<std::pair<std::string, std::string>, std::size_t>> first(logs_.size());
  std::map<std::pair<std::string, std::string>, std::size_t> logsOf;
  for (std::size_t n = 0; n < logs_.size(); ++n) {
    for (std::size_t i = 0; i < logs_[n]->qsos.size(); ++i) {
      const AnalysedQso& q = logs_[n]->qsos[i];
      if (!q.Counted()) continue;
      for (const std::string& label : {q.prefix, q.areaLabel}) {
        if (!label.empty() && first[n].emplace(std::make_pair(q.band, label), i).second) {
          ++logsOf[{q.band, label}];
        }
      }
    }
  }
  std::set<std::pair<std::string, std::string>> lacking;
  std::map<std::string, int> byAll;
  for (const auto& [key, count] : logsOf) {
    if (count < logs_.size()) {
      lacking.insert(key);
    } else {
      ++byAll[key.first];
    }
  }
  const auto cells = Matches(page_, "<tr data-band=\"([^\"]+)\" data-label=\"([^\"]*)\"><th[^>]*>"
                                    "[^<]*</th>((?:<td[^>]*>[^<]*</td>)+)</tr>");
  std::set<std::pair<std::string, std::string>> shown;
  std::vector<std::string> order20;
  for (const auto& row : cells) {
    shown.insert({row[0], row[1]});
    if (row[0] == "20m") order20.push_back(row[1]);
    const auto tds = Matches(row[2], "data-log=\"(\\d)\" data-worked=\"([01])\"(?: data-activity=\""
                                     "([^\"]*)\")?>([^<]*)<");
    ASSERT_EQ(tds.size(), logs_.size());
    for (const auto& td : tds) {
      const std::size_t n = std::stoul(td[0]) - 1;
      const auto it = first[n].find({row[0], row[1]});
      const bool worked = it != first[n].end();
      EXPECT_EQ(td[1], worked ? "1" : "0") << row[0] << " " << row[1] << " log " << n + 1;
      if (!worked) {
        EXPECT_EQ(td[3], "");
        continue;
      }
      const AnalysedQso& q = logs_[n]->qsos[it->second];
      const std::string activity = ActivityName(RunOrSearch(*logs_[n])[it->second]);
      EXPECT_EQ(td[2], activity);
      EXPECT_EQ(td[3], FormatSeconds(q.time, "%d.%m %H:%M") + " " + q.call + ", " + activity);
    }
  }
  EXPECT_EQ(shown, lacking);
  EXPECT_EQ(order20, (std::vector<std::string>{"JA", "JA1", "JA2", "OK", "VE", "VE3", "ZS"}));
  // A's JA1XYZ was part of its run on 14085 kHz.
  EXPECT_NE(page_.find("<td data-log=\"1\" data-worked=\"1\" data-activity=\"run\">14.03 12:01 "
                       "JA1XYZ, run</td>"),
            std::string::npos);
  // On 20m all three worked K and K1: counted in the head, not listed.
  EXPECT_EQ(byAll["20m"], 2);
  EXPECT_NE(page_.find("<table class=\"compare missed\" data-band=\"20m\" data-all=\"2\"><caption>"
                       "Multipliers the QSOs that score brought (duplicates bring none)</caption><thead><tr>"
                       "<th colspan=\"4\" class=\"band\">20m: 7 missed by some log, and 2 worked by "
                       "all logs</th></tr>"),
            std::string::npos);
  // Missed on 40m: A DL, B OK, C both; on 20m: A 2 (JA2, ZS), B 3 (JA1, VE, VE3), C 7; on
  // 15m: A and B LU. Each table's totals once, as its last row.
  std::string missed;
  for (const auto& m : Matches(page_, "data-log=\"\\d\" data-missed=\"(\\d+)\"")) missed += m[0] + " ";
  EXPECT_EQ(missed, "1 1 2 2 3 7 1 1 0 ");
  EXPECT_EQ(Matches(page_, "<table class=\"compare missed\"(.*?)</table>").size(), 3u);
  for (const auto& table : Matches(page_, "<table class=\"compare missed\"(.*?)</table>")) {
    EXPECT_EQ(table[0].find("<tfoot"), std::string::npos);
    EXPECT_EQ(table[0].find("<tr class=\"total\"><th>Missed</th>"),
              table[0].rfind("<tr "));
  }
}

TEST_F(ComparisonTest, UniqueSomeAndAllCallsPerBand) {
  // Counted per call: how many logs worked it on the band.
  std::map<std::pair<std::string, std::string>, int> logsOf;
  for (const Analysis* a : logs_) {
    std::set<std::pair<std::string, std::string>> mine;
    for (const AnalysedQso& q : a->qsos) mine.insert({q.band, q.call});
    for (const auto& key : mine) ++logsOf[key];
  }
  for (std::size_t n = 0; n < logs_.size(); ++n) {
    std::map<std::string, std::vector<int>> expected;  // band: unique, some, all
    for (const AnalysedQso& q : logs_[n]->qsos) {
      auto& counts = expected[q.band];
      counts.resize(3, 0);
      const int others = logsOf[{q.band, q.call}];
      ++counts[others == 1 ? 0 : others == 3 ? 2 : 1];
    }
    for (const auto& band : expected) {
      const std::string cell = "<td data-log=\"" + std::to_string(n + 1) + "\" data-band=\"" +
                               band.first + "\" data-unique=\"" +
                               std::to_string(band.second[0]) + "\" data-some=\"" +
                               std::to_string(band.second[1]) + "\" data-all=\"" +
                               std::to_string(band.second[2]) + "\">";
      EXPECT_NE(page_.find(cell), std::string::npos) << cell;
    }
  }
  EXPECT_EQ(Matches(page_, "<p class=\"calls\" data-log=\"(\\d)\" data-band=\"([^\"]+)\">"
                           "<b>[^<]*</b>((?: <span>[^<]*</span>)+)</p>"),
            (std::vector<std::vector<std::string>>{
                {"1", "40m", " <span>OK1AB</span>"},
                {"2", "40m", " <span>DL2BB</span>"},
                {"1", "20m", " <span>JA1XYZ</span> <span>VE3XX</span>"},
                {"2", "20m", " <span>JA2AA</span> <span>ZS6AB</span>"},
                {"3", "15m", " <span>LU1AA</span>"}}));
}

// The side-by-side sheet's every cell and the lead against A, from the QSOs' hours summed here.
TEST_F(ComparisonTest, RateSheetsSideBySideAndTheLead) {
  const Seconds start = a_.contestStart;
  for (const std::string band : {"", "20m", "40m", "15m"}) {
    const std::size_t table = page_.find("<table class=\"compare ratesheet\" data-band=\"" + band + "\">");
    ASSERT_NE(table, std::string::npos) << band;
    const std::string sheet = page_.substr(table, page_.find("</table>", table) - table);
    const auto rows = Matches(sheet, "<tr data-from-start=\"(\\d+)\"><th>([^<]*)</th>");
    std::vector<std::string> hours;
    for (const auto& row : rows) hours.push_back(row[0] + " " + row[1]);
    EXPECT_EQ(hours, (std::vector<std::string>{"12 14.03 12:00", "13 14.03 13:00",
                                               "14 14.03 14:00"}));
    for (std::size_t n = 0; n < logs_.size(); ++n) {
      for (int h = 12; h <= 14; ++h) {
        int qsos = 0, points = 0;
        for (const AnalysedQso& q : logs_[n]->qsos) {
          if ((band.empty() || q.band == band) && (q.time - start) / kHour == h) {
            ++qsos;
            points += q.points;
          }
        }
        const std::string row = sheet.substr(sheet.find("data-from-start=\"" + std::to_string(h)));
        EXPECT_NE(row.find("<td data-log=\"" + std::to_string(n + 1) + "\" data-qsos=\"" +
                           std::to_string(qsos) + "\" data-points=\"" + std::to_string(points) +
                           "\">"),
                  std::string::npos)
            << band << " " << h << " log " << n + 1;
      }
    }
  }
  // The lead by the score, running points times running multipliers, less A's: A 55 x 7 = 385
  // after 12 o'clock, then 65 x 8 = 520; B 55 x 6 = 330, then 63 x 7 = 441 with DL2BB (8 points
  // against A's 10); C 15 x 2 = 30, then 30 x 3 = 90 with LU1AA. The points alone: B -2 from
  // 13 o'clock, C behind.
  EXPECT_EQ(Matches(page_, "data-log=\"(\\d)\" data-lead-score=\"(-?\\d+)\" data-lead-points=\"(-?\\d+)\""),
            (std::vector<std::vector<std::string>>{{"2", "-55", "0"}, {"3", "-355", "-40"},
                                                   {"2", "-79", "-2"}, {"3", "-490", "-50"},
                                                   {"2", "-79", "-2"}, {"3", "-430", "-35"}}));
}

// Logs of other years have no shared UTC clock: the hours count from each contest's start.
TEST_F(ComparisonTest, HoursFromTheStartWhenThePeriodsDiffer) {
  Analysis later = b_;
  const Seconds year = 365 * 86400;
  later.contestStart += year;
  later.firstHour += year;
  for (AnalysedQso& q : later.qsos) q.time += year;
  const std::string page = RenderComparisonPage({&a_, &later});
  EXPECT_EQ(Matches(page, "<tr data-from-start=\"(\\d+)\"><th>([^<]*)</th>").front(),
            (std::vector<std::string>{"12", "+12 h"}));
  // The later log's run strip sits on the same hours: its 40m QSO in the 13th.
  const std::size_t strip = page.find("<figure class=\"strip\" data-log=\"2\">");
  ASSERT_NE(strip, std::string::npos);
  EXPECT_NE(page.find("data-band=\"40m\" data-hour=\"13\" data-run=\"0\" data-search=\"0\" "
                      "data-unknown=\"1\"><title>40m +13 h: 0 run, 0 search and pounce, 1 "
                      "unknown</title>", strip),
            std::string::npos);
}

TEST_F(ComparisonTest, ContinentsPerBand) {
  struct Cell {
    const char* log;
    const char* continent;
    const char* band;
    const char* qsos;
    const char* points;
    const char* multipliers;
  };
  const Cell cells[] = {{"1", "NA", "20m", "2", "30", "4"}, {"1", "AS", "20m", "1", "15", "2"},
                        {"1", "EU", "20m", "1", "10", "1"}, {"1", "EU", "40m", "1", "10", "1"},
                        {"2", "AF", "20m", "1", "15", "1"}, {"2", "EU", "40m", "1", "8", "1"},
                        {"3", "SA", "15m", "1", "15", "1"}, {"3", "NA", "20m", "1", "15", "2"},
                        {"3", "NA", "40m", "0", "0", "0"}};
  for (const Cell& c : cells) {
    const std::string td = std::string("<td data-log=\"") + c.log + "\" data-continent=\"" +
                           c.continent + "\" data-band=\"" + c.band + "\" data-qsos=\"" + c.qsos +
                           "\" data-points=\"" + c.points + "\" data-multipliers=\"" +
                           c.multipliers + "\">";
    EXPECT_NE(page_.find(td), std::string::npos) << td;
  }
}

struct ActivityCase {
  int minute;
  unsigned kHz;
  Activity expected;
};

// One stream of 20m RTTY, minute by minute: a run at 14080 kHz, a QSO elsewhere that does not
// end it, three in a row elsewhere that do, a second run at 14200 kHz ended by a pause, and a
// lone QSO with too few around it to tell.
TEST(RunOrSearchTest, EachQsoOfTheStream) {
  const ActivityCase cases[] = {
      {0, 14080, Activity::kRun},     {1, 14080, Activity::kRun},
      {2, 14080, Activity::kRun},     {3, 14090, Activity::kSearch},
      {4, 14080, Activity::kRun},     {5, 14100, Activity::kSearch},
      {6, 14110, Activity::kSearch},  {7, 14120, Activity::kSearch},
      {15, 14080, Activity::kSearch}, {16, 14200, Activity::kRun},
      {17, 14200, Activity::kRun},    {18, 14200, Activity::kRun},
      {40, 14200, Activity::kUnknown}};
  std::vector<Step> steps;
  int points = 0;
  for (const ActivityCase& c : cases) {
    char line[96];
    std::snprintf(line, sizeof line, "QSO: %u RY 2020-03-14 12%02d DL1AAA 599 001 OK%dAA 599 001",
                  c.kHz, c.minute, c.minute);
    steps.push_back({line, "OK", "EU", 1, true, ""});
    points += 10;
  }
  const Replayed r = ReplaySteps(
      steps, EngineReport({{"20m", static_cast<int>(steps.size()), points, 1}}, 0, 0));
  ASSERT_TRUE(r.finished) << r.error;
  const std::vector<Activity> got = RunOrSearch(r.analysis);
  ASSERT_EQ(got.size(), std::size(cases));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(static_cast<int>(got[i]), static_cast<int>(cases[i].expected))
        << "minute " << cases[i].minute;
  }
}

// Each continent table sums its rows and columns: A's QSOs that score, points and multipliers per
// continent (NA 2, AS 1, EU 2 on two bands), per band (20m 4 / 55 / 7, 40m 1 / 10 / 1) and in all.
TEST_F(ComparisonTest, ContinentTablesWithTheirTotals) {
  const auto tables = Matches(page_, "<table class=\"compare continents\">(.*?)</table>");
  ASSERT_EQ(tables.size(), 3u);
  const std::string& a = tables[0][0];
  EXPECT_EQ(Matches(a, "<td data-continent-total=\"([^\"]*)\" data-qsos=\"\\d+\">([^<]*)</td>"),
            (std::vector<std::vector<std::string>>{
                {"AS", "1 / 15 / 2"}, {"EU", "2 / 20 / 2"}, {"NA", "2 / 30 / 4"}}));
  EXPECT_NE(a.find("<tr class=\"total\"><th>Total</th><td data-band-total=\"40m\" data-qsos=\"1\">"
                   "1 / 10 / 1</td><td data-band-total=\"20m\" data-qsos=\"4\">4 / 55 / 7</td>"
                   "<td data-band-total=\"15m\" data-qsos=\"0\"></td><td data-total=\"5\">"
                   "5 / 65 / 8</td></tr>"),
            std::string::npos)
      << a;
}

// The page's one clock: every chart, lines, bars and strips, runs from the same first hour to the
// same last, its labels standing at the same places.
TEST_F(ComparisonTest, EveryChartOnOneClock) {
  const auto charts = Matches(page_, "<svg class=\"chart (line|bars|strip)\"(.*?)</svg>");
  ASSERT_EQ(charts.size(), 3u + 3u + 3u);
  std::set<std::string> kinds;
  std::set<std::vector<std::vector<std::string>>> clocks;
  for (const auto& chart : charts) {
    kinds.insert(chart[0]);
    clocks.insert(Matches(chart[1], "<text class=\"(?:hour|day)label\" x=\"([0-9.]+)\" "
                                    "y=\"[0-9.]+\">([^<]*)</text>"));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"line", "bars", "strip"}));
  ASSERT_EQ(clocks.size(), 1u);
  // From the contest's start, 00:00 of 14 March, to the end of C's 14 o'clock hour.
  const auto& labels = *clocks.begin();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.front()[1], "00");
  EXPECT_EQ(labels.back()[1], "15");
}

// A log's colour is none of the bands' and none of the run keys': where both keys stand, a
// swatch never names two things.
TEST_F(ComparisonTest, LogColoursApartFromBandsAndRunKeys) {
  const auto colours = [&](const std::string& from, const std::string& to) {
    const std::size_t begin = page_.find(from);
    const std::string part = page_.substr(begin, page_.find(to, begin) - begin);
    std::set<std::string> found;
    for (const auto& m : Matches(part, "class=\"swatch\" style=\"background:(#[0-9a-f]{6})\"")) {
      found.insert(m[0]);
    }
    return found;
  };
  const std::set<std::string> logs = colours("<ul class=\"legend\"><li data-log", "</ul>");
  const std::set<std::string> bands = colours("<h2>QSOs per hour and band</h2>", "</ul>");
  const std::set<std::string> runs = colours("<h3>By band and hour</h3>", "</ul>");
  ASSERT_EQ(logs.size(), 3u);
  ASSERT_EQ(bands.size(), 4u);  // 40m, 20m, 15m and the duplicates
  ASSERT_EQ(runs.size(), 3u);
  for (const std::string& colour : logs) {
    EXPECT_EQ(bands.count(colour) + runs.count(colour), 0u) << colour;
  }
}

// A log that stored no QSO (each rejected: another contest's mode) stands apart: named at the top,
// in the summary without an on-time, and in no table that sets the logs against each other, so
// the calls all three others worked are still worked by all.
TEST_F(ComparisonTest, LogWithoutStoredQsosStandsApart) {
  Analysis other = Log({{"QSO: 1810 RY 2020-03-14 1300 DL1AAA 599 001 K1ABC 599 011", "K", "NA", 4,
                         false, JournalLine("1810", "1300", "K1ABC", "011", kReasonWrongBand)},
                        {"QSO: 1810 RY 2020-03-14 1400 DL1AAA 599 002 OK1AB 599 012", "OK", "EU", 4,
                         false, JournalLine("1810", "1400", "OK1AB", "012", kReasonWrongBand)}},
                       EngineReport({}, 0, 2), "D");
  const std::vector<const Analysis*> four = {&a_, &b_, &c_, &other};
  EXPECT_EQ(LogsApart(four), (std::vector<Apart>{Apart::kCompared, Apart::kCompared,
                                                 Apart::kCompared, Apart::kNoStoredQso}));
  const std::string page = RenderComparisonPage(four, PageOptions{true});
  const auto notes = Matches(page, "<p class=\"note apart\" data-log=\"(\\d)\" data-apart=\"([^\"]*)\">"
                                   "<span[^>]*></span><b>D</b> <span class=\"period\">[^<]*</span> "
                                   "\\(D.log\\): it stored none of its 2 QSOs \\(the plug-in rejected "
                                   "each\\)\\. It stands apart");
  EXPECT_EQ(notes, (std::vector<std::vector<std::string>>{{"4", "no-stored-qso"}}));
  EXPECT_LT(page.find("<p class=\"note apart\""), page.find("<h2>Summary</h2>"));
  EXPECT_NE(page.find("<td data-log=\"4\" data-figure=\"On-time\">\u2014</td>"), std::string::npos);
  EXPECT_NE(page.find("<td data-log=\"4\" data-figure=\"Bad QSOs\" data-value=\"2\">2</td>"),
            std::string::npos);
  // Nowhere else: no run counts, strip, line, bars, rate-sheet cell or missed-multiplier cell.
  const std::string past = page.substr(page.find("</section>"));
  EXPECT_EQ(past.find("data-log=\"4\""), std::string::npos);
  // The three compared as they were without it: the same counts of calls worked by all.
  const auto counts = [](const std::string& html) {
    return Matches(html, "data-log=\"\\d\" data-band=\"[^\"]+\" data-unique=\"(\\d+)\" "
                         "data-some=\"(\\d+)\" data-all=\"(\\d+)\"");
  };
  EXPECT_EQ(counts(page), counts(page_));
  EXPECT_EQ(Matches(page, "data-activity=\"\\d\" data-qsos=\"(\\d+)\"").size(), 9u);
}

// A log shifted by some days: a year on (the contest of another year) is compared, on the
// contest's own clock; outside the others' period in the same year, or a year and a month on,
// it is of another contest and stands apart.
TEST_F(ComparisonTest, LogOfAnotherPeriodStandsApart) {
  const auto shifted = [](Analysis a, Seconds days) {
    const Seconds by = days * 86400;
    a.contestStart += by;
    a.firstHour += by;
    a.firstQso += by;
    a.lastQso += by;
    for (AnalysedQso& q : a.qsos) q.time += by;
    for (FirstMultiplier& m : a.multipliers) m.time += by;
    for (HourSample& s : a.samples) s.at += by;
    return a;
  };
  struct Case {
    Seconds days;
    Apart apart;
  };
  for (const Case& c : {Case{0, Apart::kCompared},
                        Case{364, Apart::kCompared}, Case{-371, Apart::kCompared},
                        Case{728, Apart::kCompared}, Case{3, Apart::kOtherPeriod},
                        Case{-56, Apart::kOtherPeriod}, Case{364 + 30, Apart::kOtherPeriod}}) {
    const Analysis d = shifted(b_, c.days);
    EXPECT_EQ(LogsApart({&a_, &d, &c_}),
              (std::vector<Apart>{Apart::kCompared, c.apart, Apart::kCompared}))
        << c.days << " days";
  }
  Analysis may = shifted(b_, 56);
  may.report.title = "KORVANE Contest 09.05-10.05.2020";
  const std::string page = RenderComparisonPage({&may, &a_, &c_});
  EXPECT_NE(page.find("<p class=\"note apart\" data-log=\"1\" data-apart=\"other-period\">"),
            std::string::npos);
  EXPECT_NE(page.find("<b>B</b> <span class=\"period\">09.05-10.05.2020</span> (B.log): its contest "
                      "period lies outside the one the other logs share (14.03-15.03.2020). It "
                      "stands apart"),
            std::string::npos);
  // The two others share the UTC clock; the first log's colour stays its own.
  EXPECT_NE(page.find("<tr data-from-start=\"12\"><th>14.03 12:00</th><td data-log=\"2\""),
            std::string::npos);
  EXPECT_EQ(page.substr(page.find("</section>")).find("data-log=\"1\""), std::string::npos);
}

// The calls only one log worked: a likely bust is one no other log worked on any band and the
// country file gives no entity; a call of a known entity, or one another log worked elsewhere,
// is not.
TEST(ComparisonCallsTest, LikelyBustsMarked) {
  const Analysis x = Log({{"QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 011", "K", "NA", 2, true, ""},
                          {"QSO: 14085 RY 2020-03-14 1210 DL1AAA 599 002 ZZ1ZZ 599 012", "", "", 2, true, ""},
                          {"QSO: 14085 RY 2020-03-14 1220 DL1AAA 599 003 OK1AB 599 013", "OK", "EU", 2, true, ""}},
                         EngineReport({{"20m", 3, 40, 3, 1}}, 0, 0), "X");
  const Analysis y = Log({{"QSO: 7040 RY 2020-03-14 1205 DL1AAA 599 001 ZZ1ZZ 599 021", "", "", 2, true, ""},
                          {"QSO: 14085 RY 2020-03-14 1230 DL1AAA 599 002 QQ9QQ 599 022", "", "", 2, true, ""},
                          {"QSO: 14085 RY 2020-03-14 1240 DL1AAA 599 003 OK1AB 599 023", "OK", "EU", 2, true, ""}},
                         EngineReport({{"40m", 1, 15, 1}, {"20m", 2, 25, 2}}, 0, 0), "Y");
  const std::string page = RenderComparisonPage({&x, &y});
  EXPECT_EQ(Matches(page, "<p class=\"calls\" data-log=\"(\\d)\" data-band=\"([^\"]+)\">"
                          "<b>[^<]*</b>((?: <span[^>]*>[^<]*</span>)+)</p>"),
            (std::vector<std::vector<std::string>>{
                {"2", "40m", " <span>ZZ1ZZ</span>"},
                {"1", "20m", " <span>K1ABC</span> <span>ZZ1ZZ</span>"},
                {"2", "20m", " <span class=\"bust\">QQ9QQ*</span>"}}));
  EXPECT_NE(page.find("A call marked * is a likely bust: no other log worked it on any band, and "
                      "the country file gives it no entity.</p>"),
            std::string::npos);
  // Their stations of no entity stand under "?", which the legend explains.
  EXPECT_NE(page.find("<tr><th>?</th><td data-log=\"2\" data-continent=\"\" data-band=\"40m\""),
            std::string::npos);
  EXPECT_NE(page.find("\"?\" is a station whose call the country file gives no entity"),
            std::string::npos);
}

TEST_F(ComparisonTest, RunCountsPerLog) {
  // A: four at 14085 kHz are a run, the lone 40m QSO unknown; B: every QSO 10 minutes from the
  // next, too few around to tell; C: two lone QSOs.
  EXPECT_EQ(Matches(page_, "data-log=\"(\\d)\" data-activity=\"(\\d)\" data-qsos=\"(\\d+)\""),
            (std::vector<std::vector<std::string>>{{"1", "0", "4"}, {"2", "0", "0"}, {"3", "0", "0"},
                                                   {"1", "1", "0"}, {"2", "1", "0"}, {"3", "1", "0"},
                                                   {"1", "2", "1"}, {"2", "2", "5"}, {"3", "2", "2"}}));
  // The counts are of the stored QSOs: a QSO the plug-in rejected (a band the contest has not)
  // is in none, nor in a strip.
  Analysis withRejected = a_;
  AnalysedQso rejected = a_.qsos[0];
  rejected.band = "160m";
  rejected.stored = false;
  withRejected.qsos.push_back(rejected);
  const std::string page = RenderComparisonPage({&withRejected, &b_});
  EXPECT_EQ(Matches(page, "data-log=\"1\" data-activity=\"(\\d)\" data-qsos=\"(\\d+)\""),
            (std::vector<std::vector<std::string>>{{"0", "4"}, {"1", "0"}, {"2", "1"}}));
  EXPECT_EQ(page.find("data-band=\"160m\" data-hour"), std::string::npos);
}

// Each log's band-by-hour strip holds, per band and hour from the contest start, the QSOs of
// each kind, counted here from the QSOs' own bands and times.
TEST_F(ComparisonTest, RunStripPerLogBandAndHour) {
  using Cell = std::map<std::tuple<std::string, std::string, long long>, std::string>;
  Cell expected;
  for (std::size_t n = 0; n < logs_.size(); ++n) {
    const Analysis& log = *logs_[n];
    const std::vector<Activity> activity = RunOrSearch(log);
    std::map<std::pair<std::string, long long>, std::array<int, 3>> counts;
    for (std::size_t i = 0; i < log.qsos.size(); ++i) {
      const long long hour = (log.qsos[i].time - log.contestStart) / 3600;
      ++counts[{log.qsos[i].band, hour}][static_cast<std::size_t>(activity[i])];
    }
    for (const auto& [key, c] : counts) {
      expected[{std::to_string(n + 1), key.first, key.second}] =
          std::to_string(c[0]) + "/" + std::to_string(c[1]) + "/" + std::to_string(c[2]);
    }
  }
  Cell got;
  const auto strips = Matches(page_, "<figure class=\"strip\" data-log=\"(\\d)\">(.*?)</figure>");
  ASSERT_EQ(strips.size(), logs_.size());
  for (const auto& strip : strips) {
    EXPECT_NE(strip[1].find("<svg class=\"chart strip\""), std::string::npos) << strip[0];
    for (const auto& cell :
         Matches(strip[1], "data-band=\"([^\"]*)\" data-hour=\"(\\d+)\" data-run=\"(\\d+)\" "
                           "data-search=\"(\\d+)\" data-unknown=\"(\\d+)\"")) {
      got[{strip[0], cell[0], std::stoll(cell[1])}] = cell[2] + "/" + cell[3] + "/" + cell[4];
    }
  }
  EXPECT_EQ(got, expected);
  // A's four QSOs at 14085 kHz in its 12th hour are the run.
  EXPECT_EQ(got[std::make_tuple("1", "20m", 12LL)], "4/0/0");
  EXPECT_NE(page_.find("<title>20m 14.03 12:00 UTC: 4 run, 0 search and pounce, 0 unknown"
                       "</title>"),
            std::string::npos);
}

TEST_F(ComparisonTest, PageStaysSelfContained) {
  for (const char* outside : {"<script", "http", " src=", "url("}) {
    EXPECT_EQ(page_.find(outside), std::string::npos) << outside;
  }
}

// "matched 1, not in log 1, ..." of one log's cells of the cross-check.
std::string Counts(const std::string& page, int log) {
  std::string text;
  for (const auto& c : Matches(page, "data-log=\"" + std::to_string(log) +
                                         "\" data-check=\"(\\d)\" data-count=\"(\\d+)\"")) {
    text += c[1] + " ";
  }
  return text;
}

// A worked B six times and C once; B holds A once busted. Each kind of mismatch once for A.
class CrossCheckTest : public ::testing::Test {
 protected:
  CrossCheckTest()
      : a_(Log({{"QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 OK1BBB 599 011", "OK", "EU", 2, true, ""},
                {"QSO: 7040 RY 2020-03-14 1210 DL1AAA 599 002 OK1BBB 599 012", "OK", "EU", 2, true, ""},
                {"QSO: 21050 RY 2020-03-14 1220 DL1AAA 599 003 OK1BBB 599 013", "OK", "EU", 2, true, ""},
                {"QSO: 3580 RY 2020-03-14 1230 DL1AAA 599 004 OK1BBB 599 014", "OK", "EU", 2, true, ""},
                {"QSO: 1810 RY 2020-03-14 1300 DL1AAA 599 005 OK1BBB 599 015", "OK", "EU", 2, true, ""},
                {"QSO: 14095 RY 2020-03-14 1400 DL1AAA 599 006 OK1CCC 599 016", "OK", "EU", 1, true, ""}},
               EngineReport({{"160m", 1, 10, 1}, {"80m", 1, 10, 1}, {"40m", 1, 10, 1},
                             {"20m", 2, 20, 1}, {"15m", 1, 10, 1}}, 0, 0),
               "DL1AAA")),
        b_(Log({{"QSO: 14085 RY 2020-03-14 1201 OK1BBB 599 011 DL1AAA 599 001", "DL", "EU", 2, true, ""},
                {"QSO: 7040 RY 2020-03-14 1211 OK1BBB 599 099 DL1AAA 599 002", "DL", "EU", 2, true, ""},
                {"QSO: 28050 RY 2020-03-14 1221 OK1BBB 599 013 DL1AAA 599 003", "DL", "EU", 2, true, ""},
                {"QSO: 3580 RY 2020-03-14 1250 OK1BBB 599 014 DL1AAA 599 004", "DL", "EU", 2, true, ""},
                {"QSO: 1810 RY 2020-03-14 1300 OK1BBB 599 015 DL1AAB 599 005", "DL", "EU", 2, true, ""}},
               EngineReport({{"160m", 1, 8, 1}, {"80m", 1, 8, 1}, {"40m", 1, 8, 1},
                             {"20m", 1, 8, 1}, {"10m", 1, 8, 1}}, 0, 0),
               "OK1BBB")),
        c_(Log({{"QSO: 14085 RY 2020-03-14 1200 OK1CCC 599 001 K1ABC 599 001", "K", "NA", 2, true, ""}},
               EngineReport({{"20m", 1, 15, 1, 1}}, 0, 0), "OK1CCC")) {}

  Analysis a_, b_, c_;
};

TEST_F(CrossCheckTest, EachKindOfMismatchNamedPerQso) {
  const std::string page = RenderComparisonPage({&a_, &b_, &c_});
  EXPECT_NE(page.find("<p data-window=\"5\">"), std::string::npos);
  // matched, not in log, busted call, wrong band, time off, exchange received wrong
  EXPECT_EQ(Counts(page, 1), "1 1 1 1 1 1 ");
  EXPECT_EQ(Counts(page, 2), "2 0 0 1 1 0 ");
  EXPECT_EQ(Counts(page, 3), "0 0 0 0 0 0 ");
  EXPECT_EQ(Matches(page, "<tr data-log=\"(\\d)\" data-line=\"(\\d+)\" data-check=\"(\\d)\"><td>\\d+"
                          "</td><td>[^<]*</td><td>([^<]*)</td><td>[^<]*</td><td>[^<]*</td>"
                          "<td>[^<]*</td><td>([^<]*)</td><td>(\\d*)</td>"),
            (std::vector<std::vector<std::string>>{
                {"1", "4", "5", "OK1BBB", "exchange received wrong", "4"},
                {"1", "5", "3", "OK1BBB", "wrong band", "5"},
                {"1", "6", "4", "OK1BBB", "time off", "6"},
                {"1", "7", "2", "OK1BBB", "busted call", "7"},
                {"1", "8", "1", "OK1CCC", "not in the other's log", ""},
                {"2", "5", "3", "DL1AAA", "wrong band", "5"},
                {"2", "6", "4", "DL1AAA", "time off", "6"}}));
  // A keeps its matched 20m QSO: 10 points x 1; B its 20m, 40m and 160m QSOs: 24 x 3; C all,
  // 15 x 2 (K and K1).
  EXPECT_EQ(Matches(page, "data-log=\"(\\d)\" data-kept=\"(\\d+)\""),
            (std::vector<std::vector<std::string>>{{"1", "10"}, {"2", "72"}, {"3", "30"}}));
}

TEST_F(CrossCheckTest, WiderWindowMatchesWhatWasTimeOff) {
  PageOptions options;
  options.matchMinutes = 25;
  const std::string page = RenderComparisonPage({&a_, &b_, &c_}, options);
  EXPECT_NE(page.find("<p data-window=\"25\">"), std::string::npos);
  EXPECT_EQ(Counts(page, 1), "2 1 1 1 0 1 ");
  EXPECT_EQ(Counts(page, 2), "3 0 0 1 0 0 ");
}

// A serial number received as the other sent it matches as a number, however it is written;
// nothing is read into a number that could wrap ("18446744073709551619" is no 3).
TEST(SameSerialTest, AsNumbers) {
  struct Case {
    std::string received, sent;
    bool same;
  };
  const std::string zeros(100000, '0');
  const std::string nines(100000, '9');
  const Case cases[] = {
      {"3", "03", true},
      {"1", "001", true},
      {"010", "10", true},
      {"0", "000", true},
      {"", "", true},
      {"12", "21", false},
      {"10", "1", false},
      {"0", "", false},
      {zeros + "7", "7", true},
      {nines, nines, true},
      {nines, "0" + nines, true},
      {nines, nines.substr(1) + "8", false},
      {"18446744073709551619", "3", false},
      {"4294967299", "3", false},
      {"+3", "3", false},
      {"-3", "3", false},
      {"-3", "-03", false},
      {" 3", "3", false},
      {"3A", "03A", false},
      {"3A", "3A", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameSerial(c.received, c.sent), c.same) << c.received.substr(0, 24) << " / "
                                                      << c.sent.substr(0, 24);
    EXPECT_EQ(SameSerial(c.sent, c.received), c.same) << c.sent.substr(0, 24);
  }
}

// A's numbers received "11" and "99" where B sent "011" and "099": both match, and both stay in
// the kept score, 20 points times 2 (OK on 20m and 40m).
TEST_F(CrossCheckTest, SerialNumbersCompareAsNumbers) {
  a_.qsos[0].nrRcvd = "11";
  a_.qsos[1].nrRcvd = "0099";
  const std::string page = RenderComparisonPage({&a_, &b_, &c_});
  EXPECT_EQ(Counts(page, 1), "2 1 1 1 1 0 ");
  EXPECT_EQ(Matches(page, "data-log=\"1\" data-kept=\"(\\d+)\""),
            (std::vector<std::vector<std::string>>{{"40"}}));
}

// B's log a year later: the two share no contest period, so they are not checked against each
// other, and the page says so; C, of A's year, still is. The unmatched table's times carry the
// year.
TEST_F(CrossCheckTest, LogsOfAnotherYearAreNotChecked) {
  const Seconds year = 365 * 86400;
  b_.contestStart += year;
  b_.firstHour += year;
  for (AnalysedQso& q : b_.qsos) q.time += year;
  b_.report.title.replace(b_.report.title.size() - 4, 4, "2021");
  const std::string page = RenderComparisonPage({&a_, &b_, &c_});
  EXPECT_EQ(Counts(page, 1), "0 1 0 0 0 0 ");
  EXPECT_EQ(Counts(page, 2), "0 0 0 0 0 0 ");
  EXPECT_NE(page.find("<p class=\"note\" data-log=\"1\" data-other=\"2\">DL1AAA 14.03-15.03.2020 "
                      "and OK1BBB 14.03-15.03.2021 share no contest period: their logs are not "
                      "checked against each other.</p>"),
            std::string::npos);
  EXPECT_EQ(Matches(page, "<p class=\"note\" data-log=\"(\\d)\" data-other=\"(\\d)\""),
            (std::vector<std::vector<std::string>>{{"1", "2"}, {"2", "3"}}));
  EXPECT_NE(page.find("<tr data-log=\"1\" data-line=\"8\" data-check=\"1\"><td>8</td>"
                      "<td>14.03.2020 14:00</td><td>OK1CCC</td><td>20m</td><td>RTTY</td>"
                      "<td>016</td><td>not in the other's log</td><td></td></tr>"),
            std::string::npos)
      << page.substr(page.find("unmatched QSOs"));
  // A keeps all but its QSO with C: 50 points times its 5 band multipliers.
  EXPECT_EQ(Matches(page, "data-log=\"1\" data-kept=\"(\\d+)\""),
            (std::vector<std::vector<std::string>>{{"250"}}));
}

// Two logs that share one day of their periods are checked on that day alone: B's log is a day
// later than A's. A's QSOs of the 14th are not looked for in B's log: its 160m QSO, moved to the
// 15th, meets B's busted one there. B's QSOs of the 15th are not in A's log.
TEST_F(CrossCheckTest, OnlyTheSharedDaysAreChecked) {
  a_.contestEnd = a_.contestStart + 2 * 86400;
  b_.contestStart += 86400;
  b_.contestEnd = b_.contestStart + 2 * 86400;
  for (AnalysedQso& q : b_.qsos) q.time += 86400;
  a_.qsos[4].time += 86400;
  const std::string page = RenderComparisonPage({&a_, &b_, &c_});
  EXPECT_EQ(Counts(page, 1), "0 1 1 0 0 0 ");
  EXPECT_EQ(Counts(page, 2), "0 4 0 0 0 0 ");
  // B's days and C's (the 14th alone) do not meet.
  EXPECT_EQ(Matches(page, "<p class=\"note\" data-log=\"(\\d)\" data-other=\"(\\d)\""),
            (std::vector<std::vector<std::string>>{{"2", "3"}}));
}

// A logged B twice a minute apart (the second a duplicate, sent with a new number), B logged A
// once, at A's second time, with the first number. The copies are one QSO: with the default
// window both match the one QSO of B; with none, the first is time off but its copy matched, so
// it stays in the kept score and is named so. B's QSO then meets A's copy, whose number B never
// received.
class CopiesTest : public ::testing::Test {
 protected:
  CopiesTest()
      : a_(Log({{"QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 OK1BBB 599 011", "OK", "EU", 2, true, ""},
                {"QSO: 14085 RY 2020-03-14 1201 DL1AAA 599 002 OK1BBB 599 011", "OK", "EU", 0, true,
                 JournalLine("14085", "1201", "OK1BBB", "011", kReasonDupe)},
                {"QSO: 14090 RY 2020-03-14 1210 DL1AAA 599 003 K1ABC 599 020", "K", "NA", 2, true, ""}},
               EngineReport({{"20m", 2, 25, 2, 1}}, 1, 0), "DL1AAA")),
        b_(Log({{"QSO: 14085 RY 2020-03-14 1201 OK1BBB 599 011 DL1AAA 599 001", "DL", "EU", 2, true, ""}},
               EngineReport({{"20m", 1, 8, 1}}, 0, 0), "OK1BBB")) {}

  Analysis a_, b_;
};

TEST_F(CopiesTest, DuplicatesPairAsOneQso) {
  struct Case {
    int minutes;
    std::string countsA, countsB;
    std::string kept;
    std::vector<std::vector<std::string>> unmatched;  // line, result, other line
  };
  const Case cases[] = {
      {5, "2 0 0 0 0 0 ", "1 0 0 0 0 0 ", "75", {}},
      {0, "1 0 0 0 1 0 ", "0 0 0 0 0 1 ", "75", {{"3", "time off (a copy matched)", "3"}}},
  };
  for (const Case& c : cases) {
    PageOptions options;
    options.matchMinutes = c.minutes;
    const std::string page = RenderComparisonPage({&a_, &b_}, options);
    EXPECT_EQ(Counts(page, 1), c.countsA) << c.minutes;
    EXPECT_EQ(Counts(page, 2), c.countsB) << c.minutes;
    // 25 points times OK, K and K1.
    EXPECT_EQ(Matches(page, "data-log=\"1\" data-kept=\"(\\d+)\""),
              (std::vector<std::vector<std::string>>{{c.kept}}))
        << c.minutes;
    EXPECT_EQ(Matches(page, "<tr data-log=\"1\" data-line=\"(\\d+)\" data-check=\"\\d\">"
                            "(?:<td>[^<]*</td>){6}<td>([^<]*)</td><td>(\\d*)</td>"),
              c.unmatched)
        << c.minutes;
  }
}

}  // namespace
}  // namespace korvane::replay
