#ifndef KORVANE_ENGINE_PACE_RULES_H
#define KORVANE_ENGINE_PACE_RULES_H

// The rules the pace of a contest is told by, each in one place: the busiest window of QSOs,
// the off-times, and whether a QSO was run or search-and-pounce. The live pace and the replay
// tool's pages both count by them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvane {

// Whole seconds on one clock (the replay tool counts from the host's date origin).
using PaceSeconds = std::int64_t;

struct BestRate {
  int qsos = 0;            // QSOs in the window
  PaceSeconds first = 0;   // the first and the last of them
  PaceSeconds last = 0;
};

// The best window of `window` seconds over sorted times: the most times t with
// first <= t < first + window; the earliest such window on a tie.
BestRate BestWindow(const std::vector<PaceSeconds>& sortedTimes, PaceSeconds window);

// A gap of this long or longer between two QSOs of a log is off-time.
constexpr PaceSeconds kOffTimeGap = 30 * 60;

struct OffTime {
  PaceSeconds from = 0;  // the QSO before the gap
  PaceSeconds to = 0;    // the QSO after it
};

// Gaps of kOffTimeGap or more between consecutive sorted times.
std::vector<OffTime> OffTimes(const std::vector<PaceSeconds>& sortedTimes);

// What a QSO was, inferred from its frequency and time.
enum class Activity { kRun, kSearch, kUnknown };

// The run rule, on one stream of QSOs (one band and one mode) in time order: a run starts when
// three QSOs fall within 0.1 kHz of one frequency inside 10 minutes (those three are run QSOs);
// it holds while QSOs come at that frequency less than 2 minutes apart, and ends after 2 minutes
// without one there or with 3 QSOs in a row elsewhere. The classifier takes the QSOs one by one,
// as they are logged; a QSO's answer never depends on a later one.
class RunClassifier {
 public:
  // The stream's next QSO, not earlier than the last one given. The QSOs that became run QSOs
  // with it (it, and at a run's start the two before it at its frequency) are appended to
  // `madeRun` as indices in the order the QSOs were given.
  void Add(PaceSeconds time, unsigned kHz, std::vector<std::size_t>* madeRun);

  std::size_t size() const { return times_.size(); }
  bool IsRun(std::size_t i) const { return run_[i] != 0; }

  // Puts `segment`, a classifier given the QSOs that replace [from, to) (and nothing before
  // them), in their place. Exact when the QSOs before `from` and from `to` on lie more than
  // kRunWindow from the segment's: no QSO on either side is then affected by it, and a stream
  // after such a gap is classified as a fresh one.
  void Splice(std::size_t from, std::size_t to, const RunClassifier& segment);

 private:
  std::vector<PaceSeconds> times_;
  std::vector<unsigned> kHz_;
  std::vector<char> run_;
  bool running_ = false;
  unsigned runKHz_ = 0;
  PaceSeconds lastRun_ = 0;
  int elsewhere_ = 0;
};

// A QSO that is no run QSO is search-and-pounce, or unknown when fewer than this many other QSOs
// of its stream fall within 10 minutes before or after it.
constexpr int kActivityNeighbours = 3;
constexpr PaceSeconds kRunWindow = 10 * 60;

// One stream's QSOs in time order, run or not: each one's Activity.
std::vector<Activity> ActivitiesOfStream(const std::vector<PaceSeconds>& times,
                                         const std::vector<bool>& run);

}  // namespace korvane

#endif  // KORVANE_ENGINE_PACE_RULES_H
