// The host's calls through libStats.so as a host makes them: a session started in a fresh folder
// (the journal is written there), the synthetic log of 1,000 or 50,000 QSOs logged through
// AddData0, then checks, adds and results calls, each timed by itself. Results are asked for in
// HTML, as a host that announces its version gets them. KORVANE_BENCH_LIBRARY=PATH loads another
// build of the library, for a side-by-side run.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "synthetic_log.h"
#include "tools/replay/host/host_library.h"

namespace {

using korvane::bench::CallMaker;
using korvane::bench::kBands;
using korvane::bench::PlannedQso;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One library for the whole run, holding one session of the size the running benchmark wants.
struct Host {
  korvane::replay::HostLibrary library;
  std::string folder;
  int qsos = -1;
  CallMaker maker{7};
  std::vector<PlannedQso> log;
  std::vector<PlannedQso> probes;

  Host() {
    std::string error;
    const char* path = std::getenv("KORVANE_BENCH_LIBRARY");
    if (!library.Load(path != nullptr ? path : KORVANE_LIBRARY, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    char pattern[] = "/tmp/korvane-library-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    folder = pattern;
    std::filesystem::create_directories(folder + "/Plugins");
    library.SetVersion("2.40");
  }
  ~Host() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Session(int size) {
    if (qsos == size) return;
    korvane::ResetArgs reset;
    reset.hostFolder = "";
    reset.ownCall = "OH2XX";
    reset.start = {korvane::MakeOleDate(2020, 3, 14, 12), korvane::DateStatus::kValid};
    reset.end = {korvane::MakeOleDate(2020, 3, 15, 12), korvane::DateStatus::kValid};
    reset.ownPrefix = "OH";
    reset.ownContinent = "EU";
    library.ResetStats(reset);
    log = korvane::bench::MakeLog(size, maker);
    for (const PlannedQso& q : log) library.AddData(q.Args());
    probes.clear();
    for (int i = 0; i < 256; ++i) {
      PlannedQso q = i % 2 == 0 ? log[maker.Roll(static_cast<unsigned>(log.size()))]
                                : maker.Fresh();
      q.band = kBands[maker.Roll(8)];
      q.nr = "1";
      q.time = log.back().time;
      probes.push_back(q);
    }
    qsos = size;
  }
};

Host& TheHost() {
  static Host host;
  return host;
}

void Check(benchmark::State& state) {
  Host& host = TheHost();
  host.Session(static_cast<int>(state.range(0)));
  std::vector<korvane::CheckCallArgs> checks;
  for (const PlannedQso& q : host.probes) {
    korvane::CheckCallArgs a;
    a.call = q.call.c_str();
    a.mode = "RTTY";
    a.area = q.call.c_str();
    a.prefix = q.prefix.c_str();
    a.continent = q.continent.c_str();
    a.band = q.band.c_str();
    checks.push_back(a);
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(host.library.CheckCall(checks[i++ & 255]));
}

// Each iteration logs one more QSO, half of them with calls already in the log: the log grows by
// the 256 QSOs of the run. Taking them out again would rewrite the journal, and the file system's
// flush of the replaced file would land on the next add.
void Add(benchmark::State& state) {
  Host& host = TheHost();
  host.Session(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const korvane::QsoArgs args = host.probes[i++ & 255].Args();
    const double start = ThreadSeconds();
    benchmark::DoNotOptimize(host.library.AddData(args));
    state.SetIterationTime(ThreadSeconds() - start);
  }
  host.qsos = -1;  // the next benchmark starts a session of its own
}

void Results(benchmark::State& state) {
  Host& host = TheHost();
  host.Session(static_cast<int>(state.range(0)));
  int flag = 0;
  for (auto _ : state) benchmark::DoNotOptimize(host.library.GetResult(&flag));
}

BENCHMARK(Check)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Add)->Arg(1000)->Arg(50000)->UseManualTime()->Iterations(256)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(Results)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
