#include "pace/pace.h"

#include <algorithm>

namespace korvane {
namespace {

// Where a time goes among sorted times: after the ones it equals, as a later QSO of one minute.
std::size_t PlaceOf(const std::vector<PaceSeconds>& sorted, PaceSeconds time) {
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
  if (time % kPaceHour < 0) --hour;
  return hour * kPaceHour;
}

// QSOs per hour: `qsos` from `from` to `to`; a span under a minute counts as one.
double PerHour(int qsos, PaceSeconds from, PaceSeconds to) {
  const PaceSeconds span = std::max<PaceSeconds>(to - from, 60);
  return static_cast<double>(qsos) * static_cast<double>(kPaceHour) / static_cast<double>(span);
}

}  // namespace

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
  for (const std::size_t m : madeRun) {
    ++run;
    if (m != k && neighbours[m] < kActivityNeighbours) --unknown;
  }
  if (!classifier.IsRun(k) && around < kActivityNeighbours) ++unknown;
}

Activity Pace::Stream::ActivityOf(std::size_t i) const {
  if (classifier.IsRun(i)) return Activity::kRun;
  return neighbours[i] < kActivityNeighbours ? Activity::kUnknown : Activity::kSearch;
}

Pace::Pace(PaceSeconds start, PaceSeconds end) : start_(start), end_(end) {}

void Pace::Add(const PaceQso& qso) {
  // Every stored QSO: the time on the air.
  const std::size_t at = PlaceOf(all_, qso.time);
  all_.insert(all_.begin() + static_cast<std::ptrdiff_t>(at), qso.time);
  onBefore_.resize(all_.size());
  for (std::size_t i = at; i < all_.size(); ++i) {
    const PaceSeconds gap = i == 0 ? 0 : all_[i] - all_[i - 1];
    onBefore_[i] = (i == 0 ? 0 : onBefore_[i - 1]) + (gap < kOffTimeGap ? gap : 0);
  }

  // The counted ones: rates, points and new multipliers. The sums hold one entry more than the
  // QSOs: entry i sums the QSOs before the i-th.
  if (qso.counted) {
    const std::size_t c = PlaceOf(counted_, qso.time);
    const auto place = static_cast<std::ptrdiff_t>(c);
    counted_.insert(counted_.begin() + place, qso.time);
    points_.insert(points_.begin() + place, qso.points);
    newMultipliers_.insert(newMultipliers_.begin() + place, qso.newMultipliers);
    pointsBefore_.resize(counted_.size() + 1, 0);
    multipliersBefore_.resize(counted_.size() + 1, 0);
    for (std::size_t i = c; i < counted_.size(); ++i) {
      pointsBefore_[i + 1] = pointsBefore_[i] + points_[i];
      multipliersBefore_[i + 1] = multipliersBefore_[i] + newMultipliers_[i];
    }
  }

  // The run rule, on the QSO's stream.
  Stream& stream = streams_[{qso.band, qso.mode}];
  if (stream.times.empty() || !(qso.time < stream.times.back())) {
    stream.Append(qso.time, qso.kHz);
    return;
  }
  // Earlier than the stream's latest: the stream is classified again in time order.
  std::vector<PaceSeconds> times = stream.times;
  std::vector<unsigned> kHz = stream.kHz;
  const std::size_t s = PlaceOf(times, qso.time);
  times.insert(times.begin() + static_cast<std::ptrdiff_t>(s), qso.time);
  kHz.insert(kHz.begin() + static_cast<std::ptrdiff_t>(s), qso.kHz);
  stream = Stream();
  for (std::size_t i = 0; i < times.size(); ++i) stream.Append(times[i], kHz[i]);
}

PaceFigures Pace::At(PaceSeconds now, std::int64_t points, std::int64_t multipliers) const {
  PaceFigures f;
  const PaceSeconds length = std::max<PaceSeconds>(end_ - start_, 0);
  f.hours = static_cast<int>((length + kPaceHour - 1) / kPaceHour);
  if (now >= start_) f.hour = static_cast<int>(std::min<PaceSeconds>((now - start_) / kPaceHour + 1, f.hours));
  f.left = std::max<PaceSeconds>(end_ - now, 0);

  // Rates of the counted QSOs up to the moment.
  const std::size_t upTo = PlaceOf(counted_, now);
  const auto lastN = [&](std::size_t n) {
    return upTo >= n ? PerHour(static_cast<int>(n), counted_[upTo - n], now) : 0.0;
  };
  f.rateLast10 = lastN(10);
  f.rateLast100 = lastN(100);
  const std::size_t hourAgo = PlaceOf(counted_, now - kPaceHour);
  f.qsosLast60 = static_cast<int>(upTo - hourAgo);
  if (!counted_.empty()) {
    f.pointsLast60 = pointsBefore_[upTo] - pointsBefore_[hourAgo];
    f.multipliersLast60 = static_cast<int>(multipliersBefore_[upTo] - multipliersBefore_[hourAgo]);
  }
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
    f.onTime = onBefore_[stored - 1];
    f.offTime = all_[stored - 1] - all_[0] - f.onTime;
  }

  // Where the score goes if the last hour's pace holds.
  const double hoursLeft = static_cast<double>(f.left) / static_cast<double>(kPaceHour);
  f.projectedPoints = points + static_cast<std::int64_t>(static_cast<double>(f.pointsLast60) * hoursLeft);
  f.projectedMultipliers =
      multipliers + static_cast<std::int64_t>(static_cast<double>(f.multipliersLast60) * hoursLeft);
  f.projectedScore = f.projectedPoints * f.projectedMultipliers;
  return f;
}

}  // namespace korvane
