// korvane-replay: a stand-in for the host program. It loads libStats.so and drives it from a
// session file, one host call per line, printing what each call returned, or scores a Cabrillo
// or ADIF log as the host would have while it was being logged.

#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tools/replay/analysis/analysis_page.h"
#include "logs/contest_log.h"
#include "target/target_log.h"
#if defined(_WIN32)
#include "tools/replay/os/dialog_typist.h"
#endif
#include "tools/replay/host/command_line.h"
#include "tools/replay/host/host_library.h"
#include "tools/replay/host/log_session.h"
#include "tools/replay/host/output_page.h"
#include "tools/replay/host/pace_at.h"
#include "tools/replay/host/session_runner.h"
#include "tools/replay/host/text_util.h"
#include "tools/replay/os/os.h"
#include "tools/replay/readers/session.h"

namespace {

using Options = korvane::replay::ToolOptions;

std::string Absolute(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// Windows programs often start a UTF-8 text with a byte-order mark; it is no part of the log.
void DropByteOrderMark(std::string* content) {
  if (content->rfind("\xEF\xBB\xBF", 0) == 0) content->erase(0, 3);
}

bool Blank(const std::string& content) {
  return content.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A log read and parsed, or why it could not be.
struct ReadLog {
  std::string path;
  korvane::ContestLog log;
  std::string error;
};

ReadLog ReadAndParse(const std::string& path) {
  ReadLog read;
  read.path = path;
  korvane::ReadContestLog(path, &read.log, &read.error);
  return read;
}

// The country file the options name, read and parsed; false when it cannot be, with the message.
bool LoadCountries(const korvane::replay::LogOptions& options,
                   korvane::CountryFile* countries) {
  std::string text, error;
  if (!korvane::ReadLogFile(options.countryFile, &text, &error) ||
      !countries->Parse(text, options.withStarred, &error)) {
    std::cerr << "korvane-replay: country file: " << error
              << " (install hamradio-files or give --cty FILE)\n";
    return false;
  }
  return true;
}

std::string LibraryPath(const Options& options) {
  using namespace korvane;
  using namespace korvane::replay;
  return options.library.empty() ? ProgramFolder() + kLibraryFileName
                                 : Absolute(options.library);
}

// The folder the plug-in's files go to: --out made absolute (so the messages name the folder the
// files are in), or a fresh temporary folder; false when none can be made, with the message.
bool ChooseWorkFolder(const Options& options, std::string* workDir) {
  *workDir = options.outDir.empty() ? "" : Absolute(options.outDir);
  if (!workDir->empty()) return true;
  std::string why;
  if (!korvane::replay::MakeTemporaryFolder(workDir, &why)) {
    std::cerr << "korvane-replay: cannot make a temporary folder: " << why << "\n";
    return false;
  }
  return true;
}

// The plug-in names its files relative to the current directory, the host's folder: makes
// `folder` and its Plugins folder and changes into it; false with the message.
bool EnterWorkFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(folder) / "Plugins", error);
  std::string changeError;
  if (error || !korvane::replay::ChangeFolder(folder, &changeError)) {
    std::cerr << "korvane-replay: cannot work in " << folder << ": "
              << (error ? error.message() : changeError) << "\n";
    return false;
  }
  return true;
}

bool LoadPlugin(const std::string& path, korvane::replay::HostLibrary* library) {
  std::string error;
  if (!library->Load(path, &error)) {
    std::cerr << "korvane-replay: " << error << "\n";
    return false;
  }
  return true;
}

// What a comparison of several logs asks of the options; false with the message.
bool ComparisonOptionsFit(const korvane::replay::LogOptions& options, std::size_t logs) {
  using namespace korvane;
  using namespace korvane::replay;
  if (options.analysisPath.empty()) {
    std::cerr << "korvane-replay: several logs are compared on an analysis page: give "
                 "--analysis FILE\n";
    return false;
  }
  if (logs > kMostLogs) {
    std::cerr << "korvane-replay: one page compares at most " << kMostLogs << " logs, not "
              << logs << "\n";
    return false;
  }
  if (!options.htmlPath.empty() || options.cabrillo || !options.ownCall.empty() ||
      !options.start.empty() || !options.end.empty()) {
    std::cerr << "korvane-replay: --html, --cabrillo, --call, --start and --end concern one log; "
                 "several logs are each scored with their own call and period\n";
    return false;
  }
  return true;
}

// The `number`th log of a comparison scored in a work folder of its own, workDir/log-N, its
// report written there; its analysis, or null when it could not be scored (said on stderr).
std::unique_ptr<korvane::replay::Analysis> ScoreOneOfSeveral(
    const korvane::replay::HostLibrary& library, const ReadLog& read, std::size_t number,
    const korvane::CountryFile& countries, const korvane::replay::LogOptions& options,
    const std::string& workDir) {
  using namespace korvane;
  using namespace korvane::replay;
  if (!read.error.empty()) {
    std::cerr << "korvane-replay: " << read.error << "\n";
    return nullptr;
  }
  const std::string folder = workDir + "/log-" + std::to_string(number);
  if (!EnterWorkFolder(folder)) return nullptr;
  std::ostringstream report;
  LogRunResult run =
      RunLogSession(library, read.log, countries, options, read.path, report, std::cerr);
  if (run.exitCode == 0 && !korvane::WriteWholeFile(folder + "/report.txt", report.str())) {
    std::cerr << "korvane-replay: cannot write " << folder << "/report.txt\n";
    run.exitCode = 1;
  }
  if (run.exitCode != 0) return nullptr;
  return std::move(run.analysis);
}

// Several logs on one analysis page: the logs are read and parsed side by side, one per core,
// then scored one after another, each in a session of its own (the plug-in is one context per
// process) and in a work folder of its own, so their journals and settings never meet. The page
// is written only when every log was scored.
int CompareLogs(Options& options) {
  using namespace korvane;
  using namespace korvane::replay;
  LogOptions& logOptions = options.log;
  std::vector<std::string> paths = {options.session};
  paths.insert(paths.end(), options.moreLogs.begin(), options.moreLogs.end());
  for (std::string& path : paths) path = Absolute(path);
  if (!ComparisonOptionsFit(logOptions, paths.size())) return 2;
  const std::string pagePath = Absolute(logOptions.analysisPath);
  logOptions.analysisPath.clear();
  logOptions.gather = true;
  logOptions.countryFile = Absolute(logOptions.countryFile);

  std::vector<std::future<ReadLog>> reading;
  for (const std::string& path : paths) {
    reading.push_back(std::async(std::launch::async, ReadAndParse, path));
  }
  CountryFile countries;
  if (!LoadCountries(logOptions, &countries)) {
    for (auto& pending : reading) pending.wait();
    return 1;
  }
  std::vector<ReadLog> logs;
  for (auto& pending : reading) logs.push_back(pending.get());

  const std::string libraryPath = LibraryPath(options);
  std::string workDir;
  if (!ChooseWorkFolder(options, &workDir)) return 1;
#if defined(_WIN32)
  DialogTypist typist;
#endif
  HostLibrary library;
  if (!LoadPlugin(libraryPath, &library)) return 1;

  std::vector<std::unique_ptr<Analysis>> analyses;
  std::vector<std::string> failed;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    auto analysis = ScoreOneOfSeveral(library, logs[n], n + 1, countries, logOptions, workDir);
    if (analysis) {
      analyses.push_back(std::move(analysis));
    } else {
      failed.push_back(logs[n].path);
    }
  }
  if (!failed.empty()) {
    std::cerr << "korvane-replay: no analysis page: " << failed.size() << " of " << logs.size()
              << " logs could not be scored:";
    for (const std::string& path : failed) std::cerr << " " << path;
    std::cerr << "\n";
    return 1;
  }
  std::vector<const Analysis*> pages;
  for (const auto& analysis : analyses) pages.push_back(analysis.get());
  std::string writeError;
  if (!WriteAnalysisPage(pages, pagePath, &writeError, logOptions.page)) {
    std::cerr << "korvane-replay: " << writeError << "\n";
    return 1;
  }
  std::cerr << "korvane-replay: " << logs.size() << " logs compared in " << pagePath
            << "; files in " << workDir << "\n";
  return 0;
}

// The file named on the command line, read, without a byte-order mark, and told apart by
// content; false when it is no file to replay, with the message.
bool ReadInput(const std::string& path, std::string* content, korvane::LogFormat* format) {
  using namespace korvane;
  using namespace korvane::replay;
  std::string readError;
  if (!ReadLogFile(path, content, &readError)) {
    std::cerr << "korvane-replay: " << readError << "\n";
    return false;
  }
  DropByteOrderMark(content);
  if (Blank(*content)) {
    std::cerr << "korvane-replay: " << path << " is empty: nothing to score\n";
    return false;
  }
  *format = DetectLogFormat(*content);
  if (*format == LogFormat::kNotText) {
    std::cerr << "korvane-replay: " << path
              << " is no text file (binary bytes): neither a Cabrillo or ADIF log nor a session "
                 "file\n";
    return false;
  }
  return true;
}

// A Cabrillo or ADIF log scored as the host would have while it was being logged.
int ScoreLog(const korvane::replay::HostLibrary& library, const std::string& content,
             korvane::LogFormat format, const korvane::CountryFile& countries,
             const korvane::replay::LogOptions& options, const std::string& path,
             const std::string& workDir) {
  using namespace korvane;
  using namespace korvane::replay;
  const ContestLog log = format == LogFormat::kAdif ? ParseAdif(content) : ParseCabrillo(content);
  const LogRunResult run =
      RunLogSession(library, log, countries, options, path, std::cout, std::cerr);
  // Piped, the report stays byte for byte; on a terminal the prompt gets a line of its own.
  if (options.htmlPath.empty() && StdoutIsTerminal() && !run.report.empty() &&
      run.report.back() != '\n') {
    std::cout << "\n";
  }
  if (run.exitCode == 0) std::cerr << "korvane-replay: files in " << workDir << "\n";
  return run.exitCode;
}

// A session file carried out line by line; a line that cannot be read or run is skipped.
int RunSessionFile(const korvane::replay::HostLibrary& library, const std::string& content,
                   const std::string& path, const std::string& workDir, bool reportsOnly) {
  using namespace korvane;
  using namespace korvane::replay;
  SessionRunner runner(library, std::cout);
  runner.SetReportsOnly(reportsOnly);
  int number = 0;
  int bad = 0;
  int done = 0;
  for (const std::string& text : SplitLines(content)) {
    ++number;
    SessionLine line;
    std::string why;
    if (ParseSessionLine(text, number, &line, &why) && runner.Run(line, &why)) {
      if (!line.verb.empty()) ++done;
    } else {
      // A message may quote the line; a line of megabytes is no reason to flood the terminal.
      constexpr std::size_t kLongestMessage = 200;
      if (why.size() > kLongestMessage) why = why.substr(0, kLongestMessage) + "...";
      std::cerr << path << ":" << number << ": " << why << " (line skipped)\n";
      ++bad;
    }
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "korvane-replay: cannot write to standard output\n";
    return 1;
  }
  if (done == 0 && bad > 0) {
    std::cerr << "korvane-replay: " << path << ": no line could be read: neither a "
              << "Cabrillo or ADIF log nor a session file\n";
    return 1;
  }
  std::cerr << "korvane-replay: " << number << " lines, " << bad << " skipped; files in "
            << workDir << "\n";
  return 0;
}

// --pace-at: the log's pace at a moment, against --target; no plug-in is loaded and no file
// written.
int PaceAt(const Options& options) {
  using namespace korvane;
  using namespace korvane::replay;
  if (!options.moreLogs.empty()) {
    std::cerr << "korvane-replay: --pace-at reads one log (and --target another)\n";
    return 2;
  }
  const ReadLog own = ReadAndParse(Absolute(options.session));
  if (!own.error.empty()) {
    std::cerr << "korvane-replay: " << own.error << "\n";
    return 1;
  }
  ReadLog target;
  if (!options.target.empty()) {
    target = ReadAndParse(Absolute(options.target));
    if (!target.error.empty()) {
      std::cerr << "korvane-replay: target: " << target.error << "\n";
      return 1;
    }
  }
  CountryFile countries;
  if (!LoadCountries(options.log, &countries)) return 1;
  return PrintPaceAt(own.log, own.path, options.target.empty() ? nullptr : &target.log,
                     target.path, countries, options.log, options.paceAt, std::cout, std::cerr);
}

// Before anything is read or written: a page may not go where the options name it.
bool PagesFit(const Options& options) {
  std::vector<std::string> reads = {options.session, options.log.countryFile};
  reads.insert(reads.end(), options.moreLogs.begin(), options.moreLogs.end());
  if (!options.library.empty()) reads.push_back(options.library);
  const std::string problem =
      korvane::replay::PageTargetProblem(options.log, options.pages, reads);
  if (problem.empty()) return true;
  std::cerr << "korvane-replay: " << problem << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvane;
  using namespace korvane::replay;
  UseBinaryStandardStreams();
  Options options;
  options.session = KORVANE_SAMPLE_SESSION;
  switch (ParseCommandLine(argc, argv, &options, std::cout, std::cerr)) {
    case ParseResult::kRun: break;
    case ParseResult::kHelp: return 0;
    case ParseResult::kBad: return 2;
  }
  if (!PagesFit(options)) return 2;
  if (!options.target.empty() && options.paceAt.empty()) {
    std::cerr << "korvane-replay: --target is held against a log's pace: give --pace-at too\n";
    return 2;
  }
  if (!options.paceAt.empty()) return PaceAt(options);
  if (!options.moreLogs.empty()) return CompareLogs(options);
  LogOptions& logOptions = options.log;

  const std::string sessionPath = Absolute(options.session);
  std::string content;
  LogFormat format = LogFormat::kSession;
  if (!ReadInput(sessionPath, &content, &format)) return 1;
  if (format == LogFormat::kSession && logOptions.given) {
    std::cerr << "korvane-replay: " << sessionPath
              << " is a session file: the log options do not apply to it\n";
  }
  CountryFile countries;
  if (format != LogFormat::kSession) {
    // Named before the change into the work folder.
    logOptions.countryFile = Absolute(logOptions.countryFile);
    if (!logOptions.htmlPath.empty()) logOptions.htmlPath = Absolute(logOptions.htmlPath);
    if (!logOptions.analysisPath.empty()) {
      logOptions.analysisPath = Absolute(logOptions.analysisPath);
    }
    if (!LoadCountries(logOptions, &countries)) return 1;
  }
  const std::string libraryPath = LibraryPath(options);
  std::string workDir;
  if (!ChooseWorkFolder(options, &workDir) || !EnterWorkFolder(workDir)) return 1;

#if defined(_WIN32)
  // Answers the plug-in's header form and message boxes; ends after the library is unloaded.
  DialogTypist typist;
#endif
  HostLibrary library;
  if (!LoadPlugin(libraryPath, &library)) return 1;
  if (format != LogFormat::kSession) {
    return ScoreLog(library, content, format, countries, logOptions, sessionPath, workDir);
  }
  return RunSessionFile(library, content, sessionPath, workDir, options.reportsOnly);
}
