/*
 * Applies the run rule and related measures to QSO times sorted ascending. BestWindow finds the
 * busiest span, OffTimes finds the long gaps, and ActivitiesOfStream labels a whole stream in one
 * pass. RunClassifier marks run QSOs one at a time as they arrive and keeps the state of the run
 * in progress: its frequency, last run time and QSOs elsewhere in a row. Splice carries that state
 * over only when a replaced stretch ends the stream.
 */
#include "engine/pace_rules.h"

namespace korvane {
namespace {

constexpr PaceSeconds kRunPause = 2 * 60;  // a run ends after so long without a QSO there
// How many QSOs on one frequency within kRunWindow start a run.
constexpr int kRunStart = 3;
constexpr int kElsewhereInARow = 3;  // a run ends after so many QSOs in a row elsewhere

// Within 0.1 kHz: logs give whole kilohertz, so one frequency.
bool SameFrequency(unsigned x, unsigned y) { return x == y; }

}  // namespace

BestRate BestWindow(const std::vector<PaceSeconds>& sortedTimes, PaceSeconds window) {
  BestRate best;
  std::size_t end = 0;
  for (std::size_t start = 0; start < sortedTimes.size(); ++start) {
    if (end < start) end = start;
    while (end < sortedTimes.size() && sortedTimes[end] < sortedTimes[start] + window) ++end;
    const int count = static_cast<int>(end - start);
    if (count > best.qsos) {
      best.qsos = count;
      best.first = sortedTimes[start];
      best.last = sortedTimes[end - 1];
    }
  }
  return best;
}

std::vector<OffTime> OffTimes(const std::vector<PaceSeconds>& sortedTimes) {
  std::vector<OffTime> gaps;
  for (std::size_t i = 1; i < sortedTimes.size(); ++i) {
    // Same threshold as Pace::SumFrom, where a gap counts as on-air time only below kOffTimeGap.
    if (sortedTimes[i] - sortedTimes[i - 1] >= kOffTimeGap) {
      gaps.push_back(OffTime{sortedTimes[i - 1], sortedTimes[i]});
    }
  }
  return gaps;
}

void RunClassifier::Add(PaceSeconds time, unsigned kHz, std::vector<std::size_t>* madeRun) {
  const std::size_t k = times_.size();
  times_.push_back(time);
  kHz_.push_back(kHz);
  run_.push_back(0);
  if (running_ && time - lastRun_ > kRunPause) running_ = false;
  if (running_ && SameFrequency(kHz, runKHz_)) {
    run_[k] = 1;
    madeRun->push_back(k);
    lastRun_ = time;
    elsewhere_ = 0;
    return;
  }
  // With 7010 the run frequency, QSOs on 7025 at 250, 260 and 270 s count 1, 2 and 3 elsewhere.
  // The third ends the run, and if all three lie within kRunWindow, the look-back below starts a
  // new run on 7025.
  if (running_ && ++elsewhere_ >= kElsewhereInARow) running_ = false;
  if (running_) return;
  // The QSOs at this frequency in the 10 minutes up to this one, this one included.
  std::size_t same[kRunStart];
  int found = 0;
  // Searches newest first and stops after kRunStart finds, so same[0] is this QSO and no more than
  // kRunStart are marked, even when more share the frequency.
  for (std::size_t j = k + 1; j-- > 0 && found < kRunStart;) {
    if (time - times_[j] > kRunWindow) break;
    if (SameFrequency(kHz_[j], kHz)) same[found++] = j;
  }
  if (found < kRunStart) return;
  for (const std::size_t s : same) {
    if (run_[s] == 0) madeRun->push_back(s);
    run_[s] = 1;
  }
  running_ = true;
  runKHz_ = kHz;
  lastRun_ = time;
  elsewhere_ = 0;
}

void RunClassifier::Splice(std::size_t from, std::size_t to, const RunClassifier& segment) {
  const auto at = [from](auto& v) { return v.begin() + static_cast<std::ptrdiff_t>(from); };
  const auto past = [to](auto& v) { return v.begin() + static_cast<std::ptrdiff_t>(to); };
  // Taken before the erase changes the size.
  const bool last = to == times_.size();
  times_.erase(at(times_), past(times_));
  kHz_.erase(at(kHz_), past(kHz_));
  run_.erase(at(run_), past(run_));
  times_.insert(at(times_), segment.times_.begin(), segment.times_.end());
  kHz_.insert(at(kHz_), segment.kHz_.begin(), segment.kHz_.end());
  run_.insert(at(run_), segment.run_.begin(), segment.run_.end());
  if (!last) return;
  // The segment ends the stream: its state is the stream's.
  running_ = segment.running_;
  runKHz_ = segment.runKHz_;
  lastRun_ = segment.lastRun_;
  elsewhere_ = segment.elsewhere_;
}

std::vector<Activity> ActivitiesOfStream(const std::vector<PaceSeconds>& times,
                                         const std::vector<bool>& run) {
  std::vector<Activity> activity(times.size(), Activity::kSearch);
  std::size_t from = 0, to = 0;
  for (std::size_t k = 0; k < times.size(); ++k) {
    if (run[k]) {
      activity[k] = Activity::kRun;
      continue;
    }
    const PaceSeconds t = times[k];
    while (times[from] < t - kRunWindow) ++from;
    if (to < k) to = k;
    while (to < times.size() && times[to] <= t + kRunWindow) ++to;
    // Sliding bounds give the same inclusive window either side that Pace::Stream::Append counts
    // incrementally, less the QSO itself; from never passes k, and to ends past k.
    if (static_cast<int>(to - from) - 1 < kActivityNeighbours) activity[k] = Activity::kUnknown;
  }
  return activity;
}

}  // namespace korvane
