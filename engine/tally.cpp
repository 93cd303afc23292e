#include "engine/tally.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/journal.h"

namespace korvane {
namespace {

std::string PadBand(const std::string& band) {
  return band.size() >= 20 ? band : std::string(20 - band.size(), '0') + band;
}

// Each area country's column of a band row, by area country.
constexpr int BandTally::*kAreaCounters[kAreaCountries] = {&BandTally::k, &BandTally::ve,
                                                           &BandTally::ja, &BandTally::vk};

// The first country in this order whose area field is set takes the call-area multiplier. A
// stored record has at most one set (its prefix's), so the order only settles records built by
// hand; it is the order the tally has always used.
constexpr int kAreaTallyOrder[kAreaCountries] = {kAreaJA, kAreaK, kAreaVE, kAreaVK};

// The points rules of the contest's table, each with the band row's count of its category's QSOs.
constexpr const PointsTable& kPoints = kKorvaneContest.points;
struct PointsRule {
  int BandTally::*counter;  // the band row's count of the category's QSOs
  int points;               // a QSO's points (QsoPoints)
  int bonusPoints;          // the same with a station whose DXCC prefix is kBonusPrefix
  int bandWeight;           // band points: kBandPointsUnit x weight for each QSO
};
constexpr PointsRule RuleOf(PointsCategory category, int BandTally::*counter) {
  const CategoryPoints& points = kPoints.categories[category];
  return {counter, points.points, points.bonusPoints, points.bandWeight};
}
constexpr PointsRule kPointsRules[kPointsCategories] = {
    RuleOf(kSameEntity, &BandTally::sameEntity),
    RuleOf(kSameContinent, &BandTally::sameContinent),
    RuleOf(kOtherContinent, &BandTally::otherContinent),
};
constexpr const char* kBonusPrefix = kPoints.bonusPrefix;
constexpr int kBandPointsUnit = kPoints.bandPointsUnit;
constexpr const char* kBonusContinent = kPoints.bonusContinent;
constexpr int kBandBonusFromBonusContinent = kPoints.bandBonusFromBonusContinent;
constexpr int kBandBonusElsewhere = kPoints.bandBonusElsewhere;

// The multipliers of a band row, by the table's multiplier kinds. Score = total points x the sum
// of these totals.
constexpr int MultiplierCounterCount() {
  int count = 0;
  for (MultiplierKind kind : kKorvaneContest.multipliers) {
    count += kind == MultiplierKind::kCallArea ? kAreaCountries : 1;
  }
  return count;
}
constexpr std::array<int BandTally::*, MultiplierCounterCount()> MultiplierCounters() {
  std::array<int BandTally::*, MultiplierCounterCount()> counters{};
  int next = 0;
  for (MultiplierKind kind : kKorvaneContest.multipliers) {
    if (kind == MultiplierKind::kDxccPrefix) counters[next++] = &BandTally::dxcc;
    if (kind != MultiplierKind::kCallArea) continue;
    for (int BandTally::*counter : kAreaCounters) counters[next++] = counter;
  }
  return counters;
}
constexpr auto kMultiplierCounters = MultiplierCounters();

PointsCategory CategoryOf(bool ownPrefix, bool ownContinent) {
  if (ownPrefix) return kSameEntity;
  return ownContinent ? kSameContinent : kOtherContinent;
}

int PointsOf(PointsCategory category, bool bonusPrefix) {
  const PointsRule& rule = kPointsRules[category];
  return bonusPrefix ? rule.bonusPoints : rule.points;
}

std::int32_t BandPoints(const BandTally& row, const std::string& ownContinent) {
  int weighted = 0;
  for (const PointsRule& rule : kPointsRules) weighted += rule.bandWeight * (row.*rule.counter);
  const int bonus =
      ownContinent == kBonusContinent ? kBandBonusFromBonusContinent : kBandBonusElsewhere;
  return kBandPointsUnit * weighted + bonus * row.dlQsos;
}

}  // namespace

int QsoPoints(const CInfo& record, const std::string& ownPrefix, const std::string& ownContinent) {
  return PointsOf(CategoryOf(record.m_prefix == ownPrefix, record.m_continent == ownContinent),
                  record.m_prefix == kBonusPrefix);
}

double WholeMinutesBetween(double time, double reference) {
  double days = reference - time;
  days += days >= 0 ? 0.5 / 86400.0 : -0.5 / 86400.0;
  return std::trunc(days * 1440.0);
}

void SortBandsLowestFirst(std::vector<std::string>& bands) {
  for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
    for (std::size_t j = i + 1; j < bands.size(); ++j) {
      if (PadBand(bands[i]) < PadBand(bands[j])) std::swap(bands[i], bands[j]);
    }
  }
}

namespace {

constexpr std::uint32_t kAreaEvent = 0x80000000u;  // marks a call area among the prefix ids

// What the counted records of one band name add up to, gathered in one pass over the log.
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

const std::string& AreaLabel(int country, int digit) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all;
    for (int c = 0; c < kAreaCountries; ++c) {
      for (int d = 0; d <= 9; ++d) all.push_back(kAreaCountryPrefixes[c] + std::to_string(d));
    }
    return all;
  }();
  return labels[static_cast<std::size_t>(country * 10 + digit)];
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
  reference.rates = tables.cabrilloExport == 0;
  // One record is later than the reference 0.0, so it falls in both windows.
  reference.time = (reference.rates && keys.size() >= 2) ? keys.back().time : 0.0;
  // An empty log has no last band, and no record is on it.
  reference.lastBand = keys.empty() ? TextIds::kNone : keys.back().band;
  reference.bonusPrefix = log.Prefixes().Find(kBonusPrefix);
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
        prefixSeen_(sums_.size() * prefixCount_, 0) {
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
    ++(row.*kPointsRules[category].counter);
    const int points = PointsOf(category, bonus);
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
      ++row.dxcc;
    }
    for (const int c : kAreaTallyOrder) {
      const int digit = k.Area(c);
      if (digit == QsoLog::kNoArea) continue;
      const auto area = static_cast<std::uint32_t>(c * 10 + digit);
      if ((band.areasSeen & (std::uint64_t{1} << area)) == 0) {
        band.areasSeen |= std::uint64_t{1} << area;
        band.firstSeen.push_back(kAreaEvent | area);
        ++(row.*kAreaCounters[c]);
      }
      break;
    }
  }

  const TallyReference& reference_;
  std::size_t prefixCount_;
  std::vector<BandSums> sums_;
  std::vector<std::uint8_t> prefixSeen_;
  int lastPoints_ = 0;
};

// Refills the worked lists of the band name's slot from what the band worked first. "20m" and
// "20M" share a slot: its lists are emptied once and hold what both names worked.
void RebuildWorkedLists(ContestTables& tables, const std::string& name, const BandSums& band,
                        bool (&slotRebuilt)[kBandSlots]) {
  // Every stored band is a contest band in some letter case.
  int slot = BandSlotExact(name);
  if (slot < 0) slot = BandSlotAnyCase(name);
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
    const std::string& label = AreaLabel(area / 10, area % 10);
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
  for (int BandTally::*counter : kMultiplierCounters) tally.total.*counter += row.*counter;
  tally.rows.push_back(row);
}

// Total points x total multipliers, in 32-bit signed arithmetic.
std::int32_t Score(const BandTally& total) {
  std::int64_t multipliers = 0;
  for (int BandTally::*counter : kMultiplierCounters) multipliers += total.*counter;
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int64_t>(total.points) * multipliers));
}

}  // namespace

ScoreTally TallyScore(ContestTables& tables, const std::vector<std::string>* journalLines) {
  ScoreTally tally;
  tables.badQsoCount = journalLines != nullptr ? CountBadQsoLines(*journalLines) : 0;
  tally.badQsos = tables.badQsoCount;

  SortBandsLowestFirst(tables.seenBands);

  const TallyReference reference = ReferenceOf(tables);
  const LogPass pass(tables.qsoLog, reference);

  bool slotRebuilt[kBandSlots] = {};
  const BandSums none;
  for (const std::string& name : tables.seenBands) {
    const std::uint32_t id = tables.qsoLog.Bands().Find(name);
    const BandSums& band = id != TextIds::kNone ? pass.Sums()[id] : none;
    if (id != TextIds::kNone && id == reference.lastBand) tally.lastQsoPoints = pass.LastPoints();
    RebuildWorkedLists(tables, name, band, slotRebuilt);
    BandTally row = band.row;
    row.band = name;
    row.points = BandPoints(row, tables.ownContinent);
    AddBand(tally, band, row);
  }
  tally.score = Score(tally.total);
  return tally;
}

}  // namespace korvane
