// Resolving a call against the country file: a call of a few characters, and calls of kilobytes
// and megabytes as a hostile log may hold. The lookup is bounded by the table's prefix lengths,
// so the time grows with the call only as far as copying it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include <string>

#include "logs/contest_log.h"
#include "logs/country_file.h"

namespace {

using korvane::CountryFile;

const CountryFile& Countries() {
  static const CountryFile countries = [] {
    std::string text, error;
    CountryFile file;
    if (!korvane::ReadLogFile(KORVANE_COUNTRY_FILE, &text, &error) ||
        !file.Parse(text, false, &error)) {
      std::abort();
    }
    return file;
  }();
  return countries;
}

void BM_ResolveCall(benchmark::State& state) {
  const std::string call = "KH6" + std::string(static_cast<std::size_t>(state.range(0)), 'A');
  for (auto _ : state) benchmark::DoNotOptimize(Countries().Resolve(call));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(call.size()));
}

}  // namespace

BENCHMARK(BM_ResolveCall)->Arg(3)->Arg(1024)->Arg(64 * 1024)->Arg(2 * 1024 * 1024)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
