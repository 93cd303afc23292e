/*
 * Wraps the plug-in's entry points AddData0, RemoveData0, CheckCallFunc0 and ResetStats0, so a
 * test fills only the fields the plug-in reads and every other positional argument goes as null or
 * zero. HostQso holds one QSO with defaults. HostAdd and HostRemove pass it at the same positions,
 * so a removal names the same QSO an earlier add made.
 */
#ifndef KORVANE_TESTS_SUPPORT_HOST_CALLS_H
#define KORVANE_TESTS_SUPPORT_HOST_CALLS_H

// The host's calls with only the positions the plug-in reads; the others get null or zero. For
// programs that link the entry points in (the two-thread test, the fuzzer).

#include "plugin/korvane_stats.h"

namespace korvane::testing {

// Defaults describe an RTTY QSO from DL1AAA with 599 reports and serial 001 both ways; call, time
// and band stay null until a test sets them.
struct HostQso {
  const char* ownCall = "DL1AAA";
  const char* call = nullptr;
  KorvaneDate* time = nullptr;
  unsigned freqHz = 0;
  const char* mode = "RTTY";
  const char* rstSent = "599";
  const char* rstRcvd = "599";
  const char* nrSent = "001";
  const char* nrRcvd = "001";
  const char* area = nullptr;
  const char* prefix = nullptr;
  const char* continent = nullptr;
  const char* band = nullptr;
};

inline int HostAdd(const HostQso& q) {
  return AddData0(q.ownCall, q.call, q.time, nullptr, nullptr, nullptr, 0, q.freqHz, q.mode,
                  q.rstSent, q.rstRcvd, q.nrSent, q.nrRcvd, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, q.area, q.prefix, 0, 0, 0, 0.0, 0.0, nullptr,
                  q.continent, nullptr, q.band, nullptr);
}

inline int HostRemove(const HostQso& q) {
  return RemoveData0(q.ownCall, q.call, q.time, nullptr, nullptr, nullptr, 0, q.freqHz, q.mode,
                     q.rstSent, q.rstRcvd, q.nrSent, q.nrRcvd, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, q.area, q.prefix, 0, 0, 0, 0.0, 0.0,
                     nullptr, q.continent, nullptr, q.band, nullptr);
}

// band2 goes beside q.band as its own argument; of the QSO's own call, reports and numbers nothing
// is passed, only call, mode, area, prefix, continent and band.
inline int HostCheck(const HostQso& q, const char* band2) {
  return CheckCallFunc0(q.call, 0, 0, q.mode, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, q.area, q.prefix, 0, 0, 0, 0.0, 0.0, nullptr,
                        q.continent, nullptr, nullptr, nullptr, q.band, band2, nullptr, nullptr);
}

// Starts a fresh contest from the host folder, the cabrillo flag, own call, start and end dates,
// own prefix and own continent; the remaining arguments are null or zero.
inline int HostReset(const char* hostFolder, int cabrillo, const char* ownCall, KorvaneDate* start,
                     KorvaneDate* end, const char* ownPrefix, const char* ownContinent) {
  return ResetStats0(hostFolder, cabrillo, ownCall, start, end, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, ownPrefix, 0, 0, 0, 0.0, 0.0,
                     nullptr, ownContinent, nullptr);
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_HOST_CALLS_H
