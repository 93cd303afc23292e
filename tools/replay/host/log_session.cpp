#include "tools/replay/host/log_session.h"
#include "tools/replay/host/text_util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "cabrillo/cabrillo_header.h"
#include "engine/journal.h"
#include "logs/host_args.h"
#include "platform/text_file.h"
#include "tools/replay/analysis/analysis_page.h"
#include "tools/replay/host/output_page.h"
#include "tools/replay/os/os.h"

namespace korvane::replay {
namespace {

// A box takes its value from the log's header lines of its tag, except where the plug-in's own
// value wins: the own call of the session, this contest's name and the plug-in's score. Lines of
// a multi-line box are joined as the box delivers them, with CR LF; others with a blank.
bool TakenFromLog(const CabrilloBox& box) {
  return box.field != &CabrilloFormFields::callsign && box.header != HeaderValue::kOpeningText &&
         box.header != HeaderValue::kClaimedScore;
}

// A day yyyy-mm-dd, as the command line checked it.
OleDate DayOf(const std::string& text) {
  int year = 0, month = 0, day = 0;
  if (text.size() == 10) {
    year = std::atoi(text.substr(0, 4).c_str());
    month = std::atoi(text.substr(5, 2).c_str());
    day = std::atoi(text.substr(8, 2).c_str());
  }
  OleDate date;
  date.value = MakeOleDate(year, month, day);
  return date;
}

// A results call between QSOs, as a host makes one whenever it shows the score. In an export
// session each also writes the Cabrillo file and shows the box that says so; the user is to see
// that box once, for the final results call, so here it speaks to nowhere.
std::string ResultsBetweenQsos(const HostLibrary& library, bool exportSession) {
  std::optional<StandardErrorSilenced> quiet;
  if (exportSession) quiet.emplace();
  int flag = 0;
  const char* report = library.GetResult(&flag);
  return report != nullptr ? report : "";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> FormVariables(const ContestLog& log,
                                                               const LogOptions& options) {
  std::vector<std::pair<std::string, std::string>> variables;
  for (const CabrilloBox& box : CabrilloBoxes()) {
    bool given = false;
    std::string value;
    if (TakenFromLog(box)) {
      const auto it = log.header.find(box.tag);
      if (it != log.header.end()) {
        given = true;
        for (std::size_t k = 0; k < it->second.size(); ++k) {
          if (k != 0) value += box.multiLine ? "\r\n" : " ";
          value += it->second[k];
        }
      }
    }
    for (const auto& option : options.form) {
      if (option.first == box.fieldName) {
        given = true;
        value = option.second;
      }
    }
    if (given) variables.emplace_back(FormVariable(box), value);
  }
  return variables;
}

namespace {

// What one log session works with: its inputs and where it speaks.
struct Replay {
  const HostLibrary& library;
  const ContestLog& log;
  const CountryFile& countries;
  const LogOptions& options;
  const std::string& path;
  std::ostream& out;
  std::ostream& err;
};

// The station the log was made by: its call and what the country file says of it.
struct OwnStation {
  std::string call;
  Resolution entity;
};

// The malformed lines said; false when there is nothing to score.
bool Scorable(const Replay& replay) {
  const ContestLog& log = replay.log;
  std::ostream& err = replay.err;
  const char* const skipped = log.format == LogFormat::kAdif ? "record skipped" : "line skipped";
  for (const LogProblem& problem : log.problems) {
    err << replay.path << ":" << problem.line << ": " << problem.what;
    if (problem.what.find("skipped") == std::string::npos) err << " (" << skipped << ")";
    err << "\n";
  }
  if (log.qsos.empty() && !log.problems.empty()) {
    err << "korvane-replay: " << replay.path << ": no QSO could be read\n";
    return false;
  }
  if (log.qsos.empty() && (replay.options.start.empty() || replay.options.end.empty())) {
    err << "korvane-replay: " << replay.path << ": the log has no QSO lines; nothing to score "
        << "(give --start and --end to score an empty log)\n";
    return false;
  }
  return true;
}

// The own call from --call, the log's header or its QSOs; false when none names it.
bool FindOwnStation(const Replay& replay, OwnStation* own) {
  const ContestLog& log = replay.log;
  std::string ownCall = replay.options.ownCall;
  // Calls are compared letter case included; the QSO lines' calls are read in capitals too.
  if (ownCall.empty()) ownCall = Upper(log.Header("CALLSIGN"));
  for (std::size_t k = 0; ownCall.empty() && k < log.qsos.size(); ++k) ownCall = log.qsos[k].ownCall;
  if (ownCall.empty()) {
    replay.err << "korvane-replay: " << replay.path
               << ": the log names no own call sign; give --call CALL\n";
    return false;
  }
  const std::string ownCallProblem = CallProblem("own call", ownCall);
  if (!ownCallProblem.empty()) {
    replay.err << "korvane-replay: " << replay.path << ": " << ownCallProblem << "\n";
    return false;
  }
  own->call = ownCall;
  own->entity = replay.countries.Resolve(ownCall);
  if (!own->entity.found) {
    replay.err << "korvane-replay: own call " << ownCall
               << " matches no entity of the country file; its prefix and continent stay empty\n";
  }
  return true;
}

// The period: the first and the last QSO's day, or what the options say.
void ContestPeriod(const Replay& replay, OleDate* start, OleDate* end) {
  start->status = end->status = DateStatus::kNull;
  for (const LogQso& qso : replay.log.qsos) {
    OleDate day;
    day.value = MakeOleDate(qso.year, qso.month, qso.day);
    if (start->status == DateStatus::kNull || day.value < start->value) *start = day;
    if (end->status == DateStatus::kNull || day.value > end->value) *end = day;
  }
  if (!replay.options.start.empty()) *start = DayOf(replay.options.start);
  if (!replay.options.end.empty()) *end = DayOf(replay.options.end);
}

// The contest begun as the host begins one: the version for an HTML report, the header form's
// answers for an export session, then the reset.
void OpenContest(const Replay& replay, const OwnStation& own, const OleDate& start,
                 const OleDate& end) {
  const LogOptions& options = replay.options;
  if (!options.htmlPath.empty()) replay.library.SetVersion("korvane-replay");
  if (options.cabrillo) {
    for (const auto& variable : FormVariables(replay.log, options)) {
      SetVariable(variable.first, variable.second);
    }
    UnsetVariable(kFormCancelVariable);
  }
  ResetArgs reset;
  reset.hostFolder = "";
  reset.cabrilloExport = options.cabrillo ? 1 : 0;
  reset.ownCall = own.call.c_str();
  reset.start = start;
  reset.end = end;
  reset.ownPrefix = own.entity.prefix.c_str();
  reset.ownContinent = own.entity.continent.c_str();
  replay.library.ResetStats(reset);
}

// What the plug-in appends to its journal, read back call by call: the bytes one add wrote are
// that add's line, so each rejection and duplicate is tied to the very QSO that caused it.
class JournalWatch {
 public:
  explicit JournalWatch(std::string path) : path_(std::move(path)) { known_ = Grown(nullptr); }

  // True with what the file gained since the last look; false when it cannot be read. Most adds
  // write nothing: a look at the size is all they cost.
  bool Grown(std::string* added) {
    if (added != nullptr) added->clear();
    std::error_code error;
    const auto size = static_cast<std::uintmax_t>(std::filesystem::file_size(path_, error));
    if (error) return false;
    if (size > seen_ && added != nullptr) {
      std::ifstream file(path_, std::ios::binary);
      added->resize(static_cast<std::size_t>(size - seen_));
      file.seekg(static_cast<std::streamoff>(seen_));
      file.read(&(*added)[0], static_cast<std::streamsize>(added->size()));
      if (!file) return false;
    }
    seen_ = size;
    return true;
  }

  bool Known() const { return known_; }

 private:
  std::string path_;
  std::uintmax_t seen_ = 0;
  bool known_ = false;
};

// One QSO as the host logs it: checked, then added. Its check result; `stored` when kept.
int LogOneQso(const HostLibrary& library, const LogQso& qso, const Resolution& station,
              const std::string& ownCall, bool* stored) {
  const std::string continent = ContinentOf(qso, station);
  const std::string stationCall = qso.ownCall.empty() ? ownCall : qso.ownCall;

  CheckCallArgs check;
  check.call = qso.call.c_str();
  check.mode = qso.mode.c_str();
  check.area = station.area.c_str();
  check.prefix = station.prefix.c_str();
  check.continent = continent.c_str();
  check.band = qso.band.c_str();
  const int verdict = library.CheckCall(check);

  QsoArgs add = AddArgsOf(qso, station, continent);
  add.ownCall = stationCall.c_str();
  *stored = library.AddData(add) == 1;
  return verdict;
}

// Every QSO of the log in turn, with a results call at each of the analysis's boundaries before
// it; counts go to `result`, a failed sample to `analysisError`.
void ReplayQsos(const Replay& replay, const OwnStation& own, const OleDate& end,
                AnalysisRecorder* analysis, std::string* analysisError, LogRunResult* result) {
  const ContestLog& log = replay.log;
  std::optional<JournalWatch> journal;
  if (analysis != nullptr) journal.emplace(JournalFileName(end));
  std::ostream& err = replay.err;
  const bool progress = StderrIsTerminal() && log.qsos.size() >= 2000;
  std::set<std::string> unknownCalls;
  for (const LogQso& qso : log.qsos) {
    while (analysis != nullptr && analysisError->empty() &&
           analysis->BoundaryDue(SecondsOf(qso))) {
      analysis->Sample(ResultsBetweenQsos(replay.library, replay.options.cabrillo),
                       analysisError);
    }
    const Resolution station = replay.countries.Resolve(qso.call);
    if (!station.found && unknownCalls.insert(qso.call).second) {
      err << replay.path << ":" << qso.line << ": " << qso.call
          << " matches no entity of the country file; passed with an empty prefix\n";
    }
    bool stored = false;
    const int verdict = LogOneQso(replay.library, qso, station, own.call, &stored);
    if (analysis != nullptr) {
      QsoVerdict facts;
      facts.check = verdict;
      facts.stored = stored;
      facts.journalKnown = journal->Known() && journal->Grown(&facts.journalLine);
      analysis->Qso(qso, station, ContinentOf(qso, station), facts);
    }
    ++result->read;
    ++(stored ? result->stored : result->rejected);
    if (replay.options.verdicts) {
      err << replay.path << ":" << qso.line << ": " << qso.call << " " << qso.band << " "
          << qso.mode << ": check " << verdict << " (" << VerdictMeaning(verdict) << "), "
          << (stored ? "stored" : "rejected") << "\n";
    }
    if (progress && result->read % 500 == 0) {
      err << "\rkorvane-replay: " << result->read << " of " << log.qsos.size() << " QSOs"
          << std::flush;
    }
  }
  if (progress) err << "\r\033[K";
}

// The final results call; its report to `out` byte for byte, or to the HTML file.
void DeliverReport(const Replay& replay, LogRunResult* result) {
  int flag = 0;
  const char* report = replay.library.GetResult(&flag);
  result->report = report != nullptr ? report : "";
  const std::string& htmlPath = replay.options.htmlPath;
  if (htmlPath.empty()) {
    replay.out << result->report << std::flush;
    if (!replay.out) {
      replay.err << "korvane-replay: cannot write the report to standard output\n";
      result->exitCode = 1;
    }
  } else if (!WriteWholeFile(htmlPath, result->report)) {
    replay.err << "korvane-replay: cannot write the HTML report to " << htmlPath << "\n";
    result->exitCode = 1;
  }
}

// The analysis completed and checked against the final report, then written as a page or kept.
void CompleteAnalysis(const Replay& replay, AnalysisRecorder& analysis, const OleDate& start,
                      const OleDate& end, std::string analysisError, LogRunResult* result) {
  const LogOptions& options = replay.options;
  auto finished = std::make_unique<Analysis>();
  const auto contestStart = static_cast<Seconds>(std::llround(start.value)) * 86400;
  if (!analysisError.empty()) analysisError = "cannot analyse the log: " + analysisError;
  const bool analysed = analysisError.empty() &&
                        FinishAnalysis(analysis, result->report, replay.path, contestStart,
                                       finished.get(), &analysisError);
  if (analysed) finished->contestEnd = (static_cast<Seconds>(std::llround(end.value)) + 1) * 86400;
  if (!analysed ||
      (!options.analysisPath.empty() &&
       !WriteAnalysisPage({finished.get()}, options.analysisPath, &analysisError))) {
    replay.err << "korvane-replay: " << analysisError << "\n";
    result->exitCode = 1;
  } else if (options.gather) {
    result->analysis = std::move(finished);
  }
}

}  // namespace

LogRunResult RunLogSession(const HostLibrary& library, const ContestLog& log,
                           const CountryFile& countries, const LogOptions& options,
                           const std::string& path, std::ostream& out, std::ostream& err) {
  const Replay replay{library, log, countries, options, path, out, err};
  LogRunResult result;
  OwnStation own;
  if (!Scorable(replay) || !FindOwnStation(replay, &own)) {
    result.exitCode = 1;
    return result;
  }
  const std::string cabrilloProblem =
      options.cabrillo ? CabrilloTargetProblem(own.call, {path}) : std::string();
  if (!cabrilloProblem.empty()) {
    err << "korvane-replay: " << cabrilloProblem << "\n";
    result.exitCode = 1;
    return result;
  }
  OleDate start, end;
  ContestPeriod(replay, &start, &end);
  OpenContest(replay, own, start, end);

  std::unique_ptr<AnalysisRecorder> analysis;
  if (!options.analysisPath.empty() || options.gather) {
    SessionFacts session;
    session.ownCall = own.call;
    session.ownPrefix = own.entity.prefix;
    session.ownContinent = own.entity.continent;
    session.start = start;
    session.end = end;
    session.exportSession = options.cabrillo;
    session.countries = &replay.countries;
    analysis = std::make_unique<AnalysisRecorder>(log, session);
  }
  std::string analysisError;
  ReplayQsos(replay, own, end, analysis.get(), &analysisError, &result);
  DeliverReport(replay, &result);
  if (analysis && result.exitCode == 0) {
    CompleteAnalysis(replay, *analysis, start, end, analysisError, &result);
  }
  const int malformed = static_cast<int>(log.problems.size());
  err << "korvane-replay: " << path << ": " << result.read << " QSOs read, " << result.stored
      << " stored, " << result.rejected << " rejected; skipped " << log.skippedXQso
      << " X-QSO and " << malformed << " malformed\n";
  return result;
}

}  // namespace korvane::replay
