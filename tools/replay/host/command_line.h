#ifndef KORVANE_TOOLS_REPLAY_HOST_COMMAND_LINE_H
#define KORVANE_TOOLS_REPLAY_HOST_COMMAND_LINE_H

// The replay tool's command line: one table of its options (kOptions in command_line.cpp), from
// which the arguments are read and the usage text is written. An option is added by one row.

#include <ostream>
#include <string>
#include <vector>

#include "tools/replay/host/log_session.h"
#include "tools/replay/host/output_page.h"

namespace korvane::replay {

// Everything the command line says.
struct ToolOptions {
  std::string session;                // the first file named: a session file or a log
  bool sessionGiven = false;          // else `session` keeps the default the caller put there
  std::vector<std::string> moreLogs;  // the logs after the first, for a comparison
  LogOptions log;                     // for Cabrillo and ADIF logs
  PageNaming pages;
  std::string outDir;
  std::string library;
  bool reportsOnly = false;
  std::string paceAt;  // --pace-at: the moment, as given
  std::string target;  // --target: the target log
};

// Whom an option concerns: the tool (its folder and library, the session's output), or the
// scoring of a log (these mark LogOptions::given, and one without its value says so by name).
enum class OptionGroup { kTool, kLog };

struct OptionEntry {
  const char* name;      // "--out"
  const char* argument;  // "DIR"; null for an option without a value
  const char* help;      // the usage line; a "\n" goes on under the help column
  OptionGroup group;
  // Takes the value ("" without one) into the options; false with `error` when it will not do.
  bool (*take)(const std::string& value, ToolOptions* options, std::string* error);
  // The page options' joined form, --name=FILE, also sets this flag; null for the others.
  bool PageNaming::*joined;
};

// The rows of the table, in the usage text's order.
const std::vector<OptionEntry>& CommandLineOptions();

// The whole usage text, ending in a newline: the tool's part, then the log options.
std::string UsageText();
// The tool's part alone, as written after an argument that is not understood.
std::string ToolUsageText();

enum class ParseResult {
  kRun,   // the options are read
  kHelp,  // -h or --help: the usage text went to `out`; nothing more to do (exit code 0)
  kBad,   // said on `err`, with the tool's usage when the argument is not understood (exit code 2)
};

// Reads argv[1..argc-1] in order into `options`.
ParseResult ParseCommandLine(int argc, const char* const* argv, ToolOptions* options,
                             std::ostream& out, std::ostream& err);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_COMMAND_LINE_H
