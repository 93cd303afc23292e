#ifndef KORVANE_BENCH_SYNTHETIC_LOG_H
#define KORVANE_BENCH_SYNTHETIC_LOG_H

// A synthetic contest log for the benchmarks: calls shaped like a master call file's, most of
// them new, some worked again on other bands, a few duplicates.

#include <cstddef>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/contest.h"
#include "engine/ole_date.h"

namespace korvane::bench {

extern const char* const kBands[8];

struct PlannedQso {
  std::string call;
  std::string prefix;
  std::string continent;
  std::string band;
  std::string nr;
  korvane::OleDate time;

  korvane::QsoArgs Args() const {
    korvane::QsoArgs a;
    a.ownCall = "OH2XX";
    a.call = call.c_str();
    a.time = time;
    a.freqHz = 14085000;
    a.mode = "RTTY";
    a.rstSent = "599";
    a.rstRcvd = "599";
    a.nrSent = nr.c_str();
    a.nrRcvd = nr.c_str();
    a.area = call.c_str();
    a.prefix = prefix.c_str();
    a.continent = continent.c_str();
    a.band = band.c_str();
    return a;
  }
};

// Makes calls never made before.
class CallMaker {
 public:
  explicit CallMaker(unsigned seed);
  // A call never made before, with its entity.
  PlannedQso Fresh();
  unsigned Roll(unsigned n) { return rng_() % n; }

 private:
  std::mt19937 rng_;
  std::vector<std::size_t> weighted_;
  std::unordered_set<std::string> made_;
};

// A 24-hour log: most QSOs with new calls, the rest with calls already worked on other bands,
// and a few duplicates.
std::vector<PlannedQso> MakeLog(int qsos, CallMaker& maker);

}  // namespace korvane::bench

#endif  // KORVANE_BENCH_SYNTHETIC_LOG_H
