/*
 * Reads a contest log for use as a pace target and scores it for its own station. TargetLog::Load
 * first checks that the path names a plain file, then reads it (dropping a UTF-8 byte-order mark
 * and refusing blank, binary or session files) and parses it as ADIF or Cabrillo. TargetLog::Score
 * refuses a log with no QSOs or one whose QSOs touch more than kLongestContestDays calendar days.
 * It resolves the log's own call to a country and feeds every QSO into a ScoredLog in time order.
 * At then reads that ScoredLog at one moment and lists, band by band, the multipliers the target
 * had that a session has not worked.
 */
#include "target/target_log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "engine/ole_date.h"
#include "platform/file_name.h"
#include "platform/text.h"

namespace korvane {
namespace {

constexpr PaceSeconds kDay = 24 * kPaceHour;

// Floors a time to the start of its day; truncating division rounds negatives toward zero, so kDay
// - 1 is subtracted first: kDay + 5 gives kDay, and -1 gives -kDay rather than 0.
PaceSeconds DayOf(PaceSeconds time) { return (time >= 0 ? time : time - kDay + 1) / kDay * kDay; }

std::string DayText(PaceSeconds time) {
  OleDate date;
  // OleDate counts days, so the seconds are divided into days and taken from the same day zero as
  // the OleDate.
  date.value = static_cast<double>(time) / 86400.0;
  return FormatOleDate(date, "%Y-%m-%d");
}

bool Blank(const std::string& content) {
  // An empty text also counts as blank, since find_first_not_of then returns npos.
  return content.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool IsReadableFilePath(const std::string& path, std::string* why) {
  // Both '/' and '\\' end a folder on every system, so the name checked is whatever follows the
  // last of either.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // "\\.\" and "\\?\" reach devices and raw volumes whatever the name at the end.
  const bool deviceSpace = path.rfind("\\\\.\\", 0) == 0 || path.rfind("\\\\?\\", 0) == 0 ||
                           path.rfind("//./", 0) == 0 || path.rfind("//?/", 0) == 0;
  // The error_code overload makes is_regular_file report an unreadable or missing path as false
  // instead of throwing.
  std::error_code ec;
  // Cheap text checks run before the filesystem is touched; a missing path, a folder or a device
  // fails the last one. Control characters in the path are masked before it goes into `why`.
  if (path.empty() || deviceSpace || !IsPlainFileName(name) ||
      !std::filesystem::is_regular_file(path, ec)) {
    *why = "cannot read " + WithoutControls(path) + ": not a plain file";
    return false;
  }
  return true;
}

bool ReadContestLog(const std::string& path, ContestLog* log, std::string* error) {
  std::string content;
  // On failure ReadLogFile's own message stays in `error`.
  if (!ReadLogFile(path, &content, error)) return false;
  // The three UTF-8 byte-order-mark bytes are dropped before the blank test and format detection,
  // so a file holding only a mark counts as empty.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  if (Blank(content)) {
    *error = path + " is empty: nothing to score";
    return false;
  }
  const LogFormat format = DetectLogFormat(content);
  // Only these two formats are refused; anything that is not ADIF is parsed as Cabrillo.
  if (format == LogFormat::kNotText || format == LogFormat::kSession) {
    *error = path + (format == LogFormat::kNotText ? " is no text file (binary bytes)"
                                                   : " is a session file") +
             ": neither a Cabrillo nor an ADIF log";
    return false;
  }
  *log = format == LogFormat::kAdif ? ParseAdif(content) : ParseCabrillo(content);
  return true;
}

namespace {

// `first` and `last` are seeded from the first QSO and left untouched for an empty log, so callers
// start them at 0.
void SpanOf(const ContestLog& log, PaceSeconds* first, PaceSeconds* last) {
  for (std::size_t i = 0; i < log.qsos.size(); ++i) {
    const PaceSeconds t = SecondsOf(log.qsos[i]);
    if (i == 0 || t < *first) *first = t;
    if (i == 0 || t > *last) *last = t;
  }
}

}  // namespace

bool ContestPeriodOf(const ContestLog& log, PaceSeconds* start, PaceSeconds* end,
                     std::string* why) {
  PaceSeconds first = 0, last = 0;
  // Example: a first QSO at kDay + 100 and a last at 2 * kDay + 5 give start kDay and end 3 *
  // kDay, two whole days.
  SpanOf(log, &first, &last);
  *start = DayOf(first);
  *end = DayOf(last) + kDay;
  // The span counts calendar days touched: QSOs from day 0 to day 6 make 7 days and pass, while
  // day 0 to day 7 makes 8 and fails. start and end stay set either way.
  if (*end - *start <= kLongestContestDays * kDay) return true;
  *why = LongSpanMessage(log);
  return false;
}

std::string LongSpanMessage(const ContestLog& log) {
  PaceSeconds first = 0, last = 0;
  SpanOf(log, &first, &last);
  return "its QSOs run from " + DayText(first) + " to " + DayText(last) +
         ", longer than any contest (" + std::to_string(kLongestContestDays) +
         " days): is a QSO's date wrong?";
}

std::string OwnCallOfLog(const ContestLog& log) {
  // The header call is upper-cased. Failing that, the first QSO in log order with a non-empty own
  // call is taken as it stands; with none, the result is empty.
  std::string call = Upper(log.Header("CALLSIGN"));
  for (std::size_t k = 0; call.empty() && k < log.qsos.size(); ++k) call = log.qsos[k].ownCall;
  return call;
}

std::string WithoutControls(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    // Only bytes below 0x20 and DEL are replaced; bytes from 0x80 up survive the unsigned cast, so
    // UTF-8 text stays intact.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

std::string ShownText(const std::string& text) {
  const std::string shown = WithoutControls(text);
  // The cut is made after masking: a 45-byte text shows as its first 40 bytes plus "...".
  return shown.size() > 40 ? shown.substr(0, 40) + "..." : shown;
}

std::vector<const LogQso*> QsosInTimeOrder(const ContestLog& log, PaceSeconds upTo) {
  std::vector<const LogQso*> qsos;
  for (const LogQso& qso : log.qsos) {
    // The pointers refer into log.qsos and stay valid only while `log` is alive and its QSO vector
    // is unchanged.
    if (SecondsOf(qso) <= upTo) qsos.push_back(&qso);
  }
  // stable_sort keeps QSOs with equal times in their order in the log.
  std::stable_sort(qsos.begin(), qsos.end(), [](const LogQso* a, const LogQso* b) {
    return SecondsOf(*a) < SecondsOf(*b);
  });
  return qsos;
}

void ScoreLogUpTo(const ContestLog& log, const CountryFile& countries, PaceSeconds upTo,
                  ScoredLog* scored) {
  for (const LogQso* qso : QsosInTimeOrder(log, upTo)) {
    // ScoredLog::Add receives QSOs in time order, each with its own call's country resolution.
    scored->Add(*qso, countries.Resolve(qso->call));
  }
}

std::unique_ptr<TargetLog> TargetLog::Load(const std::string& path, const CountryFile& countries,
                                           const ContestDefinition& contest,
                                           std::string* error) {
  ContestLog log;
  if (!IsReadableFilePath(path, error) || !ReadContestLog(path, &log, error)) return nullptr;
  return Score(log, path, countries, contest, error);
}

std::unique_ptr<TargetLog> TargetLog::Score(const ContestLog& log, const std::string& path,
                                            const CountryFile& countries,
                                            const ContestDefinition& contest,
                                            std::string* error) {
  if (log.qsos.empty()) {
    *error = path + ": no QSO could be read; no target";
    return nullptr;
  }
  PaceSeconds start = 0, end = 0;
  std::string why;
  if (!ContestPeriodOf(log, &start, &end, &why)) {
    *error = path + ": " + why;
    return nullptr;
  }
  // new is used because the constructor is private, which make_unique cannot reach.
  std::unique_ptr<TargetLog> target(new TargetLog());
  target->call_ = OwnCallOfLog(log);
  const Resolution station = countries.Resolve(target->call_);
  target->scored_ =
      std::make_unique<ScoredLog>(contest, station.prefix, station.continent, start, end);
  // end lies past the last QSO's day, so every QSO in the log is scored.
  ScoreLogUpTo(log, countries, end, target->scored_.get());
  return target;
}

TargetStanding TargetLog::At(PaceSeconds elapsed,
                             const std::vector<BandMultiplier>& worked) const {
  TargetStanding standing;
  standing.moment = Start() + elapsed;
  standing.totals = scored_->At(standing.moment);
  // The hour ahead is counted from the same moment, giving the QSO rate the target kept next.
  standing.nextHourQsos = scored_->CountedBetween(standing.moment, standing.moment + kPaceHour);
  std::unordered_set<std::string> ours;
  // Band and label are joined by '\n' so that a pair such as ("20m", "X") cannot match a different
  // split of the same characters.
  for (const BandMultiplier& w : worked) ours.insert(w.band + '\n' + w.label);
  for (const FirstWorked& theirs : scored_->WorkedBy(standing.moment)) {
    if (ours.count(theirs.band + '\n' + theirs.label) != 0) continue;
    auto band = std::find_if(standing.lacking.begin(), standing.lacking.end(),
                             [&](const TargetStanding::Band& b) { return b.band == theirs.band; });
    if (band == standing.lacking.end()) {
      standing.lacking.push_back({theirs.band, {}});
      // push_back may reallocate, so the iterator is taken again as the new last element.
      band = standing.lacking.end() - 1;
    }
    // A multiplier with an empty label is still listed, under "(no entity)"; lackingTotal counts
    // every lacking one.
    band->labels.push_back(theirs.label.empty() ? "(no entity)" : theirs.label);
    ++standing.lackingTotal;
  }
  return standing;
}

}  // namespace korvane
