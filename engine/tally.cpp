#include "engine/tally.h"

// The running sums (engine/running_tally.h) and the score tally built from them share one set
// of counting rules: both are here.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/contest_tables.h"
#include "engine/journal.h"

namespace korvane {
namespace {

constexpr std::size_t kPaddedBand = 20;

// Character `i` of the name left-padded with "0" to kPaddedBand characters.
unsigned char PaddedChar(const std::string& band, std::size_t i) {
  const std::size_t pad = band.size() >= kPaddedBand ? 0 : kPaddedBand - band.size();
  return static_cast<unsigned char>(i < pad ? '0' : band[i - pad]);
}

// Whether the padded `a` sorts before the padded `b`, byte by byte; no padded copy is made.
bool PaddedLess(const std::string& a, const std::string& b) {
  const std::size_t lengthA = std::max(a.size(), kPaddedBand);
  const std::size_t lengthB = std::max(b.size(), kPaddedBand);
  for (std::size_t i = 0; i < std::min(lengthA, lengthB); ++i) {
    const unsigned char x = PaddedChar(a, i);
    const unsigned char y = PaddedChar(b, i);
    if (x != y) return x < y;
  }
  return lengthA < lengthB;
}

// The first country in this order whose area field is set takes the call-area multiplier. A
// stored record has at most one set (its prefix's), so the order only settles records built by
// hand; it is the order the tally has always used.
constexpr int kAreaTallyOrder[kAreaCountries] = {kAreaJA, kAreaK, kAreaVE, kAreaVK};

// The band row's count of each points category's QSOs.
constexpr int BandTally::*kCategoryCounters[kPointsCategories] = {
    &BandTally::sameEntity, &BandTally::sameContinent, &BandTally::otherContinent};

PointsCategory CategoryOf(bool ownPrefix, bool ownContinent) {
  if (ownPrefix) return kSameEntity;
  return ownContinent ? kSameContinent : kOtherContinent;
}

int PointsOf(const PointsTable& table, PointsCategory category, bool bonusPrefix) {
  const CategoryPoints& points = table.categories[category];
  return bonusPrefix ? points.bonusPoints : points.points;
}

int BandBonus(const PointsTable& table, const std::string& ownContinent) {
  return ownContinent == table.bonusContinent ? table.bandBonusFromBonusContinent
                                              : table.bandBonusElsewhere;
}

std::int32_t BandPoints(const PointsTable& table, const BandTally& row,
                        const std::string& ownContinent) {
  int weighted = 0;
  for (int category = 0; category < kPointsCategories; ++category) {
    weighted += table.categories[category].bandWeight * (row.*kCategoryCounters[category]);
  }
  return table.bandPointsUnit * weighted + BandBonus(table, ownContinent) * row.dlQsos;
}

// A record's share of its band's points: BandPoints is the sum of its records' shares.
int ScorePointsOf(const PointsTable& table, PointsCategory category, bool bonusPrefix,
                  const std::string& ownContinent) {
  return table.bandPointsUnit * table.categories[category].bandWeight +
         (bonusPrefix ? BandBonus(table, ownContinent) : 0);
}

}  // namespace

std::int64_t CountedMultipliers(const ContestDefinition& contest, const BandTally& row) {
  std::int64_t sum = 0;
  for (MultiplierKind kind : contest.multipliers) {
    if (kind != MultiplierKind::kNone) sum += row.Multipliers(kind);
  }
  return sum;
}

int QsoPoints(const ContestDefinition& contest, const CInfo& record, const std::string& ownPrefix,
              const std::string& ownContinent) {
  return PointsOf(contest.points,
                  CategoryOf(record.m_prefix == ownPrefix, record.m_continent == ownContinent),
                  record.m_prefix == contest.points.bonusPrefix);
}

double WholeMinutesBetween(double time, double reference) {
  double days = reference - time;
  days += days >= 0 ? 0.5 / 86400.0 : -0.5 / 86400.0;
  return std::trunc(days * 1440.0);
}

void SortBandsLowestFirst(std::vector<std::string>& bands) {
  for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
    for (std::size_t j = i + 1; j < bands.size(); ++j) {
      if (PaddedLess(bands[i], bands[j])) std::swap(bands[i], bands[j]);
    }
  }
}

namespace {

constexpr std::uint32_t kAreaEvent = 0x80000000u;  // marks a call area among the prefix ids

// "K0" ... "VK9" by country * 10 + digit.
std::string AreaLabel(const ContestDefinition& contest, int area) {
  std::string label = contest.areaCountries[static_cast<std::size_t>(area / 10)];
  label += static_cast<char>('0' + area % 10);
  return label;
}

// The call area a record adds (country * 10 + digit), or -1: the first country in
// kAreaTallyOrder whose area field is set.
int TallyArea(const LogKeys& k) {
  for (const int c : kAreaTallyOrder) {
    const int digit = k.Area(c);
    if (digit != QsoLog::kNoArea) return c * 10 + digit;
  }
  return -1;
}

// Appends to a slot's list; the second letter-case variant of a band only adds what is not in
// the list yet.
class SlotList {
 public:
  SlotList(std::vector<std::string>& list, bool merging) : list_(list), merging_(merging) {
    if (merging_) present_.insert(list_.begin(), list_.end());
  }
  void Add(std::string_view text) {
    if (merging_ && !present_.emplace(text).second) return;
    list_.emplace_back(text);
  }

 private:
  std::vector<std::string>& list_;
  bool merging_;
  std::unordered_set<std::string> present_;
};

}  // namespace

namespace {

// What the tally compares each record with, fixed before the pass over the log.
struct TallyReference {
  const ContestDefinition* contest = nullptr;
  bool rates = false;        // the rate windows are counted
  double time = 0.0;         // the rate windows end here
  std::uint32_t lastBand = TextIds::kNone;
  std::uint32_t bonusPrefix = TextIds::kNone;
  std::uint32_t ownPrefix = TextIds::kNone;
  std::uint32_t ownContinent = TextIds::kNone;
};

TallyReference ReferenceOf(const ContestTables& tables) {
  const QsoLog& log = tables.qsoLog;
  const std::vector<LogKeys>& keys = log.Keys();
  TallyReference reference;
  reference.contest = &tables.definition;
  reference.rates = tables.cabrilloExport == 0;
  // One record is later than the reference 0.0, so it falls in both windows.
  reference.time = (reference.rates && keys.size() >= 2) ? keys.back().time : 0.0;
  // An empty log has no last band, and no record is on it.
  reference.lastBand = keys.empty() ? TextIds::kNone : keys.back().band;
  reference.bonusPrefix = log.Prefixes().Find(tables.definition.points.bonusPrefix);
  reference.ownPrefix = log.Prefixes().Find(tables.ownPrefix);
  reference.ownContinent = log.Continents().Find(tables.ownContinent);
  return reference;
}

// One pass over the log: every band name's sums, and the points of the last counted QSO on the
// band of the log's last record.
class LogPass {
 public:
  LogPass(const QsoLog& log, const TallyReference& reference)
      : reference_(reference),
        prefixCount_(log.Prefixes().size()),
        sums_(log.Bands().size()),
        prefixSeen_(sums_.size() * prefixCount_, 0),
        continentCount_(log.Continents().size()),
        continentSeen_(sums_.size() * continentCount_, 0),
        noContinent_(log.Continents().Find("")) {
    for (const LogKeys& k : log.Keys()) Count(k);
  }

  const std::vector<BandSums>& Sums() const { return sums_; }
  int LastPoints() const { return lastPoints_; }

 private:
  void Count(const LogKeys& k) {
    if ((k.flags & QsoLog::kNoCall) != 0) return;
    BandSums& band = sums_[k.band];
    if ((k.flags & QsoLog::kDupe) != 0) ++band.dupes;
    if ((k.flags & QsoLog::kNotCounted) != 0) return;
    BandTally& row = band.row;
    ++row.qsos;
    const bool bonus = k.prefix == reference_.bonusPrefix;
    if (bonus) ++row.dlQsos;
    const PointsCategory category =
        CategoryOf(k.prefix == reference_.ownPrefix, k.continent == reference_.ownContinent);
    ++(row.*kCategoryCounters[category]);
    const int points = PointsOf(reference_.contest->points, category, bonus);
    // "Last QSO" is the last counted QSO on the band of the log's last record, even when that
    // record is a dupe: intended.
    if (k.band == reference_.lastBand) lastPoints_ = points;
    if (reference_.rates) CountRates(k, points, band);
    CountMultipliers(k, band);
  }

  void CountRates(const LogKeys& k, int points, BandSums& band) const {
    const double minutes = WholeMinutesBetween(k.time, reference_.time);
    if (minutes < 60) {
      ++band.qsos60;
      band.points60 += points;
    }
    if (minutes < 10) {
      ++band.qsos10;
      band.points10 += points;
    }
  }

  void CountMultipliers(const LogKeys& k, BandSums& band) {
    BandTally& row = band.row;
    std::uint8_t& seen = prefixSeen_[k.band * prefixCount_ + k.prefix];
    if (seen == 0) {
      seen = 1;
      band.firstSeen.push_back(k.prefix);
      ++row.Multipliers(MultiplierKind::kDxccPrefix);
    }
    std::uint8_t& continentSeen = continentSeen_[k.band * continentCount_ + k.continent];
    if (k.continent != noContinent_ && continentSeen == 0) {
      continentSeen = 1;
      ++row.Multipliers(MultiplierKind::kContinent);
    }
    const int area = TallyArea(k);
    if (area < 0) return;
    const std::uint64_t bit = std::uint64_t{1} << area;
    if ((band.areasSeen & bit) == 0) {
      band.areasSeen |= bit;
      band.firstSeen.push_back(kAreaEvent | static_cast<std::uint32_t>(area));
      ++row.areas[static_cast<std::size_t>(area / 10)];
      ++row.Multipliers(MultiplierKind::kCallArea);
    }
  }

  const TallyReference& reference_;
  std::size_t prefixCount_;
  std::vector<BandSums> sums_;
  std::vector<std::uint8_t> prefixSeen_;
  std::size_t continentCount_;
  std::vector<std::uint8_t> continentSeen_;
  std::uint32_t noContinent_;  // a record without a continent adds none
  int lastPoints_ = 0;
};

// Refills the worked lists of the band name's slot from what the band worked first. "20m" and
// "20M" share a slot: its lists are emptied once and hold what both names worked.
void RebuildWorkedLists(ContestTables& tables, const std::string& name, const BandSums& band,
                        bool (&slotRebuilt)[kBandSlots]) {
  // Every stored band is a contest band in some letter case.
  int slot = BandSlotExact(tables.definition, name);
  if (slot < 0) slot = BandSlotAnyCase(tables.definition, name);
  if (slot < 0) return;
  const bool merging = slotRebuilt[slot];
  if (!merging) {
    slotRebuilt[slot] = true;
    tables.workedMults[slot].clear();
    for (BandLists& worked : tables.workedAreas) worked[slot].clear();
  }
  SlotList mults(tables.workedMults[slot], merging);
  std::vector<SlotList> areas;
  areas.reserve(kAreaCountries);
  for (BandLists& worked : tables.workedAreas) areas.emplace_back(worked[slot], merging);
  const TextIds& prefixes = tables.qsoLog.Prefixes();
  for (const std::uint32_t event : band.firstSeen) {
    if ((event & kAreaEvent) == 0) {
      mults.Add(prefixes.Text(event));
      continue;
    }
    const int area = static_cast<int>(event & ~kAreaEvent);
    const std::string label = AreaLabel(tables.definition, area);
    mults.Add(label);
    areas[static_cast<std::size_t>(area / 10)].Add(label);
  }
}

// Adds a band's sums to the tally's counters and its row to the rows and the totals.
void AddBand(ScoreTally& tally, const BandSums& band, const BandTally& row) {
  tally.dupes += band.dupes;
  tally.qsos60 += band.qsos60;
  tally.points60 += band.points60;
  tally.qsos10 += band.qsos10;
  tally.points10 += band.points10;
  tally.total.qsos += row.qsos;
  tally.total.points += row.points;
  for (std::size_t kind = 0; kind < row.multipliers.size(); ++kind) {
    tally.total.multipliers[kind] += row.multipliers[kind];
  }
  for (std::size_t country = 0; country < row.areas.size(); ++country) {
    tally.total.areas[country] += row.areas[country];
  }
  tally.rows.push_back(row);
}

// Total points x total multipliers, in 32-bit signed arithmetic.
std::int32_t Score(const ContestDefinition& contest, const BandTally& total) {
  const std::int64_t multipliers = CountedMultipliers(contest, total);
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int64_t>(total.points) * multipliers));
}

}  // namespace

namespace {

// The tally from the sums of each band name in `seenBands`: `sumsOf(id)` gives those of a band
// id of the log (null: none), `lastPoints` the points of the last counted QSO on the band of the
// log's last record.
template <class SumsOf>
ScoreTally Assemble(ContestTables& tables, int badQsos, const TallyReference& reference,
                    int lastPoints, SumsOf&& sumsOf) {
  ScoreTally tally;
  tables.badQsoCount = badQsos;
  tally.badQsos = badQsos;

  SortBandsLowestFirst(tables.seenBands);

  bool slotRebuilt[kBandSlots] = {};
  const BandSums none;
  for (const std::string& name : tables.seenBands) {
    const std::uint32_t id = tables.qsoLog.Bands().Find(name);
    const BandSums* found = id != TextIds::kNone ? sumsOf(id) : nullptr;
    const BandSums& band = found != nullptr ? *found : none;
    if (id != TextIds::kNone && id == reference.lastBand) tally.lastQsoPoints = lastPoints;
    RebuildWorkedLists(tables, name, band, slotRebuilt);
    BandTally row = band.row;
    row.band = name;
    row.points = BandPoints(tables.definition.points, row, tables.ownContinent);
    AddBand(tally, band, row);
  }
  tally.score = Score(tables.definition, tally.total);
  return tally;
}

bool CountedOnBand(const LogKeys& k, std::uint32_t band) {
  return k.band == band && (k.flags & (QsoLog::kNoCall | QsoLog::kNotCounted)) == 0;
}

bool IsArea(std::uint32_t event) { return (event & kAreaEvent) != 0; }

bool EarlierTime(const RunningTally::RateEntry& entry, double time) { return entry.time < time; }

// Recounts the points before each entry from `first` on.
void SumPointsFrom(std::vector<RunningTally::RateEntry>& rates, std::size_t first) {
  std::uint32_t before = first == 0 ? 0 : rates[first - 1].pointsBefore + rates[first - 1].points;
  for (std::size_t i = first; i < rates.size(); ++i) {
    rates[i].pointsBefore = before;
    before += rates[i].points;
  }
}


// Whether the record at `position` shows `event`: its prefix, or the call area it adds.
bool Shows(const LogKeys& k, std::uint32_t event) {
  if (!IsArea(event)) return k.prefix == event;
  return TallyArea(k) == static_cast<int>(event & ~kAreaEvent);
}

}  // namespace

ScoreTally TallyScore(ContestTables& tables, const std::vector<std::string>* journalLines) {
  const TallyReference reference = ReferenceOf(tables);
  const LogPass pass(tables.qsoLog, reference);
  const int badQsos = journalLines != nullptr ? CountBadQsoLines(*journalLines) : 0;
  return Assemble(tables, badQsos, reference, pass.LastPoints(),
                  [&pass](std::uint32_t id) { return &pass.Sums()[id]; });
}

ScoreTally CurrentTally(ContestTables& tables, int badQsos) {
  RunningTally& running = tables.runningTally;
  const QsoLog& log = tables.qsoLog;
  running.CatchUp(log, tables.ownPrefix, tables.ownContinent);
  const TallyReference reference = ReferenceOf(tables);
  int lastPoints = 0;
  if (reference.lastBand < running.Bands().size()) {
    const std::uint32_t last = running.Bands()[reference.lastBand].lastCounted;
    if (last != QsoLog::kNoRecord) lastPoints = running.RecordPoints(log, log.Keys()[last]);
  }
  return Assemble(tables, badQsos, reference, lastPoints,
                  [&](std::uint32_t id) -> const BandSums* {
                    if (id >= running.Bands().size()) return nullptr;
                    return &running.SumsWithRates(id, reference.rates, reference.time);
                  });
}

void RunningTally::Added(const QsoLog& log, const std::string& ownPrefix,
                         const std::string& ownContinent) {
  const bool sameOwn = ownPrefix == ownPrefix_ && ownContinent == ownContinent_;
  if (stale_ || generation_ + 1 != log.Generation() || (!bands_.empty() && !sameOwn)) {
    stale_ = true;
    return;
  }
  stale_ = true;  // until the record is counted in full
  if (!sameOwn) {
    ownPrefix_ = ownPrefix;
    ownContinent_ = ownContinent;
  }
  Count(log, log.size() - 1);
  generation_ = log.Generation();
  stale_ = false;
}

void RunningTally::Removed(const QsoLog& log, std::size_t position, const LogKeys& removed,
                           const PaceQso& gone) {
  if (stale_ || generation_ + 1 != log.Generation()) {
    stale_ = true;
    return;
  }
  stale_ = true;
  if (position < paceHolds_) {
    PaceSeconds time = 0;
    if ((removed.flags & QsoLog::kNoCall) == 0 && PaceSecondsOf(removed.time, &time)) {
      pace_.Remove(gone);
    }
    --paceHolds_;
  }
  Uncount(log, position, removed);
  generation_ = log.Generation();
  stale_ = false;
}

void RunningTally::Cleared(const QsoLog& log) {
  bands_.clear();
  ForgetPace();
  generation_ = log.Generation();
  stale_ = false;
}

void RunningTally::CatchUp(const QsoLog& log, const std::string& ownPrefix,
                           const std::string& ownContinent) {
  const bool sameOwn = ownPrefix == ownPrefix_ && ownContinent == ownContinent_;
  if (!stale_ && generation_ == log.Generation() && sameOwn) return;
  stale_ = true;
  bands_.clear();
  ForgetPace();
  ownPrefix_ = ownPrefix;
  ownContinent_ = ownContinent;
  // The times go in unordered and are sorted once: a log out of time order would otherwise move
  // the later entries at every record.
  inLogOrder_ = true;
  for (std::size_t position = 0; position < log.size(); ++position) Count(log, position);
  inLogOrder_ = false;
  for (Band& band : bands_) {
    std::sort(band.rates.begin(), band.rates.end(),
              [](const RateEntry& a, const RateEntry& b) { return a.time < b.time; });
    SumPointsFrom(band.rates, 0);
  }
  generation_ = log.Generation();
  stale_ = false;
}

void RunningTally::SetPacePeriod(PaceSeconds start, PaceSeconds end) {
  paceStart_ = start;
  paceEnd_ = end;
  pace_.SetPeriod(start, end);
}

void RunningTally::ForgetPace() {
  pace_ = Pace(paceStart_, paceEnd_);
  paceHolds_ = 0;
}

PaceQso RunningTally::PaceQsoOf(const QsoLog& log, std::size_t position) const {
  const LogKeys& k = log.Keys()[position];
  const CInfo& record = log[position];
  PaceQso qso;
  if (!PaceSecondsOf(k.time, &qso.time)) qso.time = 0;
  qso.band = record.m_band;
  qso.mode = record.m_mode;
  qso.kHz = static_cast<unsigned>(record.m_freqKHz);
  qso.counted = (k.flags & (QsoLog::kNotCounted | QsoLog::kNoCall)) == 0;
  if (!qso.counted) return qso;
  // The score's points: the band's points are the sum of its records'.
  const std::string_view prefix = log.Prefixes().Text(k.prefix);
  qso.points = ScorePointsOf(
      contest_->points,
      CategoryOf(prefix == ownPrefix_, log.Continents().Text(k.continent) == ownContinent_),
      prefix == contest_->points.bonusPrefix, ownContinent_);
  // A key per band and kind, as Count counts them.
  const std::uint64_t band = static_cast<std::uint64_t>(k.band) << 32;
  for (const MultiplierKind kind : contest_->multipliers) {
    switch (kind) {
      case MultiplierKind::kDxccPrefix:
        qso.AddMultiplier(band | k.prefix);
        break;
      case MultiplierKind::kCallArea: {
        const int area = TallyArea(k);
        if (area >= 0) qso.AddMultiplier(band | (1u << 30) | static_cast<std::uint32_t>(area));
        break;
      }
      case MultiplierKind::kContinent:
        if (!log.Continents().Text(k.continent).empty()) {
          qso.AddMultiplier(band | (2u << 30) | k.continent);
        }
        break;
      case MultiplierKind::kNone:
        break;
    }
  }
  return qso;
}

std::vector<BandMultiplier> RunningTally::WorkedMultipliers(const QsoLog& log) const {
  const auto counts = [&](MultiplierKind kind) {
    return std::find(contest_->multipliers.begin(), contest_->multipliers.end(), kind) !=
           contest_->multipliers.end();
  };
  std::vector<BandMultiplier> worked;
  for (std::uint32_t id = 0; id < bands_.size(); ++id) {
    const Band& band = bands_[id];
    const std::string name(log.Bands().Text(id));
    for (const std::uint32_t event : band.sums.firstSeen) {
      if (IsArea(event)) {
        if (counts(MultiplierKind::kCallArea)) {
          worked.push_back({name, AreaLabel(*contest_, static_cast<int>(event & ~kAreaEvent))});
        }
      } else if (counts(MultiplierKind::kDxccPrefix)) {
        worked.push_back({name, std::string(log.Prefixes().Text(event))});
      }
    }
    if (!counts(MultiplierKind::kContinent)) continue;
    for (std::uint32_t c = 0; c < band.continentCounted.size(); ++c) {
      if (band.continentCounted[c] != 0) {
        worked.push_back({name, std::string(log.Continents().Text(c))});
      }
    }
  }
  return worked;
}

const Pace& RunningTally::PaceOf(const QsoLog& log) {
  for (; paceHolds_ < log.size(); ++paceHolds_) {
    const LogKeys& k = log.Keys()[paceHolds_];
    PaceSeconds time = 0;
    // A record without a call is counted nowhere; one whose time is no date has no place on
    // the clock.
    if ((k.flags & QsoLog::kNoCall) != 0 || !PaceSecondsOf(k.time, &time)) continue;
    pace_.Add(PaceQsoOf(log, paceHolds_));
  }
  return pace_;
}

int RunningTally::RecordPoints(const QsoLog& log, const LogKeys& k) const {
  const std::string_view prefix = log.Prefixes().Text(k.prefix);
  return PointsOf(contest_->points, CategoryOf(prefix == ownPrefix_,
                             log.Continents().Text(k.continent) == ownContinent_),
                  prefix == contest_->points.bonusPrefix);
}

// Records are counted in log order: the record at `position` is the latest counted so far.
void RunningTally::Count(const QsoLog& log, std::size_t position) {
  const LogKeys& k = log.Keys()[position];
  if ((k.flags & QsoLog::kNoCall) != 0) return;
  if (k.band >= bands_.size()) bands_.resize(k.band + 1);
  Band& band = bands_[k.band];
  if ((k.flags & QsoLog::kDupe) != 0) ++band.sums.dupes;
  if ((k.flags & QsoLog::kNotCounted) != 0) return;
  const auto at = static_cast<std::uint32_t>(position);
  BandTally& row = band.sums.row;
  ++row.qsos;
  const std::string_view prefix = log.Prefixes().Text(k.prefix);
  const bool bonus = prefix == contest_->points.bonusPrefix;
  if (bonus) ++row.dlQsos;
  const PointsCategory category =
      CategoryOf(prefix == ownPrefix_, log.Continents().Text(k.continent) == ownContinent_);
  ++(row.*kCategoryCounters[category]);
  band.lastCounted = at;
  AddRate(band, k.time, static_cast<std::uint32_t>(PointsOf(contest_->points, category, bonus)));

  if (k.prefix >= band.prefixCounted.size()) band.prefixCounted.resize(k.prefix + 1, 0);
  if (band.prefixCounted[k.prefix]++ == 0) {
    band.sums.firstSeen.push_back(k.prefix);
    band.firstSeenAt.push_back(at);
    ++row.Multipliers(MultiplierKind::kDxccPrefix);
  }
  // A record without a continent adds none.
  if (!log.Continents().Text(k.continent).empty()) {
    if (k.continent >= band.continentCounted.size()) {
      band.continentCounted.resize(k.continent + 1, 0);
    }
    if (band.continentCounted[k.continent]++ == 0) ++row.Multipliers(MultiplierKind::kContinent);
  }
  const int area = TallyArea(k);
  if (area >= 0 && band.areaCounted[area]++ == 0) {
    band.sums.firstSeen.push_back(kAreaEvent | static_cast<std::uint32_t>(area));
    band.firstSeenAt.push_back(at);
    ++row.areas[static_cast<std::size_t>(area / 10)];
    ++row.Multipliers(MultiplierKind::kCallArea);
  }
}

void RunningTally::Uncount(const QsoLog& log, std::size_t position, const LogKeys& removed) {
  const auto at = static_cast<std::uint32_t>(position);
  Band* band = nullptr;
  if ((removed.flags & QsoLog::kNoCall) == 0 && removed.band < bands_.size()) {
    band = &bands_[removed.band];
    if ((removed.flags & QsoLog::kDupe) != 0) --band->sums.dupes;
    if ((removed.flags & QsoLog::kNotCounted) != 0) band = nullptr;
  }
  // The multipliers the record showed first: gone with it, or shown first by a later record.
  std::uint32_t moved[2];
  int movedCount = 0;
  if (band != nullptr) {
    BandTally& row = band->sums.row;
    --row.qsos;
    const std::string_view prefix = log.Prefixes().Text(removed.prefix);
    const bool bonus = prefix == contest_->points.bonusPrefix;
    if (bonus) --row.dlQsos;
    const PointsCategory category = CategoryOf(
        prefix == ownPrefix_, log.Continents().Text(removed.continent) == ownContinent_);
    --(row.*kCategoryCounters[category]);
    RemoveRate(*band, removed.time, static_cast<std::uint32_t>(PointsOf(contest_->points, category, bonus)));
    if (--band->prefixCounted[removed.prefix] == 0) --row.Multipliers(MultiplierKind::kDxccPrefix);
    if (!log.Continents().Text(removed.continent).empty() &&
        --band->continentCounted[removed.continent] == 0) {
      --row.Multipliers(MultiplierKind::kContinent);
    }
    const int area = TallyArea(removed);
    if (area >= 0 && --band->areaCounted[area] == 0) {
      --row.areas[static_cast<std::size_t>(area / 10)];
      --row.Multipliers(MultiplierKind::kCallArea);
    }
    for (std::size_t i = band->firstSeenAt.size(); i-- > 0;) {
      if (band->firstSeenAt[i] != at) continue;
      const std::uint32_t event = band->sums.firstSeen[i];
      const bool stillShown = IsArea(event) ? band->areaCounted[event & ~kAreaEvent] != 0
                                            : band->prefixCounted[event] != 0;
      if (stillShown) moved[movedCount++] = event;
      band->sums.firstSeen.erase(band->sums.firstSeen.begin() + static_cast<std::ptrdiff_t>(i));
      band->firstSeenAt.erase(band->firstSeenAt.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  const bool lastGone = band != nullptr && band->lastCounted == at;
  // Every later record moved down by one.
  for (Band& b : bands_) {
    for (std::uint32_t& p : b.firstSeenAt) {
      if (p > at) --p;
    }
    if (b.lastCounted != QsoLog::kNoRecord && b.lastCounted > at) --b.lastCounted;
  }
  if (band == nullptr) return;
  if (lastGone) {
    band->lastCounted = QsoLog::kNoRecord;
    for (std::size_t p = position; p-- > 0;) {
      if (CountedOnBand(log.Keys()[p], removed.band)) {
        band->lastCounted = static_cast<std::uint32_t>(p);
        break;
      }
    }
  }
  for (int i = 0; i < movedCount; ++i) Reseat(log, *band, removed.band, moved[i], position);
}

// Puts `event` back in the band's first-seen order at the first counted record from `from` on
// that shows it.
void RunningTally::Reseat(const QsoLog& log, Band& band, std::uint32_t bandId,
                          std::uint32_t event, std::size_t from) {
  const std::vector<LogKeys>& keys = log.Keys();
  std::size_t p = from;
  while (p < keys.size() && !(CountedOnBand(keys[p], bandId) && Shows(keys[p], event))) ++p;
  if (p == keys.size()) return;
  const auto at = static_cast<std::uint32_t>(p);
  std::size_t i = 0;
  while (i < band.firstSeenAt.size() &&
         (band.firstSeenAt[i] < at ||
          (band.firstSeenAt[i] == at && !IsArea(band.sums.firstSeen[i])))) {
    ++i;
  }
  band.sums.firstSeen.insert(band.sums.firstSeen.begin() + static_cast<std::ptrdiff_t>(i), event);
  band.firstSeenAt.insert(band.firstSeenAt.begin() + static_cast<std::ptrdiff_t>(i), at);
}


// A time that is no number is in no window: it stays out of the time order.
void RunningTally::AddRate(Band& band, double time, std::uint32_t points) const {
  if (std::isnan(time)) return;
  std::vector<RateEntry>& rates = band.rates;
  if (inLogOrder_ || rates.empty() || !(time < rates.back().time)) {
    rates.push_back(RateEntry{time, points, band.ratePoints});
  } else {
    const auto later = std::upper_bound(
        rates.begin(), rates.end(), time,
        [](double t, const RateEntry& entry) { return t < entry.time; });
    const auto first = static_cast<std::size_t>(later - rates.begin());
    rates.insert(later, RateEntry{time, points, 0});
    SumPointsFrom(rates, first);
  }
  band.ratePoints += points;
}

void RunningTally::RemoveRate(Band& band, double time, std::uint32_t points) {
  if (std::isnan(time)) return;
  std::vector<RateEntry>& rates = band.rates;
  for (auto it = std::lower_bound(rates.begin(), rates.end(), time, EarlierTime);
       it != rates.end() && !(time < it->time); ++it) {
    if (it->points != points) continue;
    const auto first = static_cast<std::size_t>(it - rates.begin());
    rates.erase(it);
    SumPointsFrom(rates, first);
    band.ratePoints -= points;
    return;
  }
}

const BandSums& RunningTally::SumsWithRates(std::size_t id, bool rates, double reference) {
  Band& band = bands_[id];
  BandSums& sums = band.sums;
  sums.qsos60 = sums.points60 = sums.qsos10 = sums.points10 = 0;
  if (!rates) return sums;
  // Later times are fewer minutes before the reference, so each window is a tail of the order.
  const auto window = [&](double minutes, int& qsos, int& points) {
    const auto first = std::partition_point(
        band.rates.begin(), band.rates.end(), [&](const RateEntry& entry) {
          return !(WholeMinutesBetween(entry.time, reference) < minutes);
        });
    qsos = static_cast<int>(band.rates.end() - first);
    if (first != band.rates.end()) {
      points = static_cast<int>(band.ratePoints - first->pointsBefore);
    }
  };
  window(60, sums.qsos60, sums.points60);
  window(10, sums.qsos10, sums.points10);
  return sums;
}

}  // namespace korvane
