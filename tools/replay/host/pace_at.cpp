/*
 * Answers --pace-at. It reads the moment, settles the log's contest clock, scores the own log up
 * to that moment and prints its totals and pace figures. When a target log is given, it scores the
 * target as well and compares it at the same elapsed contest time (moment minus start), not at the
 * same wall-clock time, so the two logs may come from different years. Our multipliers worked by
 * then go to the target's standing, which lists what the target had that we lack. Every failure
 * writes one message to `err` and returns 1 before anything reaches `out`.
 */
#include "tools/replay/host/pace_at.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/ole_date.h"
#include "platform/text.h"
#include "target/scored_log.h"
#include "target/target_log.h"
#include "tools/replay/analysis/analysis.h"
#include "tools/replay/readers/session.h"

namespace korvane::replay {
namespace {

constexpr PaceSeconds kDay = 24 * kPaceHour;

std::string Shown(const std::string& text) { return ShownText(text); }

// "YYYY-MM-DD HH:MM", or with `dayOnly` "YYYY-MM-DD", read as the session file's dates are;
// false when it is not one.
bool ReadMoment(const std::string& text, bool dayOnly, PaceSeconds* moment) {
  // The session files write "2020-03-14T14:12"; a length of 16 with a space at index 10 is turned
  // into that form by putting 'T' in place of the space.
  std::string date = text;
  if (!dayOnly) {
    if (date.size() != 16 || date[10] != ' ') return false;
    date[10] = 'T';
  } else if (date.size() != 10) {
    return false;
  }
  OleDate read;
  if (!ParseDate(date, &read)) return false;
  *moment = static_cast<PaceSeconds>(std::llround(read.value * 86400.0));
  return true;
}

// The contest's clock of a log (ContestPeriodOf), or the days the options give.
bool PeriodOf(const ContestLog& log, const LogOptions& options, PaceSeconds* start,
              PaceSeconds* end, std::string* why) {
  // The return value and message of ContestPeriodOf are not used; only the span check below
  // decides failure.
  std::string ignored;
  ContestPeriodOf(log, start, end, &ignored);
  PaceSeconds given = 0;
  // A --start or --end that does not read as a day is passed over, and the log's own value stays.
  if (!options.start.empty() && ReadMoment(options.start, true, &given)) *start = given;
  // The end day counts in full: --end 2020-03-15 ends at the midnight that starts 2020-03-16.
  if (!options.end.empty() && ReadMoment(options.end, true, &given)) *end = given + kDay;
  // Spans up to and including kLongestContestDays whole days pass.
  if (*end - *start <= kLongestContestDays * kDay) return true;
  *why = LongSpanMessage(log);
  return false;
}

std::string OwnCallOf(const ContestLog& log, const LogOptions& options) {
  return options.ownCall.empty() ? OwnCallOfLog(log) : options.ownCall;
}

// Truncates to whole minutes: 3725 seconds give 62 minutes, "1 h 2 min".
std::string Duration(PaceSeconds seconds) {
  const PaceSeconds minutes = seconds / 60;
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

// Only positive values get a sign added: 5 gives "+5", -3 gives "-3", 0 gives "0".
std::string Signed(std::int64_t value) {
  return (value > 0 ? "+" : "") + std::to_string(value);
}

// One decimal: 37.26 gives "37.3/h".
std::string Rate(double perHour) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f/h", perHour);
  return text;
}

void PrintOwn(const ScoredPoint& totals, const PaceFigures& f, std::ostream& out) {
  out << "contest hour " << f.hour << " of " << f.hours << ", " << Duration(f.left) << " left\n"
      << "QSOs " << totals.qsos << ", points " << totals.points << ", multipliers "
      << totals.multipliers << ", score " << totals.score << "\n"
      << "rates: last 10 QSOs " << Rate(f.rateLast10) << ", last 100 QSOs "
      << Rate(f.rateLast100) << "; last 60 minutes " << f.qsosLast60 << " QSOs, "
      << f.pointsLast60 << " points, " << f.multipliersLast60 << " new multipliers; this clock hour "
      << f.qsosThisHour << " QSOs\n"
      << "run " << f.run << ", search and pounce " << f.search << ", unknown " << f.unknown
      << "; this clock hour " << f.runThisHour << ", " << f.searchThisHour << ", "
      << f.unknownThisHour << "\n"
      << "on the air " << Duration(f.onTime) << ", off " << Duration(f.offTime) << "\n"
      << "projection, if the last 60 minutes' pace holds to the end: " << f.projectedPoints
      << " points x " << f.projectedMultipliers << " multipliers = " << f.projectedScore << "\n";
}

// The target's multipliers by its moment that ours lacks, band by band.
void PrintLacking(const TargetStanding& standing, std::ostream& out) {
  out << "multipliers the target had by then that this log lacks: " << standing.lackingTotal
      << "\n";
  for (const TargetStanding::Band& band : standing.lacking) {
    out << "  " << Shown(band.band) << " (" << band.labels.size() << "):";
    // At most kLackingNamedPerBand labels are named per band, and the rest are only counted: three
    // labels past the limit end the line with "and 3 more".
    for (std::size_t i = 0; i < band.labels.size() && i < kLackingNamedPerBand; ++i) {
      out << " " << Shown(band.labels[i]);
    }
    if (band.labels.size() > kLackingNamedPerBand) {
      out << " and " << band.labels.size() - kLackingNamedPerBand << " more";
    }
    out << "\n";
  }
}

}  // namespace

int PrintPaceAt(const ContestLog& log, const std::string& path, const ContestLog* target,
                const std::string& targetPath, const CountryFile& countries,
                const LogOptions& options, const std::string& momentText, std::ostream& out,
                std::ostream& err) {
  PaceSeconds moment = 0;
  // Unlike --start and --end, the moment must carry a time of day.
  if (!ReadMoment(momentText, false, &moment)) {
    err << "korvane-replay: --pace-at wants a UTC moment as YYYY-MM-DD HH:MM, not '"
        << Shown(momentText) << "'\n";
    return 1;
  }
  if (log.qsos.empty()) {
    err << "korvane-replay: " << path << ": the log has no QSO lines; no pace\n";
    return 1;
  }
  PaceSeconds start = 0, end = 0;
  std::string why;
  if (!PeriodOf(log, options, &start, &end, &why)) {
    err << "korvane-replay: " << path << ": " << why << " (give --start and --end)\n";
    return 1;
  }
  // Both ends count as inside, and the end is the one PeriodOf settled.
  if (moment < start || moment > end) {
    err << "korvane-replay: " << momentText << " is outside the log's contest, "
        << FormatSeconds(start, "%Y-%m-%d %H:%M") << " to " << FormatSeconds(end, "%Y-%m-%d %H:%M")
        << "\n";
    return 1;
  }
  std::unique_ptr<TargetLog> scoredTarget;
  if (target != nullptr) {
    // The target is scored before any own output, so a failing target leaves `out` empty.
    scoredTarget = TargetLog::Score(*target, targetPath, countries, kKorvaneContest, &why);
    if (!scoredTarget) {
      err << "korvane-replay: target: " << why << "\n";
      return 1;
    }
  }
  const std::string ownCall = OwnCallOf(log, options);
  const Resolution own = countries.Resolve(ownCall);
  // The own log is scored for the own call's resolved prefix and continent, and only its QSOs up
  // to the moment go in.
  ScoredLog ours(kKorvaneContest, own.prefix, own.continent, start, end);
  ScoreLogUpTo(log, countries, moment, &ours);
  const ScoredPoint totals = ours.At(moment);
  out << "pace of " << Shown(ownCall) << " at " << momentText << " UTC\n";
  PrintOwn(totals, ours.PaceOf().At(moment), out);
  if (target == nullptr) return 0;

  // The target on its own contest's clock, scored for its own station.
  std::vector<BandMultiplier> worked;
  // Our first-worked band and label pairs by the moment, from which the target's standing works
  // out what it had and we lack.
  for (const FirstWorked& first : ours.WorkedBy(moment)) worked.push_back({first.band, first.label});
  // `moment - start` is the elapsed contest time; `standing.moment` is that same offset on the
  // target's own clock.
  const TargetStanding standing = scoredTarget->At(moment - start, worked);
  const ScoredPoint& then = standing.totals;
  out << "target " << Shown(scoredTarget->Call()) << " at "
      << FormatSeconds(standing.moment, "%Y-%m-%d %H:%M")
      << " UTC, the same contest minute: QSOs " << then.qsos << ", multipliers "
      << then.multipliers << ", score " << then.score << "\n"
      << "against the target: QSOs " << Signed(totals.qsos - then.qsos) << ", multipliers "
      << Signed(totals.multipliers - then.multipliers) << ", score "
      << Signed(totals.score - then.score) << " ("
      << (totals.score > then.score ? "ahead" : totals.score < then.score ? "behind" : "level")
      << ")\n"
      << "the target's next 60 minutes: " << standing.nextHourQsos << " QSOs\n";
  PrintLacking(standing, out);
  return 0;
}

}  // namespace korvane::replay
