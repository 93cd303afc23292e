#include "tools/replay/host/pace_at.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/ole_date.h"
#include "target/scored_log.h"
#include "platform/text.h"
#include "tools/replay/analysis/analysis.h"
#include "tools/replay/readers/session.h"

namespace korvane::replay {
namespace {

constexpr PaceSeconds kDay = 24 * kPaceHour;
// Per band, the target's multipliers this log lacks shown by name up to this many.
constexpr std::size_t kNamedPerBand = 20;

// Text from a log as it may be shown on a terminal: control characters become '?'.
std::string Shown(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown.size() > 40 ? shown.substr(0, 40) + "..." : shown;
}

// "YYYY-MM-DD HH:MM", or with `dayOnly` "YYYY-MM-DD", read as the session file's dates are;
// false when it is not one.
bool ReadMoment(const std::string& text, bool dayOnly, PaceSeconds* moment) {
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

PaceSeconds DayOf(PaceSeconds time) { return (time >= 0 ? time : time - kDay + 1) / kDay * kDay; }

// The contest's clock of a log: 00:00 of its first QSO's day to 24:00 of its last one's (or the
// days the options give). False when its QSOs span more than kLongestContestDays.
bool PeriodOf(const ContestLog& log, const LogOptions& options, bool own, PaceSeconds* start,
              PaceSeconds* end, std::string* why) {
  PaceSeconds first = 0, last = 0;
  for (std::size_t i = 0; i < log.qsos.size(); ++i) {
    const PaceSeconds t = SecondsOf(log.qsos[i]);
    if (i == 0 || t < first) first = t;
    if (i == 0 || t > last) last = t;
  }
  *start = DayOf(first);
  *end = DayOf(last) + kDay;
  PaceSeconds given = 0;
  if (own && !options.start.empty() && ReadMoment(options.start, true, &given)) *start = given;
  if (own && !options.end.empty() && ReadMoment(options.end, true, &given)) *end = given + kDay;
  if (*end - *start > kLongestContestDays * kDay) {
    *why = "its QSOs run from " + FormatSeconds(first, "%Y-%m-%d") + " to " +
           FormatSeconds(last, "%Y-%m-%d") + ", longer than any contest (" +
           std::to_string(kLongestContestDays) + " days): is a QSO's date wrong?";
    return false;
  }
  return true;
}

// The log's QSOs up to `upTo`, in time order (a tie in the log's order), into `scored`.
void ScoreUpTo(const ContestLog& log, const CountryFile& countries, PaceSeconds upTo,
               ScoredLog* scored) {
  std::vector<const LogQso*> qsos;
  for (const LogQso& qso : log.qsos) {
    if (SecondsOf(qso) <= upTo) qsos.push_back(&qso);
  }
  std::stable_sort(qsos.begin(), qsos.end(), [](const LogQso* a, const LogQso* b) {
    return SecondsOf(*a) < SecondsOf(*b);
  });
  for (const LogQso* qso : qsos) scored->Add(*qso, countries.Resolve(qso->call));
}

std::string OwnCallOf(const ContestLog& log, const LogOptions& options) {
  std::string call = options.ownCall;
  if (call.empty()) call = Upper(log.Header("CALLSIGN"));
  for (std::size_t k = 0; call.empty() && k < log.qsos.size(); ++k) call = log.qsos[k].ownCall;
  return call;
}

std::string Duration(PaceSeconds seconds) {
  const PaceSeconds minutes = seconds / 60;
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

std::string Signed(std::int64_t value) {
  return (value > 0 ? "+" : "") + std::to_string(value);
}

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

// The target's multipliers by its moment that ours lacks by ours, band by band.
void PrintLacking(const ScoredLog& own, PaceSeconds moment, const ScoredLog& target,
                  PaceSeconds targetMoment, std::ostream& out) {
  const std::vector<FirstWorked> ours = own.WorkedBy(moment);
  std::vector<std::pair<std::string, std::vector<std::string>>> lacking;
  std::size_t total = 0;
  for (const FirstWorked& theirs : target.WorkedBy(targetMoment)) {
    const bool worked = std::any_of(ours.begin(), ours.end(), [&](const FirstWorked& w) {
      return w.band == theirs.band && w.label == theirs.label;
    });
    if (worked) continue;
    auto band = std::find_if(lacking.begin(), lacking.end(),
                             [&](const auto& entry) { return entry.first == theirs.band; });
    if (band == lacking.end()) {
      lacking.push_back({theirs.band, {}});
      band = lacking.end() - 1;
    }
    band->second.push_back(theirs.label.empty() ? "(no entity)" : theirs.label);
    ++total;
  }
  out << "multipliers the target had by then that this log lacks: " << total << "\n";
  for (const auto& band : lacking) {
    out << "  " << Shown(band.first) << " (" << band.second.size() << "):";
    for (std::size_t i = 0; i < band.second.size() && i < kNamedPerBand; ++i) {
      out << " " << Shown(band.second[i]);
    }
    if (band.second.size() > kNamedPerBand) {
      out << " and " << band.second.size() - kNamedPerBand << " more";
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
  if (!PeriodOf(log, options, true, &start, &end, &why)) {
    err << "korvane-replay: " << path << ": " << why << " (give --start and --end)\n";
    return 1;
  }
  if (moment < start || moment > end) {
    err << "korvane-replay: " << momentText << " is outside the log's contest, "
        << FormatSeconds(start, "%Y-%m-%d %H:%M") << " to " << FormatSeconds(end, "%Y-%m-%d %H:%M")
        << "\n";
    return 1;
  }
  PaceSeconds targetStart = 0, targetEnd = 0;
  if (target != nullptr) {
    if (target->qsos.empty()) {
      err << "korvane-replay: target: " << targetPath << ": no QSO could be read; no target\n";
      return 1;
    }
    if (!PeriodOf(*target, options, false, &targetStart, &targetEnd, &why)) {
      err << "korvane-replay: target: " << targetPath << ": " << why << "\n";
      return 1;
    }
  }
  const std::string ownCall = OwnCallOf(log, options);
  const Resolution own = countries.Resolve(ownCall);
  ScoredLog ours(kKorvaneContest, own.prefix, own.continent, start, end);
  ScoreUpTo(log, countries, moment, &ours);
  const ScoredPoint totals = ours.At(moment);
  out << "pace of " << Shown(ownCall) << " at " << momentText << " UTC\n";
  PrintOwn(totals, ours.PaceOf().At(moment), out);
  if (target == nullptr) return 0;

  // The target on its own contest's clock, scored for its own station.
  const PaceSeconds targetMoment = targetStart + (moment - start);
  const std::string targetCall = OwnCallOf(*target, LogOptions());
  const Resolution station = countries.Resolve(targetCall);
  ScoredLog theirs(kKorvaneContest, station.prefix, station.continent, targetStart, targetEnd);
  ScoreUpTo(*target, countries, targetEnd, &theirs);
  const ScoredPoint then = theirs.At(targetMoment);
  out << "target " << Shown(targetCall) << " at "
      << FormatSeconds(targetMoment, "%Y-%m-%d %H:%M") << " UTC, the same contest minute: QSOs "
      << then.qsos << ", multipliers " << then.multipliers << ", score " << then.score << "\n"
      << "against the target: QSOs " << Signed(totals.qsos - then.qsos) << ", multipliers "
      << Signed(totals.multipliers - then.multipliers) << ", score "
      << Signed(totals.score - then.score) << " ("
      << (totals.score > then.score ? "ahead" : totals.score < then.score ? "behind" : "level")
      << ")\n"
      << "the target's next 60 minutes: " << theirs.CountedBetween(targetMoment, targetMoment + kPaceHour)
      << " QSOs\n";
  PrintLacking(ours, moment, theirs, targetMoment, out);
  return 0;
}

}  // namespace korvane::replay
