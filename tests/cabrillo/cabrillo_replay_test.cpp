// Whole export sessions replayed by korvane-replay, which loads libStats.so as the host would.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "../support/replay_runner.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::Slurp;

// KORVANE_SOURCE_DIR is pasted in front of a string literal, so it must itself be a string
// literal.
const std::string kData = KORVANE_SOURCE_DIR "/tests/cabrillo/data/";

// Overlapping occurrences are counted too, because each search restarts one character past the
// previous hit.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Session {
  const char* name;
  const char* session;
  // When null, the check below requires that no log file exists at all, not even an empty one.
  const char* expectedLog;  // null: no Cabrillo file is written
  // Each shown box appears on the runner's stderr as one line tagged [Output]; the count below
  // compares against this number.
  int messages;             // "Output" boxes shown
};
void PrintTo(const Session& row, std::ostream* os) { *os << row.name; }

class CabrilloReplayTest : public ::testing::TestWithParam<Session> {};

TEST_P(CabrilloReplayTest, WritesTheExpectedFile) {
  const Session& row = GetParam();
  testing::ReplayRun run;
  // The host's program file, found beside the plug-in's files for CREATED-BY (version 2.20.1.3).
  std::filesystem::copy_file(KORVANE_SOURCE_DIR "/tests/platform/data/telk_version.exe",
                             run.Path("Telk2.exe"));
  // The session's output folder is the run's own folder; a nonzero exit stops the case and prints
  // the runner's stderr.
  ASSERT_EQ(run.Run({"--out", run.Dir().Slash(), kData + row.session}), 0) << run.Err();

  const std::string& errors = run.Err();
  EXPECT_NE(errors.find(" 0 skipped"), std::string::npos) << errors;
  if (row.expectedLog == nullptr) {
    EXPECT_FALSE(std::filesystem::exists(run.Path("DL1AAA_P.log")));
  } else {
    // The whole file, header and QSO lines alike, must equal the stored expected log byte for
    // byte.
    EXPECT_EQ(run.File("DL1AAA_P.log"), Slurp(kData + row.expectedLog));
  }
  // For the two-results session the message must appear exactly twice, once per results call; a
  // cancelled form shows it zero times.
  EXPECT_EQ(Count(errors, "[Output] File produced: DL1AAA_P.log\n"),
            static_cast<std::size_t>(row.messages))
      << errors;
}

// The first field of each Session doubles as the gtest name.
INSTANTIATE_TEST_SUITE_P(
    Replay, CabrilloReplayTest,
    ::testing::Values(Session{"TwoResultsCalls", "export-session.txt", "export-expected.log", 2},
                      Session{"FormCancelled", "cancel-session.txt", nullptr, 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace korvane
