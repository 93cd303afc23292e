/*
 * Tests the display's periodic cycle: how a host frequency picks a band row, how the grid,
 * checklist and area titles are built in both languages, and what each refresh does to windows,
 * saved options, host commands and the shared display state. Most tests use the DisplayTest
 * fixture. Settings choose which windows open, Log and the contest tables seed worked data, and
 * Start runs a first cycle with a given call and frequency. Refresh then runs later cycles after
 * the test changes the host's call, frequency or a window's visibility. Two tests build a
 * SetupController directly over their own host link, to check the order of host calls and what a
 * refused command leaves behind.
 */
#include <cmath>
#include <limits>
#include <thread>

#include "display/live_cycle.h"
#include "../support/cp1251.h"
#include "display_fixture.h"

using korvane::posix::PlainWindowFactory;
using korvane::posix::ScriptedHostLink;

namespace korvane {
namespace {

using testing::Cp1251ToUtf8;

using Texts = std::vector<std::string>;
const Texts kStartup = {"<MODE:RTTY>", "<BAUDRATE:45.45>"};

// Rows 0 to 5 are 160m, 80m, 40m, 20m, 15m and 10m. The whole-megahertz part picks the row, so
// 14999999 Hz is still 14 MHz and row 3. A frequency with no listed row gives -1: 29.1 MHz lies
// above the 28 MHz row and 5.357 MHz between rows, and values under 1 MHz, negative values, NaN
// and infinity also give -1.
TEST(BandRowOfFrequency, WholeMegahertzPicksTheRow) {
  struct Case {
    const char* name;
    double hz;
    int row;
  };
  const Case cases[] = {
      {"160m", 1830000, 0},        {"80m", 3580000, 1},     {"40m", 7040000, 2},
      {"20m", 14080000, 3},        {"20m top", 14999999, 3}, {"15m", 21080000, 4},
      {"10m", 28080000, 5},        {"10m at 29 MHz", 29100000, -1}, {"below 1 MHz", 999999, -1},
      {"zero", 0, -1},             {"negative", -14080000, -1}, {"60m", 5357000, -1},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), -1},
      {"infinite", std::numeric_limits<double>::infinity(), -1},
  };
  // The case name is streamed with the check, so a failure names its row of the table.
  for (const Case& c : cases) EXPECT_EQ(BandRowOfFrequency(kKorvaneContest, c.hz), c.row) << c.name;
}

// The Russian titles are code page 1251, as the windows show them.
TEST(CycleTexts, EnglishAndRussian) {
  EXPECT_EQ(CallTitle(0, "2020", "DL1ABC"), "KORVANE-2020 worked with DL1ABC");
  EXPECT_EQ(Cp1251ToUtf8(CallTitle(1, "2020", "DL1ABC")), "KORVANE-2020 работал с DL1ABC");
  // The arguments are the language index, the year text, the worked count and the band name; the
  // total of 338 is part of the text.
  EXPECT_EQ(CountTitle(0, "2020", 0, "20m"), "KORVANE-2020 worked DXCC 0 of 338 on 20m");
  EXPECT_EQ(Cp1251ToUtf8(CountTitle(1, "2020", 12, "40m")),
            "KORVANE-2020 отработано DXCC 12 из 338 на 40m");
  EXPECT_EQ(AreaTitle(0, "15m"), "Area on 15m");
  EXPECT_EQ(Cp1251ToUtf8(AreaTitle(1, "15m")), "Районы на 15m");
}

class CycleTest : public DisplayTest {
 protected:
  void OpenAll() {
    // With all three options set to "1", Start opens the grid, the call area window and the
    // extended DXCC checklists, which Grid(), Areas() and Lists() then return.
    settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}, {"setup_view_dxcc_extended", "1"}};
  }
};

TEST_F(CycleTest, WithoutHostObjectOnlyTheWindowsAreLookedAfter) {
  OpenAll();
  display.Host().present = false;
  Log("DL1ABC", "20m", 12, 0, "012");
  contest.Tables().workedMults[3] = {"DL"};
  Start("DL1ABC", 14080000);

  ASSERT_NE(Grid(), nullptr);
  EXPECT_EQ(Grid()->title, "Multiplier");
  EXPECT_EQ(Grid()->invalidations, 0);
  EXPECT_EQ(Lists()->title, "Multiplier");
  // Without a host the row cells read "-", not the padded "   -" that a cycle with a host writes.
  EXPECT_EQ(Row(3), (Texts{"20m", "-", "-", "-", "-"}));
  EXPECT_EQ(state.currentBand.load(), -1);
  EXPECT_TRUE(display.Host().commands.empty());
  // A value of 1 means the next refresh may be posted, so the cycle still re-arms when it does
  // nothing with the host.
  EXPECT_EQ(state.refreshArmed.load(), 1);

  // A window the user closed is still forgotten, its option cleared and written back.
  Grid()->visible = false;
  Refresh();
  EXPECT_EQ(display.Setup()->Grid(), nullptr);
  EXPECT_EQ(display.Setup()->States().dxcc, 0);
  EXPECT_EQ(display.View()->boxes.dxcc, 0);
  EXPECT_EQ(settings.writes, Texts{"DXCC=0"});
}

TEST_F(CycleTest, UserClosedWindowsAreForgottenAndTheirBoxesCleared) {
  OpenAll();
  Start("", 14080000);
  Grid()->visible = false;
  Areas()->visible = false;
  Lists()->visible = false;
  // Each closed window writes its own key, in the order grid, call area, checklists.
  Refresh();
  EXPECT_EQ(settings.writes,
            (Texts{"DXCC=0", "Call_Area=0", "setup_view_dxcc_extended=0"}));
  const SetupStates& boxes = display.View()->boxes;
  EXPECT_EQ(boxes.dxcc + boxes.callArea + boxes.extDxcc, 0);
  EXPECT_FALSE(state.callAreaOpen.load());
  // Nothing reopens them.
  Refresh();
  EXPECT_EQ(display.Setup()->Grid(), nullptr);
  EXPECT_EQ(settings.writes.size(), 3u);
}

TEST_F(CycleTest, CallRowsShowTheLastQsoPerBand) {
  settings.values = {{"DXCC", "1"}};
  Log("DL1ABC", "20m", 12, 0, "012");
  Log("DL1ABC", "40m", 13, 5, "020");
  // A call in other letter case does not match, so row 4 stays empty.
  Log("dl1abc", "15m", 14, 0, "030");
  // A QSO marked as a dupe is still the latest on 20m, so row 3 shows it at 15:45, not the 12:00
  // one.
  Log("DL1ABC", "20m", 15, 45, "099", "RTTY", /*dupe=*/1);
  Log("DL1ABC", "10m", 16, 0, "040", "PSK");
  // A longer call that begins with the same letters is not the same call and leaves the 80m row
  // empty.
  Log("DL1ABCD", "80m", 16, 0, "050");
  // The band rules accept any letter case; the rows compare band names byte for byte.
  Log("DL1ABC", "20M", 17, 0, "077");
  Start("DL1ABC", 14080000);

  EXPECT_EQ(Row(0), (Texts{"80m", "   -", "   -", "   -", "   -"}));
  EXPECT_EQ(Row(1), (Texts{"80m", "   -", "   -", "   -", "   -"}));
  EXPECT_EQ(Row(2), (Texts{"40m", "RTTY", "13:05", "020", "   -"}));
  EXPECT_EQ(Row(3), (Texts{"20m", "RTTY", "15:45", "099", "   -"}));
  EXPECT_EQ(Row(4), (Texts{"15m", "   -", "   -", "   -", "   -"}));
  EXPECT_EQ(Row(5), (Texts{"10m", "PSK", "16:00", "040", "   -"}));
  EXPECT_EQ(Grid()->title, "KORVANE-2020 worked with DL1ABC");
  // One invalidation comes from the rows built at Start.
  EXPECT_EQ(Grid()->invalidations, 1);
}

// A call of one or two characters is stored in currentCall and then ends the cycle. The rows,
// titles, band and area title stay as they were, and no command is sent even though the frequency
// moved to 40 MHz.
TEST_F(CycleTest, ShortCallEndsTheCycleOnceRead) {
  settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}};
  Log("DL1ABC", "20m", 12, 0, "012");
  Log("DL1", "40m", 13, 0, "013");
  contest.Tables().workedAreas[kAreaK][2] = {"K1"};
  Start("DL1ABC", 14080000);
  const Texts commands = display.Host().commands;

  for (const char* call : {"D", "DL"}) {
    display.Host().call = call;
    display.Host().frequencyHz = 7040000;
    Refresh();
    EXPECT_EQ(state.currentCall, call);
    EXPECT_EQ(Row(3), (Texts{"20m", "RTTY", "12:00", "012", "   -"})) << call;
    EXPECT_EQ(Grid()->title, "KORVANE-2020 worked with DL1ABC") << call;
    EXPECT_EQ(Grid()->invalidations, 1) << call;
    EXPECT_EQ(state.currentBand.load(), 3) << call;
    EXPECT_EQ(Areas()->title, "Area on 20m") << call;
    // Comparing against the commands recorded after Start shows that no SP1 followed the 7 MHz
    // frequency, so the cycle stopped before the frequency check.
    EXPECT_EQ(display.Host().commands, commands) << call;
    EXPECT_EQ(state.refreshArmed.load(), 1) << call;
  }

  // The third character looks the call up again.
  display.Host().call = "DL1";
  // With three characters the full cycle runs. That call was logged only on 40m, so row 3 clears
  // and the band follows the frequency to row 2.
  Refresh();
  EXPECT_EQ(Row(3), (Texts{"20m", "   -", "   -", "   -", "   -"}));
  EXPECT_EQ(Row(2), (Texts{"40m", "RTTY", "13:00", "013", "   -"}));
  EXPECT_EQ(state.currentBand.load(), 2);
}

TEST_F(CycleTest, EmptyCallShowsTheCountTitles) {
  settings.values = {{"DXCC", "1"}, {"setup_view_dxcc_extended", "1"}};
  // Only the 40m list holds entries, so the count reads 0 on 20m at Start and 3 after the move to
  // 40m.
  contest.Tables().workedMults[2] = {"DL", "K1", "9A"};
  Start("", 14080000);
  EXPECT_EQ(Grid()->title, "KORVANE-2020 worked DXCC 0 of 338 on 20m");
  EXPECT_EQ(Lists()->title, "KORVANE-2020 worked DXCC 0 of 338 on 20m");
  EXPECT_EQ(Row(3), (Texts{"20m", "   -", "   -", "   -", "   -"}));

  // While a call is typed the grid keeps the call title; the checklists show the count.
  display.Host().call = "DL1ABC";
  display.Host().frequencyHz = 7040000;
  Refresh();
  EXPECT_EQ(Grid()->title, "KORVANE-2020 worked with DL1ABC");
  EXPECT_EQ(Lists()->title, "KORVANE-2020 worked DXCC 3 of 338 on 40m");
}

TEST_F(CycleTest, RussianSessionTitles) {
  settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}};
  // A value of 1 picks the code page 1251 texts; 21.08 MHz gives the 15m row.
  contest.Tables().russianTexts = 1;
  Start("UA3ABC", 21080000);
  EXPECT_EQ(Cp1251ToUtf8(Grid()->title), "KORVANE-2020 работал с UA3ABC");
  EXPECT_EQ(Cp1251ToUtf8(Areas()->title), "Районы на 15m");
}

// SP1 is sent only when the frequency differs from the last commanded one by more than 300 Hz in
// either direction. A sent command stores the new frequency, and an unsent one leaves the old
// value. For example, 14080000 to 14080300 is exactly 300 and sends nothing, while 14079699 is 301
// below and sends. A frequency outside every band still sends.
TEST_F(CycleTest, Sp1FollowsTheFrequencyByMoreThan300Hz) {
  struct Case {
    const char* name;
    double last;
    double hz;
    bool sends;
  };
  const Case cases[] = {
      {"first cycle after load", 0.0, 301.0, true},
      {"first cycle at 300 Hz", 0.0, 300.0, false},
      {"exactly 300 Hz up", 14080000, 14080300, false},
      {"301 Hz up", 14080000, 14080301, true},
      {"301 Hz down", 14080000, 14079699, true},
      {"out of every band", 14080000, 29100000, true},
  };
  Start("", 0.0);
  for (const Case& c : cases) {
    // Each case sets the last commanded frequency itself and clears the recorded commands, so only
    // this cycle's commands are compared.
    memory.lastCommandFrequency = c.last;
    display.Host().commands.clear();
    display.Host().frequencyHz = c.hz;
    Refresh();
    EXPECT_EQ(display.Host().commands, c.sends ? Texts{"<SP1>"} : Texts{}) << c.name;
    EXPECT_EQ(memory.lastCommandFrequency, c.sends ? c.hz : c.last) << c.name;
  }
}

// A frequency outside every band sends SP1 and then ends the cycle, after the rows. The band, the
// titles and the invalidation count keep their 20m state, and the cycle is still re-armed.
TEST_F(CycleTest, FrequencyOutsideTheBandsStopsAfterTheRows) {
  settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}, {"setup_view_dxcc_extended", "1"}};
  Log("DL1ABC", "20m", 12, 0, "012");
  Start("", 14080000);
  ASSERT_EQ(Grid()->invalidations, 1);

  display.Host().call = "DL1ABC";
  display.Host().frequencyHz = 29100000;
  Refresh();
  EXPECT_EQ(display.Host().commands.back(), "<SP1>");
  EXPECT_EQ(Row(3), (Texts{"20m", "RTTY", "12:00", "012", "   -"}));
  EXPECT_EQ(Grid()->title, "KORVANE-2020 worked with DL1ABC");
  EXPECT_EQ(state.currentBand.load(), 3);
  EXPECT_EQ(Lists()->title, "KORVANE-2020 worked DXCC 0 of 338 on 20m");
  EXPECT_EQ(Areas()->title, "Area on 20m");
  EXPECT_EQ(Grid()->invalidations, 1);
  EXPECT_EQ(state.refreshArmed.load(), 1);
}

TEST_F(CycleTest, FailedHostCallEndsTheCycleAndRearms) {
  settings.values = {{"DXCC", "1"}};
  Start("DL1ABC", 14080000);
  const std::string title = Grid()->title;
  display.Host().failing = true;
  display.Host().call = "K1ABC";
  display.Host().frequencyHz = 7040000;

  // Posting clears the armed flag, so no second refresh is queued until the cycle re-arms it.
  state.PostRefreshIfArmed();
  ASSERT_EQ(state.refreshArmed.load(), 0);
  // Pump returns the number of queued messages it ran; here that is the one refresh.
  EXPECT_EQ(display.Pump(), 1);
  EXPECT_EQ(state.refreshArmed.load(), 1);
  // A failed host read leaves the title, call and band untouched, and the re-arm lets the next
  // post try again.
  EXPECT_EQ(Grid()->title, title);
  EXPECT_EQ(state.currentCall, "DL1ABC");
  EXPECT_EQ(state.currentBand.load(), 3);

  // The call check can ask again, and once the host answers the display follows.
  display.Host().failing = false;
  state.PostRefreshIfArmed();
  EXPECT_EQ(display.Pump(), 1);
  EXPECT_EQ(Grid()->title, "KORVANE-2020 worked with K1ABC");
  EXPECT_EQ(state.currentBand.load(), 2);
}


// Marks follow the list of the current band. On 20m, K1 and K2 set flags 0 and 1. On 40m only JA1,
// index 20, is set, and every indicator's face and text colours match its flag.
TEST_F(CycleTest, BandChangeResetsTheAreaMarks) {
  settings.values = {{"Call_Area", "1"}};
  ContestTables& tables = contest.Tables();
  tables.workedAreas[kAreaK][3] = {"K1", "K2"};
  tables.workedAreas[kAreaJA][2] = {"JA1"};
  Start("", 14080000);
  // lastAreaBand records the band row whose marks are shown.
  EXPECT_EQ(memory.lastAreaBand, 3);
  EXPECT_EQ(Areas()->Marks().Flag(0), 1);
  EXPECT_EQ(Areas()->Marks().Flag(1), 1);

  display.Host().frequencyHz = 7040000;
  Refresh();
  EXPECT_EQ(memory.lastAreaBand, 2);
  for (int i = 0; i < kCallAreaCount; ++i) {
    const bool worked = i == 20;  // JA1
    EXPECT_EQ(Areas()->Marks().Flag(i), worked ? 1 : 0) << CallAreaKey(i);
    EXPECT_EQ(Areas()->indicators[i].FaceColor(), worked ? kAreaFaceWorked : kAreaFaceOpen)
        << CallAreaKey(i);
    EXPECT_EQ(Areas()->indicators[i].TextColor(), worked ? kAreaTextWorked : kAreaTextOpen)
        << CallAreaKey(i);
  }
  EXPECT_EQ(Areas()->title, "Area on 40m");
  // Two pushes: one from the first cycle and one from the band change.
  EXPECT_EQ(Areas()->pushes, 2);
}

TEST_F(CycleTest, MarksStayWhileTheBandStays) {
  settings.values = {{"Call_Area", "1"}};
  contest.Tables().workedAreas[kAreaK][3] = {"K1"};
  Start("", 14080000);
  // A list that lost K1 without a removal (a session start) keeps the mark until the band changes.
  contest.Tables().workedAreas[kAreaK][3].clear();
  const int redraws = Areas()->indicators[0].redraws;
  Refresh();
  EXPECT_EQ(Areas()->Marks().Flag(0), 1);
  EXPECT_EQ(Areas()->indicators[0].redraws, redraws);
}

TEST_F(CycleTest, RemovalResetsTheMarksAndTheNextCycleMarksAgain) {
  settings.values = {{"Call_Area", "1"}};
  Log("K1ABC", "20m", 12, 0, "001");
  const CInfo& removed = Log("K2ABC", "20m", 12, 5, "002");
  // The logged QSO's time is kept so that the removal's arguments match that QSO.
  const OleDate removedTime = removed.m_time;
  contest.Tables().workedAreas[kAreaK][3] = {"K1", "K2"};
  Start("", 14080000);
  ASSERT_EQ(Areas()->Marks().Flag(1), 1);

  // The tally has not run yet: the list still holds K1 only after the removal.
  contest.Tables().workedAreas[kAreaK][3] = {"K1"};
  QsoArgs args;
  args.call = "K2ABC";
  args.band = "20m";
  args.mode = "RTTY";
  args.time = removedTime;
  // RemoveData returns 1 for the match and queues one message. Pumping it rebuilds the marks from
  // the list as it is now, which clears K2 and keeps K1.
  EXPECT_EQ(contest.RemoveData(args), 1);
  EXPECT_EQ(display.Queued(), 1);
  display.Pump();
  EXPECT_EQ(Areas()->Marks().Flag(0), 1);
  EXPECT_EQ(Areas()->Marks().Flag(1), 0);
  EXPECT_EQ(Areas()->indicators[1].FaceColor(), kAreaFaceOpen);
  EXPECT_EQ(Areas()->indicators[0].FaceColor(), kAreaFaceWorked);
}

TEST_F(CycleTest, ChecklistsFollowTheBandsWorkedList) {
  settings.values = {{"setup_view_dxcc_extended", "1"}};
  // The count is the list's five entries, although K1 shows under no continent in the print.
  // "UA2/f" shows as "UA2" under EU and "3Y" as "3Y/b" under AF.
  contest.Tables().workedMults[3] = {"UA2/f", "3Y", "K1", "A9", "DL"};
  Start("", 14080000);
  EXPECT_EQ(display.Print(),
            "setup \"Setup KORVANE-2020\": DXCC 0, Ext DXCC 1, Call Area 0, on top 0\n"
            "call \"\", band 20m\n"
            "checklists \"KORVANE-2020 worked DXCC 5 of 338 on 20m\"\n"
            "  EU: DL UA2\n"
            "  AF: 3Y/b\n"
            "  AS: A9\n"
            "  NA: -\n"
            "  SA: -\n"
            "  OC: -\n");

  // A prefix gone from the list is unchecked at the next cycle.
  contest.Tables().workedMults[3] = {"DL"};
  Refresh();
  const auto& pages = ChecklistPages();
  // Every box on every page is checked again, and only the EU page's DL box stays set.
  for (int p = 0; p < kChecklistPageCount; ++p) {
    for (size_t b = 0; b < pages[p].boxes.size(); ++b) {
      const bool dl = pages[p].continent == "EU" && pages[p].boxes[b].caption == "DL";
      EXPECT_EQ(Lists()->boxes[p][b], dl ? 1 : 0) << pages[p].boxes[b].caption;
    }
  }
}

// Fails a test whenever the host is called while the contest's lock is held.
class LockProbingHost : public ScriptedHostLink {
 public:
  explicit LockProbingHost(std::mutex& mutex) : mutex_(mutex) {}
  // Each override records the call and checks the lock before passing it on to the scripted host.
  bool GetEntryText(int selector, std::string* text) override {
    Probe("GetEntryText");
    return ScriptedHostLink::GetEntryText(selector, text);
  }
  bool Frequency(double* hz) override {
    Probe("Frequency");
    return ScriptedHostLink::Frequency(hz);
  }
  bool SendCommand(const std::string& command) override {
    Probe("SendCommand " + command);
    return ScriptedHostLink::SendCommand(command);
  }
  std::vector<std::string> calls;

 private:
  // The host serves these calls on its own thread: that thread must be able to take the lock.
  void Probe(const std::string& what) {
    calls.push_back(what);
    bool free = false;
    // The lock is tried from another thread, because try_lock by the thread that already owns a
    // std::mutex is undefined. Joining before reading free makes the result visible.
    std::thread host([&] {
      free = mutex_.try_lock();
      if (free) mutex_.unlock();
    });
    host.join();
    EXPECT_TRUE(free) << what << " called with the contest's lock held";
  }
  std::mutex& mutex_;
};

// Discards every view call, so the controller runs with no visible setup view.
class NullView : public SetupView {
 public:
  void MoveTo(WindowPos) override {}
  void SetTexts(const SetupTexts&) override {}
  void PushStates(const SetupStates&) override {}
  void PostRefreshToSelf() override {}
};

// A Setup controller over a host link of the test's own.
struct DirectSetup {
  // The services hold pointers to the factory and view members. setup is declared last, so it is
  // destroyed before them. Initialize runs before any OnDisplayRefresh.
  DirectSetup(Contest& contest, DisplayState& state, Settings& settings,
              CycleMemory& memory, HostLink& host) {
    services.contest = &contest;
    services.state = &state;
    services.settings = &settings;
    services.link = &host;
    services.factory = &factory;
    services.view = &view;
    services.memory = &memory;
    setup = std::make_unique<SetupController>(services);
    setup->Initialize();
  }
  PlainWindowFactory factory;
  NullView view;
  DisplayServices services;
  std::unique_ptr<SetupController> setup;
};

TEST_F(CycleTest, HostIsNeverCalledUnderTheContestLock) {
  OpenAll();
  Log("DL1ABC", "20m", 12, 0, "012");
  LockProbingHost host(contest.Mutex());
  host.call = "DL1ABC";
  host.frequencyHz = 14080000;
  DirectSetup direct(contest, state, settings, memory, host);
  direct.setup->OnDisplayRefresh();
  // The two start commands come first, then the call, the frequency and SP1. Each was made while
  // the contest's lock was free.
  EXPECT_EQ(host.calls, (Texts{"SendCommand <MODE:RTTY>", "SendCommand <BAUDRATE:45.45>",
                               "GetEntryText", "Frequency", "SendCommand <SP1>"}));
}

TEST_F(CycleTest, FailedSp1EndsTheCycleAndIsSentAgainNextTime) {
  class RefusingHost : public ScriptedHostLink {
   public:
    bool SendCommand(const std::string&) override { return false; }
  };
  RefusingHost host;
  // Attach makes the host present, while every command is refused.
  host.Attach();
  host.frequencyHz = 14080000;
  DirectSetup direct(contest, state, settings, memory, host);
  // The flag is cleared first, so the final check shows that the cycle re-armed it.
  state.refreshArmed.store(0);
  direct.setup->OnDisplayRefresh();
  // A refused SP1 leaves the last commanded frequency at 0 and ends the cycle before the band is
  // set, so the next cycle sends it again.
  EXPECT_EQ(memory.lastCommandFrequency, 0.0);
  EXPECT_EQ(state.currentBand.load(), -1);
  EXPECT_EQ(state.refreshArmed.load(), 1);
}

}  // namespace
}  // namespace korvane
