#ifndef KORVANE_ENGINE_PACE_H
#define KORVANE_ENGINE_PACE_H

// The pace of a session on the contest's clock: the hour of the contest, the rates, run and
// search-and-pounce, the time on the air and where the score is heading. It is kept up to date as
// QSOs are logged, so that a question costs what the answer holds, not what the log holds.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/pace_rules.h"

namespace korvane {

constexpr PaceSeconds kPaceHour = 60 * 60;

// A QSO the session stored, as the pace sees it.
struct PaceQso {
  PaceSeconds time = 0;
  std::string band;
  std::string mode;
  unsigned kHz = 0;
  bool counted = false;     // scores: no duplicate
  std::int64_t points = 0;  // its points when counted
  // The multipliers it shows, one key each, unique to a band and kind (the caller's numbering):
  // a multiplier is new at the earliest counted QSO that shows it.
  std::array<std::uint64_t, kMultiplierKinds> multipliers{};
  int multiplierCount = 0;
  void AddMultiplier(std::uint64_t key) { multipliers[static_cast<std::size_t>(multiplierCount++)] = key; }
};

// The pace at one moment.
struct PaceFigures {
  int hour = 0;             // the contest's hour the moment falls in, from 1; 0 before the start
  int hours = 0;            // the contest's hours
  PaceSeconds left = 0;     // to the end; 0 after it
  PaceSeconds elapsed = 0;  // from the start: the same contest minute of a target log
  // The counted QSOs up to the moment, their points, the multipliers they show and the score
  // (points x multipliers).
  int qsos = 0;
  std::int64_t points = 0;
  std::int64_t multipliers = 0;
  std::int64_t score = 0;
  // QSOs per hour over the last 10 and the last 100 counted QSOs (from the first of them to the
  // moment); 0 with fewer QSOs than that.
  double rateLast10 = 0, rateLast100 = 0;
  int qsosLast60 = 0;                 // counted QSOs in the 60 minutes up to the moment
  std::int64_t pointsLast60 = 0;      // their points: points per hour
  int multipliersLast60 = 0;          // new multipliers in them
  int qsosThisHour = 0;               // counted QSOs of this clock hour so far
  int run = 0, search = 0, unknown = 0;                          // stored QSOs up to the moment
  int runThisHour = 0, searchThisHour = 0, unknownThisHour = 0;  // of this clock hour
  PaceSeconds onTime = 0;   // first QSO to the last, less the off-times
  PaceSeconds offTime = 0;  // the off-times between them
  // If the last 60 minutes' points and new multipliers went on to the end: a projection.
  std::int64_t projectedPoints = 0;
  std::int64_t projectedMultipliers = 0;
  std::int64_t projectedScore = 0;
};

// The whole seconds of a host's date (days since its origin), on the clock of the replay tool's
// logs; false for a date that is no number or lies beyond the years a log can hold.
bool PaceSecondsOf(double oleDate, PaceSeconds* seconds);

class Pace {
 public:
  // The contest from `start` to `end` (the host's session period).
  Pace() = default;
  Pace(PaceSeconds start, PaceSeconds end) : start_(start), end_(end) {}
  void SetPeriod(PaceSeconds start, PaceSeconds end) {
    start_ = start;
    end_ = end;
  }

  // Each QSO the session stores. QSOs in time order cost what the windows hold; one earlier than
  // the latest of its band and mode sorts that stream once more.
  void Add(const PaceQso& qso);
  // A QSO added before and gone from the log: the one of its time, band, mode, frequency and
  // points. Costs what the QSOs after it hold; false when there was none such.
  bool Remove(const PaceQso& qso);

  // The pace at `now`, from the QSOs up to it.
  PaceFigures At(PaceSeconds now) const;

  PaceSeconds Start() const { return start_; }
  PaceSeconds End() const { return end_; }
  bool Empty() const { return all_.empty(); }
  // The latest QSO's time; the start when there is none.
  PaceSeconds Latest() const { return all_.empty() ? start_ : all_.back(); }

 private:
  // The QSOs of one band and mode in time order, with what the run rule made of each.
  struct Stream {
    std::vector<PaceSeconds> times;
    std::vector<unsigned> kHz;
    std::vector<int> neighbours;  // other QSOs of the stream within 10 minutes either side
    RunClassifier classifier;
    int run = 0;
    int unknown = 0;
    void Append(PaceSeconds time, unsigned kHz);
    Activity ActivityOf(std::size_t i) const;
    // Classifies the QSOs [from, to) again as `inOrder` and `qsoKHz` replace them; `from` and
    // `to` bound the stretch of the stream the change touches (SegmentAround).
    void Replace(std::size_t from, std::size_t to, const std::vector<PaceSeconds>& inOrder,
                 const std::vector<unsigned>& qsoKHz);
    // The stretch [from, to) of QSOs linked to a QSO at `time` (inserted or gone) by gaps of at
    // most kRunWindow: beyond it, nothing the run rule says changes.
    std::pair<std::size_t, std::size_t> SegmentAround(PaceSeconds time) const;
  };

  void SumFrom(std::size_t counted, std::size_t stored);
  void AddMultiplier(std::uint64_t key, PaceSeconds time);
  void RemoveMultiplier(std::uint64_t key, PaceSeconds time);

  PaceSeconds start_ = 0, end_ = 0;
  // Counted QSOs by time, with the sums of points before each.
  std::vector<PaceSeconds> counted_;
  std::vector<std::int64_t> points_, pointsBefore_;  // the sums: one entry more, the whole
  // Each multiplier's counted QSOs by time, and the time of each one's first, sorted: the
  // multipliers new by a moment are the first times up to it.
  std::unordered_map<std::uint64_t, std::vector<PaceSeconds>> multiplierTimes_;
  std::vector<PaceSeconds> firstTimes_;
  // Every stored QSO's time, sorted, with the time on the air from the first to it.
  std::vector<PaceSeconds> all_;
  std::vector<PaceSeconds> onBefore_;
  // The streams the run rule follows, by band and mode.
  std::map<std::pair<std::string, std::string>, Stream> streams_;
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_PACE_H
