// The engine's per-call costs over logs of 1,000 to 50,000 QSOs, each beside the literal walk of
// the log that answers the same question, in one run; a table of the ratios and the bytes held
// per stored QSO follow the benchmark output.

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "../tests/support/literal_reference.h"
#include "display/display_state.h"
#include "display/live_cycle.h"
#include "engine/contest.h"
#include "engine/report.h"
#include "engine/tally.h"

#include "heap_count.h"
#include "synthetic_log.h"

namespace {

using korvane::CheckCallArgs;
using korvane::Contest;
using korvane::OleDate;
using korvane::QsoArgs;
using korvane::testing::LiteralReference;
using korvane::bench::CallMaker;
using korvane::bench::kBands;
using korvane::bench::MakeLog;
using korvane::bench::PlannedQso;

// The engine and the literal reference holding the same log; built once per size.
struct Session {
  korvane::DisplayState display;
  Contest contest{korvane::ContestServices{}, display, "/nonexistent-bench-folder/"};
  LiteralReference literal;
  CallMaker maker{7};
  std::vector<PlannedQso> log;       // as first logged
  std::vector<PlannedQso> order[2];  // each side's log order, which the removal benchmark changes
  std::vector<CheckCallArgs> probes;
  std::vector<PlannedQso> probeTexts;  // what the probes point into
  std::vector<std::string> typed;   // calls the display looks up
  std::vector<PlannedQso> fresh;       // QSOs with calls not in the log
  std::vector<std::string> displayBands;
  korvane::BandTexts gridRows = korvane::InitialGridRows(korvane::kKorvaneContest);

  explicit Session(int qsos) {
    for (const korvane::ContestBand& band : korvane::kKorvaneContest.bands) {
      displayBands.push_back(band.name);
    }
    contest.Tables().ownPrefix = "OH";
    contest.Tables().ownContinent = "EU";
    literal.Reset("OH", "EU", 0);
    log = MakeLog(qsos, maker);
    for (const PlannedQso& q : log) {
      const QsoArgs args = q.Args();
      contest.AddData(args);
      literal.AddData(args);
    }
    order[0] = order[1] = log;
    // Calls as an operator types them: a third already worked on the band (duplicates), a third
    // worked on other bands, a third new.
    probeTexts.reserve(256);
    for (int i = 0; i < 256; ++i) {
      PlannedQso q;
      if (i % 3 == 0) {
        q = log[maker.Roll(static_cast<unsigned>(log.size()))];
      } else if (i % 3 == 1) {
        q = log[maker.Roll(static_cast<unsigned>(log.size()))];
        q.band = kBands[maker.Roll(8)];
      } else {
        q = maker.Fresh();
        q.band = kBands[maker.Roll(8)];
      }
      probeTexts.push_back(q);
      typed.push_back(q.call);
    }
    for (int i = 0; i < 256; ++i) {
      PlannedQso q = maker.Fresh();
      q.band = kBands[maker.Roll(8)];
      q.nr = "1";
      fresh.push_back(q);
    }
    for (const PlannedQso& q : probeTexts) {
      CheckCallArgs a;
      a.call = q.call.c_str();
      a.mode = "RTTY";
      a.area = q.call.c_str();
      a.prefix = q.prefix.c_str();
      a.continent = q.continent.c_str();
      a.band = q.band.c_str();
      probes.push_back(a);
    }
  }
};

Session& SessionOf(int qsos) {
  static std::map<int, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[qsos];
  if (!session) session = std::make_unique<Session>(qsos);
  return *session;
}

enum class Side { kIndexed, kLiteral };

void Check(benchmark::State& state, Side side, int qsos) {
  Session& s = SessionOf(qsos);
  std::size_t i = 0;
  for (auto _ : state) {
    const CheckCallArgs& probe = s.probes[i++ & 255];
    benchmark::DoNotOptimize(side == Side::kIndexed ? s.contest.CheckCall(probe)
                                                    : s.literal.CheckCall(probe));
  }
}

// The benchmark thread's own processor time, so that other programs on a shared machine do not
// count; read around runs of calls, which makes the cost of reading it negligible.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each iteration logs a run of QSOs with calls not in the log, as a contest goes on (timed), and
// takes them out again (not timed).
void Add(benchmark::State& state, Side side, int qsos) {
  Session& s = SessionOf(qsos);
  constexpr int kRun = 64;
  std::size_t next = 0;
  std::vector<PlannedQso> run(kRun);
  std::vector<QsoArgs> args(kRun);
  for (auto _ : state) {
    for (int i = 0; i < kRun; ++i) {
      run[i] = s.fresh[next++ & 255];
      run[i].time = s.log.back().time;
      args[i] = run[i].Args();
    }
    const double start = ThreadSeconds();
    for (const QsoArgs& a : args) {
      benchmark::DoNotOptimize(side == Side::kIndexed ? s.contest.AddData(a)
                                                      : s.literal.AddData(a));
    }
    const double stop = ThreadSeconds();
    for (int i = kRun - 1; i >= 0; --i) {
      if (side == Side::kIndexed) {
        s.contest.RemoveData(args[i]);
      } else {
        s.literal.RemoveData(args[i]);
      }
    }
    state.SetIterationTime(stop - start);
  }
  state.counters["calls"] = kRun;
  state.SetItemsProcessed(state.iterations() * kRun);
}

// Each iteration removes a run of QSOs from the middle of the log (timed) and logs them again at
// the end (not timed).
void Remove(benchmark::State& state, Side side, int qsos) {
  Session& s = SessionOf(qsos);
  constexpr int kRun = 8;
  std::vector<PlannedQso>& order = s.order[side == Side::kIndexed ? 0 : 1];
  std::vector<PlannedQso> run(kRun);
  std::vector<QsoArgs> args(kRun);
  for (auto _ : state) {
    for (int i = 0; i < kRun; ++i) {
      const std::size_t middle = order.size() / 2;
      run[i] = order[middle];
      order.erase(order.begin() + static_cast<long>(middle));
      args[i] = run[i].Args();
    }
    const double start = ThreadSeconds();
    for (const QsoArgs& a : args) {
      if (side == Side::kIndexed) {
        s.contest.RemoveData(a);
      } else {
        s.literal.RemoveData(a);
      }
    }
    const double stop = ThreadSeconds();
    for (int i = 0; i < kRun; ++i) {
      if (side == Side::kIndexed) {
        s.contest.AddData(args[i]);
      } else {
        s.literal.AddData(args[i]);
      }
      order.push_back(run[i]);
    }
    state.SetIterationTime(stop - start);
  }
  state.counters["calls"] = kRun;
  state.SetItemsProcessed(state.iterations() * kRun);
}

void Results(benchmark::State& state, Side side, int qsos) {
  Session& s = SessionOf(qsos);
  int flag = 0;
  for (auto _ : state) {
    if (side == Side::kIndexed) {
      benchmark::DoNotOptimize(s.contest.GetResult(&flag, nullptr));
    } else {
      const korvane::ScoreTally tally = s.literal.Tally();
      const std::string report = korvane::RenderTextReport(tally, s.contest.Tables());
      benchmark::DoNotOptimize(report.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * qsos);
}

void Lookup(benchmark::State& state, Side side, int qsos) {
  Session& s = SessionOf(qsos);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& call = s.typed[i++ & 255];
    if (side == Side::kIndexed) {
      korvane::ResetCallRows(s.gridRows);
      korvane::FillCallRows(s.contest.Tables().qsoLog, s.displayBands, call, s.gridRows);
      benchmark::DoNotOptimize(s.gridRows[3][1].data());
    } else {
      benchmark::DoNotOptimize(s.literal.CallRows(s.displayBands, call)[3][0].data());
    }
  }
}

// ---------------------------------------------------------------------------------------------

const int kSizes[] = {1000, 10000, 20000, 50000};
const char* const kOperations[] = {"check", "add", "remove", "results", "lookup"};

struct Measured {
  double ns[2][4] = {};  // by side, by size
};
std::map<std::string, Measured> g_measured;

// Processor time per iteration: the manually timed runs measure the thread's processor time
// themselves.
double Seconds(const benchmark::BenchmarkReporter::Run& run) {
  const double t = run.counters.count("calls") != 0 ? run.GetAdjustedRealTime()
                                                   : run.GetAdjustedCPUTime();
  return t / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Keeps each run's time per call for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.run_name.function_name;  // operation/side/size
      const std::size_t a = name.find('/');
      const std::size_t b = name.find('/', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      const int side = name.compare(a + 1, b - a - 1, "indexed") == 0 ? 0 : 1;
      const int qsos = std::atoi(name.c_str() + b + 1);
      // The timed runs of several calls count as one iteration.
      const auto calls = run.counters.find("calls");
      const double perIteration = calls != run.counters.end() ? calls->second.value : 1.0;
      for (int k = 0; k < 4; ++k) {
        if (kSizes[k] == qsos) {
          g_measured[name.substr(0, a)].ns[side][k] =
              Seconds(run) * 1e9 / perIteration;
        }
      }
    }
  }
};

std::string Human(double ns) {
  char buffer[32];
  if (ns <= 0) return "-";
  if (ns < 1e3) {
    std::snprintf(buffer, sizeof buffer, "%.0f ns", ns);
  } else if (ns < 1e6) {
    std::snprintf(buffer, sizeof buffer, "%.2f us", ns / 1e3);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f ms", ns / 1e6);
  }
  return buffer;
}

void PrintTable() {
  std::printf("\nProcessor time per call, indexed (literal walk):\n");
  std::printf("%-8s %22s %22s %22s %22s %12s %12s\n", "", "1k", "10k", "20k", "50k",
              "50k/1k", "walk/idx 20k");
  for (const char* op : kOperations) {
    const auto it = g_measured.find(op);
    if (it == g_measured.end()) continue;
    const Measured& m = it->second;
    std::printf("%-8s", op);
    for (int k = 0; k < 4; ++k) {
      const std::string cell = Human(m.ns[0][k]) + " (" + Human(m.ns[1][k]) + ")";
      std::printf(" %22s", cell.c_str());
    }
    const double growth = m.ns[0][0] > 0 ? m.ns[0][3] / m.ns[0][0] : 0;
    const double speedup = m.ns[0][2] > 0 ? m.ns[1][2] / m.ns[0][2] : 0;
    std::printf(" %11.2fx %11.1fx\n", growth, speedup);
    if (std::string(op) == "results") {
      std::printf("%-8s", "  per QSO");
      for (int k = 0; k < 4; ++k) {
        const std::string cell =
            Human(m.ns[0][k] / kSizes[k]) + " (" + Human(m.ns[1][k] / kSizes[k]) + ")";
        std::printf(" %22s", cell.c_str());
      }
      std::printf("\n");
    }
  }
}

// Bytes held per stored QSO: the engine's whole tables against the records alone.
void PrintMemory(int qsos) {
  CallMaker maker(11);
  const std::vector<PlannedQso> log = MakeLog(qsos, maker);
  long long before = LiveHeapBytes();
  std::vector<korvane::CInfo> records;
  for (const PlannedQso& q : log) {
    korvane::CInfo r;
    r.m_call = q.call;
    r.m_prefix = q.prefix;
    r.m_continent = q.continent;
    r.m_band = q.band;
    r.m_mode = "RTTY";
    r.m_rstRcvd = "599";
    r.m_rstSent = "599";
    r.m_nrRcvd = q.nr;
    r.m_nrSent = q.nr;
    records.push_back(r);
  }
  const double recordsOnly = static_cast<double>(LiveHeapBytes() - before) / qsos;
  records.clear();
  records.shrink_to_fit();

  before = LiveHeapBytes();
  {
    auto display = std::make_unique<korvane::DisplayState>();
    auto contest = std::make_unique<Contest>(korvane::ContestServices{}, *display,
                                             "/nonexistent-bench-folder/");
    for (const PlannedQso& q : log) contest->AddData(q.Args());
    int flag = 0;
    contest->GetResult(&flag, nullptr);
    const double engine = static_cast<double>(LiveHeapBytes() - before) / qsos;
    std::printf("\nBytes held per stored QSO at %d QSOs: %.0f by the engine, %.0f by the records "
                "alone (%.2fx)\n",
                qsos, engine, recordsOnly, engine / recordsOnly);
  }
}

void Register() {
  using Fn = void (*)(benchmark::State&, Side, int);
  const struct {
    const char* name;
    Fn fn;
    bool manualTime;
  } operations[] = {{"check", Check, false},
                    {"add", Add, true},
                    {"remove", Remove, true},
                    {"results", Results, false},
                    {"lookup", Lookup, false}};
  for (const auto& op : operations) {
    for (int qsos : kSizes) {
      for (Side side : {Side::kIndexed, Side::kLiteral}) {
        const std::string name = std::string(op.name) +
                                 (side == Side::kIndexed ? "/indexed/" : "/literal/") +
                                 std::to_string(qsos);
        auto* b = benchmark::RegisterBenchmark(name.c_str(), op.fn, side, qsos);
        b->MinTime(0.2);
        if (op.manualTime) b->UseManualTime();
        b->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintTable();
  PrintMemory(50000);
  return 0;
}
