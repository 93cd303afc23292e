#ifndef KORVANE_TARGET_SCORED_LOG_H
#define KORVANE_TARGET_SCORED_LOG_H

// A log scored by the contest's own rules in tables of its own, QSO by QSO in time order: the
// totals after each QSO, the multipliers each band first worked and when, and the log's pace.
// Nothing is written: no journal, no settings, no Cabrillo file, no display. A target log (last
// year's, a rival's) is scored so, to be held against the session's at the same contest minute.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/contest_tables.h"
#include "engine/pace.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"

namespace korvane {

// The log's totals once the QSOs up to `time` are in. Times are SecondsOf a log's QSOs.
struct ScoredPoint {
  PaceSeconds time = 0;
  int qsos = 0;  // counted
  std::int64_t points = 0;
  std::int64_t multipliers = 0;
  std::int64_t score = 0;
};

// A multiplier and the time of its first counted QSO on a band.
struct FirstWorked {
  std::string band;
  std::string label;  // a DXCC prefix, a call area ("K5"), a continent
  PaceSeconds time = 0;
};

class ScoredLog {
 public:
  // The own station's prefix and continent set the points; the log's contest runs from `start`
  // to `end` on its own clock.
  ScoredLog(const ContestDefinition& contest, const std::string& ownPrefix,
            const std::string& ownContinent, PaceSeconds start, PaceSeconds end);
  ~ScoredLog();
  ScoredLog(const ScoredLog&) = delete;
  ScoredLog& operator=(const ScoredLog&) = delete;

  // Scores the next QSO as the plug-in's add does; false when the add refuses it. The QSOs come
  // in time order (a log sorted by time, ties in the log's order), as the series is read by time.
  // `station` is what the country file says of its call; the continent passed is the log's own,
  // else the country file's.
  bool Add(const LogQso& qso, const Resolution& station);

  PaceSeconds Start() const { return start_; }
  const Pace& PaceOf() const { return *pace_; }
  // The totals after each QSO the add kept, in the order added; and the totals at `time`: those
  // after the last QSO up to it (all 0 before the first).
  const std::vector<ScoredPoint>& Series() const { return series_; }
  ScoredPoint At(PaceSeconds time) const;
  // Counted QSOs with from < time <= to.
  int CountedBetween(PaceSeconds from, PaceSeconds to) const;
  // The multipliers first worked up to `time`, in the order they came.
  std::vector<FirstWorked> WorkedBy(PaceSeconds time) const;

 private:
  const ContestDefinition& contest_;
  PaceSeconds start_;
  std::unique_ptr<ContestTables> tables_;
  const Pace* pace_;  // the tables' own
  std::vector<ScoredPoint> series_;
  std::vector<PaceSeconds> countedTimes_;  // sorted
  std::vector<FirstWorked> firsts_;        // in the order they came
  std::vector<std::vector<std::string>> seen_;  // per band in bands_: the labels worked
  std::vector<std::string> bands_;
};

}  // namespace korvane

#endif  // KORVANE_TARGET_SCORED_LOG_H
