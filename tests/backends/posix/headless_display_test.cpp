#include <functional>
#include <mutex>
#include <thread>

#include "../../display/display_fixture.h"

namespace korvane {
namespace {

class HeadlessPrintTest : public DisplayTest {};

TEST_F(HeadlessPrintTest, InfoModeGridAndCallAreas) {
  settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}};
  Log("K1ABC", "20m", 12, 0, "012");
  contest.Tables().workedAreas[kAreaK][3] = {"K1", "K0"};
  contest.Tables().workedAreas[kAreaVK][3] = {"VK9"};
  Start("K1ABC", 14080000);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 1, on top 0\n"
            "call \"K1ABC\", band 20m\n"
            "grid \"KORVANE-2020 worked with K1ABC\"\n"
            "  K1ABC\n"
            "  Band | Mode | Time | NR\n"
            "  80m |    - |    - |    -\n"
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
  display.Host().present = false;
  Start("", 0);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 0, on top 0\n"
            "call \"\", band none\n"
            "grid \"Multiplier\"\n"
            "  background only\n");
  display.Stop();
  EXPECT_EQ(display.Print(), "display not running\n");
}

TEST_F(HeadlessPrintTest, ListModePrintsThePaintedLabelsNinePerLine) {
  settings.values = {{"DXCC", "1"}};
  contest.Tables().workedMults[3] = {"VE3", "K1", "DL", "JA", "K", "JA1", "G", "I", "F", "SP", "VE"};
  Start("", 14080000);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 0, on top 0\n"
            "call \"\", band 20m\n"
            "grid \"KORVANE-2020 worked DXCC 11 of 338 on 20m\"\n"
            "  DL | F | G | I | JA | JA1 | K | K1 | SP\n"
            "  VE | VE3\n");
}

// A host that keeps calling from its own thread re-arms and asks for refreshes while the pump
// runs its cycle. The pump carries out the one waiting when it began and returns; the requests
// made meanwhile become one, which waits for the next pump: however many removals a host makes
// without pumping, one cycle shows their end state.
TEST_F(HeadlessPrintTest, PumpRunsTheWaitingRefreshAndRequestsMeanwhileBecomeOne) {
  Start("K1ABC", 14080000);
  state.ArmAndPostRefresh();
  ASSERT_EQ(display.Queued(), 1);
  int ran = 0;
  {
    // The cycle waits for the tables while the host posts.
    std::unique_lock<std::mutex> tables(contest.Mutex());
    std::thread pump([&] { ran = display.Pump(); });
    while (display.Queued() != 0) std::this_thread::yield();
    for (int i = 0; i < 50; ++i) state.ArmAndPostRefresh();
    tables.unlock();
    pump.join();
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(display.Queued(), 1);
  EXPECT_EQ(display.Pump(), 1);
  EXPECT_EQ(display.Pump(), 0);
}

// The grid prints as last painted: a cycle that ends before the end (a call of one or two
// characters, a frequency outside every band) invalidates nothing, so the picture stays, even
// when the engine's tables have changed meanwhile.
TEST_F(HeadlessPrintTest, CycleEndingEarlyLeavesThePicture) {
  settings.values = {{"DXCC", "1"}};
  Log("K1ABC", "20m", 12, 0, "012");
  Start("K1ABC", 14080000);
  const std::string painted = display.Print();
  const int invalidations = Grid()->invalidations;
  Log("K1ABC", "40m", 12, 5, "013");

  struct Case {
    const char* name;
    const char* call;
    double hz;
  };
  const Case cases[] = {{"one character", "K", 7040000},
                        {"two characters", "K1", 7040000},
                        {"outside every band", "K1ABC", 5000000}};
  for (const Case& c : cases) {
    display.Host().call = c.call;
    display.Host().frequencyHz = c.hz;
    Refresh();
    EXPECT_EQ(Grid()->invalidations, invalidations) << c.name;
    const std::string printed = display.Print();
    EXPECT_EQ(printed.substr(printed.find("grid ")), painted.substr(painted.find("grid ")))
        << c.name;
  }

  // A cycle that runs to its end repaints.
  display.Host().call = "K1ABC";
  display.Host().frequencyHz = 7040000;
  Refresh();
  EXPECT_EQ(Grid()->invalidations, invalidations + 1);
  EXPECT_NE(display.Print().find(" >40m | RTTY | 12:05 | 013\n"), std::string::npos)
      << display.Print();
}

// The pace window says "loading" while a chosen target is read, then what came of it: no target
// at once when none is chosen (nothing to read), the reason when a choice could not be carried
// out (the kept one stays).
TEST_F(HeadlessPrintTest, PaceWindowEndsEachLoadWithWhatCameOfIt) {
  settings.values = {{"setup_view_pace", "1"}, {kPaceTargetKey, "old.log"}};
  Start("", 14080000);
  auto* pace = static_cast<posix::PlainPaceWindow*>(display.Setup()->Pace());
  ASSERT_NE(pace, nullptr);
  // The last line of the view shown `back` views before the last.
  const auto lastLine = [&](std::size_t back) { return pace->shown[pace->shown.size() - 1 - back].back(); };
  const struct {
    const char* name;
    std::function<void()> choose;
    std::string loading;  // the line shown while loading, empty: none
    std::string last;     // the last line shown
    std::string kept;     // the target key afterwards
  } kCases[] = {
      {"refused", [&] { display.Setup()->RefuseChoice("target: a\x01 name"); }, "",
       "target: a? name", "old.log"},
      {"none chosen", [&] { display.Setup()->ChooseTarget(""); }, "",
       "No target log: choose one with Target...", ""},
  };
  for (const auto& c : kCases) {
    const std::size_t before = pace->shown.size();
    c.choose();
    ASSERT_EQ(pace->shown.size(), before + (c.loading.empty() ? 1 : 2)) << c.name;
    if (!c.loading.empty()) {
      EXPECT_EQ(lastLine(1), c.loading) << c.name;
    }
    EXPECT_EQ(lastLine(0), c.last) << c.name;
    EXPECT_EQ(settings.values[kPaceTargetKey], c.kept) << c.name;
  }
}

}  // namespace
}  // namespace korvane
