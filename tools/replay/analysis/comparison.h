#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_COMPARISON_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_COMPARISON_H

// What contesters compare between logs, counted from each log's QSO facts: the multipliers each
// missed, the calls only one worked, the hours side by side, who led by how much, run or
// search-and-pounce, and the continents.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pace_rules.h"
#include "tools/replay/analysis/analysis.h"

namespace korvane::replay {

// The bands of every log, the contest's in the band table's order, then any other.
std::vector<std::string> BandsOfLogs(const std::vector<const Analysis*>& logs);

// True when every log has the first one's contest start: they can share the UTC clock.
bool SharePeriod(const std::vector<const Analysis*>& logs);

// Why a log stands apart from the others on a comparison: it stored no QSO, or its contest
// period lies outside the one the others share (a log of another contest). A log a whole number
// of years from the others, within two weeks, is the contest of another year: it is compared,
// on the contest's own clock.
enum class Apart { kCompared, kNoStoredQso, kOtherPeriod };
std::vector<Apart> LogsApart(const std::vector<const Analysis*>& logs);

// One multiplier any log worked on a band: per log its first QSO there, or null where missed.
struct MultiplierRow {
  std::string label;  // "" for no entity
  bool area = false;
  std::vector<const FirstMultiplier*> first;
};

// The band's multipliers sorted by label, a row each.
std::vector<MultiplierRow> MultiplierTable(const std::vector<const Analysis*>& logs,
                                           const std::string& band);

// The calls each log counted on a band, split by how many of the logs counted them too.
struct CallSpread {
  std::vector<int> unique;  // per log: calls no other log has
  std::vector<int> some;    // per log: calls some but not all others have
  std::vector<int> all;     // per log: calls every log has
  std::vector<std::vector<std::string>> uniqueCalls;  // per log, sorted
  // Per log, beside uniqueCalls: a likely bust, a call no other log worked on any band and of
  // which the country file knows no entity.
  std::vector<std::vector<bool>> likelyBust;
};
CallSpread SpreadOfCalls(const std::vector<const Analysis*>& logs, const std::string& band);

// One hour of the side-by-side sheet: per log its counted QSOs, points and new multipliers of
// the hour, and the totals after it.
struct SideBySideHour {
  Seconds fromStart = 0;  // the hour's start, from each log's contest start
  std::vector<int> qsos, runningQsos, multipliers, runningMultipliers;
  std::vector<std::int64_t> points, runningPoints;
};

// Every hour from the earliest to the latest charted QSO of any log on the contests' clocks; on
// `band` only when it is not empty (the multipliers then the band's own).
std::vector<SideBySideHour> SideBySide(const std::vector<const Analysis*>& logs,
                                       const std::string& band);

// Per QSO of `a.qsos`, in that order, what it was by the run rule (engine/pace_rules.h), each
// stream of one band and mode taken in time order. The streams hold the stored QSOs, duplicates
// included, as the live pace keeps them; a QSO the plug-in did not store is in none (kUnknown
// here, and counted nowhere: see RunCounted).
std::vector<Activity> RunOrSearch(const Analysis& a);
// What the run table and strips count: the stored QSOs, duplicates included.
inline bool RunCounted(const AnalysedQso& qso) { return qso.stored; }

// A log's QSOs per band and hour, split by what each was: the cells of its band-by-hour strip.
struct ActivityStrip {
  Seconds first = 0;  // the first hour's start, from the contest start (as SideBySide counts)
  std::vector<std::string> bands;
  std::vector<std::vector<std::array<int, 3>>> cells;  // [band][hour][Activity]
};

// `activity` as RunOrSearch gives it; `hours` hours from `first`. QSOs on other bands or off
// that clock, and those RunCounted leaves out, are left out.
ActivityStrip StripOfActivity(const Analysis& a, const std::vector<Activity>& activity,
                              const std::vector<std::string>& bands, Seconds first, int hours);

// QSOs, points and multipliers of one continent on one band.
struct ContinentCell {
  int qsos = 0;
  std::int64_t points = 0;
  int multipliers = 0;  // the band's multipliers first worked with a station of the continent
};

// Per continent (sorted; "" for none) and band of `bands`: the counted QSOs of a log.
struct ContinentTable {
  std::vector<std::string> continents;
  std::vector<std::vector<ContinentCell>> cells;  // [continent][band]
};
ContinentTable Continents(const Analysis& a, const std::vector<std::string>& bands);

// A log's contest period: from 00:00 UTC of its first day to 00:00 UTC of the day after its last
// (Analysis::contestEnd; an analysis without it ends with the day of its last QSO).
struct LogPeriod {
  Seconds from = 0, to = 0;
};
LogPeriod PeriodOfLog(const Analysis& a);
// The stretch two logs' periods share; from == to when they share none.
LogPeriod SharedPeriod(const Analysis& x, const Analysis& y);
bool ShareAPeriod(const Analysis& x, const Analysis& y);

// An exchange's serial numbers as numbers: "3", "03" and "003" are one, however many digits
// come. Anything but plain digits (a sign, a blank, a letter, nothing) compares as text.
bool SameSerial(const std::string& received, const std::string& sent);

// How a QSO with another of the compared logs' stations stands against that station's log.
enum class CrossCheck {
  kMatched,        // the other log holds it: call, band, mode, time within the window, exchange
  kNotInLog,       // the other log holds nothing like it
  kBustedCall,     // the other logged a call one edit away from ours, at that time and band
  kWrongBand,      // the other logged us at that time on another band
  kTimeOff,        // the other logged us on the band, but only outside the window
  kExchangeWrong,  // matched, but what we received is not what the other sent
};
constexpr int kCrossChecks = 6;

struct CrossCheckedQso {
  std::size_t qso = 0;     // index into the log's qsos
  std::size_t other = 0;   // the other log, an index into the compared logs
  CrossCheck result = CrossCheck::kMatched;
  int otherLine = 0;       // the other log's QSO it was matched or compared with; 0 when none
  bool confirmed = false;  // it or a copy of it (a duplicate: same call, band and mode) matched
};

// Per log, each stored QSO whose call is another compared log's own call, checked against that
// log as a log checker does; `window` the most seconds the two times may differ. Two logs are
// checked against each other only within the period they share, and not at all when they share
// none. A log's QSO and its duplicates are copies of one QSO: what one copy matched, the others
// may match too, so a copy is "not in log" only when no copy found the QSO there. Each QSO costs
// the logarithm of the other log's QSOs, however many of them hold it.
std::vector<std::vector<CrossCheckedQso>> CrossCheckLogs(const std::vector<const Analysis*>& logs,
                                                         Seconds window);

// The score the log keeps when the QSOs at `removed` (indices into its qsos) are taken out:
// total points times the multipliers the rest still bring.
std::int64_t ScoreWithout(const Analysis& a, const std::vector<std::size_t>& removed);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_COMPARISON_H
