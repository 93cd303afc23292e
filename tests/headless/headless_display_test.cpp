/*
 * Tests the text form of the display from its headless printer. Print renders the setup values,
 * the current call and band, the worked grid and the call-area rows. Pump carries out refreshes
 * the host has queued. Each test fills settings and the contest tables before Start, then compares
 * the whole printout.
 */
#include <mutex>
#include <thread>

#include "../display/display_fixture.h"

namespace korvane {
namespace {

class HeadlessPrintTest : public DisplayTest {};

TEST_F(HeadlessPrintTest, InfoModeGridAndCallAreas) {
  settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}};
  Log("K1ABC", "20m", 12, 0, "012");
  // In the area rows the columns run from digit 1 to 9 and then 0. So K1 prints in the first K
  // column, K0 in the last, and VK9 in the ninth VK column.
  contest.Tables().workedAreas[kAreaK][3] = {"K1", "K0"};
  contest.Tables().workedAreas[kAreaVK][3] = {"VK9"};
  // ">" in the grid marks 20m, the band this start reports, and only the logged 20m row shows
  // mode, time and number.
  Start("K1ABC", 14080000);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 1, on top 0\n"
            "call \"K1ABC\", band 20m\n"
            "grid \"KORVANE-2020 worked with K1ABC\"\n"
            "  K1ABC\n"
            "  Band | Mode | Time | NR\n"
            "  160m |    - |    - |    -\n"
            "  80m |    - |    - |    -\n"
            "  40m |    - |    - |    -\n"
            " >20m | RTTY | 12:00 | 012\n"
            "  15m |    - |    - |    -\n"
            "  10m |    - |    - |    -\n"
            "areas \"Area on 20m\"\n"
            "  K  1 . . . . . . . . 0\n"
            "  VE . . . . . . . . . .\n"
            "  JA . . . . . . . . . .\n"
            "  VK . . . . . . . . 9 .\n");
}

TEST_F(HeadlessPrintTest, ListModeAndNoBandYet) {
  settings.values = {{"DXCC", "1"}};
  // With no host present and no band, the grid falls back to the "Multiplier" title and a
  // background only.
  display.Host().present = false;
  Start("", 0);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 0, on top 0\n"
            "call \"\", band none\n"
            "grid \"Multiplier\"\n"
            "  background only\n");
  // After Stop, Print reports that the display is not running instead of any grid.
  display.Stop();
  EXPECT_EQ(display.Print(), "display not running\n");
}

TEST_F(HeadlessPrintTest, ListModePrintsThePaintedLabelsNinePerLine) {
  settings.values = {{"DXCC", "1"}};
  // The eleven labels print sorted by byte, nine per line, and the title counts all eleven.
  contest.Tables().workedMults[3] = {"VE3", "K1", "DL", "JA", "K", "JA1", "G", "I", "F", "SP", "VE"};
  Start("", 14080000);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 0, on top 0\n"
            "call \"\", band 20m\n"
            "grid \"KORVANE-2020 worked DXCC 11 of 338 on 20m\"\n"
            "  DL | F | G | I | JA | JA1 | K | K1 | SP\n"
            "  VE | VE3\n");
}

// A host that keeps calling from its own thread re-arms and queues refreshes while the pump runs
// its cycles. The pump carries out those queued when it began and returns; the rest wait for
// the next pump.
TEST_F(HeadlessPrintTest, PumpRunsOnlyTheRefreshesQueuedWhenItBegan) {
  Start("K1ABC", 14080000);
  state.ArmAndPostRefresh();
  ASSERT_EQ(display.Queued(), 1);
  int ran = 0;
  {
    // The cycle waits for the tables while the host posts.
    std::unique_lock<std::mutex> tables(contest.Mutex());
    std::thread pump([&] { ran = display.Pump(); });
    while (display.Queued() != 0) std::this_thread::yield();
    // The loop above waited until the pump had taken the one queued refresh. These 50 posts
    // therefore arrive after it began, while its cycle is blocked on the tables.
    for (int i = 0; i < 50; ++i) state.ArmAndPostRefresh();
    // Releasing the tables lets the blocked cycle finish; the 50 later refreshes stay queued for
    // the next Pump.
    tables.unlock();
    pump.join();
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(display.Queued(), 50);
  EXPECT_EQ(display.Pump(), 50);
}

}  // namespace
}  // namespace korvane
