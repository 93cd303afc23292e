/*
 * Keeps a session's pace current as QSOs are added and removed, so that At answers with binary
 * searches and prefix sums. All stored times sit sorted in all_, with onBefore_ as the running
 * on-air time. Counted QSOs sit in counted_ with their points and the prefix sums pointsBefore_,
 * and each multiplier key keeps its QSO times while firstTimes_ holds the earliest of each. A
 * Stream for each band and mode holds times, frequencies, neighbour counts and RunClassifier
 * marks, plus totals of run and unknown QSOs. Add and Remove change the sorted lists and then
 * SumFrom rewrites the sums from the first index that changed.
 */
#include "engine/pace.h"

#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

// Where a time goes among sorted times: after the ones it equals, as a later QSO of one minute.
std::size_t PlaceOf(const std::vector<PaceSeconds>& sorted, PaceSeconds time) {
  // Example: sorted {10, 20, 20, 30} and time 20 give 3, after both 20s.
  return static_cast<std::size_t>(std::upper_bound(sorted.begin(), sorted.end(), time) -
                                  sorted.begin());
}

// How many sorted times lie in [from, to].
int CountBetween(const std::vector<PaceSeconds>& sorted, PaceSeconds from, PaceSeconds to) {
  if (to < from) return 0;
  const auto first = std::lower_bound(sorted.begin(), sorted.end(), from);
  const auto last = std::upper_bound(sorted.begin(), sorted.end(), to);
  return static_cast<int>(last - first);
}

PaceSeconds ClockHourOf(PaceSeconds time) {
  PaceSeconds hour = time / kPaceHour;
  // Floor rather than truncation, so a time before the clock's origin lands in the hour that holds
  // it: -1 gives -1/3600 = 0 with remainder -1, so hour -1 and the result -3600; 7300 gives 7200.
  if (time % kPaceHour < 0) --hour;
  return hour * kPaceHour;
}

// QSOs per hour: `qsos` from `from` to `to`; a span under a minute counts as one.
double PerHour(int qsos, PaceSeconds from, PaceSeconds to) {
  // 10 QSOs over 1800 s give 10 × 3600 / 1800 = 20 per hour; over 30 s the span becomes 60 and
  // gives 600.
  const PaceSeconds span = std::max<PaceSeconds>(to - from, 60);
  return static_cast<double>(qsos) * static_cast<double>(kPaceHour) / static_cast<double>(span);
}

}  // namespace

// Expects a time not earlier than the stream's latest, so the look-back can stop at the first QSO
// more than kRunWindow older. Keeps run as the count of run marks and unknown as the count of QSOs
// neither run nor holding kActivityNeighbours neighbours; search is what remains.
void Pace::Stream::Append(PaceSeconds time, unsigned qsoKHz) {
  const std::size_t k = times.size();
  int around = 0;
  for (std::size_t j = k; j-- > 0 && time - times[j] <= kRunWindow;) {
    ++around;
    // A QSO that was not run leaves "unknown" once it has enough neighbours.
    if (++neighbours[j] == kActivityNeighbours && !classifier.IsRun(j)) --unknown;
  }
  times.push_back(time);
  kHz.push_back(qsoKHz);
  neighbours.push_back(around);
  std::vector<std::size_t> madeRun;
  classifier.Add(time, qsoKHz, &madeRun);
  // Each QSO the classifier newly marks adds to run; one that was counted as unknown leaves it,
  // while the new QSO is not counted yet and one with enough neighbours had already left unknown.
  for (const std::size_t m : madeRun) {
    ++run;
    if (m != k && neighbours[m] < kActivityNeighbours) --unknown;
  }
  // The new QSO's neighbours are only the earlier ones so far; later QSOs raise the count through
  // the loop above.
  if (!classifier.IsRun(k) && around < kActivityNeighbours) ++unknown;
}

Activity Pace::Stream::ActivityOf(std::size_t i) const {
  if (classifier.IsRun(i)) return Activity::kRun;
  return neighbours[i] < kActivityNeighbours ? Activity::kUnknown : Activity::kSearch;
}

std::pair<std::size_t, std::size_t> Pace::Stream::SegmentAround(PaceSeconds time) const {
  // Starts at the earliest QSO within kRunWindow before time and walks back while consecutive gaps
  // stay within kRunWindow; to mirrors this forward. With window W, times {0, W, 2W, 10W} and time
  // 2W: lower_bound gives 1, gap W pulls from to 0, upper_bound at 3W gives 3, gap 8W stops it:
  // [0, 3).
  std::size_t from = static_cast<std::size_t>(
      std::lower_bound(times.begin(), times.end(), time - kRunWindow) - times.begin());
  while (from > 0 && times[from] - times[from - 1] <= kRunWindow) --from;
  std::size_t to = static_cast<std::size_t>(
      std::upper_bound(times.begin(), times.end(), time + kRunWindow) - times.begin());
  while (to > 0 && to < times.size() && times[to] - times[to - 1] <= kRunWindow) ++to;
  return {from, to};
}

void Pace::Stream::Replace(std::size_t from, std::size_t to,
                           const std::vector<PaceSeconds>& inOrder,
                           const std::vector<unsigned>& qsoKHz) {
  // Takes the stretch's old share out of the totals by the same rule Append used to put it in.
  for (std::size_t i = from; i < to; ++i) {
    if (classifier.IsRun(i)) {
      --run;
    } else if (neighbours[i] < kActivityNeighbours) {
      --unknown;
    }
  }
  // The new stretch is classified by a fresh Stream, as though it began the stream; the gaps over
  // kRunWindow on both sides leave the neighbour counts outside it unchanged.
  Stream segment;
  for (std::size_t i = 0; i < inOrder.size(); ++i) segment.Append(inOrder[i], qsoKHz[i]);
  const auto place = [from](auto& v) { return v.begin() + static_cast<std::ptrdiff_t>(from); };
  const auto past = [to](auto& v) { return v.begin() + static_cast<std::ptrdiff_t>(to); };
  times.erase(place(times), past(times));
  times.insert(place(times), segment.times.begin(), segment.times.end());
  kHz.erase(place(kHz), past(kHz));
  kHz.insert(place(kHz), segment.kHz.begin(), segment.kHz.end());
  neighbours.erase(place(neighbours), past(neighbours));
  neighbours.insert(place(neighbours), segment.neighbours.begin(), segment.neighbours.end());
  classifier.Splice(from, to, segment.classifier);
  run += segment.run;
  unknown += segment.unknown;
}

// Rounds to the nearest second, so 0.5 days gives 43200; the negated range test also rejects NaN,
// for which both comparisons are false.
bool PaceSecondsOf(double oleDate, PaceSeconds* seconds) {
  // Years 100 to 9999, the dates a host's date holds.
  if (!(oleDate > -700000.0 && oleDate < 3000000.0)) return false;
  *seconds = static_cast<PaceSeconds>(std::llround(oleDate * 86400.0));
  return true;
}

// The running sums from the `counted`-th counted QSO and the `stored`-th stored one on.
void Pace::SumFrom(std::size_t counted, std::size_t stored) {
  // onBefore_[i] adds only gaps below kOffTimeGap, so a long break adds nothing: times {0, 300,
  // 300 + kOffTimeGap} give {0, 300, 300}.
  onBefore_.resize(all_.size());
  for (std::size_t i = stored; i < all_.size(); ++i) {
    const PaceSeconds gap = i == 0 ? 0 : all_[i] - all_[i - 1];
    onBefore_[i] = (i == 0 ? 0 : onBefore_[i - 1]) + (gap < kOffTimeGap ? gap : 0);
  }
  // Points {2, 3, 1} give pointsBefore_ {0, 2, 5, 6}; entries before `counted` keep their values.
  pointsBefore_.resize(counted_.size() + 1, 0);
  for (std::size_t i = counted; i < counted_.size(); ++i) {
    pointsBefore_[i + 1] = pointsBefore_[i] + points_[i];
  }
}

void Pace::AddMultiplier(std::uint64_t key, PaceSeconds time) {
  std::vector<PaceSeconds>& times = multiplierTimes_[key];
  // firstTimes_ holds one entry per key, the front of that key's list; an earlier time replaces
  // the entry, and an equal time may stand several times over for different keys.
  if (times.empty() || time < times.front()) {
    if (!times.empty()) {
      firstTimes_.erase(std::lower_bound(firstTimes_.begin(), firstTimes_.end(), times.front()));
    }
    firstTimes_.insert(std::upper_bound(firstTimes_.begin(), firstTimes_.end(), time), time);
  }
  times.insert(std::upper_bound(times.begin(), times.end(), time), time);
}

void Pace::RemoveMultiplier(std::uint64_t key, PaceSeconds time) {
  const auto entry = multiplierTimes_.find(key);
  if (entry == multiplierTimes_.end()) return;
  std::vector<PaceSeconds>& times = entry->second;
  const auto it = std::lower_bound(times.begin(), times.end(), time);
  if (it == times.end() || *it != time) return;
  const bool first = it == times.begin();
  times.erase(it);
  // Example: times {5, 5, 9} losing a 5 keep {5, 9}, whose front is still 5, so firstTimes_ stays
  // as it is.
  if (!first || (!times.empty() && times.front() == time)) return;
  // The multiplier's first QSO is gone: the next one, if any, is its first now.
  firstTimes_.erase(std::lower_bound(firstTimes_.begin(), firstTimes_.end(), time));
  if (times.empty()) {
    multiplierTimes_.erase(entry);
    return;
  }
  firstTimes_.insert(std::upper_bound(firstTimes_.begin(), firstTimes_.end(), times.front()),
                     times.front());
}

void Pace::Add(const PaceQso& qso) {
  // Every stored QSO: the time on the air.
  const std::size_t at = PlaceOf(all_, qso.time);
  all_.insert(all_.begin() + static_cast<std::ptrdiff_t>(at), qso.time);

  // The counted ones: rates, points and multipliers. The sums hold one entry more than the
  // QSOs: entry i sums the QSOs before the i-th.
  std::size_t c = counted_.size();
  if (qso.counted) {
    c = PlaceOf(counted_, qso.time);
    const auto place = static_cast<std::ptrdiff_t>(c);
    counted_.insert(counted_.begin() + place, qso.time);
    points_.insert(points_.begin() + place, qso.points);
    for (int m = 0; m < qso.multiplierCount; ++m) {
      AddMultiplier(qso.multipliers[static_cast<std::size_t>(m)], qso.time);
    }
  }
  SumFrom(c, at);

  // The run rule, on the QSO's stream.
  Stream& stream = streams_[{qso.band, qso.mode}];
  if (stream.times.empty() || !(qso.time < stream.times.back())) {
    stream.Append(qso.time, qso.kHz);
    return;
  }
  // Earlier than the stream's latest: the stretch it joins is classified again in time order.
  const auto [from, to] = stream.SegmentAround(qso.time);
  // s lies in [from, to]: from is at or before the first time within kRunWindow below, and to is
  // past the last time within kRunWindow above.
  const std::size_t s = PlaceOf(stream.times, qso.time);
  std::vector<PaceSeconds> times(stream.times.begin() + static_cast<std::ptrdiff_t>(from),
                                 stream.times.begin() + static_cast<std::ptrdiff_t>(to));
  std::vector<unsigned> kHz(stream.kHz.begin() + static_cast<std::ptrdiff_t>(from),
                            stream.kHz.begin() + static_cast<std::ptrdiff_t>(to));
  times.insert(times.begin() + static_cast<std::ptrdiff_t>(s - from), qso.time);
  kHz.insert(kHz.begin() + static_cast<std::ptrdiff_t>(s - from), qso.kHz);
  stream.Replace(from, to, times, kHz);
}

bool Pace::Remove(const PaceQso& qso) {
  const auto streamAt = streams_.find({qso.band, qso.mode});
  if (streamAt == streams_.end()) return false;
  Stream& stream = streamAt->second;
  std::size_t s = static_cast<std::size_t>(
      std::lower_bound(stream.times.begin(), stream.times.end(), qso.time) - stream.times.begin());
  while (s < stream.times.size() && stream.times[s] == qso.time && stream.kHz[s] != qso.kHz) ++s;
  if (s == stream.times.size() || stream.times[s] != qso.time) return false;

  if (stream.times.size() == 1) {
    streams_.erase(streamAt);
  } else {
    // The stretch it was in is classified again without it.
    const auto [from, to] = stream.SegmentAround(qso.time);
    std::vector<PaceSeconds> times(stream.times.begin() + static_cast<std::ptrdiff_t>(from),
                                   stream.times.begin() + static_cast<std::ptrdiff_t>(to));
    std::vector<unsigned> kHz(stream.kHz.begin() + static_cast<std::ptrdiff_t>(from),
                              stream.kHz.begin() + static_cast<std::ptrdiff_t>(to));
    times.erase(times.begin() + static_cast<std::ptrdiff_t>(s - from));
    kHz.erase(kHz.begin() + static_cast<std::ptrdiff_t>(s - from));
    stream.Replace(from, to, times, kHz);
  }

  const std::size_t at = static_cast<std::size_t>(
      std::lower_bound(all_.begin(), all_.end(), qso.time) - all_.begin());
  all_.erase(all_.begin() + static_cast<std::ptrdiff_t>(at));
  std::size_t c = counted_.size();
  if (qso.counted) {
    // Among counted QSOs of one time, the one with its points: the sums stay true.
    c = static_cast<std::size_t>(
        std::lower_bound(counted_.begin(), counted_.end(), qso.time) - counted_.begin());
    std::size_t match = c;
    while (match < counted_.size() && counted_[match] == qso.time && points_[match] != qso.points) {
      ++match;
    }
    // With no match on points, the first QSO of that time is taken instead; pointsBefore_ shrinks
    // by one, and SumFrom rewrites it from c, which is at or before the erased place.
    if (match == counted_.size() || counted_[match] != qso.time) match = c;
    if (match < counted_.size() && counted_[match] == qso.time) {
      counted_.erase(counted_.begin() + static_cast<std::ptrdiff_t>(match));
      points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(match));
      pointsBefore_.pop_back();
    }
    for (int m = 0; m < qso.multiplierCount; ++m) {
      RemoveMultiplier(qso.multipliers[static_cast<std::size_t>(m)], qso.time);
    }
  }
  SumFrom(c, at);
  return true;
}

PaceFigures Pace::At(PaceSeconds now) const {
  PaceFigures f;
  const PaceSeconds length = std::max<PaceSeconds>(end_ - start_, 0);
  // Hours round up, so a 5400-second period gives 2; hour counts from 1 and stays at hours after
  // the end, while elapsed turns negative before the start.
  f.hours = static_cast<int>((length + kPaceHour - 1) / kPaceHour);
  if (now >= start_) f.hour = static_cast<int>(std::min<PaceSeconds>((now - start_) / kPaceHour + 1, f.hours));
  f.left = std::max<PaceSeconds>(end_ - now, 0);
  f.elapsed = now - start_;

  // Rates of the counted QSOs up to the moment.
  const std::size_t upTo = PlaceOf(counted_, now);
  f.qsos = static_cast<int>(upTo);
  f.points = counted_.empty() ? 0 : pointsBefore_[upTo];
  f.multipliers = static_cast<std::int64_t>(PlaceOf(firstTimes_, now));
  f.score = f.points * f.multipliers;
  const auto lastN = [&](std::size_t n) {
    // The rate runs from the n-th latest counted QSO to now: with upTo 25 and n 10, from
    // counted_[15].
    return upTo >= n ? PerHour(static_cast<int>(n), counted_[upTo - n], now) : 0.0;
  };
  f.rateLast10 = lastN(10);
  f.rateLast100 = lastN(100);
  // A QSO at exactly now − 3600 falls before the window, so the last 60 minutes are (now − 3600,
  // now].
  const std::size_t hourAgo = PlaceOf(counted_, now - kPaceHour);
  f.qsosLast60 = static_cast<int>(upTo - hourAgo);
  if (!counted_.empty()) f.pointsLast60 = pointsBefore_[upTo] - pointsBefore_[hourAgo];
  f.multipliersLast60 = static_cast<int>(PlaceOf(firstTimes_, now) - PlaceOf(firstTimes_, now - kPaceHour));
  f.qsosThisHour = CountBetween(counted_, ClockHourOf(now), now);

  // Run and search-and-pounce: in all, and of this clock hour.
  for (const auto& entry : streams_) {
    const Stream& stream = entry.second;
    f.run += stream.run;
    f.unknown += stream.unknown;
    f.search += static_cast<int>(stream.times.size()) - stream.run - stream.unknown;
    const auto first = std::lower_bound(stream.times.begin(), stream.times.end(), ClockHourOf(now));
    for (auto it = first; it != stream.times.end() && *it <= now; ++it) {
      switch (stream.ActivityOf(static_cast<std::size_t>(it - stream.times.begin()))) {
        case Activity::kRun: ++f.runThisHour; break;
        case Activity::kSearch: ++f.searchThisHour; break;
        case Activity::kUnknown: ++f.unknownThisHour; break;
      }
    }
  }

  // On the air.
  const std::size_t stored = PlaceOf(all_, now);
  if (stored > 0) {
    // The times {0, 300, 300 + kOffTimeGap}, with now past the last of them, give onTime 300 and
    // offTime kOffTimeGap.
    f.onTime = onBefore_[stored - 1];
    f.offTime = all_[stored - 1] - all_[0] - f.onTime;
  }

  // Where the score goes if the last hour's pace holds.
  const double hoursLeft = static_cast<double>(f.left) / static_cast<double>(kPaceHour);
  f.projectedPoints = f.points + static_cast<std::int64_t>(static_cast<double>(f.pointsLast60) * hoursLeft);
  f.projectedMultipliers =
      f.multipliers + static_cast<std::int64_t>(static_cast<double>(f.multipliersLast60) * hoursLeft);
  f.projectedScore = f.projectedPoints * f.projectedMultipliers;
  return f;
}

}  // namespace korvane
