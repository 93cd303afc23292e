#include "engine/tally.h"

#include <algorithm>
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

}  // namespace

int QsoPoints(const CInfo& record, const std::string& ownPrefix, const std::string& ownContinent) {
  const bool dl = record.m_prefix == "DL";
  if (record.m_prefix == ownPrefix) return dl ? 8 : 5;
  if (record.m_continent == ownContinent) return dl ? 13 : 10;
  return dl ? 20 : 15;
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

ScoreTally TallyScore(ContestTables& tables, const std::vector<std::string>* journalLines) {
  ScoreTally tally;
  tables.badQsoCount = journalLines != nullptr ? CountBadQsoLines(*journalLines) : 0;
  tally.badQsos = tables.badQsoCount;

  SortBandsLowestFirst(tables.seenBands);

  const QsoLog& log = tables.qsoLog;
  const std::vector<LogKeys>& keys = log.Keys();
  const TextIds& prefixes = log.Prefixes();
  const bool rates = tables.cabrilloExport == 0;
  // One record is later than the reference 0.0, so it falls in both windows.
  const double reference = (rates && keys.size() >= 2) ? keys.back().time : 0.0;
  // An empty log has no last band, and no record is on it.
  const std::uint32_t lastBand = keys.empty() ? TextIds::kNone : keys.back().band;
  const std::uint32_t dl = prefixes.Find("DL");
  const std::uint32_t ownPrefix = prefixes.Find(tables.ownPrefix);
  const std::uint32_t ownContinent = log.Continents().Find(tables.ownContinent);

  std::vector<BandSums> sums(log.Bands().size());
  std::vector<std::uint8_t> prefixSeen(sums.size() * prefixes.size(), 0);
  int lastPoints = 0;
  for (const LogKeys& k : keys) {
    if ((k.flags & QsoLog::kNoCall) != 0) continue;
    BandSums& band = sums[k.band];
    if ((k.flags & QsoLog::kDupe) != 0) ++band.dupes;
    if ((k.flags & QsoLog::kNotCounted) != 0) continue;
    BandTally& row = band.row;
    ++row.qsos;
    const bool isDl = k.prefix == dl;
    if (isDl) ++row.dlQsos;
    int points = 0;
    if (k.prefix == ownPrefix) {
      ++row.sameEntity;
      points = isDl ? 8 : 5;
    } else if (k.continent == ownContinent) {
      ++row.sameContinent;
      points = isDl ? 13 : 10;
    } else {
      ++row.otherContinent;
      points = isDl ? 20 : 15;
    }
    // "Last QSO" is the last counted QSO on the band of the log's last record, even when that
    // record is a dupe: intended.
    if (k.band == lastBand) lastPoints = points;
    if (rates) {
      const double minutes = WholeMinutesBetween(k.time, reference);
      if (minutes < 60) {
        ++band.qsos60;
        band.points60 += points;
      }
      if (minutes < 10) {
        ++band.qsos10;
        band.points10 += points;
      }
    }
    std::uint8_t& seen = prefixSeen[k.band * prefixes.size() + k.prefix];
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

  // "20m" and "20M" share a slot: its lists are emptied once and hold what both names worked.
  bool slotRebuilt[kBandSlots] = {};
  const BandSums none;
  for (const std::string& name : tables.seenBands) {
    const std::uint32_t id = log.Bands().Find(name);
    const BandSums& band = id != TextIds::kNone ? sums[id] : none;
    BandTally row = band.row;
    row.band = name;
    tally.dupes += band.dupes;
    tally.qsos60 += band.qsos60;
    tally.points60 += band.points60;
    tally.qsos10 += band.qsos10;
    tally.points10 += band.points10;
    if (id != TextIds::kNone && id == lastBand) tally.lastQsoPoints = lastPoints;

    // Every stored band is a contest band in some letter case.
    int slot = BandSlotExact(name);
    if (slot < 0) slot = BandSlotAnyCase(name);
    if (slot >= 0) {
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

    const int categories = row.sameEntity + 2 * row.sameContinent + 3 * row.otherContinent;
    row.points = tables.ownContinent == "EU" ? 5 * categories + 3 * row.dlQsos
                                              : 5 * (categories + row.dlQsos);
    tally.total.qsos += row.qsos;
    tally.total.points += row.points;
    tally.total.dxcc += row.dxcc;
    tally.total.k += row.k;
    tally.total.ja += row.ja;
    tally.total.ve += row.ve;
    tally.total.vk += row.vk;
    tally.rows.push_back(row);
  }

  const std::int64_t multipliers = static_cast<std::int64_t>(tally.total.dxcc) + tally.total.k +
                                   tally.total.ja + tally.total.ve + tally.total.vk;
  tally.score = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int64_t>(tally.total.points) * multipliers));
  return tally;
}

}  // namespace korvane
