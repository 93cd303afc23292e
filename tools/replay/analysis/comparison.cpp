/*
 * Sets several finished analyses side by side: the bands they show, which logs fall in one contest
 * period, per-band multiplier, call and continent tables, hour rows counted from each log's own
 * contest start, run or search activity, and a check of each QSO made with another log's own call
 * against that log. Everything reads the Analysis values and their AnalysedQso facts and changes
 * none of them; MultiplierRow::first points into the logs, so rows stay valid only while those
 * analyses live. The cross-check builds, for each ordered pair of logs, an OtherLog index of the
 * second log's QSOs with the first's call, and CheckOne walks the first log's QSOs in log order,
 * each match taking the other QSO so it pairs once. ScoreWithout recounts points times multipliers
 * with chosen QSOs left out.
 */
#include "tools/replay/analysis/comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "engine/rules.h"
#include "platform/text.h"

namespace korvane::replay {

// First each log's band names that equal a contest band ignoring case, in the contest's band
// order, then every other band in the order the logs list them; names are dropped only as exact
// duplicates, so two spellings of one band both appear.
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

// True when every log's contestStart equals the first's, stricter than ShareAPeriod, which asks
// only for overlapping periods.
bool SharePeriod(const std::vector<const Analysis*>& logs) {
  return std::all_of(logs.begin(), logs.end(),
                     [&](const Analysis* a) { return a->contestStart == logs[0]->contestStart; });
}

namespace {

constexpr Seconds kDayLength = 86400;

// The contest of another year: a whole number of years away, give or take two weeks (the
// contest's weekend moves from year to year).
bool AnotherYear(Seconds x, Seconds y) {
  // Example: 364 days apart gives 364 / 365.2425 = 0.997, rounded to one year, and |364 -
  // 365.2425| = 1.2 days, so it counts; logs under about half a year apart round to zero years and
  // never count.
  const double days = static_cast<double>(x > y ? x - y : y - x) / kDayLength;
  const double years = std::floor(days / 365.2425 + 0.5);
  return years >= 1 && std::fabs(days - years * 365.2425) <= 14;
}

}  // namespace

// Each log becomes kNoStoredQso when it stored nothing, kOtherPeriod when its period neither
// overlaps the reference log's nor lies a whole number of years from it, else kCompared; a log of
// another year's contest is thus still compared.
std::vector<Apart> LogsApart(const std::vector<const Analysis*>& logs) {
  std::vector<Apart> apart(logs.size(), Apart::kCompared);
  // The period the others share: that of the log with stored QSOs which shares a period with
  // the most others (the first of them on a tie).
  std::size_t reference = logs.size();
  std::size_t most = 0;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    if (logs[n]->qsosStored == 0) {
      apart[n] = Apart::kNoStoredQso;
      continue;
    }
    std::size_t sharing = 0;
    for (const Analysis* other : logs) {
      // A log's period is never empty, so the count includes the log itself.
      sharing += other->qsosStored > 0 && ShareAPeriod(*logs[n], *other) ? 1 : 0;
    }
    // Only a strictly larger count replaces the reference, so on a tie the earlier log stays.
    if (reference == logs.size() || sharing > most) {
      reference = n;
      most = sharing;
    }
  }
  for (std::size_t n = 0; n < logs.size(); ++n) {
    // reference is still logs.size() only when no log stored a QSO; then every log is already
    // kNoStoredQso and skipped before logs[reference] is read.
    if (apart[n] != Apart::kCompared || n == reference) continue;
    if (!ShareAPeriod(*logs[n], *logs[reference]) &&
        !AnotherYear(logs[n]->contestStart, logs[reference]->contestStart)) {
      apart[n] = Apart::kOtherPeriod;
    }
  }
  return apart;
}

// The key (area, label) merges one multiplier across logs; row.first[n] points at log n's
// FirstMultiplier, or stays null where that log never worked it.
std::vector<MultiplierRow> MultiplierTable(const std::vector<const Analysis*>& logs,
                                           const std::string& band) {
  std::map<std::pair<bool, std::string>, MultiplierRow> rows;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const FirstMultiplier& m : logs[n]->multipliers) {
      if (m.band != band) continue;
      MultiplierRow& row = rows[{m.area, m.label}];
      row.label = m.label;
      row.area = m.area;
      // resize keeps entries set by earlier logs and fills the rest with null.
      row.first.resize(logs.size(), nullptr);
      row.first[n] = &m;
    }
  }
  // By label; a call area after the entity it belongs to ("K", "K1", "K2", ... "KH6").
  std::vector<MultiplierRow> sorted;
  for (auto& entry : rows) sorted.push_back(std::move(entry.second));
  // The map is ordered by area first, so rows are sorted again: string order puts "K" before "K1"
  // and "K1" before "KH6", and on an equal label false sorts before true, so the entity precedes
  // an area of the same text.
  std::sort(sorted.begin(), sorted.end(), [](const MultiplierRow& x, const MultiplierRow& y) {
    return x.label != y.label ? x.label < y.label : x.area < y.area;
  });
  return sorted;
}

namespace {

// The calls each log counted on the band.
std::vector<std::set<std::string>> CallsOn(const std::vector<const Analysis*>& logs,
                                           const std::string& band) {
  // A set per log, so a call counted in two modes on the band is one call.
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
  spread.likelyBust.assign(logs.size(), {});
  // Per log, every call it stored on any band, and the calls the country file knows no entity of.
  std::vector<std::set<std::string>> anyBand(logs.size()), noEntity(logs.size());
  // anyBand takes duplicates too; noEntity keeps only calls with a prefix-less stored QSO on this
  // band.
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const AnalysedQso& qso : logs[n]->qsos) {
      if (!qso.stored) continue;
      anyBand[n].insert(qso.call);
      if (qso.prefix.empty() && qso.band == band) noEntity[n].insert(qso.call);
    }
  }
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (const std::string& call : calls[n]) {
      std::size_t others = 0;
      bool elsewhere = false;
      for (std::size_t m = 0; m < logs.size(); ++m) {
        if (m == n) continue;
        others += calls[m].count(call);
        elsewhere = elsewhere || anyBand[m].count(call) != 0;
      }
      // Each counted call falls in one class: unique when no other log counted it on the band, all
      // when every other log did, some otherwise; with one log every call is unique. A unique call
      // is a likely bust only when no other log stored it on any band and log n has it here
      // without an entity.
      if (others == 0) {
        ++spread.unique[n];
        spread.uniqueCalls[n].push_back(call);
        spread.likelyBust[n].push_back(!elsewhere && noEntity[n].count(call) != 0);
      } else if (others + 1 == logs.size()) {
        ++spread.all[n];
      } else {
        ++spread.some[n];
      }
    }
  }
  return spread;
}

// Hours count from each log's own contestStart, so logs of different years line up. The rows run
// from the earliest first hour to the latest last hour: a log starting 2 h in with 3 hours covers
// 7200 to 14400, one at 0 with 1 hour covers 0, giving 14400 / 3600 + 1 = 5 rows.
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
  // No log has charted hours: no rows.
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
    // Time relative to the first row; outside the rows gives null, and the QSO or multiplier is
    // dropped.
    const Seconds at = time - a.contestStart - first;
    if (at < 0 || at >= static_cast<Seconds>(count) * kHour) return nullptr;
    return &hours[static_cast<std::size_t>(at / kHour)];
  };
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const Analysis& a = *logs[n];
    for (std::size_t i = 0; i < a.qsos.size(); ++i) {
      const AnalysedQso& qso = a.qsos[i];
      // An empty band means every band.
      if (!qso.Counted() || (!band.empty() && qso.band != band)) continue;
      // Outliers stay out of the hour rows; the lookup searches the outlier list linearly for each
      // QSO.
      if (std::find(a.outliers.begin(), a.outliers.end(), i) != a.outliers.end()) continue;
      if (SideBySideHour* row = slot(a, qso.time)) {
        ++row->qsos[n];
        row->points[n] += qso.points;
      }
    }
    // Multipliers are placed by the time they were first worked, filtered by band like the QSOs.
    for (const FirstMultiplier& m : a.multipliers) {
      if (!band.empty() && m.band != band) continue;
      if (SideBySideHour* row = slot(a, m.time)) ++row->multipliers[n];
    }
    // Running totals add each row to the one before, per log, once all its counts are in.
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

// Only QSOs RunCounted accepts are labelled; they are split into streams by band and mode, each
// sorted by time (stable, so equal times keep log order) and fed one by one to a RunClassifier,
// whose verdict per position goes with the times to ActivitiesOfStream. Every other QSO stays
// kUnknown.
std::vector<Activity> RunOrSearch(const Analysis& a) {
  std::vector<Activity> activity(a.qsos.size(), Activity::kUnknown);
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> streams;
  for (std::size_t i = 0; i < a.qsos.size(); ++i) {
    if (RunCounted(a.qsos[i])) streams[{a.qsos[i].band, a.qsos[i].mode}].push_back(i);
  }
  for (auto& entry : streams) {
    std::vector<std::size_t>& stream = entry.second;
    std::stable_sort(stream.begin(), stream.end(), [&](std::size_t x, std::size_t y) {
      return a.qsos[x].time < a.qsos[y].time;
    });
    // The run rule as the live pace keeps it, QSO by QSO.
    RunClassifier classifier;
    std::vector<std::size_t> madeRun;
    std::vector<Seconds> times;
    for (const std::size_t i : stream) {
      classifier.Add(a.qsos[i].time, a.qsos[i].kHz, &madeRun);
      times.push_back(a.qsos[i].time);
    }
    std::vector<bool> run(stream.size());
    for (std::size_t k = 0; k < stream.size(); ++k) run[k] = classifier.IsRun(k);
    const std::vector<Activity> ofStream = ActivitiesOfStream(times, run);
    // Stream positions map back to indices in a.qsos.
    for (std::size_t k = 0; k < stream.size(); ++k) activity[stream[k]] = ofStream[k];
  }
  return activity;
}

// cells[b][h] holds three counts for band b and hour h after contestStart + first, and each QSO's
// Activity value picks which count it adds to. A negative `hours` gives empty rows; QSOs on
// unlisted bands or outside the hours are skipped.
ActivityStrip StripOfActivity(const Analysis& a, const std::vector<Activity>& activity,
                              const std::vector<std::string>& bands, Seconds first, int hours) {
  ActivityStrip strip;
  strip.first = first;
  strip.bands = bands;
  strip.cells.assign(bands.size(),
                     std::vector<std::array<int, 3>>(static_cast<std::size_t>(std::max(hours, 0)),
                                                     std::array<int, 3>{0, 0, 0}));
  // `activity` is indexed like a.qsos; a shorter list limits the QSOs read.
  for (std::size_t i = 0; i < a.qsos.size() && i < activity.size(); ++i) {
    if (!RunCounted(a.qsos[i])) continue;
    const auto band = std::find(bands.begin(), bands.end(), a.qsos[i].band);
    const Seconds at = a.qsos[i].time - a.contestStart - first;
    if (band == bands.end() || at < 0 || at >= static_cast<Seconds>(hours) * kHour) continue;
    ++strip.cells[static_cast<std::size_t>(band - bands.begin())][static_cast<std::size_t>(
        at / kHour)][static_cast<std::size_t>(activity[i])];
  }
  return strip;
}

// Rows are the continents of the counted QSOs in sorted order; each cell counts QSOs and points on
// one band, and the multipliers whose first QSO came from that continent.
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
    // Keyed by band and log line, the two facts each FirstMultiplier keeps, so a multiplier finds
    // its QSO and with it the continent.
    byLine[{qso.band, qso.line}] = &qso;
    const auto b = std::find(bands.begin(), bands.end(), qso.band) - bands.begin();
    const auto c = std::find(table.continents.begin(), table.continents.end(), qso.continent) -
                   table.continents.begin();
    // Every counted QSO's continent is in the set, so c is always found; only an unlisted band is
    // skipped.
    if (static_cast<std::size_t>(b) >= bands.size()) continue;
    ContinentCell& cell = table.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)];
    ++cell.qsos;
    cell.points += qso.points;
  }
  for (const FirstMultiplier& m : a.multipliers) {
    const auto qso = byLine.find({m.band, m.line});
    const auto b = std::find(bands.begin(), bands.end(), m.band) - bands.begin();
    // A multiplier whose QSO is not counted or whose band is not listed adds nothing; a QSO that
    // brought both a DXCC and a call area adds two.
    if (qso == byLine.end() || static_cast<std::size_t>(b) >= bands.size()) continue;
    const auto c = std::find(table.continents.begin(), table.continents.end(),
                             qso->second->continent) - table.continents.begin();
    ++table.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)].multipliers;
  }
  return table;
}

}  // namespace korvane::replay

namespace korvane::replay {

// Equal texts match; otherwise both must be all digits and match without leading zeros: "007" and
// "7" match, "000" and "0" both become "0", "5A" and "5" do not.
bool SameSerial(const std::string& received, const std::string& sent) {
  if (received == sent) return true;
  const auto digits = [](const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(received) || !digits(sent)) return false;
  // Without their leading zeros, as long as they come: no digit string is too long to compare.
  const auto significant = [](const std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : text.substr(first);
  };
  return significant(received) == significant(sent);
}

namespace {

constexpr Seconds kDay = 86400;

// 00:00 UTC of the day after the one `time` falls on.
Seconds DayAfter(Seconds time) { return time - ((time % kDay) + kDay) % kDay + kDay; }

}  // namespace

// The period is [from, to): contestEnd when it lies after contestStart, else the later of the day
// after the start and the day after the last QSO. DayAfter floors to 00:00 and adds a day, so with
// start D 00:00 and last QSO D+1 10:00, to is D+2 00:00.
LogPeriod PeriodOfLog(const Analysis& a) {
  LogPeriod period;
  period.from = a.contestStart;
  period.to = a.contestEnd > a.contestStart ? a.contestEnd
                                            : std::max(DayAfter(a.contestStart), DayAfter(a.lastQso));
  return period;
}

LogPeriod SharedPeriod(const Analysis& x, const Analysis& y) {
  const LogPeriod px = PeriodOfLog(x), py = PeriodOfLog(y);
  LogPeriod shared;
  shared.from = std::max(px.from, py.from);
  shared.to = std::min(px.to, py.to);
  // Logs that do not overlap get from == to, which ShareAPeriod reads as no shared period.
  if (shared.to < shared.from) shared.to = shared.from;
  return shared;
}

namespace {

// One insertion, deletion or change apart.
bool OneEditApart(const std::string& x, const std::string& y) {
  // Equal strings are not one edit apart.
  if (x == y) return false;
  const std::string& longer = x.size() >= y.size() ? x : y;
  const std::string& shorter = x.size() >= y.size() ? y : x;
  if (longer.size() - shorter.size() > 1) return false;
  // After the common prefix, a change skips one character in both and an insertion one only in the
  // longer; the rest must be equal. "DL1ABC" and "DL1AB": i = 5, both rests empty, true; "K5ABC"
  // and "K5XBC": i = 2, both rests "BC", true.
  std::size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  const std::size_t skip = longer.size() == shorter.size() ? 1 : 0;
  return longer.compare(i + 1, std::string::npos, shorter, i + skip, std::string::npos) == 0;
}

// Sentinel for no position, no index, or an empty tree node.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// QSOs of the other log in time order, each until a match takes it. Asked for a span of time, it
// names the first in log order of those left there, and the first on another band than a given
// one: a tree over the time order keeps, per stretch, the earliest QSO left and the earliest left
// on a band other than that one's, so every question and every taking costs the logarithm of the
// QSOs, however many fall in the span.
class QsosByTime {
 public:
  // Later positions refer to the sorted order Build makes, not the order of Add; Build must run
  // before First or Take.
  void Add(Seconds time, std::size_t index, int band) { entries_.push_back({time, index, band}); }

  // After the last Add: sorts, and builds the tree.
  void Build() {
    // Equal times keep log order. leaves_ is the least power of two not below the entry count (one
    // when there are none); leaves past the entries stay empty, and inner node k merges its
    // children 2k and 2k+1.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
      return x.time != y.time ? x.time < y.time : x.index < y.index;
    });
    leaves_ = 1;
    while (leaves_ < entries_.size()) leaves_ *= 2;
    tree_.assign(2 * leaves_, Node{});
    for (std::size_t p = 0; p < entries_.size(); ++p) tree_[leaves_ + p].first = p;
    for (std::size_t k = leaves_; k-- > 1;) tree_[k] = Merge(tree_[2 * k], tree_[2 * k + 1]);
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t Index(std::size_t position) const { return entries_[position].index; }
  Seconds Time(std::size_t position) const { return entries_[position].time; }

  // The position of the earliest QSO left with from <= time <= to, or kNone; with `band` >= 0
  // the earliest on another band.
  std::size_t First(Seconds from, Seconds to, int band = -1) const {
    // Example: entries at 10:01 (log index 7, band A) and 10:03 (index 4, band B) in the span:
    // found.first is 4, earliest in log order rather than time; asked with band B it returns 7,
    // with band A it returns 4.
    const auto at = [&](Seconds time) {
      return static_cast<std::size_t>(
          std::lower_bound(entries_.begin(), entries_.end(), time,
                           [](const Entry& e, Seconds t) { return e.time < t; }) -
          entries_.begin());
    };
    if (to < from) return kNone;
    const std::size_t lo = at(from);
    // to + 1 would overflow at the largest time, so that bound takes every entry.
    const std::size_t hi = to == std::numeric_limits<Seconds>::max() ? entries_.size() : at(to + 1);
    Node found;
    // Bottom-up walk over the leaf range [lo, hi), merging each node that covers part of it.
    for (std::size_t l = lo + leaves_, r = hi + leaves_; l < r; l /= 2, r /= 2) {
      if (l & 1) found = Merge(found, tree_[l++]);
      if (r & 1) found = Merge(found, tree_[--r]);
    }
    // The earliest left answers when it is on another band; else `other`, on a band unlike it and
    // so unlike `band` too.
    if (band < 0 || found.first == kNone || entries_[found.first].band != band) return found.first;
    return found.other;
  }
  // The earliest in log order left, at any time.
  std::size_t First() const {
    return First(std::numeric_limits<Seconds>::min(), std::numeric_limits<Seconds>::max());
  }

  // The QSO at `position` is taken.
  void Take(std::size_t position) {
    // An emptied leaf hides the QSO from every later First; ancestors are remerged up to the root
    // at 1, the loop ending when k reaches 0.
    std::size_t k = leaves_ + position;
    tree_[k] = Node{};
    for (k /= 2; k >= 1; k /= 2) tree_[k] = Merge(tree_[2 * k], tree_[2 * k + 1]);
  }

 private:
  struct Entry {
    Seconds time;
    std::size_t index;  // into the other log's qsos
    int band;
  };
  struct Node {
    std::size_t first = kNone;  // the earliest in log order left
    std::size_t other = kNone;  // the earliest left on another band than first's
  };

  // kNone counts as later than any position, so Merge picks a real entry over nothing.
  bool Before(std::size_t x, std::size_t y) const {
    return y == kNone || (x != kNone && entries_[x].index < entries_[y].index);
  }
  Node Merge(const Node& x, const Node& y) const {
    Node node;
    // Two candidates per child suffice: the earliest on a band unlike the merged first is either a
    // child's first or, when that shares first's band, that child's other.
    for (const std::size_t p : {x.first, x.other, y.first, y.other}) {
      if (Before(p, node.first)) node.first = p;
    }
    if (node.first == kNone) return node;
    for (const std::size_t p : {x.first, x.other, y.first, y.other}) {
      if (p != kNone && entries_[p].band != entries_[node.first].band && Before(p, node.other)) {
        node.other = p;
      }
    }
    return node;
  }

  std::vector<Entry> entries_;
  std::size_t leaves_ = 1;
  std::vector<Node> tree_;
};

using Stream = std::pair<std::string, std::string>;  // band, mode

// What one log's QSOs with a station may pair with in that station's log, within the period the
// two logs share. A log's QSOs of one call, band and mode are one QSO and its duplicates: copies,
// which pair as one.
struct OtherLog {
  // Per band and mode, the QSOs that logged our call, and what our copies there took of them.
  struct Ours {
    // taken records (time, index) of what our QSOs took here, so a duplicate of ours within the
    // window pairs with the same QSO; firstTaken, the smallest index taken, serves the time-off
    // fallback.
    QsosByTime qsos;
    std::set<std::pair<Seconds, std::size_t>> taken;  // time, index
    std::size_t firstTaken = kNone;
  };
  std::map<Stream, Ours> streams;
  QsosByTime anyBand;                         // every QSO that logged our call
  std::vector<std::size_t> anyBandPosition;   // by index into the other's qsos
  std::map<std::string, int> bandIds;
  std::map<std::string, QsosByTime> busted;   // per band, the calls one edit from ours

  // Only the other's stored QSOs inside the shared period are indexed. Band ids follow first-seen
  // order, emplace keeping an existing id; anyBandPosition maps each index to its place in anyBand
  // so CheckOne can take it there too.
  OtherLog(const Analysis& other, const std::string& ownCall, const LogPeriod& shared) {
    anyBandPosition.assign(other.qsos.size(), kNone);
    for (std::size_t j = 0; j < other.qsos.size(); ++j) {
      const AnalysedQso& o = other.qsos[j];
      if (!o.stored || o.time < shared.from || o.time >= shared.to) continue;
      if (o.call == ownCall) {
        const int band = bandIds.emplace(o.band, static_cast<int>(bandIds.size())).first->second;
        streams[{o.band, o.mode}].qsos.Add(o.time, j, band);
        anyBand.Add(o.time, j, band);
      } else if (OneEditApart(o.call, ownCall)) {
        // Busted entries carry band 0, since they are only asked without a band.
        busted[o.band].Add(o.time, j, 0);
      }
    }
    for (auto& entry : streams) entry.second.qsos.Build();
    for (auto& entry : busted) entry.second.Build();
    anyBand.Build();
    for (std::size_t p = 0; p < anyBand.Size(); ++p) anyBandPosition[anyBand.Index(p)] = p;
  }
};

}  // namespace

namespace {

// Checks one QSO; a match takes the other's QSO from `index` for this QSO and its copies.
CrossCheckedQso CheckOne(const AnalysedQso& q, const Analysis& other, Seconds window,
                         OtherLog* index) {
  // Tests run in order and the first hit wins: same band and mode within the window (matched, or
  // exchange wrong when our received number is not their sent one); another band within the
  // window; a call one edit from ours on our band; any QSO of the stream at any time (time off);
  // else not in log. Only the first test takes a QSO.
  CrossCheckedQso checked;
  const Seconds from = q.time - window, to = q.time + window;
  std::size_t found = kNone;
  const auto stream = index->streams.find({q.band, q.mode});
  OtherLog::Ours* ours = stream != index->streams.end() ? &stream->second : nullptr;
  if (ours != nullptr) {
    // What a copy of this QSO took matches it too; else the first QSO left.
    const auto taken = ours->taken.lower_bound({from, 0});
    if (taken != ours->taken.end() && taken->first <= to) {
      found = taken->second;
    } else if (const std::size_t p = ours->qsos.First(from, to); p != kNone) {
      found = ours->qsos.Index(p);
      ours->qsos.Take(p);
      // Taken from anyBand too, so a matched QSO is not offered again as a wrong-band partner.
      index->anyBand.Take(index->anyBandPosition[found]);
      // Time(p) still reads the entry: Take empties only the tree node.
      ours->taken.insert({ours->qsos.Time(p), found});
      ours->firstTaken = std::min(ours->firstTaken, found);
    }
    if (found != kNone) {
      checked.result = SameSerial(q.nrRcvd, other.qsos[found].nrSent) ? CrossCheck::kMatched
                                                                       : CrossCheck::kExchangeWrong;
    }
  }
  if (found == kNone) {
    const auto band = index->bandIds.find(q.band);
    // Our band's id makes the search skip QSOs on our band; a band the other never logged with our
    // call gives -1, any band.
    const std::size_t p =
        index->anyBand.First(from, to, band != index->bandIds.end() ? band->second : -1);
    if (p != kNone) {
      found = index->anyBand.Index(p);
      checked.result = CrossCheck::kWrongBand;
    }
  }
  if (found == kNone) {
    const auto busted = index->busted.find(q.band);
    const std::size_t p =
        busted != index->busted.end() ? busted->second.First(from, to) : kNone;
    if (p != kNone) {
      found = busted->second.Index(p);
      checked.result = CrossCheck::kBustedCall;
    }
  }
  if (found == kNone && ours != nullptr) {
    const std::size_t p = ours->qsos.First();
    // The earliest in log order of the stream, left or taken.
    found = std::min(p != kNone ? ours->qsos.Index(p) : kNone, ours->firstTaken);
    if (found != kNone) checked.result = CrossCheck::kTimeOff;
  }
  if (found == kNone) checked.result = CrossCheck::kNotInLog;
  // 0 when nothing in the other log pairs with this QSO.
  checked.otherLine = found != kNone ? other.qsos[found].line : 0;
  return checked;
}

}  // namespace

bool ShareAPeriod(const Analysis& x, const Analysis& y) {
  const LogPeriod shared = SharedPeriod(x, y);
  return shared.from < shared.to;
}

// For each ordered pair of logs with different own calls and a shared period, log n's QSOs with
// log m's call inside that period are checked against m in log order with a fresh index, so log
// n's results come grouped by m; `window` is seconds either side.
std::vector<std::vector<CrossCheckedQso>> CrossCheckLogs(const std::vector<const Analysis*>& logs,
                                                         Seconds window) {
  std::vector<std::vector<CrossCheckedQso>> checked(logs.size());
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const Analysis& a = *logs[n];
    for (std::size_t m = 0; m < logs.size(); ++m) {
      if (m == n || logs[m]->report.ownCall == a.report.ownCall || !ShareAPeriod(a, *logs[m])) {
        continue;
      }
      const LogPeriod shared = SharedPeriod(a, *logs[m]);
      OtherLog index(*logs[m], a.report.ownCall, shared);
      const std::size_t begin = checked[n].size();
      std::set<Stream> confirmed;  // the bands and modes where a copy matched
      for (std::size_t i = 0; i < a.qsos.size(); ++i) {
        const AnalysedQso& q = a.qsos[i];
        if (!q.stored || q.call != logs[m]->report.ownCall || q.time < shared.from ||
            q.time >= shared.to) {
          continue;
        }
        CrossCheckedQso one = CheckOne(q, *logs[m], window, &index);
        one.qso = i;
        one.other = m;
        if (one.result == CrossCheck::kMatched) confirmed.insert({q.band, q.mode});
        checked[n].push_back(one);
      }
      for (std::size_t k = begin; k < checked[n].size(); ++k) {
        const AnalysedQso& q = a.qsos[checked[n][k].qso];
        // Confirmed marks every checked QSO of a band and mode where at least one copy matched
        // exactly.
        checked[n][k].confirmed = confirmed.count({q.band, q.mode}) == 1;
      }
    }
  }
  return checked;
}

// Points of the counted QSOs left in, times the distinct multipliers they bring: each band with
// its DXCC prefix, and with its call-area label when there is one. Out-of-range or repeated
// indices in `removed` change nothing.
std::int64_t ScoreWithout(const Analysis& a, const std::vector<std::size_t>& removed) {
  std::vector<bool> out(a.qsos.size(), false);
  for (const std::size_t i : removed) {
    if (i < out.size()) out[i] = true;
  }
  std::int64_t points = 0;
  std::set<std::pair<std::string, std::string>> multipliers;
  for (std::size_t i = 0; i < a.qsos.size(); ++i) {
    const AnalysedQso& q = a.qsos[i];
    if (!q.Counted() || out[i]) continue;
    points += q.points;
    multipliers.insert({q.band, q.prefix});
    if (!q.areaLabel.empty()) multipliers.insert({q.band, q.areaLabel});
  }
  return points * static_cast<std::int64_t>(multipliers.size());
}

}  // namespace korvane::replay
