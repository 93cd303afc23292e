// The replay tool drives libStats.so from a session file; its transcript, the journal and the
// INI file it leaves are compared with files kept beside this test.

#include <gtest/gtest.h>

#include <string>

#include "../support/replay_runner.h"

namespace korvane::testing {
namespace {

// Ends in a slash, so a data file's name is appended directly to form its path.
constexpr char kData[] = KORVANE_SOURCE_DIR "/tests/plugin/data/";

TEST(ReplayTest, ContestHourTranscriptJournalAndSettings) {
  ReplayRun run;
  EXPECT_EQ(run.Run({"--out", run.Dir().Path(), kData + std::string("contest-hour.txt")}), 0)
      << run.Err();
  // value_or gives a text no run prints, so a missing expected file fails the comparison instead
  // of matching an empty transcript.
  EXPECT_EQ(run.Out(),
            ReadBytes(std::string(kData) + "contest-hour.expected").value_or("<missing>"));
  EXPECT_EQ(ReadBytes(run.Path("BadQSO_StatsKRVN_15_03_2020.txt")),
            ReadBytes(std::string(kData) + "contest-hour.journal").value_or("<missing>"));
  // Compared byte for byte, so key order and the CRLF line endings must match too.
  EXPECT_EQ(ReadBytes(run.Path("Plugins/KORVANE.ini")), "[Settings]\r\nStart=1\r\nClaimed=3420\r\n");
}

TEST(ReplayTest, ReportOnlyPrintsTheReports) {
  ReplayRun run;
  // The session is written into the run's own directory, so this case needs no data file beside
  // the test.
  WriteBytes(run.Path("session.txt"),
             "reset call=DL1AAA prefix=DL cont=EU start=2020-03-14 end=2020-03-15\n"
             "add call=K1ABC time=2020-03-14T14:12 freq=14085000 band=20m nrs=1 nrr=2 prefix=K cont=NA\n"
             "results\n");
  EXPECT_EQ(run.Run({"--report-only", "--out", run.Dir().Path(), run.Path("session.txt")}), 0)
      << run.Err();
  // Score 30 is the 15 points of the one QSO times its two multipliers (DXCC 1, K 1). The
  // bracketed rates are six times the single QSO and its 15 points.
  EXPECT_EQ(run.Out(),
            "\t   KORVANE Contest 14.03-15.03.2020 \r\n\t       Contestant: DL1AAA\r\n"
            "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\r\n"
            "20m\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\n"
            "Total\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 0\r\n\r\n"
            "Score: 15*(1+1+0+0+0) = 30\r\n\r\n"
            "Hourly (10min) QSO rate:     1 (6) QSOs/hour\r\n"
            "Hourly (10min) pts rate:    15 (90) points/hour\r\n\r\n"
            "Last QSO: 15 points\r\n\r\n"
            "KORVANE statistics plug-in\n");
}

}  // namespace
}  // namespace korvane::testing
