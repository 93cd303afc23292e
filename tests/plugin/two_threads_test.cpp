// The host's thread and the display thread at once: the host's entry points on one thread, the
// headless display's cycle on another, with the display starting and stopping in between. The
// test command also runs this under ThreadSanitizer, which fails it on any data race.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/files.h"
#include "../support/host_calls.h"
#include "engine/ole_date.h"
#include "plugin/korvane_headless.h"

namespace korvane::testing {
namespace {

constexpr char kHeader[] = "KORVANE Contest UBN file\r\n";
constexpr char kJournal[] = "BadQSO_StatsKRVN_15_03_2020.txt";

class TwoThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDir_ = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    std::filesystem::create_directory("Plugins");
  }
  void TearDown() override {
    KorvaneDisplayStop();
    std::filesystem::current_path(previousDir_);
  }

  static void StartSession() {
    KorvaneDate start{MakeOleDate(2020, 3, 14, 12, 0, 0), KORVANE_DATE_VALID, 0};
    KorvaneDate end{MakeOleDate(2020, 3, 15, 12, 0, 0), KORVANE_DATE_VALID, 0};
    ASSERT_EQ(HostReset("", 0, "DL1AAA", &start, &end, "DL", "EU"), 1);
  }

  TempDir dir;

 private:
  std::filesystem::path previousDir_;
};

// The host logs, checks, removes and asks for results while the display runs its cycles and is
// started, clicked and stopped. Every journal line written stays, and each pump ends.
TEST_F(TwoThreadsTest, HostCallsAndDisplayCycles) {
  constexpr int kRounds = 200;
  StartSession();
  KorvaneDisplaySetHost(1, 0, "K1ABC", 14080000.0);
  std::atomic<bool> hostDone{false};
  std::string expectedJournal = kHeader;

  std::thread host([&] {
    for (int round = 0; round < kRounds; ++round) {
      const std::string call = "K" + std::to_string(round % 10) + "A" + std::to_string(round);
      KorvaneDate time{MakeOleDate(2020, 3, 14, 12, round % 60, 0), KORVANE_DATE_VALID, 0};
      HostQso q;
      q.call = call.c_str();
      q.time = &time;
      q.freqHz = 14080000;
      q.area = call.c_str();
      q.prefix = "K";
      q.continent = "NA";
      q.band = "20m";
      for (int check = 0; check < 20; ++check) HostCheck(q, "20m");
      if (HostAdd(q) != 1) ADD_FAILURE() << call;
      HostQso offBand = q;
      offBand.band = "160m";
      if (HostAdd(offBand) != 0) ADD_FAILURE() << call;
      if (round % 5 != 0) {  // a removal of the QSO takes its line too
        char minute[8];
        std::snprintf(minute, sizeof minute, "12%02d", round % 60);
        expectedJournal += "QSO:  14080  RTTY  2020-03-14 " + std::string(minute) +
                           "  DL1AAA  599  001  " + call + "  599  001   WRONG BAND !!!\r\n";
      }
      if (round % 3 == 0) {
        HostQso other = q;
        const std::string otherCall = call + "X";
        other.call = otherCall.c_str();
        HostRemove(other);  // matches no record and no line
      }
      if (round % 5 == 0) HostRemove(q);
      int flag = 0;
      GetResult0(&flag);
    }
    hostDone.store(true);
  });

  std::thread display([&] {
    const int boxes[] = {KORVANE_BOX_DXCC, KORVANE_BOX_CALL_AREA, KORVANE_BOX_EXT_DXCC,
                         KORVANE_BOX_PACE, KORVANE_BOX_ON_TOP};
    for (int round = 0; round < kRounds || !hostDone.load(); ++round) {
      KorvaneDisplayStart();
      KorvaneDisplayClick(boxes[round % 5]);
      if (round % 2 == 0) {
        KorvaneDisplayPump();
        KorvaneDisplayPrint();
      }
      // Stopped right after a click re-armed the requests, while the host keeps posting.
      KorvaneDisplayStop();
      if (round > 100 * kRounds) break;  // the host is stuck: the join below reports it
    }
  });
  host.join();
  display.join();
  EXPECT_EQ(ReadBytes(kJournal), expectedJournal);
}

// Both threads at a starting line, round after round.
class Rendezvous {
 public:
  void Meet() {
    std::unique_lock<std::mutex> hold(mutex_);
    const int round = round_;
    if (++waiting_ == 2) {
      waiting_ = 0;
      ++round_;
      met_.notify_all();
    } else {
      met_.wait(hold, [&] { return round_ != round; });
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable met_;
  int waiting_ = 0;
  int round_ = 0;
};

// The results call writes "Claimed" while a Setup box writes its key: each write keeps the
// other's key, round after round.
TEST_F(TwoThreadsTest, SettingsWritesFromBothThreadsKeepEveryKey) {
  constexpr int kRounds = 150;
  StartSession();
  ASSERT_EQ(KorvaneDisplayStart(), 1);
  Rendezvous rendezvous;
  std::thread host([&] {
    for (int round = 0; round < kRounds; ++round) {
      rendezvous.Meet();
      int flag = 0;
      GetResult0(&flag);
      rendezvous.Meet();
    }
  });
  std::vector<std::string> lost;
  for (int round = 0; round < kRounds; ++round) {
    rendezvous.Meet();
    KorvaneDisplayClick(KORVANE_BOX_DXCC);
    rendezvous.Meet();
    const std::string ini = ReadBytes("Plugins/KORVANE.ini").value_or("");
    const std::string dxcc = round % 2 == 0 ? "DXCC=1\r\n" : "DXCC=0\r\n";
    for (const std::string& line : {dxcc, std::string("Claimed=0\r\n")}) {
      if (ini.find(line) == std::string::npos) lost.push_back(std::to_string(round) + ": " + line);
    }
  }
  host.join();
  EXPECT_TRUE(lost.empty()) << lost.size() << " keys lost, the first "
                             << (lost.empty() ? "" : lost.front());
  EXPECT_EQ(FolderEntries("Plugins"), std::vector<std::string>{"KORVANE.ini"});
}

}  // namespace
}  // namespace korvane::testing
