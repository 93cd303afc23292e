// The pages' files: a forgotten page name makes the first log the page
// (`--analysis mine.log rival.adi`); the tool refuses, says why, and changes nothing on disk.

#include "tools/replay/host/output_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "../support/replay_runner.h"

namespace korvane::replay {
namespace {

std::string Data(const std::string& name) {
  return std::string(KORVANE_SOURCE_DIR "/tests/replay/data/") + name;
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;  // after --cty and --out
  std::string message;            // the whole of standard error
};
void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.name; }

class PageRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  // The run's folder: two logs, a log under another name, and a link to one of the logs.
  void SetUp() override {
    files_ = {{"mine.log", korvane::testing::Slurp(Data("small.log"))},
              {"rival.adi", korvane::testing::Slurp(Data("small.adi"))},
              {"notes.txt", korvane::testing::Slurp(Data("small.adi"))}};
    for (const auto& [name, bytes] : files_) korvane::testing::WriteBytes(run_.Path(name), bytes);
    ASSERT_EQ(symlink("mine.log", run_.Path("mine.html").c_str()), 0);
  }

  korvane::testing::ReplayRun run_;
  std::map<std::string, std::string> files_;
};

TEST_P(PageRefusalTest, RefusesAndChangesNothing) {
  std::vector<std::string> args = {"--cty", Data("cty-excerpt.dat"), "--out", "work"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  EXPECT_EQ(run_.Run(args), 2);
  EXPECT_EQ(run_.Err(), "korvane-replay: " + GetParam().message + "\n");
  EXPECT_EQ(run_.Out(), "");
  for (const auto& [name, bytes] : files_) EXPECT_EQ(run_.File(name), bytes) << name;
  EXPECT_EQ(korvane::testing::FolderEntries(run_.Dir().Path()),
            (std::vector<std::string>{"mine.html", "mine.log", "notes.txt", "rival.adi"}))
      << "no work folder, no page";
}

const char kReads[] = ", a file this run reads: the page would replace it. Nothing was written; ";
const char kUnlessTold[] =
    ": a page is written over a log only when told. Nothing was written; to use that name all "
    "the same, give ";

INSTANTIATE_TEST_SUITE_P(
    Pages, PageRefusalTest,
    ::testing::Values(
        RefusalCase{"AnalysisNameForgotten",
                    {"--analysis", "mine.log", "rival.adi"},
                    "--analysis names mine.log, an existing Cabrillo log" + std::string(kUnlessTold) +
                        "--analysis=mine.log"},
        RefusalCase{"HtmlNameForgotten",
                    {"--html", "rival.adi", "mine.log"},
                    "--html names rival.adi, an existing ADIF log" + std::string(kUnlessTold) +
                        "--html=rival.adi"},
        RefusalCase{"SeveralLogsTheFirstTwice",
                    {"--analysis", "mine.log", "mine.log", "rival.adi"},
                    "--analysis names mine.log" + std::string(kReads) +
                        "name the page with --analysis FILE"},
        RefusalCase{"JoinedFormStillNeverOverALogRead",
                    {"--analysis=./work/../mine.log", "mine.log", "rival.adi"},
                    "--analysis names ./work/../mine.log" + std::string(kReads) +
                        "name the page with --analysis FILE"},
        // The folder work does not exist yet when the name is looked at: the tool makes it.
        RefusalCase{"ThroughTheWorkFolderMadeLater",
                    {"--html=work/../rival.adi", "rival.adi"},
                    "--html names work/../rival.adi" + std::string(kReads) +
                        "name the page with --html FILE"},
        RefusalCase{"LogByContentThroughTheWorkFolder",
                    {"--html", "work/Plugins/../../notes.txt", "mine.log"},
                    "--html names work/Plugins/../../notes.txt, an existing ADIF log" +
                        std::string(kUnlessTold) + "--html=work/Plugins/../../notes.txt"},
        RefusalCase{"LinkToALogRead",
                    {"--html=mine.html", "mine.log"},
                    "--html names mine.html" + std::string(kReads) +
                        "name the page with --html FILE"},
        RefusalCase{"LogByContentUnderAnotherName",
                    {"--analysis", "notes.txt", "mine.log"},
                    "--analysis names notes.txt, an existing ADIF log" + std::string(kUnlessTold) +
                        "--analysis=notes.txt"},
        RefusalCase{"NewFileWithALogsName",
                    {"--analysis", "page.ADIF", "mine.log"},
                    "--analysis names page.ADIF, a log's name (it ends in .ADIF)" +
                        std::string(kUnlessTold) + "--analysis=page.ADIF"},
        RefusalCase{"CabrilloEnding",
                    {"--html", "out.cbr", "mine.log"},
                    "--html names out.cbr, a log's name (it ends in .cbr)" +
                        std::string(kUnlessTold) + "--html=out.cbr"}),
    [](const auto& row) { return std::string(row.param.name); });

// An export session with --out naming the log's own folder: the Cabrillo file, named after the
// own call, would replace the log being scored.
TEST(PageNameTest, CabrilloFileNeverReplacesTheLogScored) {
  korvane::testing::ReplayRun run;
  const std::string log = korvane::testing::Slurp(Data("small.log"));  // own call DL1AAA
  korvane::testing::WriteBytes(run.Path("DL1AAA.log"), log);
  EXPECT_EQ(run.Run({"--cty", Data("cty-excerpt.dat"), "--out", ".", "--cabrillo", "DL1AAA.log"}),
            1);
  // The log's own problem line comes first, as the log is read before it is scored.
  EXPECT_EQ(run.Err(), run.Path("DL1AAA.log") +
                           ":16: bad time '12:40' (want hhmm) (line skipped)\n"
                           "korvane-replay: the Cabrillo file DL1AAA.log that the plug-in writes "
                           "into the work folder would replace " +
                           run.Path("DL1AAA.log") +
                           ", which this run reads. Nothing was scored; give --out another folder\n");
  EXPECT_EQ(run.Out(), "");
  EXPECT_EQ(run.File("DL1AAA.log"), log);
}

// Told in the joined form, the tool takes a log's name for a page it does not read.
TEST(PageNameTest, JoinedFormTakesALogsName) {
  korvane::testing::ReplayRun run;
  korvane::testing::WriteBytes(run.Path("old.log"), "START-OF-LOG: 3.0\r\nEND-OF-LOG:\r\n");
  ASSERT_EQ(run.Run({"--cty", Data("cty-excerpt.dat"), "--out", "work", "--html=old.log",
                     "--analysis=page.log", Data("small.log")}),
            0)
      << run.Err();
  EXPECT_EQ(run.File("old.log").rfind("<html>", 0), 0u) << run.File("old.log");
  EXPECT_EQ(run.File("page.log").rfind("<!DOCTYPE html>", 0), 0u);
}

// The same command run again finds the page it wrote the first time: a page is no log, so the
// tool writes it anew, byte for byte as before. (An ADIF log under that name is still refused:
// PageRefusalTest.)
TEST(PageNameTest, SameCommandRunsTwice) {
  const std::vector<std::vector<std::string>> commands = {
      {"--analysis", "page.html", "mine.log"},
      {"--html", "report.html", "mine.log"},
      {"--analysis", "compare.html", "mine.log", "rival.adi"}};
  for (const std::vector<std::string>& command : commands) {
    korvane::testing::ReplayRun run;
    korvane::testing::WriteBytes(run.Path("mine.log"), korvane::testing::Slurp(Data("small.log")));
    korvane::testing::WriteBytes(run.Path("rival.adi"), korvane::testing::Slurp(Data("small.adi")));
    std::string first;
    for (const char* work : {"work1", "work2"}) {
      std::vector<std::string> args = {"--cty", Data("cty-excerpt.dat"), "--out", work};
      args.insert(args.end(), command.begin(), command.end());
      ASSERT_EQ(run.Run(args), 0) << command[1] << ": " << run.Err();
      if (first.empty()) first = run.File(command[1]);
      EXPECT_EQ(run.File(command[1]), first) << command[1];
    }
    EXPECT_EQ(first.rfind("<", 0), 0u) << command[1];
  }
}

}  // namespace
}  // namespace korvane::replay
