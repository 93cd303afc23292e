#include "tools/replay/analysis/comparison.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "engine/rules.h"
#include "platform/text.h"

namespace korvane::replay {

std::vector<std::string> BandsOfLogs(const std::vector<const Analysis*>& logs) {
  std::vector<std::string> bands;
  const auto add = [&](const std::string& band) {
    if (std::find(bands.begin(), bands.end(), band) == bands.end()) bands.push_back(band);
  };
  for (const ContestBand& band : kKorvaneContest.bands) {
    for (const Analysis* a : logs) {
      for (const std::string& name : a->bands) {
        if (EqualsIgnoringCase(name, band.name)) add(name);
      }
    }
  }
  for (const Analysis* a : logs) {
    for (const std::string& name : a->bands) add(name);
  }
  return bands;
}

bool SharePeriod(const std::vector<const Analysis*>& logs) {
  return std::all_of(logs.begin(), logs.end(),
                     [&](const Analysis* a) { return a->contestStart == logs[0]->contestStart; });
}

std::vector<MultiplierRow> MultiplierTable(const std::vector<const Analysis*>& logs,
                                           const std::string& band) {
  std::map<std::pair<bool, std::string>, MultiplierRow> rows;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const FirstMultiplier& m : logs[n]->multipliers) {
      if (m.band != band) continue;
      MultiplierRow& row = rows[{m.area, m.label}];
      row.label = m.label;
      row.area = m.area;
      row.first.resize(logs.size(), nullptr);
      row.first[n] = &m;
    }
  }
  // By label; a call area after the entity it belongs to ("K", "K1", "K2", ... "KH6").
  std::vector<MultiplierRow> sorted;
  for (auto& entry : rows) sorted.push_back(std::move(entry.second));
  std::sort(sorted.begin(), sorted.end(), [](const MultiplierRow& x, const MultiplierRow& y) {
    return x.label != y.label ? x.label < y.label : x.area < y.area;
  });
  return sorted;
}

namespace {

// The calls each log counted on the band.
std::vector<std::set<std::string>> CallsOn(const std::vector<const Analysis*>& logs,
                                           const std::string& band) {
  std::vector<std::set<std::string>> calls(logs.size());
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const AnalysedQso& qso : logs[n]->qsos) {
      if (qso.Counted() && qso.band == band) calls[n].insert(qso.call);
    }
  }
  return calls;
}

}  // namespace

CallSpread SpreadOfCalls(const std::vector<const Analysis*>& logs, const std::string& band) {
  const std::vector<std::set<std::string>> calls = CallsOn(logs, band);
  CallSpread spread;
  spread.unique.assign(logs.size(), 0);
  spread.some.assign(logs.size(), 0);
  spread.all.assign(logs.size(), 0);
  spread.uniqueCalls.assign(logs.size(), {});
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const std::string& call : calls[n]) {
      std::size_t others = 0;
      for (std::size_t m = 0; m < logs.size(); ++m) others += m != n && calls[m].count(call) ? 1 : 0;
      if (others == 0) {
        ++spread.unique[n];
        spread.uniqueCalls[n].push_back(call);
      } else if (others + 1 == logs.size()) {
        ++spread.all[n];
      } else {
        ++spread.some[n];
      }
    }
  }
  return spread;
}

std::vector<SideBySideHour> SideBySide(const std::vector<const Analysis*>& logs,
                                       const std::string& band) {
  // Each log's hours from its contest start: [first, last].
  bool any = false;
  Seconds first = 0, last = 0;
  for (const Analysis* a : logs) {
    if (a->hours == 0) continue;
    const Seconds from = a->firstHour - a->contestStart;
    const Seconds to = from + (a->hours - 1) * kHour;
    first = any ? std::min(first, from) : from;
    last = any ? std::max(last, to) : to;
    any = true;
  }
  std::vector<SideBySideHour> hours;
  if (!any) return hours;
  const std::size_t count = static_cast<std::size_t>((last - first) / kHour + 1);
  hours.resize(count);
  for (std::size_t h = 0; h < count; ++h) {
    SideBySideHour& row = hours[h];
    row.fromStart = first + static_cast<Seconds>(h) * kHour;
    for (auto* column : {&row.qsos, &row.runningQsos, &row.multipliers, &row.runningMultipliers}) {
      column->assign(logs.size(), 0);
    }
    row.points.assign(logs.size(), 0);
    row.runningPoints.assign(logs.size(), 0);
  }
  const auto slot = [&](const Analysis& a, Seconds time) -> SideBySideHour* {
    const Seconds at = time - a.contestStart - first;
    if (at < 0 || at >= static_cast<Seconds>(count) * kHour) return nullptr;
    return &hours[static_cast<std::size_t>(at / kHour)];
  };
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const Analysis& a = *logs[n];
    for (std::size_t i = 0; i < a.qsos.size(); ++i) {
      const AnalysedQso& qso = a.qsos[i];
      if (!qso.Counted() || (!band.empty() && qso.band != band)) continue;
      if (std::find(a.outliers.begin(), a.outliers.end(), i) != a.outliers.end()) continue;
      if (SideBySideHour* row = slot(a, qso.time)) {
        ++row->qsos[n];
        row->points[n] += qso.points;
      }
    }
    for (const FirstMultiplier& m : a.multipliers) {
      if (!band.empty() && m.band != band) continue;
      if (SideBySideHour* row = slot(a, m.time)) ++row->multipliers[n];
    }
    for (std::size_t h = 0; h < count; ++h) {
      SideBySideHour& row = hours[h];
      const SideBySideHour* before = h > 0 ? &hours[h - 1] : nullptr;
      row.runningQsos[n] = (before ? before->runningQsos[n] : 0) + row.qsos[n];
      row.runningPoints[n] = (before ? before->runningPoints[n] : 0) + row.points[n];
      row.runningMultipliers[n] = (before ? before->runningMultipliers[n] : 0) + row.multipliers[n];
    }
  }
  return hours;
}

namespace {

constexpr Seconds kRunWindow = 10 * 60;  // three QSOs at one frequency within it start a run
constexpr Seconds kRunPause = 2 * 60;    // a run ends after so long without a QSO there
constexpr int kRunStart = 3;
constexpr int kElsewhereInARow = 3;      // a run ends after so many QSOs in a row elsewhere
constexpr int kNeighbours = 3;           // fewer QSOs around: unknown

// Within 0.1 kHz: the log gives whole kilohertz, so one frequency.
bool SameFrequency(unsigned x, unsigned y) { return x == y; }

// The QSOs of one stream, by time: indices into a.qsos.
void Classify(const Analysis& a, const std::vector<std::size_t>& stream,
              std::vector<Activity>* activity) {
  bool running = false;
  unsigned runKHz = 0;
  Seconds lastRun = 0;
  int elsewhere = 0;
  for (std::size_t k = 0; k < stream.size(); ++k) {
    const AnalysedQso& qso = a.qsos[stream[k]];
    if (running && qso.time - lastRun > kRunPause) running = false;
    if (running && SameFrequency(qso.kHz, runKHz)) {
      (*activity)[stream[k]] = Activity::kRun;
      lastRun = qso.time;
      elsewhere = 0;
      continue;
    }
    if (running && ++elsewhere >= kElsewhereInARow) running = false;
    if (running) continue;
    // The QSOs at this frequency in the 10 minutes up to this one, this one included.
    std::vector<std::size_t> same;
    for (std::size_t j = k + 1; j-- > 0;) {
      const AnalysedQso& other = a.qsos[stream[j]];
      if (qso.time - other.time > kRunWindow) break;
      if (SameFrequency(other.kHz, qso.kHz)) same.push_back(stream[j]);
    }
    if (static_cast<int>(same.size()) >= kRunStart) {
      for (int s = 0; s < kRunStart; ++s) (*activity)[same[static_cast<std::size_t>(s)]] = Activity::kRun;
      running = true;
      runKHz = qso.kHz;
      lastRun = qso.time;
      elsewhere = 0;
    }
  }
}

}  // namespace

std::vector<Activity> RunOrSearch(const Analysis& a) {
  std::vector<Activity> activity(a.qsos.size(), Activity::kSearch);
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> streams;
  for (std::size_t i = 0; i < a.qsos.size(); ++i) {
    streams[{a.qsos[i].band, a.qsos[i].mode}].push_back(i);
  }
  for (auto& entry : streams) {
    std::vector<std::size_t>& stream = entry.second;
    std::stable_sort(stream.begin(), stream.end(), [&](std::size_t x, std::size_t y) {
      return a.qsos[x].time < a.qsos[y].time;
    });
    Classify(a, stream, &activity);
    // Search-and-pounce needs neighbours to tell it from a lone QSO.
    std::size_t from = 0, to = 0;
    for (std::size_t k = 0; k < stream.size(); ++k) {
      const Seconds t = a.qsos[stream[k]].time;
      while (a.qsos[stream[from]].time < t - kRunWindow) ++from;
      while (to < stream.size() && a.qsos[stream[to]].time <= t + kRunWindow) ++to;
      const auto neighbours = static_cast<int>(to - from) - 1;
      if (activity[stream[k]] == Activity::kSearch && neighbours < kNeighbours) {
        activity[stream[k]] = Activity::kUnknown;
      }
    }
  }
  return activity;
}

ActivityStrip StripOfActivity(const Analysis& a, const std::vector<Activity>& activity,
                              const std::vector<std::string>& bands, Seconds first, int hours) {
  ActivityStrip strip;
  strip.first = first;
  strip.bands = bands;
  strip.cells.assign(bands.size(),
                     std::vector<std::array<int, 3>>(static_cast<std::size_t>(std::max(hours, 0)),
                                                     std::array<int, 3>{0, 0, 0}));
  for (std::size_t i = 0; i < a.qsos.size() && i < activity.size(); ++i) {
    const auto band = std::find(bands.begin(), bands.end(), a.qsos[i].band);
    const Seconds at = a.qsos[i].time - a.contestStart - first;
    if (band == bands.end() || at < 0 || at >= static_cast<Seconds>(hours) * kHour) continue;
    ++strip.cells[static_cast<std::size_t>(band - bands.begin())][static_cast<std::size_t>(
        at / kHour)][static_cast<std::size_t>(activity[i])];
  }
  return strip;
}

ContinentTable Continents(const Analysis& a, const std::vector<std::string>& bands) {
  ContinentTable table;
  std::set<std::string> names;
  for (const AnalysedQso& qso : a.qsos) {
    if (qso.Counted()) names.insert(qso.continent);
  }
  table.continents.assign(names.begin(), names.end());
  table.cells.assign(table.continents.size(), std::vector<ContinentCell>(bands.size()));
  std::map<std::pair<std::string, int>, const AnalysedQso*> byLine;
  for (const AnalysedQso& qso : a.qsos) {
    if (!qso.Counted()) continue;
    byLine[{qso.band, qso.line}] = &qso;
    const auto b = std::find(bands.begin(), bands.end(), qso.band) - bands.begin();
    const auto c = std::find(table.continents.begin(), table.continents.end(), qso.continent) -
                   table.continents.begin();
    if (static_cast<std::size_t>(b) >= bands.size()) continue;
    ContinentCell& cell = table.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)];
    ++cell.qsos;
    cell.points += qso.points;
  }
  for (const FirstMultiplier& m : a.multipliers) {
    const auto qso = byLine.find({m.band, m.line});
    const auto b = std::find(bands.begin(), bands.end(), m.band) - bands.begin();
    if (qso == byLine.end() || static_cast<std::size_t>(b) >= bands.size()) continue;
    const auto c = std::find(table.continents.begin(), table.continents.end(),
                             qso->second->continent) - table.continents.begin();
    ++table.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)].multipliers;
  }
  return table;
}

}  // namespace korvane::replay

namespace korvane::replay {
namespace {

// One insertion, deletion or change apart.
bool OneEditApart(const std::string& x, const std::string& y) {
  if (x == y) return false;
  const std::string& longer = x.size() >= y.size() ? x : y;
  const std::string& shorter = x.size() >= y.size() ? y : x;
  if (longer.size() - shorter.size() > 1) return false;
  std::size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  const std::size_t skip = longer.size() == shorter.size() ? 1 : 0;
  return longer.compare(i + 1, std::string::npos, shorter, i + skip, std::string::npos) == 0;
}

Seconds Apart(Seconds x, Seconds y) { return x > y ? x - y : y - x; }

// The first QSO of `other` that fits, by the given test; an unused one first.
const AnalysedQso* Find(const Analysis& other, const std::vector<bool>& used,
                        const std::function<bool(const AnalysedQso&)>& fits, std::size_t* index) {
  for (std::size_t j = 0; j < other.qsos.size(); ++j) {
    if (other.qsos[j].stored && !used[j] && fits(other.qsos[j])) {
      *index = j;
      return &other.qsos[j];
    }
  }
  return nullptr;
}

CrossCheckedQso CheckOne(const AnalysedQso& q, const std::string& ownCall, const Analysis& other,
                         Seconds window, std::vector<bool>* used) {
  CrossCheckedQso checked;
  std::size_t j = 0;
  const auto ours = [&](const AnalysedQso& o) { return o.call == ownCall; };
  const auto sameStream = [&](const AnalysedQso& o) { return o.band == q.band && o.mode == q.mode; };
  const AnalysedQso* found = nullptr;
  if ((found = Find(other, *used, [&](const AnalysedQso& o) {
         return ours(o) && sameStream(o) && Apart(o.time, q.time) <= window;
       }, &j))) {
    (*used)[j] = true;
    checked.result = q.nrRcvd == found->nrSent ? CrossCheck::kMatched : CrossCheck::kExchangeWrong;
  } else if ((found = Find(other, *used, [&](const AnalysedQso& o) {
                return ours(o) && o.band != q.band && Apart(o.time, q.time) <= window;
              }, &j))) {
    checked.result = CrossCheck::kWrongBand;
  } else if ((found = Find(other, *used, [&](const AnalysedQso& o) {
                return OneEditApart(o.call, ownCall) && o.band == q.band &&
                       Apart(o.time, q.time) <= window;
              }, &j))) {
    checked.result = CrossCheck::kBustedCall;
  } else if ((found = Find(other, *used, [&](const AnalysedQso& o) {
                return ours(o) && sameStream(o);
              }, &j))) {
    checked.result = CrossCheck::kTimeOff;
  } else {
    checked.result = CrossCheck::kNotInLog;
  }
  checked.otherLine = found != nullptr ? found->line : 0;
  return checked;
}

}  // namespace

std::vector<std::vector<CrossCheckedQso>> CrossCheckLogs(const std::vector<const Analysis*>& logs,
                                                         Seconds window) {
  std::vector<std::vector<CrossCheckedQso>> checked(logs.size());
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (std::size_t m = 0; m < logs.size(); ++m) {
      if (m == n || logs[m]->report.ownCall == logs[n]->report.ownCall) continue;
      std::vector<bool> used(logs[m]->qsos.size(), false);
      for (std::size_t i = 0; i < logs[n]->qsos.size(); ++i) {
        const AnalysedQso& q = logs[n]->qsos[i];
        if (!q.stored || q.call != logs[m]->report.ownCall) continue;
        CrossCheckedQso one = CheckOne(q, logs[n]->report.ownCall, *logs[m], window, &used);
        one.qso = i;
        one.other = m;
        checked[n].push_back(one);
      }
    }
  }
  return checked;
}

std::int64_t ScoreWithout(const Analysis& a, const std::vector<std::size_t>& removed) {
  std::int64_t points = 0;
  std::set<std::pair<std::string, std::string>> multipliers;
  for (std::size_t i = 0; i < a.qsos.size(); ++i) {
    const AnalysedQso& q = a.qsos[i];
    if (!q.Counted() || std::find(removed.begin(), removed.end(), i) != removed.end()) continue;
    points += q.points;
    multipliers.insert({q.band, q.prefix});
    if (!q.areaLabel.empty()) multipliers.insert({q.band, q.areaLabel});
  }
  return points * static_cast<std::int64_t>(multipliers.size());
}

}  // namespace korvane::replay
