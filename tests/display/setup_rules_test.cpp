/*
 * Tests the Setup window's rules over a headless display: the English and Russian texts built for
 * a start year, and the grid rows before and after Start. It covers window positions read from and
 * written to settings, and how checkboxes, toggles, on-top and stop/restart open and close the
 * grid, call-area and checklist windows. Most tests use the DisplayTest fixture, whose display,
 * state, settings and contest act on one shared DisplayState. A window ticked in settings opens
 * only when Pump runs the first queued refresh, not at Start.
 */
#include "display/setup_rules.h"
#include "resources/resource.h"
#include "../support/cp1251.h"
#include "display_fixture.h"

using korvane::posix::PlainChecklistWindow;
using korvane::posix::PlainSetupView;

namespace korvane {
namespace {

using testing::Cp1251ToUtf8;

using Texts = std::vector<std::string>;

TEST(SetupTexts, EnglishAndRussian) {
  // The English title joins the name and year with a hyphen; the Russian one further down joins
  // them without it.
  const SetupTexts english = MakeSetupTexts(0, "2020");
  EXPECT_EQ(english.title, "Setup KORVANE-2020");
  EXPECT_EQ(english.view, "To display");
  EXPECT_EQ(english.dxcc, "DXCC");
  EXPECT_EQ(english.callArea, "Area JA,W,VE,VK");
  EXPECT_EQ(english.extDxcc, "Extended DXCC");
  EXPECT_EQ(english.onTop, "Window on top");
  EXPECT_TRUE(english.moveViewLabel);

  const SetupTexts russian = MakeSetupTexts(1, "2020");
  // The Russian texts are code page 1251, as the windows show them.
  EXPECT_EQ(Cp1251ToUtf8(russian.title), "Установки KORVANE2020");
  EXPECT_EQ(Cp1251ToUtf8(russian.view), "Отображать");
  EXPECT_EQ(Cp1251ToUtf8(russian.dxcc), "Страны DXCC");
  EXPECT_EQ(Cp1251ToUtf8(russian.callArea), "Районы JA,W,VE,VK");
  EXPECT_EQ(Cp1251ToUtf8(russian.extDxcc), "Расш. DXCC");
  EXPECT_EQ(Cp1251ToUtf8(russian.onTop), "Поверх окон");
  // moveViewLabel is set only for the English texts.
  EXPECT_FALSE(russian.moveViewLabel);
}

// The grid rows are the display's: "-" in each column until a cycle fills them, labelled by the
// band table of the contest shown (the 160 m row "80m") once a Setup window starts.
using GridRowsTest = DisplayTest;
TEST_F(GridRowsTest, StartEmptyAndTakeTheShownContestsLabels) {
  // Before any start every row has an empty label. The labelled set comes from the contest's band
  // table, whose first two rows both read "80m" although displayBands lists "160m" first.
  const BandTexts unlabelled = {{{"", "-", "-", "-", "-"},
                                 {"", "-", "-", "-", "-"},
                                 {"", "-", "-", "-", "-"},
                                 {"", "-", "-", "-", "-"},
                                 {"", "-", "-", "-", "-"},
                                 {"", "-", "-", "-", "-"}}};
  const BandTexts labelled = {{{"80m", "-", "-", "-", "-"},
                               {"80m", "-", "-", "-", "-"},
                               {"40m", "-", "-", "-", "-"},
                               {"20m", "-", "-", "-", "-"},
                               {"15m", "-", "-", "-", "-"},
                               {"10m", "-", "-", "-", "-"}}};
  EXPECT_EQ(state.gridRows, unlabelled);
  EXPECT_TRUE(state.gridMults.empty());
  EXPECT_EQ(InitialGridRows(kKorvaneContest), labelled);
  // Even with no host present, Start relabels the rows from the shown contest.
  display.Host().present = false;
  ASSERT_TRUE(display.Start());
  EXPECT_EQ(state.gridRows, labelled);
}

TEST(WindowPositions, KeysAndDefaults) {
  struct Case {
    const char* name;
    PositionOwner owner;
    const char* xKey;
    const char* yKey;
    const char* x;  // null: missing
    const char* y;
    int expectedX;
    int expectedY;
  };
  // Defaults are 10 for each coordinate except the grid's y, which is 400. A saved "0" counts as
  // missing, and so do empty text and text without leading digits ("abc"). Leading digits parse
  // ("120px" gives 120), and negative values are kept.
  const Case cases[] = {
      {"setup missing", PositionOwner::kSetup, "Setup_x", "Setup_y", nullptr, nullptr, 10, 10},
      {"setup negative", PositionOwner::kSetup, "Setup_x", "Setup_y", "-20", "0", -20, 10},
      {"grid zero", PositionOwner::kGrid, "dxcc_x", "dxcc_y", "0", "0", 10, 400},
      {"grid leading digits", PositionOwner::kGrid, "dxcc_x", "dxcc_y", "120px", "abc", 120, 400},
      {"checklists", PositionOwner::kChecklists, "dxcc_extended_x", "dxcc_extended_y", "", "77",
       10, 77},
      {"call area", PositionOwner::kCallArea, "area_x", "area_y", "-1200", nullptr, -1200, 10},
  };
  for (const Case& c : cases) {
    MemorySettings settings;
    if (c.x != nullptr) settings.values[c.xKey] = c.x;
    if (c.y != nullptr) settings.values[c.yKey] = c.y;
    DisplayState state;
    // RestorePosition also stores its result in state.lastSavedPos, which SavePosition compares
    // against.
    const WindowPos pos = RestorePosition(c.owner, settings, state);
    EXPECT_EQ(pos.x, c.expectedX) << c.name;
    EXPECT_EQ(pos.y, c.expectedY) << c.name;
    EXPECT_EQ(state.lastSavedPos.x, c.expectedX) << c.name;
    EXPECT_EQ(state.lastSavedPos.y, c.expectedY) << c.name;

    // Moved: both keys written under this owner's names, as signed decimal text.
    SavePosition(c.owner, {-1200, 5}, settings, state);
    Texts writes;
    // A key is written only when its value differs from lastSavedPos. The call-area case already
    // restored x = -1200, so only its y is written.
    if (c.expectedX != -1200) writes.push_back(std::string(c.xKey) + "=-1200");
    writes.push_back(std::string(c.yKey) + "=5");
    EXPECT_EQ(settings.writes, writes) << c.name;
  }
}

// lastSavedPos is a single value for all owners. After the grid saves 30,400, the call area at the
// same spot writes nothing; moving only y writes just area_y, under the call area's own key names.
TEST(WindowPositions, OnePositionIsSharedByAllWindows) {
  MemorySettings settings;
  DisplayState state;
  SavePosition(PositionOwner::kGrid, {30, 400}, settings, state);
  // The call-area window stands where the grid was saved: nothing of it is written.
  SavePosition(PositionOwner::kCallArea, {30, 400}, settings, state);
  SavePosition(PositionOwner::kCallArea, {30, 410}, settings, state);
  EXPECT_EQ(settings.writes, (Texts{"dxcc_x=30", "dxcc_y=400", "area_y=410"}));
}

class SetupTest : public DisplayTest {};

TEST_F(SetupTest, FirstRunWithoutSettings) {
  // startYear feeds the title, as "KORVANE-2021" shows.
  contest.Tables().startYear = "2021";
  ASSERT_TRUE(display.Start());
  PlainSetupView& view = *display.View();
  EXPECT_EQ(view.position.x, 10);
  EXPECT_EQ(view.position.y, 10);
  EXPECT_EQ(view.texts.title, "Setup KORVANE-2021");
  EXPECT_EQ(view.boxes.dxcc + view.boxes.extDxcc + view.boxes.callArea + view.boxes.onTop, 0);
  // Start sends the host the mode and baud-rate commands before any refresh.
  EXPECT_EQ(display.Host().commands, (Texts{"<MODE:RTTY>", "<BAUDRATE:45.45>"}));
  EXPECT_EQ(state.displayBands, (Texts{"160m", "80m", "40m", "20m", "15m", "10m"}));
  // The first refresh is queued without touching the armed flag.
  state.refreshArmed.store(0);
  EXPECT_EQ(display.Queued(), 1);
  display.Pump();
  // With every box unticked, the first refresh opens no window and writes nothing to settings.
  EXPECT_EQ(display.Setup()->Grid(), nullptr);
  EXPECT_EQ(display.Setup()->CallArea(), nullptr);
  EXPECT_EQ(display.Setup()->Checklists(), nullptr);
  EXPECT_TRUE(settings.writes.empty());
}

TEST_F(SetupTest, ChosenWindowsOpenWithTheFirstRefresh) {
  // Setup_x "-20" is kept as a negative position; Call_Area "2" ticks no window.
  settings.values = {{"DXCC", "1"}, {"Call_Area", "2"}, {"Setup_x", "-20"}};
  ASSERT_TRUE(display.Start());
  EXPECT_EQ(display.View()->position.x, -20);
  EXPECT_EQ(display.View()->boxes.dxcc, 1);
  EXPECT_EQ(display.Setup()->Grid(), nullptr);
  display.Pump();
  EXPECT_NE(display.Setup()->Grid(), nullptr);
  // Only a state of exactly 1 opens a window.
  EXPECT_EQ(display.Setup()->CallArea(), nullptr);
}

TEST_F(SetupTest, ToggleOpensThenClosesAndWritesTheKey) {
  ASSERT_TRUE(display.Start());
  display.Pump();
  // Toggling a closed window opens it visible, sets its state to 1, writes the key and queues a
  // refresh.
  display.Setup()->ToggleWindow(WindowKind::kChecklists);
  PlainChecklistWindow* opened = Lists();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->visible);
  EXPECT_EQ(display.Setup()->States().extDxcc, 1);
  EXPECT_EQ(display.Queued(), 1);
  display.Pump();

  state.refreshArmed.store(0);
  // Toggling the open window closes it, writes 0, and re-arms and queues a refresh even though the
  // flag was cleared.
  display.Setup()->ToggleWindow(WindowKind::kChecklists);
  EXPECT_EQ(display.Setup()->Checklists(), nullptr);
  EXPECT_EQ(display.Setup()->States().extDxcc, 0);
  EXPECT_EQ(state.refreshArmed.load(), 1);
  EXPECT_EQ(display.Queued(), 1);
  EXPECT_EQ(settings.writes,
            (Texts{"setup_view_dxcc_extended=1", "setup_view_dxcc_extended=0"}));
}

TEST_F(SetupTest, ToggleDecidesByTheWindowNotTheBox) {
  settings.values = {{"Call_Area", "1"}};
  ASSERT_TRUE(display.Start());
  // The box is ticked but no refresh has opened the window yet: the click opens it.
  display.Setup()->ToggleWindow(WindowKind::kCallArea);
  // The toggle decides by whether the window pointer exists, so a ticked box with no open window
  // opens it and writes Call_Area=1.
  EXPECT_NE(display.Setup()->CallArea(), nullptr);
  EXPECT_TRUE(state.callAreaOpen.load());
  EXPECT_EQ(settings.writes, Texts{"Call_Area=1"});
}

TEST_F(SetupTest, OnTopReopensTheChosenWindowsTopmost) {
  settings.values = {{"DXCC", "1"}, {"Call_Area", "1"}};
  Start("", 14080000);
  ASSERT_FALSE(Grid()->onTop);
  // ToggleOnTop closes the open display windows, clears callAreaOpen and keeps the box states. The
  // next Pump then reopens the ticked windows topmost.
  display.Setup()->ToggleOnTop();
  EXPECT_EQ(display.Setup()->Grid(), nullptr);
  EXPECT_EQ(display.Setup()->CallArea(), nullptr);
  EXPECT_FALSE(state.callAreaOpen.load());
  EXPECT_EQ(display.View()->boxes.onTop, 1);
  EXPECT_EQ(display.View()->boxes.dxcc, 1);
  EXPECT_EQ(state.windowOnTop.load(), 1);
  display.Pump();
  ASSERT_NE(Grid(), nullptr);
  EXPECT_TRUE(Grid()->onTop);
  EXPECT_TRUE(Areas()->onTop);
  EXPECT_EQ(Grid()->title, "KORVANE-2020 worked DXCC 0 of 338 on 20m");

  display.Setup()->ToggleOnTop();
  // Each on-top toggle writes its new state, so two toggles give 1 and then 0.
  EXPECT_EQ(settings.writes, (Texts{"setup_window_on_top=1", "setup_window_on_top=0"}));
}

// A click on a Setup box reaches its window through the display-window table, as both
// platforms' Setup windows pass their clicks on; any other control is not a box.
TEST_F(SetupTest, ClickedBoxesToggleTheirWindows) {
  // handled is false for any control that is not a box, such as the view label or id 0, and then
  // nothing is written.
  struct Case {
    const char* name;
    int box;
    bool handled;
    Texts writes;
  };
  const Case cases[] = {
      {"dxcc", IDC_SETUP_DXCC, true, {"DXCC=1"}},
      {"extDxcc", IDC_SETUP_EXT_DXCC, true, {"setup_view_dxcc_extended=1"}},
      {"callArea", IDC_SETUP_CALL_AREA, true, {"Call_Area=1"}},
      {"onTop", IDC_SETUP_ON_TOP, true, {"setup_window_on_top=1"}},
      {"viewLabel", IDC_SETUP_VIEW, false, {}},
      {"noControl", 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings are cleared and the display is stopped each round, so every click starts from
    // unticked boxes on a fresh Setup window.
    settings.values.clear();
    settings.writes.clear();
    ASSERT_TRUE(display.Start());
    EXPECT_EQ(display.Setup()->ClickBox(c.box), c.handled);
    EXPECT_EQ(settings.writes, c.writes);
    display.Stop();
  }
}

TEST_F(SetupTest, StopClosesEverythingAndARestartReopens) {
  settings.values = {{"DXCC", "1"}, {"setup_view_dxcc_extended", "1"}};
  Start("", 14080000);
  // Stop returns true and clears setupAlive and multiplierOpen. After that, ArmAndPostRefresh
  // queues nothing and a second Stop returns false.
  EXPECT_TRUE(display.Stop());
  EXPECT_FALSE(state.setupAlive.load());
  EXPECT_FALSE(state.multiplierOpen.load());
  state.ArmAndPostRefresh();
  EXPECT_EQ(display.Queued(), 0);
  EXPECT_FALSE(display.Stop());

  // The restart reads the same settings and reopens the grid and lists without writing any key.
  Start("", 14080000);
  EXPECT_NE(Grid(), nullptr);
  EXPECT_NE(Lists(), nullptr);
  EXPECT_TRUE(settings.writes.empty());
}

}  // namespace
}  // namespace korvane
