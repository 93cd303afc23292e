#ifndef KORVANE_DISPLAY_DISPLAY_STATE_H
#define KORVANE_DISPLAY_DISPLAY_STATE_H

// The values the contest engine (host thread) and the live display (display thread) share, and
// the refresh request that the engine posts to the Setup window.

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/live_display.h"
#include "engine/rules.h"
#include "platform/lock.h"

namespace korvane {

// WM_USER + 500: asks the Setup window to run one live cycle. Always posted, never sent.
constexpr unsigned kDisplayRefreshMessage = 0x0400 + 500;

// One list of texts per band row, "160m" to "10m": the grid rows and the worked lists.
using BandTexts = std::array<std::vector<std::string>, kBandSlots>;

// The grid rows of a contest before any cycle filled them: the band's grid label, then "-" for
// each column.
BandTexts InitialGridRows(const ContestDefinition& contest);
// The first text of each row becomes the band's grid label in `contest`; the rest stay (a row
// short of its four columns gets "-" for each missing one).
void LabelGridRows(const ContestDefinition& contest, BandTexts& rows);

struct WindowPos {
  int x = 0;
  int y = 0;
};

class DisplayState : public LiveDisplay {
 public:
  // The grid rows start unlabelled, "-" in each column: a Setup window's start labels them by
  // the bands of the contest it shows.
  explicit DisplayState(RefreshPoster* poster = nullptr) : poster_(poster) {
    for (auto& row : gridRows) row = {"", "-", "-", "-", "-"};
  }
  DisplayState(const DisplayState&) = delete;
  DisplayState& operator=(const DisplayState&) = delete;

  // The display thread sets the poster when its Setup window starts and clears it when it ends,
  // while the host's thread may be posting; once this returns, the old poster is not called.
  void SetPoster(RefreshPoster* poster);

  bool SetupAlive() const override { return setupAlive.load(); }
  void PostRefreshIfArmed() override;
  void ArmAndPostRefresh() override;

  // The call-area window registers itself while it is open; a removal resets its marks.
  void SetCallAreaView(CallAreaView* view);
  bool ResetCallAreaMarksIfOpen() override;

  // Non-null g_pSetup: the display thread is alive with its Setup window.
  std::atomic<bool> setupAlive{false};
  std::atomic<bool> multiplierOpen{false};
  std::atomic<bool> multiplierMultOpen{false};
  std::atomic<bool> callAreaOpen{false};
  // 1: no refresh request is pending; 0: the call check posted one the cycle has not finished.
  std::atomic<int> refreshArmed{1};
  std::atomic<int> windowOnTop{0};
  // Band row of the host's frequency found by the last cycle that got that far; -1 before any.
  std::atomic<int> currentBand{-1};

  // Written and read on the display thread only.
  WindowPos lastSavedPos;
  std::vector<std::string> displayBands;
  std::string currentCall;
  // What the grid paints, as the last cycle that got that far left it. Row r: band label (the
  // shown contest's), then four texts for the call being typed.
  BandTexts gridRows;
  // The multipliers worked on the tuned band, copied from the engine's table: painting sorts
  // this copy and needs no engine lock.
  std::vector<std::string> gridMults;

 private:
  void Post();

  korvane::Mutex posterMutex_;
  RefreshPoster* poster_;
  korvane::Mutex viewMutex_;
  CallAreaView* callAreaView_ = nullptr;
};

}  // namespace korvane

#endif  // KORVANE_DISPLAY_DISPLAY_STATE_H
