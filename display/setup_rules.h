#ifndef KORVANE_DISPLAY_SETUP_RULES_H
#define KORVANE_DISPLAY_SETUP_RULES_H

// The Setup window's rules apart from drawing: its settings, the three window boxes and the
// on-top box, the window positions, and the live cycle it runs on each refresh request.
// Everything here runs on the display thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "display/canvas.h"
#include "display/display_state.h"
#include "display/display_windows.h"
#include "display/host_link.h"
#include "display/pace_view.h"
#include "engine/contest.h"
#include "platform/platform.h"

namespace korvane {

// The order in which the cycle looks after the windows.
enum class WindowKind { kGrid, kCallArea, kChecklists, kPace };

// The windows that remember their place.
enum class PositionOwner { kSetup, kGrid, kChecklists, kCallArea, kPace };

// Check states of the Setup boxes (resources/resource.h: IDC_SETUP_*).
struct SetupStates {
  int dxcc = 0;
  int extDxcc = 0;
  int callArea = 0;
  int onTop = 0;
  int pace = 0;
};

// One row per window the display places: the four display windows and the Setup window.
struct DisplayWindowInfo {
  PositionOwner owner;
  bool displayWindow;      // false: the Setup window itself
  WindowKind kind;         // of a display window
  int templateId;          // resources/resource.h
  int setupBox;            // the Setup box that chooses the window; for Setup, the on-top box
  int SetupStates::*state;  // that box's check state
  const char* stateKey;    // the INI key that remembers the box
  const char* xKey;        // the INI keys of the position, and the defaults for 0
  const char* yKey;
  int defaultX;
  int defaultY;
};
// Indexed by PositionOwner.
const DisplayWindowInfo& WindowInfo(PositionOwner owner);
const DisplayWindowInfo& WindowInfo(WindowKind kind);
// The row whose Setup box is `box`, or null.
const DisplayWindowInfo* WindowInfoOfBox(int box);

// The INI key that remembers whether the window is chosen.
const char* WindowStateKey(WindowKind kind);

// The Setup window's texts in the session's language.
struct SetupTexts {
  std::string title;
  std::string view;      // IDC_SETUP_VIEW, a static text
  std::string dxcc;      // IDC_SETUP_DXCC
  std::string callArea;  // IDC_SETUP_CALL_AREA
  std::string extDxcc;   // IDC_SETUP_EXT_DXCC
  std::string onTop;     // IDC_SETUP_ON_TOP
  std::string pace;      // IDC_SETUP_PACE
  // The English label IDC_SETUP_VIEW moves to kSetupViewLabelRect.
  bool moveViewLabel = false;
};
// Client pixels: (85, 12), 100 x 20.
constexpr Rect kSetupViewLabelRect{85, 12, 185, 32};
SetupTexts MakeSetupTexts(int russianTexts, const std::string& startYear);

// The Setup dialog's own controls.
class SetupView {
 public:
  virtual ~SetupView() = default;
  // Moves without resizing; the Setup window is always topmost.
  virtual void MoveTo(WindowPos pos) = 0;
  virtual void SetTexts(const SetupTexts& texts) = 0;
  virtual void PushStates(const SetupStates& states) = 0;
  // Posts the refresh message to the Setup window itself, leaving the armed flag alone.
  virtual void PostRefreshToSelf() = 0;
};

// Each window that remembers its place has its own two keys and defaults for 0.
// Reads the owner's keys into the shared last saved position and returns it.
WindowPos RestorePosition(PositionOwner owner, Settings& settings, DisplayState& state);
// On WM_SETCURSOR: each edge that differs from the shared last saved position is stored there and
// written under the owner's key.
void SavePosition(PositionOwner owner, WindowPos current, Settings& settings, DisplayState& state);

// Values of the live cycle that outlive every Setup window and session.
struct CycleMemory {
  double lastCommandFrequency = 0.0;  // Hz at which "<SP1>" was last sent
  int lastAreaBand = 10;              // band row of the last call-area reset; 10: never
};

// The wall clock, as a host's date (days since its origin, UTC).
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual double Now() const = 0;
};
// The system's clock.
class SystemPaceClock : public PaceClock {
 public:
  double Now() const override;
};

// The INI keys of the pace window's target log and country file (paths the user chose).
constexpr char kPaceTargetKey[] = "pace_target";
constexpr char kPaceCountryFileKey[] = "pace_country_file";

struct DisplayServices {
  Contest* contest = nullptr;
  DisplayState* state = nullptr;
  Settings* settings = nullptr;
  HostLink* link = nullptr;
  WindowFactory* factory = nullptr;
  SetupView* view = nullptr;
  CycleMemory* memory = nullptr;
  // Set by the side that stops the display: a running cycle ends at its next step, so a stop
  // never waits for the rest of a cycle (each host call may take long). Null: never stopped.
  const std::atomic<bool>* stopping = nullptr;
  // The pace window's clock (the system's when null) and the country file it reads when the
  // user has chosen none: the one shipped beside the library.
  const PaceClock* clock = nullptr;
  std::string shippedCountryFile;
};

class SetupController {
 public:
  explicit SetupController(const DisplayServices& services);
  ~SetupController();
  SetupController(const SetupController&) = delete;
  SetupController& operator=(const SetupController&) = delete;

  // The dialog's initialisation: position, states, host link, texts, bands (the display's band
  // names and the grid rows' labels, from the contest shown), first refresh.
  void Initialize();
  // A click on Setup box `box`, mapped through the display-window table: a window's box toggles
  // that window, the Setup window's own box toggles on-top. False for any other box.
  bool ClickBox(int box);
  // A window's box: open the window when it is not open, else close it.
  void ToggleWindow(WindowKind kind);
  // The on-top box: closes the open windows; the next cycle reopens them with the new setting.
  void ToggleOnTop();
  // Closes the open windows as the display thread stops: grid, call area, checklists.
  void CloseWindows();
  // WM_DISPLAY_REFRESH: one live cycle (live_cycle.cpp). Every end re-arms the call check.
  void OnDisplayRefresh();
  // The pace window's timer: its figures again, nothing else of the cycle.
  void OnPaceTimer();
  // The user chose a target log (empty: none) or a country file in the pace window's dialogs,
  // run by the caller with no lock held. The choice is kept in the INI file; the target is read
  // and scored at once, on this thread, the window saying so meanwhile.
  void ChooseTarget(const std::string& path);
  void ChooseCountryFile(const std::string& path);
  // A choice that cannot be carried out (a file name the system cannot pass on): the window
  // shows `message` where the target stands, nothing is read and the kept choice stays.
  void RefuseChoice(const std::string& message);

  const SetupStates& States() const { return states_; }
  // The open window of that kind, or null.
  DisplayWindow* WindowOf(WindowKind kind) const;
  GridWindow* Grid() const { return grid_.get(); }
  ChecklistWindow* Checklists() const { return checklists_.get(); }
  CallAreaWindow* CallArea() const { return callArea_.get(); }
  PaceWindow* Pace() const { return pace_.get(); }

 private:
  int& StateOf(WindowKind kind);
  bool IsOpen(WindowKind kind) const;
  void Open(WindowKind kind);
  // Clears the window's pointer; the object goes with it.
  void Forget(WindowKind kind);
  void CloseWindow(WindowKind kind);
  void FinishCycle();
  bool RunCycle();
  void FollowChosenWindows();
  void ShowWorked(int row, const std::string& call, int russian, const std::string& year);
  // The pace window's figures, read under the engine's lock; the target is read and scored
  // first when one is chosen and not yet read.
  void ShowPace();
  void LoadTarget();

  DisplayServices services_;
  SetupStates states_;
  // The checklist pages of the contest shown, built with the Setup window and gone with it;
  // before the windows, so that they outlive the checklist window that shows them.
  const ChecklistPageSet pages_;
  std::unique_ptr<GridWindow> grid_;
  std::unique_ptr<ChecklistWindow> checklists_;
  std::unique_ptr<CallAreaWindow> callArea_;
  std::unique_ptr<PaceWindow> pace_;
  // The target log, read and scored on this thread: outlives the pace window, goes with Setup.
  std::unique_ptr<TargetLog> target_;
  std::string targetPath_;     // the path it was read from
  std::string targetMessage_;  // why the chosen one could not be read
  bool targetRead_ = false;    // the chosen target (or none) was tried
  // The standing last counted, for the log's generation and the contest minute it was counted at.
  TargetStanding standing_;
  bool standingKnown_ = false;
  std::uint64_t standingGeneration_ = 0;
  PaceSeconds standingMinute_ = 0;
};

}  // namespace korvane

#endif  // KORVANE_DISPLAY_SETUP_RULES_H
