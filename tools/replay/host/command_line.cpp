/*
 * Parses the arguments of korvane-replay against one table of options, each with its help text,
 * its group, a function that stores its value in ToolOptions and, for the page options, a flag
 * marking the joined form. The usage text is built from the same table: the tool group always, the
 * log group only in the full help. ParseCommandLine walks argv once; an option or a joined
 * NAME=FILE takes effect at once, the first bare word becomes the session or log, and later bare
 * words become further logs. The first failure stops the walk with kBad and a message on err.
 */
#include "tools/replay/host/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "cabrillo/cabrillo_header.h"
#include "engine/ole_date.h"

namespace korvane::replay {
namespace {

constexpr char kUsageHead[] =
    "usage: korvane-replay [--out DIR] [--lib PATH] [--report-only] [options] [SESSION | LOG]\n"
    "       korvane-replay --analysis FILE [options] LOG1 LOG2 ...   (logs side by side)\n";

constexpr char kUsageMiddle[] =
    "  With several logs, each is scored in its own session and work folder (DIR/log-1, ...),\n"
    "  its report written there as report.txt, and --analysis FILE compares them on one page.\n"
    "  A page (--html, --analysis) never replaces a file the run reads, and is not written over\n"
    "  a log (a name ending in .log, .adi, .adif or .cbr, or an existing Cabrillo or ADIF log)\n"
    "  unless named in the joined form: --html=FILE, --analysis=FILE.\n";

// Where the help of each group's lines starts, after the two blanks that indent a line.
constexpr std::size_t kToolColumn = 15;
constexpr std::size_t kLogColumn = 19;

// Checks the shape of the text, then makes a date from its numbers and accepts the text only if
// that date formats back to the same characters.
bool ValidDay(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  OleDate date;
  date.value = MakeOleDate(std::atoi(text.substr(0, 4).c_str()),
                           std::atoi(text.substr(5, 2).c_str()),
                           std::atoi(text.substr(8, 2).c_str()));
  return FormatOleDate(date, "%Y-%m-%d") == text;
}

bool TakeDay(const char* option, const std::string& value, std::string* day, std::string* error) {
  if (!ValidDay(value)) {
    *error = std::string(option) + " wants a date yyyy-mm-dd, not '" + value + "'";
    return false;
  }
  *day = value;
  return true;
}

// Maps an option's box name to its Cabrillo field name: "address-city" becomes "ADDRESS_CITY".
std::string FieldName(std::string text) {
  for (char& c : text) {
    c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

bool KnownField(const std::string& field) {
  return std::any_of(CabrilloBoxes().begin(), CabrilloBoxes().end(),
                     [&](const CabrilloBox& box) { return field == box.fieldName; });
}

// The boxes whose text counts (CLAIMED only shows the score), for the option's error.
std::string FieldList() {
  std::string list;
  for (const CabrilloBox& box : CabrilloBoxes()) {
    if (box.confirming == Confirming::kShownOnly) continue;
    list += (list.empty() ? "" : ", ") + std::string(box.fieldName);
  }
  return list;
}

// Without '=' the field is the whole value and the check fails. The text after the first '=' is
// kept as is and may be empty or contain more '='.
bool TakeFormBox(const std::string& value, ToolOptions* options, std::string* error) {
  const auto equals = value.find('=');
  const std::string field = FieldName(value.substr(0, equals));
  if (equals == std::string::npos || !KnownField(field)) {
    *error = "--form wants FIELD=TEXT with FIELD one of " + FieldList() + "; not '" + value + "'";
    return false;
  }
  options->log.form.emplace_back(field, value.substr(equals + 1));
  return true;
}

// At most four digits keeps atoi in range; 0 is accepted.
bool TakeMatchWindow(const std::string& value, ToolOptions* options, std::string* error) {
  const bool digits = !value.empty() && value.size() <= 4 &&
                      std::all_of(value.begin(), value.end(), [](char c) {
                        return std::isdigit(static_cast<unsigned char>(c)) != 0;
                      });
  if (!digits) {
    *error = "--match-window wants whole minutes (0 to 9999), not '" + value + "'";
    return false;
  }
  options->log.page.matchMinutes = std::atoi(value.c_str());
  return true;
}

using Options = ToolOptions;
using Error = std::string;
constexpr OptionGroup kTool = OptionGroup::kTool;
constexpr OptionGroup kLog = OptionGroup::kLog;

// The one table both the parser and the usage text read; an entry's last member is set only for
// options that accept the joined --name=FILE form.
const std::vector<OptionEntry> kOptions = {
    {"--out", "DIR",
     "folder the plug-in works in: journal, Plugins/KORVANE.ini, Cabrillo file\n"
     "(default: a fresh temporary folder)",
     kTool,
     [](const std::string& v, Options* o, Error*) {
       o->outDir = v;
       return true;
     },
     nullptr},
    {"--lib", "PATH", "the plug-in library (default: libStats.so or Stats.dll beside this program)",
     kTool,
     [](const std::string& v, Options* o, Error*) {
       o->library = v;
       return true;
     },
     nullptr},
    {"--pace-at", "MOMENT",
     "print the log's pace at MOMENT (UTC, \"YYYY-MM-DD HH:MM\"), a moment of its contest",
     kTool,
     [](const std::string& v, Options* o, Error*) {
       o->paceAt = v;
       return true;
     },
     nullptr},
    {"--target", "FILE", "with --pace-at: a target log held against it at the same contest minute",
     kTool,
     [](const std::string& v, Options* o, Error*) {
       o->target = v;
       return true;
     },
     nullptr},
    {"--report-only", nullptr, "print only the reports of the results calls", kTool,
     [](const std::string&, Options* o, Error*) {
       o->reportsOnly = true;
       return true;
     },
     nullptr},
    {"--cty", "FILE", "country file (default: /usr/share/hamradio-files/cty.dat)", kLog,
     [](const std::string& v, Options* o, Error*) {
       o->log.countryFile = v;
       return true;
     },
     nullptr},
    {"--all-entities", nullptr, "also count the cty.dat entities marked '*' (other award lists)",
     kLog,
     [](const std::string&, Options* o, Error*) {
       o->log.withStarred = true;
       return true;
     },
     nullptr},
    {"--call", "CALL", "own call sign (default: the log's CALLSIGN or sent call)", kLog,
     [](const std::string& v, Options* o, Error*) {
       o->log.ownCall = v;
       return true;
     },
     nullptr},
    {"--start", "DATE", "contest start, yyyy-mm-dd (default: the first QSO's day)", kLog,
     [](const std::string& v, Options* o, Error* e) {
       return TakeDay("--start", v, &o->log.start, e);
     },
     nullptr},
    {"--end", "DATE", "contest end, yyyy-mm-dd (default: the last QSO's day)", kLog,
     [](const std::string& v, Options* o, Error* e) {
       return TakeDay("--end", v, &o->log.end, e);
     },
     nullptr},
    {"--html", "FILE", "write the report as HTML to FILE instead of the text report", kLog,
     [](const std::string& v, Options* o, Error*) {
       o->log.htmlPath = v;
       return true;
     },
     &PageNaming::htmlJoined},
    {"--analysis", "FILE", "write the contest analysis page (HTML with charts) to FILE", kLog,
     [](const std::string& v, Options* o, Error*) {
       o->log.analysisPath = v;
       return true;
     },
     &PageNaming::analysisJoined},
    {"--band-rates", nullptr, "with several logs: the side-by-side rate sheet also band by band",
     kLog,
     [](const std::string&, Options* o, Error*) {
       o->log.page.bandRates = true;
       return true;
     },
     nullptr},
    {"--match-window", "MIN", "with several logs: QSOs of two logs match within MIN minutes (5)",
     kLog, TakeMatchWindow, nullptr},
    {"--cabrillo", nullptr,
     "export session: the plug-in writes the Cabrillo log into the work folder", kLog,
     [](const std::string&, Options* o, Error*) {
       o->log.cabrillo = true;
       return true;
     },
     nullptr},
    {"--form", "FIELD=TEXT", "a header form box for --cabrillo (CLUB, NAME, SOAPBOX, ...)", kLog,
     TakeFormBox, nullptr},
    {"--verdicts", nullptr, "print each QSO's check result and whether it was stored", kLog,
     [](const std::string&, Options* o, Error*) {
       o->log.verdicts = true;
       return true;
     },
     nullptr},
};

// "  --out DIR      folder ...", the help's further lines under its first.
std::string UsageLine(const std::string& head, const std::string& help, std::size_t column) {
  std::string line = "  " + head;
  // Pads the head to the help column with at least one blank: "--match-window MIN" is 18
  // characters, so at column 19 one blank follows it.
  line += std::string(column > head.size() ? column - head.size() : 1, ' ');
  for (const char c : help) {
    // A newline in the help starts a new line indented by 2 + column blanks, so continuation lines
    // sit under the help's first line.
    line += c == '\n' ? "\n" + std::string(2 + column, ' ') : std::string(1, c);
  }
  return line + "\n";
}

std::string UsageLines(OptionGroup group, std::size_t column) {
  std::string lines;
  for (const OptionEntry& option : kOptions) {
    if (option.group != group) continue;
    const std::string head =
        std::string(option.name) + (option.argument ? std::string(" ") + option.argument : "");
    lines += UsageLine(head, option.help, column);
  }
  return lines;
}

const OptionEntry* Find(const std::string& name) {
  for (const OptionEntry& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// "--html=FILE": the page option and its file; null when the argument is none.
const OptionEntry* Joined(const std::string& arg, std::string* value) {
  const std::size_t equals = arg.find('=');
  if (equals == std::string::npos || equals + 1 == arg.size()) return nullptr;
  const OptionEntry* option = Find(arg.substr(0, equals));
  if (option == nullptr || option->joined == nullptr) return nullptr;
  *value = arg.substr(equals + 1);
  return option;
}

}  // namespace

const std::vector<OptionEntry>& CommandLineOptions() { return kOptions; }

std::string ToolUsageText() {
  return kUsageHead +
         UsageLine("SESSION", "session file, one host call per line (default: the bundled sample)",
                   kToolColumn) +
         UsageLine("LOG",
                   "Cabrillo or ADIF log, told apart by content: prints the report on stdout",
                   kToolColumn) +
         UsageLines(OptionGroup::kTool, kToolColumn) + kUsageMiddle;
}

std::string UsageText() {
  return ToolUsageText() + "  For a Cabrillo or ADIF log:\n" +
         UsageLines(OptionGroup::kLog, kLogColumn);
}

ParseResult ParseCommandLine(int argc, const char* const* argv, ToolOptions* options,
                             std::ostream& out, std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    const OptionEntry* option = Joined(arg, &value);
    const bool joined = option != nullptr;
    if (!joined) option = Find(arg);
    // An option of the tool without its value is no option; one of a log's names itself.
    const bool hasValue = joined || option == nullptr || option->argument == nullptr || i + 1 < argc;
    // A log option at the end of argv without its value is an error; a tool option in that place
    // falls through to the branches below and is reported as an unexpected argument.
    if (option != nullptr && !hasValue && option->group == OptionGroup::kLog) {
      err << "korvane-replay: " << arg << " wants a value\n";
      return ParseResult::kBad;
    }
    if (option != nullptr && hasValue) {
      // The value is the next argument, which is consumed so the loop skips it.
      if (!joined && option->argument != nullptr) value = argv[++i];
      std::string why;
      if (!option->take(value, options, &why)) {
        err << "korvane-replay: " << why << "\n";
        return ParseResult::kBad;
      }
      // Marks through the member pointer that this page was named in the joined form, which the
      // usage text says allows it to be written over a log.
      if (joined) options->pages.*(option->joined) = true;
      // Records that a log option was used.
      if (option->group == OptionGroup::kLog) options->log.given = true;
    } else if (arg == "-h" || arg == "--help") {
      // Understood, and not listed.
      out << UsageText();
      return ParseResult::kHelp;
    } else if (option == nullptr && !arg.empty() && arg[0] != '-') {
      // The first bare word is the session or log; each later one is kept as a further log, in
      // order. Empty arguments and unknown arguments starting with '-' are rejected below.
      if (options->sessionGiven) {
        options->moreLogs.push_back(arg);
      } else {
        options->session = arg;
        options->sessionGiven = true;
      }
    } else {
      err << "korvane-replay: unexpected argument " << arg << "\n" << ToolUsageText();
      return ParseResult::kBad;
    }
  }
  return ParseResult::kRun;
}

}  // namespace korvane::replay
