// The eleven entry points. Each holds the contest's lock for its call and runs guarded
// (plugin/guard.h): nothing throws to the host.

#include <optional>
#include <string>

#include "plugin/guard.h"
#include "plugin/korvane_stats.h"
#include "plugin/plugin_context.h"

using korvane::Guarded;
using korvane::Plugin;
using korvane::WithContestLocked;


// The numbers the public header names for host programs are the engine's verdicts.
static_assert(KORVANE_CHECK_DUPE == korvane::kVerdictDupe);
static_assert(KORVANE_CHECK_VALID == korvane::kVerdictValid);
static_assert(KORVANE_CHECK_NEW_DXCC == korvane::kVerdictNewMultiplier);
static_assert(KORVANE_CHECK_NEW_AREA == korvane::kVerdictNewCallArea);
static_assert(KORVANE_CHECK_BREACH == korvane::kVerdictBreach);
namespace {

korvane::OleDate FromHost(const KorvaneDate* date) {
  korvane::OleDate out;
  if (date == nullptr) {
    out.status = korvane::DateStatus::kNull;
    return out;
  }
  out.value = date->dt;
  switch (date->status) {
    case KORVANE_DATE_VALID: out.status = korvane::DateStatus::kValid; break;
    case KORVANE_DATE_NULL: out.status = korvane::DateStatus::kNull; break;
    default: out.status = korvane::DateStatus::kInvalid; break;
  }
  return out;
}

korvane::QsoArgs QsoFromHost(const char* ownCall, const char* call, const KorvaneDate* time,
                             unsigned int freqHz, const char* mode, const char* rstSent,
                             const char* rstRcvd, const char* nrSent, const char* nrRcvd,
                             const char* area, const char* prefix, const char* continent,
                             const char* band) {
  korvane::QsoArgs args;
  args.ownCall = ownCall;
  args.call = call;
  args.time = FromHost(time);
  args.freqHz = freqHz;
  args.mode = mode;
  args.rstSent = rstSent;
  args.rstRcvd = rstRcvd;
  args.nrSent = nrSent;
  args.nrRcvd = nrRcvd;
  args.area = area;
  args.prefix = prefix;
  args.continent = continent;
  args.band = band;
  return args;
}

}  // namespace

extern "C" {

unsigned long KORVANE_CALL setVersion(const char* /*version*/) {
  return WithContestLocked(0ul, [](korvane::Contest& contest) { return contest.SetVersion(); });
}

int KORVANE_CALL GetNumberOfSets(void) { return 1; }

const char* KORVANE_CALL GetSetName(int set) { return set == 0 ? "KORVANE (C)" : ""; }

void KORVANE_CALL SetupSet0(void) {
  Guarded([] {
    // No box holds up an unload that the host's messages called in from.
    if (Plugin().contest().Closing()) return;
    Plugin().messages().Show("", "No additional setup for this plugin", korvane::MessageIcon::kNone);
  });
}

int KORVANE_CALL StatsGetExchgCount0(const char* /*p1*/, const char* /*p2*/, const char* /*p3*/) {
  return GetNumberOfSets();
}

int KORVANE_CALL StatsIsValidExchg0(const char* exchange, const char* /*p2*/, const char* /*p3*/,
                                    const char* /*p4*/, int /*p5*/, int /*p6*/, int /*p7*/) {
  return Guarded(0, [exchange] { return korvane::Contest::IsValidExchange(exchange); });
}

int KORVANE_CALL CheckCallFunc0(const char* call, unsigned int, unsigned int, const char* mode,
                                const char*, const char*, const char*, const char*, const char*,
                                const char*, const char*, const char*, const char* area,
                                const char* prefix, int, int, int, double, double, const char*,
                                const char* continent, const char*, const char*, const char*,
                                const char* band, const char* band2, char*, char*) {
  korvane::CheckCallArgs args;
  args.call = call;
  args.mode = mode;
  args.area = area;
  args.prefix = prefix;
  args.continent = continent;
  args.band = band;
  args.band2 = band2;
  return WithContestLocked(static_cast<int>(KORVANE_CHECK_VALID), [&args](korvane::Contest& contest) {
    return static_cast<int>(contest.CheckCall(args));
  });
}

int KORVANE_CALL AddData0(const char* ownCall, const char* call, KorvaneDate* time, KorvaneDate*,
                          KorvaneDate*, KorvaneDate*, unsigned int, unsigned int freqHz,
                          const char* mode, const char* rstSent, const char* rstRcvd,
                          const char* nrSent, const char* nrRcvd, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char* area, const char* prefix, int, int, int,
                          double, double, const char*, const char* continent, const char*,
                          const char* band, const char*) {
  const korvane::QsoArgs args = QsoFromHost(ownCall, call, time, freqHz, mode, rstSent, rstRcvd,
                                            nrSent, nrRcvd, area, prefix, continent, band);
  return WithContestLocked(0, [&args](korvane::Contest& contest) { return contest.AddData(args); });
}

int KORVANE_CALL RemoveData0(const char* ownCall, const char* call, KorvaneDate* time,
                             KorvaneDate*, KorvaneDate*, KorvaneDate*, unsigned int,
                             unsigned int freqHz, const char* mode, const char* rstSent,
                             const char* rstRcvd, const char* nrSent, const char* nrRcvd,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char* area,
                             const char* prefix, int, int, int, double, double, const char*,
                             const char* continent, const char*, const char* band, const char*) {
  const korvane::QsoArgs args = QsoFromHost(ownCall, call, time, freqHz, mode, rstSent, rstRcvd,
                                            nrSent, nrRcvd, area, prefix, continent, band);
  return WithContestLocked(1,
                           [&args](korvane::Contest& contest) { return contest.RemoveData(args); });
}

int KORVANE_CALL ResetStats0(const char* hostFolder, int cabrillo, const char* ownCall,
                             KorvaneDate* start, KorvaneDate* end, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char* ownPrefix, int, int, int,
                             double, double, const char*, const char* ownContinent, const char*) {
  korvane::ResetArgs args;
  args.hostFolder = hostFolder;
  args.cabrilloExport = cabrillo;
  args.ownCall = ownCall;
  args.start = FromHost(start);
  args.end = FromHost(end);
  args.ownPrefix = ownPrefix;
  args.ownContinent = ownContinent;
  // The header form is modal and the host's own messages run inside it; a host timer that asks
  // for the results then must find the tables free, so the form runs between two locked halves.
  const korvane::SessionStart session = WithContestLocked(
      korvane::SessionStart{},
      [&args](korvane::Contest& contest) { return contest.BeginSession(args); });
  const bool confirmed = session.wantsForm && Guarded(false, [&session] {
                           return Plugin().contest().RunHeaderForm(session);
                         });
  const int result = WithContestLocked(1, [&session, confirmed](korvane::Contest& contest) {
    return contest.FinishSession(session, confirmed);
  });
  // A display thread still ending is waited for with the host's messages flowing: not under
  // the lock either.
  korvane::Guarded([] {
    korvane::Contest& contest = Plugin().contest();
    contest.StartDisplayIfAsked();
    if (!contest.Closing()) Plugin().SettleDisplay();
  });
  return result;
}

const char* KORVANE_CALL GetResult0(int* flag) {
  static const char kNoResult[] = "";
  // Null only when something threw.
  const char* text = Guarded(static_cast<const char*>(nullptr), [flag]() -> const char* {
    korvane::Contest& contest = Plugin().contest();
    std::optional<std::string> message;
    const char* result = nullptr;
    {
      std::lock_guard<korvane::Mutex> hold(contest.Mutex());
      result = contest.GetResult(flag, &message);
    }
    if (!message || contest.Closing()) return result;
    // The "Output" box is modal: the display thread must not wait on the tables meanwhile, and
    // the host's own messages run inside it. A host timer there may log a QSO and ask for the
    // results again, which replaces the text this call had; the text handed back is the one
    // that stands when this call returns.
    Plugin().messages().Show("Output", *message, korvane::MessageIcon::kInformation);
    std::lock_guard<korvane::Mutex> hold(contest.Mutex());
    return contest.Tables().resultText.c_str();
  });
  if (text != nullptr) return text;
  if (flag != nullptr) *flag = -1;
  return kNoResult;
}

#if !defined(_WIN32)
// The host may look up either name.
int GetExchgCount0(const char*, const char*, const char*) __attribute__((alias("StatsGetExchgCount0")));
int IsValidExchg0(const char*, const char*, const char*, const char*, int, int, int)
    __attribute__((alias("StatsIsValidExchg0")));
int CheckCall0(const char*, unsigned int, unsigned int, const char*, const char*, const char*,
               const char*, const char*, const char*, const char*, const char*, const char*,
               const char*, const char*, int, int, int, double, double, const char*, const char*,
               const char*, const char*, const char*, const char*, const char*, char*, char*)
    __attribute__((alias("CheckCallFunc0")));
#endif

}  // extern "C"
