#include "display/display_state.h"

namespace korvane {

BandTexts InitialGridRows() {
  BandTexts rows;
  for (int row = 0; row < kBandSlots; ++row) {
    rows[row] = {kKorvaneContest.bands[row].gridLabel, "-", "-", "-", "-"};
  }
  return rows;
}

void DisplayState::SetPoster(RefreshPoster* poster) {
  std::lock_guard<Mutex> hold(posterMutex_);
  poster_ = poster;
}

void DisplayState::Post() {
  std::lock_guard<Mutex> hold(posterMutex_);
  if (poster_ != nullptr) poster_->PostRefresh();
}

void DisplayState::PostRefreshIfArmed() {
  if (!setupAlive.load()) return;
  if (refreshArmed.exchange(0) == 0) return;
  Post();
}

void DisplayState::ArmAndPostRefresh() {
  refreshArmed.store(1);
  if (setupAlive.load()) Post();
}

void DisplayState::SetCallAreaView(CallAreaView* view) {
  std::lock_guard<Mutex> hold(viewMutex_);
  callAreaView_ = view;
  callAreaOpen.store(view != nullptr);
}

bool DisplayState::ResetCallAreaMarksIfOpen() {
  std::lock_guard<Mutex> hold(viewMutex_);
  if (callAreaView_ == nullptr) return false;
  callAreaView_->ResetMarks();
  return true;
}

}  // namespace korvane
