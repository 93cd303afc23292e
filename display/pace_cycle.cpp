// The pace window's part of the live cycle: the session's pace read under the engine's lock, the
// target log read and scored on the display thread with no lock held.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "display/display_texts.h"
#include "display/setup_rules.h"
#include "engine/format.h"
#include "engine/ole_date.h"

namespace korvane {

double SystemPaceClock::Now() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const double seconds = std::chrono::duration<double>(since).count();
  // The host's dates count days from 30 December 1899, 25,569 days before 1970.
  return 25569.0 + seconds / 86400.0;
}

namespace {

// A country file read and parsed; false with the message the window shows.
bool ReadCountries(const std::string& path, CountryFile* countries, std::string* error) {
  std::string text;
  if (!IsReadableFilePath(path, error) || !ReadLogFile(path, &text, error)) {
    *error = "country file: " + *error;
    return false;
  }
  if (!countries->Parse(text, false, error)) {
    *error = "country file " + WithoutControls(path) + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace

void SetupController::OnPaceTimer() { ShowPace(); }

void SetupController::ChooseTarget(const std::string& path) {
  services_.settings->Write(kPaceTargetKey, path);
  targetRead_ = false;
  ShowPace();
}

void SetupController::ChooseCountryFile(const std::string& path) {
  services_.settings->Write(kPaceCountryFileKey, path);
  targetRead_ = false;
  ShowPace();
}

void SetupController::RefuseChoice(const std::string& message) {
  targetRead_ = true;
  target_.reset();
  targetMessage_ = WithoutControls(message);
  ShowPace();
}

void SetupController::ShowPace() {
  if (pace_ == nullptr) return;
  Contest& contest = *services_.contest;
  static const SystemPaceClock systemClock;
  const PaceClock& clock = services_.clock != nullptr ? *services_.clock : systemClock;
  PaceView view;
  std::vector<BandMultiplier> worked;
  std::string year;
  // The standing against the target is counted again only when the log or the minute changed:
  // a tick of the timer between QSOs costs what the figures cost, not the multipliers.
  const auto standingIsCurrent = [&](std::uint64_t generation) {
    return standingKnown_ && generation == standingGeneration_ &&
           view.own.elapsed / 60 == standingMinute_;
  };
  std::uint64_t generation = 0;
  {
    std::lock_guard<Mutex> hold(contest.Mutex());
    view.russianTexts = contest.Tables().russianTexts;
    year = contest.Tables().startYear;
    view.own = contest.PaceNow(clock.Now());
    // A session whose period the host gave no dates for has no clock to show.
    view.session = contest.PaceSessionStarted() && view.own.hours > 0;
    generation = contest.Tables().qsoLog.Generation();
    if (target_ != nullptr && !standingIsCurrent(generation)) {
      worked = contest.WorkedMultipliers();
    }
  }
  pace_->SetTitle(Format(DisplayTextOf(DisplayText::kPaceTitle, view.russianTexts), year.c_str()));
  if (!targetRead_ && services_.settings->Read(kPaceTargetKey, "").empty()) {
    targetRead_ = true;
    target_.reset();
    targetMessage_.clear();
  }
  if (!targetRead_) {
    // Read on this thread with no lock held: the window says so meanwhile.
    view.target = PaceView::Target::kLoading;
    pace_->Show(view);
    LoadTarget();
    if (pace_ == nullptr) return;
    view.target = PaceView::Target::kNone;
    if (target_ != nullptr) {
      std::lock_guard<Mutex> hold(contest.Mutex());
      worked = contest.WorkedMultipliers();
      generation = contest.Tables().qsoLog.Generation();
    }
  }
  if (target_ != nullptr) {
    view.target = PaceView::Target::kReady;
    view.targetCall = ShownText(target_->Call());
    if (!standingIsCurrent(generation)) {
      standing_ = target_->At(view.own.elapsed, worked);
      standingKnown_ = true;
      standingGeneration_ = generation;
      standingMinute_ = view.own.elapsed / 60;
    }
    view.standing = standing_;
    OleDate moment;
    moment.value = static_cast<double>(view.standing.moment) / 86400.0;
    view.targetMoment = FormatOleDate(moment, "%Y-%m-%d %H:%M");
  } else if (!targetMessage_.empty()) {
    view.target = PaceView::Target::kFailed;
    view.targetMessage = targetMessage_;
  }
  pace_->Show(view);
}

void SetupController::LoadTarget() {
  targetRead_ = true;
  standingKnown_ = false;
  target_.reset();
  targetMessage_.clear();
  Settings& settings = *services_.settings;
  targetPath_ = settings.Read(kPaceTargetKey, "");
  if (targetPath_.empty()) return;
  std::string countryFile = settings.Read(kPaceCountryFileKey, "");
  if (countryFile.empty()) countryFile = services_.shippedCountryFile;
  CountryFile countries;
  std::string error;
  if (!ReadCountries(countryFile, &countries, &error)) {
    targetMessage_ = WithoutControls(error);
    return;
  }
  target_ = TargetLog::Load(targetPath_, countries, services_.contest->Definition(), &error);
  if (target_ == nullptr) targetMessage_ = "target: " + WithoutControls(error);
}

}  // namespace korvane
