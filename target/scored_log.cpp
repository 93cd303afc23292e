/*
 * Scores a log offline by feeding each QSO through the engine's own store and tally in a private
 * ContestTables. After each stored QSO it records a totals point. For each counted QSO it also
 * records a sorted time and the labels first worked on its band. At, CountedBetween and WorkedBy
 * only read these vectors, and At's binary search needs Add to be fed in time order.
 */
#include "target/scored_log.h"

#include <algorithm>

#include "engine/contest.h"
#include "engine/info.h"
#include "engine/rules.h"
#include "engine/tally.h"
#include "logs/host_args.h"

namespace korvane {

ScoredLog::ScoredLog(const ContestDefinition& contest, const std::string& ownPrefix,
                     const std::string& ownContinent, PaceSeconds start, PaceSeconds end)
    : contest_(contest),
      start_(start),
      tables_(std::make_unique<ContestTables>(contest)) {
  tables_->ownPrefix = ownPrefix;
  tables_->ownContinent = ownContinent;
  // No rates are asked of the tally: only its totals.
  tables_->cabrilloExport = 1;
  // Set before PaceOf is first taken, so the pace covers start to end from the beginning.
  tables_->runningTally.SetPacePeriod(start, end);
  // Points into tables_, which is owned here, so it stays valid for this object's life; Add
  // refreshes it.
  pace_ = &tables_->runningTally.PaceOf(tables_->qsoLog);
}

ScoredLog::~ScoredLog() = default;

bool ScoredLog::Add(const LogQso& logged, const Resolution& station) {
  const std::string continent = ContinentOf(logged, station);
  const StoreOutcome outcome = StoreQso(*tables_, AddArgsOf(logged, station, continent));
  if (!outcome.stored) return false;
  const PaceSeconds time = SecondsOf(logged);
  // A stored QSO that carries a reason, or has no call, still gets a series point but no counted
  // time or first-worked labels.
  const bool counted = outcome.reason == nullptr && !logged.call.empty();

  // Taken for every stored QSO, so series_ holds exactly one point per stored QSO.
  const ScoreTally tally = CurrentTally(*tables_, 0);
  ScoredPoint point;
  point.time = time;
  point.qsos = tally.total.qsos;
  point.points = tally.total.points;
  point.multipliers = CountedMultipliers(contest_, tally.total);
  point.score = tally.score;
  series_.push_back(point);

  if (counted) {
    // Inserting at upper_bound keeps countedTimes_ sorted even if the times arrive unordered, and
    // places equal times after the existing ones.
    countedTimes_.insert(std::upper_bound(countedTimes_.begin(), countedTimes_.end(), time), time);
    // The multipliers it is the first of on its band, as the tally counts them.
    auto band = std::find(bands_.begin(), bands_.end(), logged.band);
    // bands_ and seen_ are parallel: a new band appends to both, so its index in bands_ selects
    // its seen list.
    if (band == bands_.end()) {
      bands_.push_back(logged.band);
      seen_.emplace_back();
      band = bands_.end() - 1;
    }
    std::vector<std::string>& seen = seen_[static_cast<std::size_t>(band - bands_.begin())];
    CInfo record;
    SetCallAreas(contest_, record, station.prefix, station.area);
    std::vector<std::string> labels = {station.prefix};
    const int country = AreaCountryOf(contest_, station.prefix);
    // The area label is added only when the prefix belongs to an area country and that country's
    // area is non-negative; a country named "K" with area 5 gives "K5".
    if (country >= 0 && record.m_area[static_cast<std::size_t>(country)] >= 0) {
      labels.push_back(contest_.areaCountries[static_cast<std::size_t>(country)] +
                       std::to_string(record.m_area[static_cast<std::size_t>(country)]));
    }
    const auto& kinds = contest_.multipliers;
    if (!continent.empty() &&
        std::find(kinds.begin(), kinds.end(), MultiplierKind::kContinent) != kinds.end()) {
      labels.push_back(continent);
    }
    for (const std::string& label : labels) {
      // The first QSO carrying a label on a band wins. Repeats on that band are skipped, while the
      // same label on another band gets its own entry.
      if (std::find(seen.begin(), seen.end(), label) != seen.end()) continue;
      seen.push_back(label);
      firsts_.push_back(FirstWorked{logged.band, label, time});
    }
  }

  // The pace of the tables' log, as a session's: brought up to this QSO.
  pace_ = &tables_->runningTally.PaceOf(tables_->qsoLog);
  return true;
}

ScoredPoint ScoredLog::At(PaceSeconds time) const {
  const auto after = std::partition_point(series_.begin(), series_.end(),
                                          [&](const ScoredPoint& point) { return point.time <= time; });
  // after is the first point later than time, so the one before it is the last at or before. With
  // points at 10 and 20, At(15) returns the point at 10 with its time set to 15, and At(5) returns
  // all zeros.
  ScoredPoint at = after == series_.begin() ? ScoredPoint() : *(after - 1);
  at.time = time;
  return at;
}

int ScoredLog::CountedBetween(PaceSeconds from, PaceSeconds to) const {
  if (to <= from) return 0;
  // upper_bound on from leaves out times equal to from, while upper_bound on to keeps times equal
  // to to. With times {10, 20, 20, 30}, from 10 to 20 gives 2.
  const auto first = std::upper_bound(countedTimes_.begin(), countedTimes_.end(), from);
  const auto last = std::upper_bound(countedTimes_.begin(), countedTimes_.end(), to);
  return static_cast<int>(last - first);
}

std::vector<FirstWorked> ScoredLog::WorkedBy(PaceSeconds time) const {
  std::vector<FirstWorked> worked;
  for (const FirstWorked& first : firsts_) {
    // This is a linear scan over firsts_, which is kept in arrival order, so the result stays in
    // that order.
    if (first.time <= time) worked.push_back(first);
  }
  return worked;
}

}  // namespace korvane
