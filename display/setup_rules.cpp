/*
 * Maps the Setup window's boxes to the display windows through one table whose rows hold each
 * window's resource ids, box, state field and INI keys; every lookup here indexes or walks that
 * table. SetupController owns the open windows. Initialize restores position and box states from
 * the settings and shows the texts. Clicks then go through ClickBox to ToggleWindow or
 * ToggleOnTop, which open or close windows, write the box to the INI file, push the states to the
 * dialog and arm a refresh. Open and Forget keep the shared DisplayState flags in step with which
 * windows exist.
 */
#include "display/setup_rules.h"

#include <climits>

#include "display/display_texts.h"
#include "engine/format.h"
#include "resources/resource.h"

namespace korvane {
namespace {

using O = PositionOwner;
using K = WindowKind;
using S = SetupStates;

// Indexed by PositionOwner. The on-top state is written but never read back: each Setup window
// starts with the box clear, as the plug-in always has.
const DisplayWindowInfo kWindows[] = {
    {O::kSetup, false, K::kGrid, IDD_SETUP, IDC_SETUP_ON_TOP, &S::onTop, "setup_window_on_top",
     "Setup_x", "Setup_y", 10, 10},
    {O::kGrid, true, K::kGrid, IDD_MULTIPLIER, IDC_SETUP_DXCC, &S::dxcc, "DXCC",
     "dxcc_x", "dxcc_y", 10, 400},
    {O::kChecklists, true, K::kChecklists, IDD_MULTIPLIER_MULT, IDC_SETUP_EXT_DXCC, &S::extDxcc,
     "setup_view_dxcc_extended", "dxcc_extended_x", "dxcc_extended_y", 10, 400},
    {O::kCallArea, true, K::kCallArea, IDD_CALL_AREA, IDC_SETUP_CALL_AREA, &S::callArea, "Call_Area",
     "area_x", "area_y", 10, 10},
    {O::kPace, true, K::kPace, IDD_PACE, IDC_SETUP_PACE, &S::pace, "setup_view_pace", "pace_x",
     "pace_y", 300, 10},
};

// Clamps the parsed value to int, so a huge stored number saturates instead of wrapping. A missing
// key or text without leading digits parses as 0.
int ReadInt(Settings& settings, const char* key) {
  const long value = ParseLeadingInt(settings.Read(key, ""));
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Any nonzero state writes "1".
const char* Flag(int value) { return value != 0 ? "1" : "0"; }

}  // namespace

const DisplayWindowInfo& WindowInfo(PositionOwner owner) {
  // Relies on the table rows standing in PositionOwner order: kSetup, kGrid, kChecklists,
  // kCallArea, kPace.
  return kWindows[static_cast<int>(owner)];
}

const DisplayWindowInfo& WindowInfo(WindowKind kind) {
  for (const DisplayWindowInfo& row : kWindows) {
    // The Setup row also carries kGrid, so the displayWindow test is what makes kGrid find the
    // DXCC row rather than Setup's.
    if (row.displayWindow && row.kind == kind) return row;
  }
  return kWindows[0];  // not reached: every kind has its row
}

// Searches the Setup row too, so the on-top box is found here and ClickBox can tell it apart by
// displayWindow.
const DisplayWindowInfo* WindowInfoOfBox(int box) {
  for (const DisplayWindowInfo& row : kWindows) {
    if (row.setupBox == box) return &row;
  }
  return nullptr;
}

const char* WindowStateKey(WindowKind kind) { return WindowInfo(kind).stateKey; }

SetupTexts MakeSetupTexts(int russianTexts, const std::string& startYear) {
  SetupTexts texts;
  texts.title = Format(DisplayTextOf(DisplayText::kSetupTitle, russianTexts), startYear.c_str());
  texts.view = DisplayTextOf(DisplayText::kSetupView, russianTexts);
  texts.dxcc = DisplayTextOf(DisplayText::kSetupDxcc, russianTexts);
  texts.callArea = DisplayTextOf(DisplayText::kSetupCallArea, russianTexts);
  texts.extDxcc = DisplayTextOf(DisplayText::kSetupExtDxcc, russianTexts);
  texts.onTop = DisplayTextOf(DisplayText::kSetupOnTop, russianTexts);
  texts.pace = DisplayTextOf(DisplayText::kSetupPace, russianTexts);
  // The English label sits elsewhere.
  texts.moveViewLabel = russianTexts != 1;
  return texts;
}

WindowPos RestorePosition(PositionOwner owner, Settings& settings, DisplayState& state) {
  const DisplayWindowInfo& keys = WindowInfo(owner);
  WindowPos pos;
  pos.x = ReadInt(settings, keys.xKey);
  pos.y = ReadInt(settings, keys.yKey);
  // Each axis falls back on its own: pace with x stored as 0 and y as 250 opens at (300, 250).
  if (pos.x == 0) pos.x = keys.defaultX;
  if (pos.y == 0) pos.y = keys.defaultY;
  // Every owner shares this one saved value, so SavePosition compares against whichever window
  // restored last.
  state.lastSavedPos = pos;
  return pos;
}

void SavePosition(PositionOwner owner, WindowPos current, Settings& settings,
                  DisplayState& state) {
  const DisplayWindowInfo& keys = WindowInfo(owner);
  // From a saved (10,10), a move to (10,50) writes only the y key.
  if (current.x != state.lastSavedPos.x) {
    state.lastSavedPos.x = current.x;
    settings.Write(keys.xKey, std::to_string(current.x));
  }
  if (current.y != state.lastSavedPos.y) {
    state.lastSavedPos.y = current.y;
    settings.Write(keys.yKey, std::to_string(current.y));
  }
}

SetupController::SetupController(const DisplayServices& services)
    : services_(services),
      pages_(ShownChecklistPages(services.contest->Definition())) {}

// Forget drops each window object and clears the shared flags without calling Close on the window.
SetupController::~SetupController() {
  Forget(WindowKind::kGrid);
  Forget(WindowKind::kCallArea);
  Forget(WindowKind::kChecklists);
  Forget(WindowKind::kPace);
}

void SetupController::Initialize() {
  Settings& settings = *services_.settings;
  const WindowPos pos = RestorePosition(PositionOwner::kSetup, settings, *services_.state);
  for (const DisplayWindowInfo& row : kWindows) {
    // Member pointers from the table pick the field, so each box's state comes from its row's key.
    states_.*row.state = row.displayWindow ? ReadInt(settings, row.stateKey) : 0;
  }
  services_.view->MoveTo(pos);

  HostLink& link = *services_.link;
  // The mode and baud commands are sent only when the host link attaches.
  if (link.Attach()) {
    link.SendCommand(ModeCommand(services_.contest->Definition()));
    link.SendCommand(kBaudCommand);
  }

  int russian = 0;
  std::string year;
  {
    // The language and start year are copied under the contest's lock, and the texts are built
    // after it is released.
    std::lock_guard<Mutex> hold(services_.contest->Mutex());
    russian = services_.contest->Tables().russianTexts;
    year = services_.contest->Tables().startYear;
  }
  services_.view->SetTexts(MakeSetupTexts(russian, year));
  services_.view->PushStates(states_);
  const ContestDefinition& contest = services_.contest->Definition();
  // The band names are rebuilt from scratch, one per contest band in definition order.
  services_.state->displayBands.clear();
  for (const ContestBand& band : contest.bands) {
    services_.state->displayBands.emplace_back(band.name);
  }
  LabelGridRows(contest, services_.state->gridRows);
  services_.view->PostRefreshToSelf();
}

int& SetupController::StateOf(WindowKind kind) { return states_.*WindowInfo(kind).state; }

bool SetupController::IsOpen(WindowKind kind) const { return WindowOf(kind) != nullptr; }

DisplayWindow* SetupController::WindowOf(WindowKind kind) const {
  switch (kind) {
    case WindowKind::kGrid: return grid_.get();
    case WindowKind::kCallArea: return callArea_.get();
    case WindowKind::kPace: return pace_.get();
    case WindowKind::kChecklists: break;
  }
  // kChecklists leaves the switch and lands here.
  return checklists_.get();
}

void SetupController::Open(WindowKind kind) {
  DisplayState& state = *services_.state;
  // The on-top setting is read when each window opens, which is why ToggleOnTop closes the windows
  // so that they reopen with it.
  const bool onTop = state.windowOnTop.load() != 0;
  switch (kind) {
    case WindowKind::kGrid:
      grid_ = services_.factory->OpenGrid(onTop);
      // The flag records whether the factory actually returned a window.
      state.multiplierOpen.store(grid_ != nullptr);
      break;
    case WindowKind::kCallArea:
      callArea_ = services_.factory->OpenCallArea(onTop);
      state.SetCallAreaView(callArea_.get());
      break;
    case WindowKind::kChecklists:
      checklists_ = services_.factory->OpenChecklists(onTop, pages_);
      state.multiplierMultOpen.store(checklists_ != nullptr);
      break;
    case WindowKind::kPace:
      pace_ = services_.factory->OpenPace(onTop);
      break;
  }
}

// The pace window has no shared flag, so only its pointer is cleared.
void SetupController::Forget(WindowKind kind) {
  DisplayState& state = *services_.state;
  switch (kind) {
    case WindowKind::kGrid:
      grid_.reset();
      state.multiplierOpen.store(false);
      break;
    case WindowKind::kCallArea:
      // After this the host's thread can no longer reach the window.
      state.SetCallAreaView(nullptr);
      callArea_.reset();
      break;
    case WindowKind::kChecklists:
      checklists_.reset();
      state.multiplierMultOpen.store(false);
      break;
    case WindowKind::kPace:
      pace_.reset();
      break;
  }
}

void SetupController::CloseWindow(WindowKind kind) {
  DisplayWindow* window = WindowOf(kind);
  // A window that is not open is left alone, so closing twice is harmless.
  if (window == nullptr) return;
  window->Close();
  Forget(kind);
}

bool SetupController::ClickBox(int box) {
  const DisplayWindowInfo* row = WindowInfoOfBox(box);
  if (row == nullptr) return false;
  if (row->displayWindow) {
    ToggleWindow(row->kind);
  } else {
    ToggleOnTop();
  }
  return true;
}

void SetupController::ToggleWindow(WindowKind kind) {
  int& state = StateOf(kind);
  if (IsOpen(kind)) {
    CloseWindow(kind);
    // The box state follows the toggle, then goes to the INI file and the dialog, and a refresh is
    // armed.
    state = 0;
  } else {
    Open(kind);
    state = 1;
  }
  services_.settings->Write(WindowStateKey(kind), Flag(state));
  services_.view->PushStates(states_);
  services_.state->ArmAndPostRefresh();
}

void SetupController::ToggleOnTop() {
  // The four window boxes keep their states; only the on-top state flips and is stored.
  states_.onTop = states_.onTop != 0 ? 0 : 1;
  services_.state->windowOnTop.store(states_.onTop);
  services_.settings->Write(WindowInfo(PositionOwner::kSetup).stateKey, Flag(states_.onTop));
  CloseWindow(WindowKind::kPace);
  CloseWindow(WindowKind::kChecklists);
  CloseWindow(WindowKind::kCallArea);
  CloseWindow(WindowKind::kGrid);
  services_.view->PushStates(states_);
  services_.state->ArmAndPostRefresh();
}

// Closes all four windows in WindowKind order and leaves their box states and INI keys unchanged.
void SetupController::CloseWindows() {
  CloseWindow(WindowKind::kGrid);
  CloseWindow(WindowKind::kCallArea);
  CloseWindow(WindowKind::kChecklists);
  CloseWindow(WindowKind::kPace);
}

}  // namespace korvane
