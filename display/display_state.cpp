/*
 * Labels the grid rows from a contest's bands and carries out the shared state's refresh posting
 * and call-area registration. Each of these is guarded by its own mutex, so the display thread can
 * swap the poster or the view while the host thread uses them.
 */
#include "display/display_state.h"

namespace korvane {

BandTexts InitialGridRows(const ContestDefinition& contest) {
  BandTexts rows;
  LabelGridRows(contest, rows);
  return rows;
}

void LabelGridRows(const ContestDefinition& contest, BandTexts& rows) {
  for (int row = 0; row < kBandSlots; ++row) {
    std::vector<std::string>& texts = rows[row];
    // Rows only grow to five texts; a longer row keeps its extra texts.
    if (texts.size() < 5) texts.resize(5, "-");
    const char* label = contest.bands[row].gridLabel;
    texts[0] = label != nullptr ? label : "";
  }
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
  // The exchange both tests and disarms, so of two callers only one posts, and no other post comes
  // until ArmAndPostRefresh arms it again.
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
