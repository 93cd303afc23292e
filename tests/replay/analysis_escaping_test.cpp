// The analysis page shows texts from the log, the journal and the report (calls, bands, the log's
// name, journal lines): whatever they hold, none becomes a tag or an attribute of the page.

#include <gtest/gtest.h>

#include <string>

#include "../support/markup.h"
#include "engine/report.h"
#include "engine/tally.h"
#include "tools/replay/analysis/analysis.h"
#include "tools/replay/analysis/analysis_page.h"
#include "logs/contest_log.h"
#include "analysis_fixture.h"
#include "engine/journal.h"

namespace korvane::replay {
namespace {

using korvane::testing::kHostileTexts;
using korvane::testing::MarkupOf;

// Two hours of a small log with a duplicate and a rejected QSO in the journal, a station of no
// entity and a QSO days away from the others.
Analysis SmallAnalysis() {
  using namespace fixture;
  const Replayed replayed = ReplaySteps(
      {{"QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 001 K1ABC 599 011", "K", "NA", 2, true, ""},
       {"QSO: 14085 RY 2020-03-14 1230 DL1AAA 599 002 K1ABC 599 012", "K", "NA", 0, true,
        JournalLine("14085", "1230", "K1ABC", "012", kReasonDupe)},
       {"QSO: 14085 RY 2020-03-14 1240 DL1AAA 599 003 DL2ZZ/MM 599 013", "", "", 1, true, ""},
       {"QSO: 1810 RY 2020-03-14 1310 DL1AAA 599 004 OK1AB 599 014", "OK", "EU", 4, false,
        JournalLine("1810", "1310", "OK1AB", "014", kReasonWrongBand)},
       {"QSO: 14085 RY 2020-03-20 1200 DL1AAA 599 005 W1AW 599 015", "K", "NA", 1, true, ""}},
      EngineReport({{"20m", 3, 45, 2, 1}}, 1, 1));
  EXPECT_TRUE(replayed.finished) << replayed.error;
  Analysis analysis = replayed.analysis;
  analysis.logName = "small.log";
  analysis.contestStart = analysis.firstHour - 12 * kHour;  // 00:00 UTC of the first day
  return analysis;
}

// Every text of the analysis that came from outside replaced by `text`.
Analysis WithEveryText(Analysis analysis, const std::string& text) {
  analysis.logName = text;
  analysis.report.title = text;
  analysis.report.ownCall = text;
  for (std::string& band : analysis.bands) band = text;
  for (ReportRow& row : analysis.report.bands) row.band = text;
  for (AnalysedQso& qso : analysis.qsos) {
    qso.call = text;
    qso.band = text;
  }
  for (FirstMultiplier& multiplier : analysis.multipliers) {
    multiplier.band = text;
    multiplier.label = text;
    multiplier.call = text;
  }
  for (auto* entries : {&analysis.rejected, &analysis.dupes}) {
    for (JournalEntry& entry : *entries) {
      for (std::string* field : {&entry.reason, &entry.kHz, &entry.mode, &entry.time,
                                 &entry.ownCall, &entry.rstSent, &entry.nrSent, &entry.call,
                                 &entry.rstRcvd, &entry.nrRcvd, &entry.text}) {
        *field = text;
      }
    }
  }
  return analysis;
}

TEST(AnalysisPageEscaping, NoTextFromTheLogBecomesATagOrAnAttribute) {
  const Analysis analysis = SmallAnalysis();
  ASSERT_FALSE(analysis.rejected.empty());
  ASSERT_FALSE(analysis.dupes.empty());
  ASSERT_FALSE(analysis.multipliers.empty());
  ASSERT_FALSE(analysis.outliers.empty());
  const std::set<std::string> plain = MarkupOf(RenderAnalysisPage(WithEveryText(analysis, "K1ABC")));
  ASSERT_TRUE(plain.count("svg"));
  for (const char* text : kHostileTexts) {
    const std::string page = RenderAnalysisPage(WithEveryText(analysis, text));
    EXPECT_EQ(MarkupOf(page), plain) << text;
    EXPECT_EQ(page.find(text), std::string::npos) << text;
  }
}

// The comparison shows the same texts in more places: its tables of missed multipliers, unique
// calls and the logs checked against each other.
TEST(AnalysisPageEscaping, NoTextFromTheLogsBecomesATagOrAnAttributeOfTheComparison) {
  const Analysis analysis = SmallAnalysis();
  const auto compared = [&](const std::string& text) {
    Analysis one = WithEveryText(analysis, text), two = one;
    one.report.ownCall = text;
    two.report.ownCall = text + "2";
    two.multipliers.clear();  // so that the first log's multipliers are missed by the second
    return RenderComparisonPage({&one, &two});
  };
  const std::set<std::string> plain = MarkupOf(compared("K1ABC"));
  for (const char* text : kHostileTexts) {
    const std::string page = compared(text);
    EXPECT_EQ(MarkupOf(page), plain) << text;
    EXPECT_EQ(page.find(text), std::string::npos) << text;
  }
}

// A call holding each markup character shows, escaped, in every per-log cell and heading of the
// comparison that names it.
TEST(AnalysisPageEscaping, PerLogCellsOfTheComparisonShowTheCallEscaped) {
  Analysis one = WithEveryText(SmallAnalysis(), "<script>&\"'"), two = one;
  two.report.ownCall += "2";
  two.multipliers.clear();
  const std::string page = RenderComparisonPage({&one, &two});
  const std::string e = "&lt;script&gt;&amp;&quot;&#39;";
  for (const std::string& cell :
       {"<td data-log=\"1\" data-figure=\"Call\">" + e + "</td>",
        "<th class=\"log\"><span class=\"swatch\" style=\"background:#111111\"></span>" + e +
            "</th>",
        "<b>" + e + "2</b> <span class=\"period\">" + e + "</span>",
        "<th colspan=\"3\" class=\"band\">" + e + ": 2 missed by some log, and 0 worked by all logs</th>",
        "<td data-log=\"1\" data-worked=\"1\" data-activity=\"unknown\">14.03 12:05 " + e +
            ", unknown</td>",
        "<tr><th>" + e + "</th><td data-log=\"1\" data-band=\"" + e + "\" data-unique=",
        "<figcaption><span class=\"swatch\" style=\"background:#aa00ff\"></span>" + e +
            "2</figcaption>",
        "<h3>" + e + "2: unmatched QSOs</h3>",
        "<caption>Running totals of the QSOs that score, duplicates left out, less those of " + e +
            " at the end"}) {
    EXPECT_NE(page.find(cell), std::string::npos) << cell;
  }
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace korvane::replay
