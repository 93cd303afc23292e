// A session whose folder turns against it half-way: the folder becomes read-only, the Plugins
// folder goes, or a folder holds the journal's name. The host gets the same results as in a
// sound folder, no journal line that was written is lost, and nothing is said.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/failing_files.h"
#include "../support/files.h"
#include "../support/host_calls.h"
#include "engine/ole_date.h"
#include "plugin/korvane_headless.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

// The journal's file name for the end date set in RunSession.
constexpr char kJournal[] = "BadQSO_StatsKRVN_15_03_2020.txt";

// What a session shows the host: the return codes and result flags in call order, the report
// texts, the journal's bytes when it is a regular file, and everything printed.
struct Outcome {
  std::vector<int> codes;
  std::vector<std::string> reports;
  std::optional<std::string> journal;
  std::string said;  // standard output and error
};

// A valid host date on the given day and time of the session's month.
KorvaneDate At(int day, int hour, int minute) {
  return KorvaneDate{MakeOleDate(2020, 3, day, hour, minute, 0), KORVANE_DATE_VALID, 0};
}

// One session in the current directory; `trouble` strikes after the first results call.
Outcome RunSession(const std::function<void()>& trouble) {
  Outcome out;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // Records one report and puts its flag into codes, so flags are compared together with the
  // return codes.
  const auto results = [&] {
    int flag = 0;
    out.reports.push_back(GetResult0(&flag));
    out.codes.push_back(flag);
  };
  // Builds a QSO whose area is its call, on continent NA at 14080000 Hz; the fields not set here
  // keep HostQso's defaults.
  const auto qso = [](const char* call, const char* band, const char* prefix, KorvaneDate* time) {
    HostQso q;
    q.call = call;
    q.area = call;
    q.band = band;
    q.prefix = prefix;
    q.continent = "NA";
    q.time = time;
    q.freqHz = 14080000;
    return q;
  };
  KorvaneDate start = At(14, 12, 0), end = At(15, 12, 0);
  KorvaneDate t1 = At(14, 12, 1), t2 = At(14, 12, 2), t3 = At(14, 12, 3), t4 = At(14, 13, 4),
              t5 = At(14, 13, 5), t6 = At(14, 13, 6);
  out.codes.push_back(HostReset("", 0, "DL1AAA", &start, &end, "DL", "EU"));
  // First half, still in a sound folder: a check, a new QSO, its dupe and a wrong band, then the
  // display is started and clicked.
  out.codes.push_back(HostCheck(qso("K1ABC", "20m", "K", &t1), "20m"));
  out.codes.push_back(HostAdd(qso("K1ABC", "20m", "K", &t1)));
  out.codes.push_back(HostAdd(qso("K1ABC", "20m", "K", &t2)));  // dupe
  out.codes.push_back(HostAdd(qso("JA1XYZ", "160m", "JA", &t3)));  // wrong band
  out.codes.push_back(KorvaneDisplayStart());
  out.codes.push_back(KorvaneDisplayClick(KORVANE_BOX_DXCC));
  results();

  // The folder is damaged here, after the first results call and the journal lines written so far.
  trouble();

  out.codes.push_back(HostAdd(qso("VE3AA", "40m", "VE", &t4)));
  out.codes.push_back(HostAdd(qso("VE3AA", "40m", "VE", &t5)));  // dupe
  HostQso cw = qso("VK2AB", "15m", "VK", &t6);
  cw.mode = "CW";
  out.codes.push_back(HostAdd(cw));  // wrong mode
  out.codes.push_back(HostCheck(qso("VE3AA", "40m", "VE", &t6), "40m"));
  out.codes.push_back(KorvaneDisplayClick(KORVANE_BOX_CALL_AREA));
  out.codes.push_back(KorvaneDisplayPump());
  // Removing the dupe needs the journal to be rewritten without the dupe's line.
  out.codes.push_back(HostRemove(qso("K1ABC", "20m", "K", &t2)));  // the dupe and its line
  results();
  out.codes.push_back(KorvaneDisplayStop());
  // The capture is taken before the journal is read, so it holds only what the session printed.
  out.said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  // When a directory has the journal's name, journal stays empty.
  if (fs::is_regular_file(kJournal)) out.journal = ReadBytes(kJournal);
  return out;
}

// Splits on LF only, so each line keeps its CR; both journals are split the same way, so the lines
// still compare equal.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class FailingFilesTest : public ::testing::Test {
 protected:
  // Both folders get Plugins. The reference session runs in sound_ first, so expected_ holds what
  // an undisturbed folder gives, and then the test's own session runs in failing_.
  void SetUp() override {
    previous_ = fs::current_path();
    for (TempDir* dir : {&sound_, &failing_}) fs::create_directory(dir->Slash() + "Plugins");
    ASSERT_EQ(chdir(sound_.Path().c_str()), 0);
    expected_ = RunSession([] {});
    ASSERT_EQ(chdir(failing_.Path().c_str()), 0);
  }
  // Restores owner rights so TempDir can delete both folders. The Plugins call ignores errors
  // because a test may have removed that folder.
  void TearDown() override {
    for (TempDir* dir : {&sound_, &failing_}) {
      fs::permissions(dir->Path(), fs::perms::owner_all);
      std::error_code ignored;
      fs::permissions(dir->Slash() + "Plugins", fs::perms::owner_all, ignored);
    }
    fs::current_path(previous_);
  }

  // Every line of the sound session's journal is in the failing one, in the same order.
  static void ExpectNoLineLost(const std::string& sound, const std::string& failing) {
    const std::vector<std::string> kept = Lines(failing);
    // One forward scan of the failing journal: each sound line must be found at or after the last
    // match, so order matters and extra lines in the failing journal are allowed.
    std::size_t at = 0;
    for (const std::string& line : Lines(sound)) {
      while (at < kept.size() && kept[at] != line) ++at;
      EXPECT_LT(at, kept.size()) << "lost: " << line;
    }
  }

  Outcome expected_;
  TempDir sound_;
  TempDir failing_;

 private:
  fs::path previous_;
};

TEST_F(FailingFilesTest, FolderTurnsReadOnly) {
  // Held in an optional so it can start inside the trouble callback and end before the checks.
  std::optional<ObeyPermissions> obey;
  const Outcome got = RunSession([&] {
    // Takes write permission from the folder and from Plugins, so no entry can be created or
    // removed in them.
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions("Plugins", fs::perms::owner_read | fs::perms::owner_exec);
    obey.emplace();
  });
  obey.reset();
  EXPECT_EQ(got.codes, expected_.codes);
  EXPECT_EQ(got.reports, expected_.reports);
  EXPECT_EQ(got.said, "");
  ASSERT_TRUE(got.journal && expected_.journal);
  ExpectNoLineLost(*expected_.journal, *got.journal);
  EXPECT_EQ(Lines(*got.journal).size(), Lines(*expected_.journal).size() + 1)
      << "the removal could not rewrite the journal, so the duplicate's line stays";
  // Despite the failed writes, no entry appears or goes.
  EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{kJournal, "Plugins"}));
  EXPECT_EQ(FolderEntries("Plugins"), std::vector<std::string>{"KORVANE.ini"});
}

TEST_F(FailingFilesTest, PluginsFolderRemoved) {
  // Plugins goes mid-session; the journal matches the sound run byte for byte, and the plug-in
  // does not create the folder again.
  const Outcome got = RunSession([] { fs::remove_all("Plugins"); });
  EXPECT_EQ(got.codes, expected_.codes);
  EXPECT_EQ(got.reports, expected_.reports);
  EXPECT_EQ(got.said, "");
  EXPECT_EQ(got.journal, expected_.journal);
  EXPECT_EQ(FolderEntries("."), std::vector<std::string>{kJournal}) << "no Plugins folder made";
}

TEST_F(FailingFilesTest, FolderHoldsTheJournalsName) {
  // The directory exists before the session starts, so no journal can be opened at all; only codes
  // and output are compared.
  fs::create_directory(kJournal);
  const Outcome got = RunSession([] {});
  EXPECT_EQ(got.codes, expected_.codes);
  EXPECT_EQ(got.said, "");
  EXPECT_TRUE(fs::is_directory(kJournal));
  // The plug-in put nothing into that directory.
  EXPECT_TRUE(fs::is_empty(kJournal));
  EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{kJournal, "Plugins"}));
}

}  // namespace
}  // namespace korvane::testing
