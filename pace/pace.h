#ifndef KORVANE_PACE_PACE_H
#define KORVANE_PACE_PACE_H

// The pace of a session on the contest's clock: the hour of the contest, the rates, run and
// search-and-pounce, the time on the air and where the score is heading. It is kept up to date as
// QSOs are logged, so that a question costs what the answer holds, not what the log holds.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pace/pace_rules.h"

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
  int newMultipliers = 0;   // the multipliers it was the first of
};

// The pace at one moment.
struct PaceFigures {
  int hour = 0;             // the contest's hour the moment falls in, from 1; 0 before the start
  int hours = 0;            // the contest's hours
  PaceSeconds left = 0;     // to the end; 0 after it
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

class Pace {
 public:
  // The contest from `start` to `end` (the host's session period).
  Pace(PaceSeconds start, PaceSeconds end);

  // Each QSO the session stores. QSOs in time order cost what the windows hold; one earlier than
  // the latest of its band and mode sorts that stream once more.
  void Add(const PaceQso& qso);

  // The pace at `now`, a moment at or after the last QSO given (the QSOs given are the ones up to
  // it); `points` and `multipliers` are the session's totals then (the tally's), which the
  // projection goes on from.
  PaceFigures At(PaceSeconds now, std::int64_t points, std::int64_t multipliers) const;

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
  };

  PaceSeconds start_, end_;
  // Counted QSOs by time, with the sums before each (points, new multipliers).
  std::vector<PaceSeconds> counted_;
  std::vector<std::int64_t> points_, pointsBefore_;  // the sums: one entry more, the whole
  std::vector<int> newMultipliers_;
  std::vector<std::int64_t> multipliersBefore_;
  // Every stored QSO's time, sorted, with the time on the air from the first to it.
  std::vector<PaceSeconds> all_;
  std::vector<PaceSeconds> onBefore_;
  // The streams the run rule follows, by band and mode.
  std::map<std::pair<std::string, std::string>, Stream> streams_;
};

}  // namespace korvane

#endif  // KORVANE_PACE_PACE_H
