// The contest analysis against plain scoring: a whole log replayed through libStats.so as the
// replay tool does it, once for the report alone and once with the analysis page as well (a
// results call at each hour that holds QSOs, the journal read back, the page rendered and written); and
// the comparison of three 7,000-QSO logs by the replay tool itself, from the files to the page;
// and the cross-check of two logs whose every QSO is with the other.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tools/replay/analysis/comparison.h"
#include "tools/replay/host/host_library.h"
#include "tools/replay/host/log_session.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"

namespace {

using namespace korvane;
using namespace korvane::replay;

const char kCountries[] =
    "Fed. Rep. of Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DA,DB,DC,DD,DF,DG,DJ,DK,DL;\n"
    "England: 14: 27: EU: 52.77: 1.47: 0.0: G:\n    G,M;\n"
    "France: 14: 27: EU: 46.00: -2.00: -1.0: F:\n    F;\n"
    "Italy: 15: 28: EU: 42.82: -12.58: -1.0: I:\n    I;\n"
    "Finland: 15: 18: EU: 63.78: -27.08: -2.0: OH:\n    OH;\n"
    "Poland: 15: 28: EU: 52.28: -18.67: -1.0: SP:\n    SP,SQ;\n"
    "Asiatic Russia: 17: 30: AS: 55.88: -84.08: -7.0: UA9:\n    UA9,RA9;\n"
    "Argentina: 13: 14: SA: -34.80: 65.92: 3.0: LU:\n    LU;\n"
    "United States: 05: 08: NA: 37.53: 91.67: 5.0: K:\n    K,N,W;\n"
    "Canada: 05: 09: NA: 44.35: 78.75: 5.0: VE:\n    VE,VA;\n"
    "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,JH,JR;\n"
    "Australia: 30: 59: OC: -23.70: -132.33: -10.0: VK:\n    VK;\n";

const char* const kCallStems[] = {"DL", "G", "F", "I", "OH", "SP", "UA9", "LU",
                                  "K",  "W", "VE", "JA", "VK", "N"};
const unsigned kBandKHz[] = {3580, 7040, 14080, 21080, 28080};
const char* const kBands[] = {"80m", "40m", "20m", "15m", "10m"};

// A 48-hour log of `count` QSOs: calls repeat now and then on a band (duplicates), every
// hundredth QSO lacks its received number (rejected), and the evening hour of the first day is
// an off-time.
ContestLog SyntheticLog(int count) {
  ContestLog log;
  log.header["CALLSIGN"] = {"OH2XX"};
  for (int i = 0; i < count; ++i) {
    LogQso qso;
    qso.line = i + 1;
    qso.ownCall = "OH2XX";
    const int stem = i % 14;
    qso.call = std::string(kCallStems[stem]) + std::to_string(i % 10) + "X" +
               std::to_string((i * 7) % 2000);
    const int band = (i / 37) % 5;
    qso.band = kBands[band];
    qso.freqKHz = kBandKHz[band] + static_cast<unsigned>(i % 30);
    qso.mode = "RTTY";
    int seconds = static_cast<int>(static_cast<long long>(i) * 48 * 3600 / count);
    if (seconds >= 20 * 3600 && seconds < 21 * 3600) seconds += 3600;
    qso.year = 2020;
    qso.month = 3;
    qso.day = 14 + seconds / 86400;
    qso.hour = seconds / 3600 % 24;
    qso.minute = seconds / 60 % 60;
    qso.second = seconds % 60;
    qso.rstSent = qso.rstRcvd = "599";
    qso.nrSent = std::to_string(i + 1);
    qso.nrRcvd = i % 100 == 99 ? "" : std::to_string(i % 900 + 1);
    log.qsos.push_back(qso);
  }
  return log;
}

struct Fixture {
  HostLibrary library;
  CountryFile countries;
  ContestLog log;
  std::string folder;

  explicit Fixture(int count) : log(SyntheticLog(count)) {
    std::string error;
    if (!library.Load(KORVANE_LIBRARY, &error) || !countries.Parse(kCountries, false, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    char pattern[] = "/tmp/korvane-analysis-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    folder = pattern;
    std::filesystem::create_directories(folder + "/Plugins");
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Run(benchmark::State& state, const LogOptions& options) {
    std::ostringstream out, err;
    for (auto _ : state) {
      out.str("");
      err.str("");
      const LogRunResult result =
          RunLogSession(library, log, countries, options, "bench.log", out, err);
      if (result.exitCode != 0) {
        state.SkipWithError(err.str().c_str());
        return;
      }
    }
    state.counters["QSOs"] = static_cast<double>(log.qsos.size());
  }
};

void BM_ScoreLog(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  fixture.Run(state, LogOptions{});
}

void BM_ScoreAndAnalyseLog(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  LogOptions options;
  options.analysisPath = fixture.folder + "/analysis.html";
  fixture.Run(state, options);
}

// The log as a Cabrillo file, for the replay tool.
std::string CabrilloText(const ContestLog& log) {
  std::string text = "START-OF-LOG: 3.0\nCONTEST: KORVANE\nCALLSIGN: " + log.qsos[0].ownCall + "\n";
  char line[160];
  for (const LogQso& q : log.qsos) {
    std::snprintf(line, sizeof line, "QSO: %5u RY %04d-%02d-%02d %02d%02d %s %s %s %s %s %s\n",
                  q.freqKHz, q.year, q.month, q.day, q.hour, q.minute, q.ownCall.c_str(),
                  q.rstSent.c_str(), q.nrSent.c_str(), q.call.c_str(), q.rstRcvd.c_str(),
                  q.nrRcvd.empty() ? "-" : q.nrRcvd.c_str());
    text += line;
  }
  return text + "END-OF-LOG:\n";
}

// A clock set wrong: the log's first QSO dated 1 January 2000 and its last in 2200. The cost
// follows the QSOs, not the clock hours between them.
void BM_AnalyseFarDatedLog(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  LogQso& first = fixture.log.qsos.front();
  first.year = 2000;
  first.month = 1;
  first.day = 1;
  fixture.log.qsos.back().year = 2200;
  LogOptions options;
  options.analysisPath = fixture.folder + "/analysis.html";
  fixture.Run(state, options);
}

// korvane-replay --analysis page.html LOG1 LOG2 LOG3: three logs of `count` QSOs, the second a
// year later, the third of another call; wall time of the whole run, process start included.
void BM_CompareThreeLogs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/korvane-compare-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  const std::string folder = pattern;
  if (chdir(pattern) != 0) std::abort();
  const auto write = [](const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) std::abort();
    std::fclose(file);
  };
  write(folder + "/cty.dat", kCountries);
  std::string logs;
  for (int n = 0; n < 3; ++n) {
    ContestLog log = SyntheticLog(count + n * 150);
    for (LogQso& qso : log.qsos) {
      qso.year += n == 1 ? 1 : 0;
      if (n == 2) qso.ownCall = "OH3YY";
      if (n == 2 && qso.line % 7 == 0) qso.call = "JA" + std::to_string(qso.line % 10) + "ZZ";
    }
    const std::string path = folder + "/log" + std::to_string(n + 1) + ".log";
    write(path, CabrilloText(log));
    logs += " " + path;
  }
  const std::string command = std::string(KORVANE_REPLAY) + " --cty " + folder + "/cty.dat --out " +
                              folder + "/work --analysis " + folder + "/compare.html" + logs +
                              " >/dev/null 2>" + folder + "/stderr";
  for (auto _ : state) {
    std::error_code ignored;
    std::filesystem::remove_all(folder + "/work", ignored);
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("korvane-replay failed to compare the logs");
      break;
    }
  }
  state.counters["QSOs"] = 3.0 * count + 450;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// One station's side of `count` QSOs with the other, one every two seconds on 20m from 06:00 of
// 14 March 2020, its clock `shift` seconds ahead.
Analysis AllWithTheOther(const char* own, const char* other, int count, Seconds shift) {
  Analysis a;
  a.report.ownCall = own;
  a.contestStart = 43904LL * 86400;  // 14 March 2020 on the host's clock
  a.contestEnd = a.contestStart + 2 * 86400;
  for (int i = 0; i < count; ++i) {
    AnalysedQso q;
    q.line = i + 1;
    q.time = a.contestStart + 6 * kHour + 2 * i + shift;
    q.call = other;
    q.band = "20m";
    q.mode = "RTTY";
    q.nrSent = q.nrRcvd = std::to_string(i + 1);
    q.prefix = "OK";
    q.stored = true;
    q.points = 10;
    a.qsos.push_back(q);
  }
  a.lastQso = a.qsos.empty() ? a.contestStart : a.qsos.back().time;
  return a;
}

// Two logs of `count` QSOs all with each other, the second's clock an hour off: each QSO meets
// the other's QSOs of an hour before or after, whose numbers differ, or none, and every search
// runs over a log of the same station. The cross-check both ways and the scores kept without the
// unmatched, as the comparison page asks for them.
void BM_CrossCheckClockAnHourOff(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Analysis a = AllWithTheOther("DL1AAA", "OK1BBB", count, 0);
  const Analysis b = AllWithTheOther("OK1BBB", "DL1AAA", count, kHour);
  const std::vector<const Analysis*> logs = {&a, &b};
  for (auto _ : state) {
    const auto checked = CrossCheckLogs(logs, 5 * 60);
    for (std::size_t n = 0; n < logs.size(); ++n) {
      std::vector<std::size_t> unmatched;
      for (const CrossCheckedQso& c : checked[n]) {
        if (!c.confirmed) unmatched.push_back(c.qso);
      }
      benchmark::DoNotOptimize(ScoreWithout(*logs[n], unmatched));
    }
  }
  state.counters["QSOs"] = 2.0 * count;
}

BENCHMARK(BM_ScoreLog)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreAndAnalyseLog)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseFarDatedLog)->Arg(51)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareThreeLogs)->Arg(7000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CrossCheckClockAnHourOff)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
