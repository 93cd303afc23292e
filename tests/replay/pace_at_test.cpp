// --pace-at: a log's pace at a moment, and a target log at the same minute of its own contest.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/replay_runner.h"
#include "tests/support/hostile_targets.h"
#include "tests/support/matches.h"

namespace korvane::replay {
namespace {

using korvane::testing::Matches;

class PaceAtTest : public ::testing::Test {
 protected:
  static std::string Data(const std::string& name) {
    return std::string(KORVANE_SOURCE_DIR "/tests/replay/data/") + name;
  }
  // A file of the test's own.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  int Run(std::vector<std::string> args, const std::string& cty = Data("cty-excerpt.dat")) {
    args.insert(args.begin(), {"--cty", cty});
    const int code = run_.Run(args);
    out_ = run_.Out();
    err_ = run_.Err();
    return code;
  }

  korvane::testing::ReplayRun run_;
  const std::string dir_ = run_.Dir().Path();
  std::string out_, err_;
};

const char kOurs[] =
    "START-OF-LOG: 3.0\nCALLSIGN: DL1AAA\n"
    "QSO: 7040 RY 2026-03-14 1205 DL1AAA 599 001 DL2BB 599 011\n"
    "QSO: 14085 RY 2026-03-14 1215 DL1AAA 599 002 K5XYZ 599 012\n"
    "QSO: 14085 RY 2026-03-14 1350 DL1AAA 599 003 VE3AA 599 013\n"
    "END-OF-LOG:\n";
// Last year's log of the same station, on the contest's second day then.
const char* const kLastYear = korvane::testing::kLastYearTarget;

// Counted by hand at 12:30, the 13th hour of a contest from 00:00 of 14 March (the log's one
// day): DL2BB (8 points, DL on 40m) and K5XYZ (15, K and K5 on 20m): 23 x 3 = 69. Each alone in
// its stream: unknown. Going on at 23 points and 3 multipliers an hour for 11.5 hours:
// 287 x 37. The target, its contest from 00:00 of 15 March 2025, at 12:30 then: K1ABC (15, K and K1), OK1AB (10, OK) and
// a duplicate: 25 x 3 = 75; JA1XX in its next hour; K1 and OK on 20m that we lack.
TEST_F(PaceAtTest, AgainstLastYearAtTheSameContestMinute) {
  const std::string ours = Write("ours.log", kOurs);
  const std::string target = Write("target.log", kLastYear);
  ASSERT_EQ(Run({"--pace-at", "2026-03-14 12:30", "--target", target, ours}), 0) << err_;
  EXPECT_EQ(out_,
            "pace of DL1AAA at 2026-03-14 12:30 UTC\n"
            "contest hour 13 of 24, 11 h 30 min left\n"
            "QSOs 2, points 23, multipliers 3, score 69\n"
            "rates: last 10 QSOs 0.0/h, last 100 QSOs 0.0/h; last 60 minutes 2 QSOs, 23 points, "
            "3 new multipliers; this clock hour 2 QSOs\n"
            "run 0, search and pounce 0, unknown 2; this clock hour 0, 0, 2\n"
            "on the air 0 h 10 min, off 0 h 0 min\n"
            "projection, if the last 60 minutes' pace holds to the end: 287 points x 37 "
            "multipliers = 10619\n"
            "target DL1AAA at 2025-03-15 12:30 UTC, the same contest minute: QSOs 2, "
            "multipliers 3, score 75\n"
            "against the target: QSOs 0, multipliers 0, score -6 (behind)\n"
            "the target's next 60 minutes: 1 QSOs\n"
            "multipliers the target had by then that this log lacks: 2\n"
            "  20m (2): K1 OK\n");
  EXPECT_EQ(err_, "");
}

// Later the same day ours has VE and VE3 too (38 x 5 = 190) and the target JA and JA1 as well
// (40 x 5 = 200): still behind, by the score alone.
TEST_F(PaceAtTest, LaterTheCountsMoveOn) {
  const std::string ours = Write("ours.log", kOurs);
  const std::string target = Write("target.log", kLastYear);
  ASSERT_EQ(Run({"--pace-at", "2026-03-14 14:00", "--target", target, ours}), 0) << err_;
  EXPECT_EQ(Matches(out_, "\\nQSOs (\\d+), points (\\d+), multipliers (\\d+), score (\\d+)\\n"),
            (std::vector<std::vector<std::string>>{{"3", "38", "5", "190"}}));
  EXPECT_NE(out_.find("QSOs 3, multipliers 5, score 200\nagainst the target: QSOs 0, multipliers "
                      "0, score -10 (behind)\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("  20m (4): K1 OK JA JA1\n"), std::string::npos) << out_;
}

// A moment that is none, or outside the log's contest, is said so.
TEST_F(PaceAtTest, MomentMustBeOneOfTheContest) {
  const std::string ours = Write("ours.log", kOurs);
  for (const char* moment : {"2026-02-30 12:00", "2026-03-14T12:00", "2026-03-14 24:00", "soon"}) {
    EXPECT_EQ(Run({"--pace-at", moment, ours}), 1) << moment;
    EXPECT_EQ(out_, "");
    EXPECT_EQ(err_, std::string("korvane-replay: --pace-at wants a UTC moment as YYYY-MM-DD "
                                "HH:MM, not '") + moment + "'\n");
  }
  EXPECT_EQ(Run({"--pace-at", "2026-03-16 12:00", ours}), 1);
  EXPECT_EQ(err_, "korvane-replay: 2026-03-16 12:00 is outside the log's contest, 2026-03-14 00:00 "
                  "to 2026-03-15 00:00\n");
}

using korvane::testing::HostileTarget;

class HostileTargetTest : public PaceAtTest, public ::testing::WithParamInterface<HostileTarget> {};

// A target that cannot be one gives one short line on standard error and nothing else.
TEST_P(HostileTargetTest, OneMessageAndNothingElse) {
  const std::string ours = Write("ours.log", kOurs);
  const std::string target = dir_ + "/target.log";
  const std::string message = korvane::testing::WriteHostileTarget(GetParam(), target);
  EXPECT_EQ(Run({"--pace-at", "2026-03-14 12:30", "--target", target, ours}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "korvane-replay: target: " + message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Targets, HostileTargetTest,
                         ::testing::ValuesIn(korvane::testing::HostileTargets()),
                         [](const ::testing::TestParamInfo<HostileTarget>& c) {
                           return std::string(c.param.name);
                         });

// A target whose calls hold a control character or two is read; nothing of them reaches the
// terminal but '?'.
TEST_F(PaceAtTest, ControlCharactersNeverReachTheTerminal) {
  const std::string ours = Write("ours.log", kOurs);
  std::string text = "START-OF-LOG: 3.0\nCALLSIGN: DL1\x1b" "AAA\n"
                     "QSO: 14085 RY 2025-03-15 1210 DL1AAA 599 001 K1\x07" "AB 599 021\n";
  // Among lines enough for a text file.
  for (int i = 0; i < 8; ++i) text += "QSO: 14085 RY 2025-03-15 1220 DL1AAA 599 002 OK1AB 599 022\n";
  const std::string target = Write("target.log", text + "END-OF-LOG:\n");
  ASSERT_EQ(Run({"--pace-at", "2026-03-14 12:30", "--target", target, ours}), 0) << err_;
  for (const char c : out_) {
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F))
        << static_cast<int>(c);
  }
  EXPECT_NE(out_.find("target DL1?AAA at 2025-03-15 12:30 UTC"), std::string::npos) << out_;
}

// The analysis page's points at each hour and the pace's figures agree: the page's results at an
// hour's start hold the QSOs before it, the pace at the minute before the hour the same ones.
TEST_F(PaceAtTest, AgreesWithTheAnalysisPageAtEveryHour) {
  const std::string cty = "/usr/share/hamradio-files/cty.dat";
  if (!std::filesystem::exists(cty)) GTEST_SKIP() << cty << " missing (package hamradio-files)";
  const std::string log = KORVANE_SOURCE_DIR "/examples/korvane-dl2krv.log";
  ASSERT_EQ(Run({"--out", dir_ + "/work", "--analysis", dir_ + "/page.html", log}, cty), 0) << err_;
  const std::string page = korvane::testing::Slurp(dir_ + "/page.html");
  std::vector<std::vector<std::vector<std::string>>> lines;
  for (const char* line : {"qsos", "multipliers", "score"}) {
    const std::size_t chart = page.find(std::string("data-line=\"") + line + "\"");
    ASSERT_NE(chart, std::string::npos) << line;
    lines.push_back(Matches(page.substr(chart, page.find("</svg>", chart) - chart),
                            "<circle data-at=\"([^\"]*)\" data-value=\"(-?\\d+)\""));
  }
  ASSERT_EQ(lines[0].size(), 25U);
  for (std::size_t h = 0; h < lines[0].size(); ++h) {
    // The minute before the hour, as "YYYY-MM-DD HH:MM".
    const std::string at = lines[0][h][0];
    int hour = std::stoi(at.substr(11, 2));
    std::string day = at.substr(0, 10);
    if (hour == 0) {
      day = day.substr(0, 8) + (std::stoi(day.substr(8)) - 1 < 10 ? "0" : "") +
            std::to_string(std::stoi(day.substr(8)) - 1);
      hour = 24;
    }
    const std::string before = day + " " + (hour - 1 < 10 ? "0" : "") + std::to_string(hour - 1) + ":59";
    ASSERT_EQ(Run({"--pace-at", before, log}, cty), 0) << before << ": " << err_;
    EXPECT_EQ(Matches(out_, "\\nQSOs (\\d+), points \\d+, multipliers (\\d+), score (\\d+)\\n"),
              (std::vector<std::vector<std::string>>{
                  {lines[0][h][1], lines[1][h][1], lines[2][h][1]}}))
        << at;
  }
}

}  // namespace
}  // namespace korvane::replay
