// The pace of a session: asked at the moment of the last QSO, it costs the same whatever the log
// holds (100 or 50,000 QSOs); a QSO logged costs the same too; and a 10,000-QSO target log is
// scored, QSO by QSO, in tables of its own. Then the session's own pace as the host's calls go:
// asked after each QSO logged, and a removal from the middle with the pace held.

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <fstream>

#include "display/display_state.h"
#include "engine/ole_date.h"
#include "resources/resource.h"
#ifndef _WIN32
#include "backends/posix/display/headless_display.h"
#endif
#include "engine/contest.h"
#include "engine/pace.h"
#include "synthetic_log.h"
#include "target/scored_log.h"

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
  if (qso.counted) qso.AddMultiplier(static_cast<std::uint64_t>(i % 400));
  return qso;
}

void BM_PaceAtTheLastQso(benchmark::State& state) {
  const int qsos = static_cast<int>(state.range(0));
  Pace pace(kStart, kStart + 48 * kPaceHour);
  for (int i = 0; i < qsos; ++i) pace.Add(QsoNumber(i));
  const PaceSeconds now = QsoNumber(qsos - 1).time;
  for (auto _ : state) benchmark::DoNotOptimize(pace.At(now));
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

// A session of the synthetic log as the host logged it, its pace asked once (the window open):
// a QSO every 15 seconds, 200 on a band before the next, as in the pace's own benchmarks.
struct Session {
  korvane::DisplayState display;
  korvane::Contest contest{korvane::ContestServices{}, display, "/nonexistent-bench-folder/"};
  korvane::bench::CallMaker maker{7};
  std::vector<korvane::bench::PlannedQso> log;
  std::vector<korvane::bench::PlannedQso> fresh;  // calls not in the log

  Session(int qsos, bool paceAsked) {
    log = korvane::bench::MakeLog(qsos, maker);
    for (std::size_t i = 0; i < log.size(); ++i) {
      log[i].time.value = static_cast<double>(kStart + static_cast<PaceSeconds>(i) * 15) / 86400.0;
      log[i].band = kBands[(i / 200) % 5];
    }
    korvane::ResetArgs reset;
    reset.ownCall = "OH2XX";
    reset.start = log.front().time;
    reset.end = korvane::OleDate{log.back().time.value + 1.0};
    reset.ownPrefix = "OH";
    reset.ownContinent = "EU";
    contest.ResetStats(reset);
    for (const korvane::bench::PlannedQso& q : log) contest.AddData(q.Args());
    for (int i = 0; i < 256; ++i) {
      korvane::bench::PlannedQso q = maker.Fresh();
      q.band = log.back().band;
      q.nr = "1";
      q.time = log.back().time;
      fresh.push_back(q);
    }
    if (paceAsked) benchmark::DoNotOptimize(contest.PaceAt(log.back().time.value));
  }
};

Session& SessionOf(int qsos, bool paceAsked = true) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[{qsos, paceAsked}];
  if (!session) session = std::make_unique<Session>(qsos, paceAsked);
  return *session;
}

// The benchmark thread's own processor time.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The window's question after each QSO: the QSO logged (not timed), the pace asked (timed: the
// QSO taken in and the figures), the QSO removed again (not timed).
void BM_SessionPaceAskedAfterEachQso(benchmark::State& state) {
  Session& s = SessionOf(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    const korvane::QsoArgs args = s.fresh[next++ & 255].Args();
    s.contest.AddData(args);
    const double start = ThreadSeconds();
    benchmark::DoNotOptimize(s.contest.PaceAt(args.time.value));
    state.SetIterationTime(ThreadSeconds() - start);
    s.contest.RemoveData(args);
  }
}
BENCHMARK(BM_SessionPaceAskedAfterEachQso)->Arg(100)->Arg(50000)->UseManualTime();

// A QSO removed from the middle of the log (timed), then logged again (not timed): while the pace
// holds it (second argument 1: the window open), and with a pace never asked (0).
void BM_SessionRemoveFromTheMiddle(benchmark::State& state) {
  const bool paceHeld = state.range(1) != 0;
  Session& s = SessionOf(static_cast<int>(state.range(0)), paceHeld);
  for (auto _ : state) {
    const korvane::bench::PlannedQso q = s.log[s.log.size() / 2];
    const korvane::QsoArgs args = q.Args();
    const double start = ThreadSeconds();
    s.contest.RemoveData(args);
    state.SetIterationTime(ThreadSeconds() - start);
    s.contest.AddData(args);
    if (paceHeld) benchmark::DoNotOptimize(s.contest.PaceAt(s.log.back().time.value));
  }
}
BENCHMARK(BM_SessionRemoveFromTheMiddle)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

#ifndef _WIN32
// The pace window's refresh (its timer's tick: the session's pace read under the lock, the
// target's standing against it, the view painted) with a 10,000-QSO target log, after 100 and
// 50,000 QSOs of the session.
class MemorySettings : public korvane::Settings {
 public:
  std::string Read(const std::string& key, const std::string& fallback) override {
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  void Write(const std::string& key, const std::string& value) override { values[key] = value; }
  std::map<std::string, std::string> values;
};

std::string WriteTargetLog() {
  std::string text = "START-OF-LOG: 3.0\nCALLSIGN: OH2XX\n";
  const char* const prefixes[] = {"K", "DL", "JA", "VE", "OK", "G", "I", "F"};
  for (int i = 0; i < 10000; ++i) {
    const PaceSeconds t = kStart + static_cast<PaceSeconds>(i) * 15;
    korvane::OleDate date;
    date.value = static_cast<double>(t) / 86400.0;
    text += "QSO: 14085 RY " + korvane::FormatOleDate(date, "%Y-%m-%d %H%M") + " OH2XX 599 " +
            std::to_string(i + 1) + " " + prefixes[i % 8] + std::to_string(i % 10) + "A" +
            std::to_string(i) + " 599 " + std::to_string(i + 1) + "\n";
  }
  const std::string path = "/tmp/korvane-pace-bench-target.log";
  std::ofstream(path, std::ios::binary) << text << "END-OF-LOG:\n";
  return path;
}

// Second argument 1: a QSO is logged before each refresh (not timed) and removed after it, so
// the refresh counts the standing against the target again.
void BM_PaceWindowRefresh(benchmark::State& state) {
  const bool afterAQso = state.range(1) != 0;
  Session& s = SessionOf(static_cast<int>(state.range(0)), false);
  MemorySettings settings;
  settings.values[korvane::kPaceTargetKey] = WriteTargetLog();
  korvane::CycleMemory memory;
  korvane::posix::HeadlessDisplay display(s.contest, s.display, settings, memory);
  display.SetShippedCountryFile(KORVANE_COUNTRY_FILE);
  display.Clock().now = s.log.back().time.value;
  display.Start();
  display.Setup()->ClickBox(IDC_SETUP_PACE);
  display.Pump();
  std::size_t next = 0;
  for (auto _ : state) {
    korvane::QsoArgs args;
    if (afterAQso) {
      args = s.fresh[next++ & 255].Args();
      s.contest.AddData(args);
    }
    const double start = ThreadSeconds();
    display.Setup()->OnPaceTimer();
    state.SetIterationTime(ThreadSeconds() - start);
    if (afterAQso) s.contest.RemoveData(args);
  }
  display.Stop();
}
BENCHMARK(BM_PaceWindowRefresh)
    ->Args({100, 0})
    ->Args({50000, 0})
    ->Args({100, 1})
    ->Args({50000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
