// The journal on a disk that fills up or a file that cannot be read: no line is torn, glued to
// another or lost, and no result changes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../support/failing_files.h"
#include "engine_support.h"

namespace korvane::testing {
namespace {

constexpr char kHeader[] = "KORVANE Contest UBN file\r\n";

// A QSO on 160 m, rejected with a line of the same length whatever the minute.
Qso OffBand(int minute) { return Station("F5AAA", "160m", "F", "EU", At(2020, 3, 14, 14, minute)); }

// Writes to a new file until the disk is full.
void FillDisk(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::setvbuf(file, nullptr, _IONBF, 0);
  const std::string block(512, 'x');
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
  }
  std::fclose(file);
}

TEST_F(EngineTest, FullDiskAddsAWholeLineOrNothing) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  SmallDisk disk(dir.Path(), 4 * page);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  StartSession();
  const Qso worked = Station("F5AAA", "20m", "F", "EU");
  ASSERT_EQ(Add(worked), 1);
  ASSERT_EQ(Add(OffBand(0)), 0);
  const std::size_t line = Journal().size() - std::strlen(kHeader);
  int rejected = 1;
  // Lines until the next one would need a page the full disk no longer has.
  while (Journal().size() % page + line <= page) ASSERT_EQ(Add(OffBand(rejected++ % 60)), 0);
  FillDisk(dir.Slash() + "filler");
  const std::string before = Journal();

  EXPECT_EQ(Add(OffBand(1)), 0);
  EXPECT_EQ(Add(worked), 1) << "a duplicate is stored all the same";
  EXPECT_EQ(Journal(), before);

  std::filesystem::remove(dir.Slash() + "filler");
  EXPECT_EQ(Add(worked), 1);
  EXPECT_EQ(Journal(), before + "QSO:  14085  RTTY  2020-03-14 1200  DL1AAA  599  001  F5AAA  599  001   DUPE !!!\r\n");
  Report();
  EXPECT_EQ(contest->Tables().badQsoCount, rejected);
}

// A journal with a duplicate and a rejected QSO of F5AAA and one of DL1AB.
class UnreadableJournalTest : public EngineTest {
 protected:
  void SetUp() override {
    StartSession();
    ASSERT_EQ(Add(Station("F5AAA", "20m", "F", "EU")), 1);
    ASSERT_EQ(Add(Station("F5AAA", "20m", "F", "EU")), 1);
    ASSERT_EQ(Add(OffBand(5)), 0);
    ASSERT_EQ(Add(Station("DL1AB", "160m", "DL", "EU")), 0);
    journal = Journal();
  }
  std::string journal;
};

TEST_F(UnreadableJournalTest, RemovalLeavesItUntouched) {
  std::filesystem::permissions(JournalPath(), std::filesystem::perms::owner_write);
  {
    ObeyPermissions obey;
    EXPECT_EQ(Remove(Station("F5AAA", "20m", "F", "EU")), 1);
  }
  EXPECT_EQ(contest->Tables().qsoLog.size(), 1u) << "the record still leaves the log";
  std::filesystem::permissions(JournalPath(), std::filesystem::perms::owner_all);
  EXPECT_EQ(Journal(), journal);
}

TEST_F(UnreadableJournalTest, FolderInItsPlaceStaysAFolder) {
  std::filesystem::remove(JournalPath());
  std::filesystem::create_directory(JournalPath());
  EXPECT_EQ(Remove(Station("F5AAA", "20m", "F", "EU")), 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(JournalPath()));
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"BadQSO_StatsKRVN_15_03_2020.txt"});
}

TEST_F(UnreadableJournalTest, MissingJournalIsStillWrittenFresh) {
  std::filesystem::remove(JournalPath());
  EXPECT_EQ(Remove(Station("F5AAA", "20m", "F", "EU")), 1);
  EXPECT_EQ(Journal(), kHeader);
}

}  // namespace
}  // namespace korvane::testing
