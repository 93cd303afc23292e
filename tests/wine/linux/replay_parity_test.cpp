// The session files, the bundled contest log and the Cabrillo export run through Stats.dll under
// Wine exactly as through libStats.so: the same report on standard output, the same exit code
// and the same files (journal, INI file, Cabrillo log, HTML report), byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "wine_support.h"

namespace korvane::testing {
namespace {

struct ParityCase {
  std::string name;
  std::vector<std::string> args;  // before the output folder's options
};

void PrintTo(const ParityCase& c, std::ostream* out) { *out << c.name; }

class ReplayParity : public ::testing::TestWithParam<ParityCase> {};

// Runs the case from the source folder (its files are named relative to it); the run's files land
// in work/ of its own folder. Its exit code.
int RunCase(ReplayRun& run, const ParityCase& c) {
  std::vector<std::string> args = {"--out", run.Path("work")};
  for (const std::string& arg : c.args) {
    // An output file of the case lands in the output folder.
    args.push_back(arg == "@html" ? run.Path("work/report.html") : arg);
  }
  return run.From(KORVANE_SOURCE_DIR).Run(args);
}

TEST_P(ReplayParity, StatsDllUnderWineGivesWhatLibStatsGives) {
  KORVANE_SKIP_UNLESS_WINE_RUNS();
  const std::string wine = Wine();
  ASSERT_FALSE(wine.empty());
  const ParityCase& c = GetParam();
  ReplayRun linuxRun;
  ReplayRun windowsRun(wine + " " + Quote(KORVANE_WIN_DIR "/bin/korvane-replay.exe"));
  const int linuxStatus = RunCase(linuxRun, c);
  const int windowsStatus = RunCase(windowsRun, c);
  EXPECT_EQ(linuxStatus, 0) << linuxRun.Err();
  EXPECT_EQ(windowsStatus, linuxStatus) << windowsRun.Err();
  // With --html the report goes to its file instead.
  EXPECT_NE(linuxRun.Out().empty(),
            std::find(c.args.begin(), c.args.end(), "@html") == c.args.end());
  EXPECT_EQ(windowsRun.Out(), linuxRun.Out());
  const auto linuxFiles = FilesBelow(linuxRun.Path("work"));
  EXPECT_FALSE(linuxFiles.empty());
  EXPECT_EQ(FilesBelow(windowsRun.Path("work")), linuxFiles);
}

// Named after the build's architecture: i686/ReplayParity..., x86_64/ReplayParity... (through
// a macro of its own, so that the architecture's macro is expanded before gtest pastes it).
#define KORVANE_INSTANTIATE(prefix, ...) INSTANTIATE_TEST_SUITE_P(prefix, __VA_ARGS__)
KORVANE_INSTANTIATE(
    KORVANE_WIN_ARCH_NAME, ReplayParity,
    ::testing::Values(
        ParityCase{"SampleSession", {"examples/sample-session.txt"}},
        ParityCase{"ContestHourSession", {"tests/plugin/data/contest-hour.txt"}},
        ParityCase{"ExportSession", {"tests/cabrillo/data/export-session.txt"}},
        ParityCase{"CancelledExportSession", {"tests/cabrillo/data/cancel-session.txt"}},
        ParityCase{"BundledContestLog", {"examples/korvane-dl2krv.log"}},
        ParityCase{"BundledContestLogHtml", {"--html", "@html", "examples/korvane-dl2krv.log"}},
        ParityCase{"BundledContestLogCabrillo",
                   {"--cabrillo", "--form", "CLUB=Radio Club Berlin", "--form",
                    "SOAPBOX=73 de DL2KRV", "examples/korvane-dl2krv.log"}},
        ParityCase{"SmallAdifLog",
                   {"--cty", "tests/replay/data/cty-excerpt.dat", "tests/replay/data/small.adi"}}),
    CaseName<ParityCase>);

}  // namespace
}  // namespace korvane::testing
