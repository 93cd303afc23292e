// The analysis page shows texts from the log, the journal and the report (calls, bands, the log's
// name, journal lines): whatever they hold, none becomes a tag or an attribute of the page.

#include <gtest/gtest.h>

#include <string>

#include "../support/markup.h"
#include "engine/report.h"
#include "engine/tally.h"
#include "tools/replay/analysis/analysis.h"
#include "tools/replay/analysis/analysis_page.h"
#include "tools/replay/readers/contest_log.h"

namespace korvane::replay {
namespace {

using korvane::testing::kHostileTexts;
using korvane::testing::MarkupOf;

std::string TextReport(int qsos) {
  ContestTables tables;
  tables.ownCall = "DL1AAA";
  tables.startDayMonth = "14.03";
  tables.endDate = "15.03.2020";
  ScoreTally tally;
  BandTally row;
  row.band = "20m";
  row.qsos = qsos;
  row.points = 15 * qsos;
  row.dxcc = qsos > 0 ? 1 : 0;
  if (qsos > 0) tally.rows.push_back(row);
  row.band = "Total";
  tally.total = row;
  tally.score = row.points * row.dxcc;
  if (qsos > 0) tables.qsoLog.push_back(CInfo());
  return RenderTextReport(tally, tables);
}

// Two hours of a small log with a duplicate and a rejected QSO in the journal.
Analysis SmallAnalysis() {
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\r\nCALLSIGN: DL1AAA\r\n"
      "QSO: 14085 RY 2020-03-14 1205 DL1AAA 599 001 K1ABC 599 011\r\n"
      "QSO: 14085 RY 2020-03-14 1230 DL1AAA 599 002 K1ABC 599 012\r\n"
      "QSO: 1810 RY 2020-03-14 1310 DL1AAA 599 003 OK1AB 599 013\r\n");
  AnalysisRecorder recorder(log);
  const int verdicts[] = {2, 0, 4};
  const bool stored[] = {true, true, false};
  int sample = 0;
  std::string error;
  for (std::size_t i = 0; i < log.qsos.size(); ++i) {
    while (recorder.BoundaryDue(SecondsOf(log.qsos[i]))) {
      EXPECT_TRUE(recorder.Sample(TextReport(sample++), &error)) << error;
    }
    Resolution station;
    station.found = true;
    station.prefix = i == 2 ? "OK" : "K";
    station.area = log.qsos[i].call;
    recorder.Qso(log.qsos[i], station, verdicts[i], stored[i]);
  }
  const std::string journal =
      "KORVANE Contest UBN file\r\n"
      "QSO:  14085  RTTY  2020-03-14 1230  DL1AAA  599  002  K1ABC  599  012   DUPE !!!\r\n"
      "QSO:  1810  RTTY  2020-03-14 1310  DL1AAA  599  003  OK1AB  599  013   WRONG BAND !!!\r\n";
  Analysis analysis;
  EXPECT_TRUE(recorder.Finish(TextReport(1), &journal, &analysis, &error)) << error;
  analysis.logName = "small.log";
  return analysis;
}

// Every text of the analysis that came from outside replaced by `text`.
Analysis WithEveryText(Analysis analysis, const std::string& text) {
  analysis.logName = text;
  analysis.report.title = text;
  analysis.report.ownCall = text;
  for (std::string& band : analysis.bands) band = text;
  for (ReportRow& row : analysis.report.bands) row.band = text;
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
  const std::set<std::string> plain = MarkupOf(RenderAnalysisPage(WithEveryText(analysis, "K1ABC")));
  ASSERT_TRUE(plain.count("svg"));
  for (const char* text : kHostileTexts) {
    const std::string page = RenderAnalysisPage(WithEveryText(analysis, text));
    EXPECT_EQ(MarkupOf(page), plain) << text;
    EXPECT_EQ(page.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace korvane::replay
