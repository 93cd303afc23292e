// The pace of a session: asked at the moment of the last QSO, it costs the same whatever the log
// holds (100 or 50,000 QSOs); a QSO logged costs the same too; and a 10,000-QSO target log is
// scored, QSO by QSO, in tables of its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pace/pace.h"
#include "pace/scored_log.h"

namespace {

using korvane::kPaceHour;
using korvane::Pace;
using korvane::PaceQso;
using korvane::PaceSeconds;

constexpr PaceSeconds kStart = 45000LL * 24 * kPaceHour;
const char* const kBands[] = {"80m", "40m", "20m", "15m", "10m"};

// A QSO every 15 seconds over the contest's bands: runs of a few minutes on one frequency, then
// some search-and-pounce.
PaceQso QsoNumber(int i) {
  PaceQso qso;
  qso.time = kStart + static_cast<PaceSeconds>(i) * 15;
  qso.band = kBands[(i / 200) % 5];
  qso.mode = "RTTY";
  qso.kHz = (i / 20) % 3 == 0 ? 14000u + static_cast<unsigned>(i % 50) : 14085u;
  qso.counted = i % 17 != 0;
  qso.points = qso.counted ? 10 : 0;
  qso.newMultipliers = i % 23 == 0 ? 1 : 0;
  return qso;
}

void BM_PaceAtTheLastQso(benchmark::State& state) {
  const int qsos = static_cast<int>(state.range(0));
  Pace pace(kStart, kStart + 48 * kPaceHour);
  for (int i = 0; i < qsos; ++i) pace.Add(QsoNumber(i));
  const PaceSeconds now = QsoNumber(qsos - 1).time;
  for (auto _ : state) benchmark::DoNotOptimize(pace.At(now, 1000, 100));
}
BENCHMARK(BM_PaceAtTheLastQso)->Arg(100)->Arg(50000);

// The cost of one more QSO after `range` of them.
void BM_PaceAddOneMore(benchmark::State& state) {
  const int qsos = static_cast<int>(state.range(0));
  Pace pace(kStart, kStart + 48 * kPaceHour);
  for (int i = 0; i < qsos; ++i) pace.Add(QsoNumber(i));
  int next = qsos;
  for (auto _ : state) pace.Add(QsoNumber(next++));
}
BENCHMARK(BM_PaceAddOneMore)->Arg(100)->Arg(50000);

void BM_ScoreATarget(benchmark::State& state) {
  const int qsos = static_cast<int>(state.range(0));
  std::vector<korvane::LogQso> log;
  std::vector<korvane::Resolution> stations;
  for (int i = 0; i < qsos; ++i) {
    korvane::LogQso qso;
    qso.year = 2026;
    qso.month = 3;
    qso.day = 14 + i / 5760;  // a QSO every 15 seconds
    qso.hour = (i / 240) % 24;
    qso.minute = (i / 4) % 60;
    qso.second = (i % 4) * 15;
    qso.call = "K" + std::to_string(i % 10) + "A" + std::to_string(i);
    qso.band = kBands[i % 5];
    qso.mode = "RTTY";
    qso.freqKHz = 14085;
    qso.rstSent = qso.rstRcvd = "599";
    qso.nrSent = qso.nrRcvd = std::to_string(i + 1);
    log.push_back(qso);
    korvane::Resolution station;
    station.found = true;
    station.prefix = i % 3 == 0 ? "K" : "DL";
    station.area = qso.call;
    station.continent = i % 3 == 0 ? "NA" : "EU";
    stations.push_back(station);
  }
  const PaceSeconds start = korvane::SecondsOf(log.front());
  for (auto _ : state) {
    korvane::ScoredLog target(korvane::kKorvaneContest, "DL", "EU", start,
                              start + 48 * kPaceHour);
    for (std::size_t i = 0; i < log.size(); ++i) target.Add(log[i], stations[i]);
    benchmark::DoNotOptimize(target.At(start + 24 * kPaceHour));
  }
}
BENCHMARK(BM_ScoreATarget)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
