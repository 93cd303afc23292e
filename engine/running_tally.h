#ifndef KORVANE_ENGINE_RUNNING_TALLY_H
#define KORVANE_ENGINE_RUNNING_TALLY_H

// The sums of the log by band, kept up to date as records come and go: what the results call
// reads instead of walking the log. The score tally (engine/tally.h) is built from them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/info.h"
#include "engine/pace.h"
#include "engine/qso_log.h"

namespace korvane {

struct BandTally {
  std::string band;
  int qsos = 0;
  std::int32_t points = 0;
  // Distinct multipliers of the band by kind (indexed by MultiplierKind). Every kind is counted;
  // the score and the report take the kinds the contest counts.
  std::array<int, kMultiplierKinds> multipliers{};
  // The call-area kind's multipliers by area country (AreaCountryIndex).
  std::array<int, kAreaCountries> areas{};
  int& Multipliers(MultiplierKind kind) { return multipliers[static_cast<std::size_t>(kind)]; }
  int Multipliers(MultiplierKind kind) const {
    return multipliers[static_cast<std::size_t>(kind)];
  }
  int sameEntity = 0;
  int sameContinent = 0;
  int otherContinent = 0;
  int dlQsos = 0;
};


// A multiplier worked on a band: a DXCC prefix, a call area ("K5"), a continent.
struct BandMultiplier {
  std::string band;
  std::string label;
};

// What the counted records of one band name add up to.
struct BandSums {
  BandTally row;  // every counter but the band's name and points
  int dupes = 0;
  int qsos60 = 0;
  int points60 = 0;
  int qsos10 = 0;
  int points10 = 0;
  // Prefix ids and call areas (kAreaEvent | country * 10 + digit) in the order the log first
  // shows them: the order of the worked lists.
  std::vector<std::uint32_t> firstSeen;
  std::uint64_t areasSeen = 0;  // bit country * 10 + digit
};

// The sums of the log kept up to date as records come and go, so that a results call costs what
// the bands and multipliers it shows cost, not what the log holds. The contest tells it of every
// change of the log; a log changed without it, or another own station, makes the next results
// call count the whole log once more. A change that fails part-way does the same.
class RunningTally {
 public:
  // Counts by the points and multipliers of `contest`, which outlives the tally.
  explicit RunningTally(const ContestDefinition& contest = kKorvaneContest) : contest_(&contest) {}

  // After `log.push_back`: counts the log's last record for the own station given.
  void Added(const QsoLog& log, const std::string& ownPrefix, const std::string& ownContinent);
  // After `log.RemoveAt(position)`; `removed` are the keys the record had, `gone` what the pace
  // made of it (PaceQsoOf before the removal).
  void Removed(const QsoLog& log, std::size_t position, const LogKeys& removed,
               const PaceQso& gone);
  // After `log.clear()`.
  void Cleared(const QsoLog& log);
  // Counts the whole log again unless the sums already hold it for this own station.
  void CatchUp(const QsoLog& log, const std::string& ownPrefix, const std::string& ownContinent);

  // A counted record's time and points; the band's entries in time order. `pointsBefore` sums
  // the points of the entries before it, wrapping: only differences are read.
  struct RateEntry {
    double time;
    std::uint32_t points;
    std::uint32_t pointsBefore;
  };
  struct Band {
    BandSums sums;                           // rates are filled by each results call
    std::vector<std::uint32_t> firstSeenAt;  // log position of each firstSeen entry's record
    std::vector<std::uint32_t> prefixCounted;             // counted records by prefix id
    std::uint32_t areaCounted[kAreaCountries * 10] = {};  // by country * 10 + digit
    std::vector<std::uint32_t> continentCounted;          // counted records by continent id
    std::uint32_t lastCounted = QsoLog::kNoRecord;        // position of the last counted record
    std::vector<RateEntry> rates;  // counted records with a time that is a number
    std::uint32_t ratePoints = 0;  // all entries' points, wrapping
  };

  // By band id of the log; a band id past the end has no records with a call.
  const std::vector<Band>& Bands() const { return bands_; }
  // The band's sums with the rate counters of the windows that end at `reference` (all 0 when
  // `rates` is false).
  const BandSums& SumsWithRates(std::size_t band, bool rates, double reference);
  // Points of a record for the own station the sums were counted for.
  int RecordPoints(const QsoLog& log, const LogKeys& keys) const;

  // The multipliers of the kinds the contest counts that the counted records show, band by band
  // in the order of the log's band ids.
  std::vector<BandMultiplier> WorkedMultipliers(const QsoLog& log) const;

  // The session's pace, on the contest's clock from `start` to `end`.
  void SetPacePeriod(PaceSeconds start, PaceSeconds end);
  // What the pace makes of the record at `position`: its time, stream, points and the
  // multipliers of the kinds the contest counts.
  PaceQso PaceQsoOf(const QsoLog& log, std::size_t position) const;
  // The pace of the log the sums hold (after CatchUp). The records logged since the last
  // question are added to it now: a question costs what came since, not what the log holds.
  const Pace& PaceOf(const QsoLog& log);

 private:
  void Count(const QsoLog& log, std::size_t position);
  void Uncount(const QsoLog& log, std::size_t position, const LogKeys& removed);
  void Reseat(const QsoLog& log, Band& band, std::uint32_t bandId, std::uint32_t event,
              std::size_t from);
  void AddRate(Band& band, double time, std::uint32_t points) const;
  static void RemoveRate(Band& band, double time, std::uint32_t points);
  void ForgetPace();

  const ContestDefinition* contest_;
  std::vector<Band> bands_;  // by band id of the log
  std::string ownPrefix_;
  std::string ownContinent_;
  std::uint64_t generation_ = 0;  // the log's generation the sums hold
  bool stale_ = false;
  bool inLogOrder_ = false;  // counting the whole log: the times are sorted afterwards
  PaceSeconds paceStart_ = 0, paceEnd_ = 0;
  Pace pace_;
  std::size_t paceHolds_ = 0;  // the log's first records, which the pace holds
};

// Points of one record by the contest's points table (for KORVANE: 5 own entity, 10 own
// continent, 15 otherwise; more for "DL").
int QsoPoints(const ContestDefinition& contest, const CInfo& record, const std::string& ownPrefix,
              const std::string& ownContinent);

// Whole minutes from `time` to `reference`, rounded to the second; may be negative.
double WholeMinutesBetween(double time, double reference);

// Descending by the name left-padded with "0" to 20 characters: 160m, 80m, ... 10m.
void SortBandsLowestFirst(std::vector<std::string>& bands);

}  // namespace korvane

#endif  // KORVANE_ENGINE_RUNNING_TALLY_H
