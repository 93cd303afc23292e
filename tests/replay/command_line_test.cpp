// The replay tool's command line, read from its one table of options: what each argument sets,
// the exact message and result of what will not do, and the usage text written from the table.

#include "tools/replay/host/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::replay {
namespace {

// Holds everything one parse leaves behind: its result, the filled options, and the text written
// to each stream.
struct Parsed {
  ParseResult result;
  ToolOptions options;
  std::string out, err;
};

// The program name goes first, so the given arguments start at argv[1]. The c_str pointers stay
// valid because args outlives the call. The kRun in the result is only a starting value, since the
// parse overwrites it.
Parsed Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"korvane-replay"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  Parsed parsed{ParseResult::kRun, {}, "", ""};
  std::ostringstream out, err;
  parsed.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &parsed.options,
                                   out, err);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  ParseResult result;
  std::string error;  // the whole of standard error, less the tool's usage that follows it
  bool logOptionGiven;
};
void PrintTo(const OptionCase& row, std::ostream* out) { *out << row.name; }

class OptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTest, TakesOrRefuses) {
  const Parsed parsed = Parse(GetParam().args);
  EXPECT_EQ(parsed.result, GetParam().result);
  // rfind with position 0 tests for a prefix. Only "unexpected argument" errors are followed by
  // the tool's usage, so the expected error gets ToolUsageText appended for those rows; every
  // other error stands alone.
  const bool unexpected = GetParam().error.rfind("korvane-replay: unexpected argument", 0) == 0;
  EXPECT_EQ(parsed.err, GetParam().error + (unexpected ? ToolUsageText() : ""));
  EXPECT_EQ(parsed.out, "");
  // A value for an option of the log group sets log.given, as the table test below shows, while
  // tool options such as --out leave it false.
  EXPECT_EQ(parsed.options.log.given, GetParam().logOptionGiven);
}

// Refused values are named back in quotes. 2020-02-30 fails as an impossible day, and -5 falls
// outside the 0 to 9999 minutes. The form field name is taken in small letters with a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionTest,
    ::testing::Values(
        OptionCase{"ToolOptionLeavesTheLogOptionsAlone", {"--out", "x"}, ParseResult::kRun, "",
                   false},
        OptionCase{"StartDate", {"--start", "2020-03-14"}, ParseResult::kRun, "", true},
        OptionCase{"ImpossibleDate", {"--end", "2020-02-30"}, ParseResult::kBad,
                   "korvane-replay: --end wants a date yyyy-mm-dd, not '2020-02-30'\n", false},
        OptionCase{"MissingValue", {"--cty"}, ParseResult::kBad,
                   "korvane-replay: --cty wants a value\n", false},
        // A tool option without its value is not understood at all.
        OptionCase{"ToolOptionMissingValue", {"--lib"}, ParseResult::kBad,
                   "korvane-replay: unexpected argument --lib\n", false},
        OptionCase{"MatchWindow", {"--match-window", "10"}, ParseResult::kRun, "", true},
        OptionCase{"MatchWindowNotMinutes", {"--match-window", "-5"}, ParseResult::kBad,
                   "korvane-replay: --match-window wants whole minutes (0 to 9999), not '-5'\n",
                   false},
        OptionCase{"FormFieldInSmallLetters", {"--form", "address-city=Bonn"}, ParseResult::kRun,
                   "", true},
        OptionCase{"UnknownFormField", {"--form", "POWER=LOW"}, ParseResult::kBad,
                   "korvane-replay: --form wants FIELD=TEXT with FIELD one of CALLSIGN, CONTEST, "
                   "CATEGORY_OPERATOR, CATEGORY_BAND, CATEGORY_MODE, CATEGORY_TIME, "
                   "CATEGORY_TRANSMITTER, CATEGORY_OVERLAY, NAME, ADDRESS, ADDRESS_CITY, "
                   "ADDRESS_POSTALCODE, ADDRESS_COUNTRY, OPERATORS, CLUB, EMAIL, SOAPBOX; not "
                   "'POWER=LOW'\n",
                   false},
        OptionCase{"UnknownOption", {"mine.log", "--bogus"}, ParseResult::kBad,
                   "korvane-replay: unexpected argument --bogus\n", false},
        OptionCase{"EmptyArgument", {""}, ParseResult::kBad,
                   "korvane-replay: unexpected argument \n", false},
        // Only the page options have a joined form, and only with a name after the "=".
        OptionCase{"JoinedWithoutName", {"--html="}, ParseResult::kBad,
                   "korvane-replay: unexpected argument --html=\n", false},
        OptionCase{"JoinedAnalysisWithoutValue", {"--analysis"}, ParseResult::kBad,
                   "korvane-replay: --analysis wants a value\n", false},
        OptionCase{"NoJoinedFormOfOthers", {"--cty=x"}, ParseResult::kBad,
                   "korvane-replay: unexpected argument --cty=x\n", false},
        OptionCase{"NoJoinedFormOfAnotherName", {"--htmlx=y"}, ParseResult::kBad,
                   "korvane-replay: unexpected argument --htmlx=y\n", false},
        OptionCase{"OneDash", {"-html=y"}, ParseResult::kBad,
                   "korvane-replay: unexpected argument -html=y\n", false}),
    [](const ::testing::TestParamInfo<OptionCase>& row) { return row.param.name; });

// The joined value is split at the first "=", so "a=b.log" survives whole. analysisJoined records
// that the joined form was used, and because --analysis is a log option, log.given turns true.
TEST(CommandLineTest, JoinedPageNameTakesEverythingAfterTheFirstEquals) {
  const Parsed parsed = Parse({"--analysis=a=b.log", "mine.log"});
  ASSERT_EQ(parsed.result, ParseResult::kRun) << parsed.err;
  EXPECT_EQ(parsed.options.log.analysisPath, "a=b.log");
  EXPECT_TRUE(parsed.options.pages.analysisJoined);
  EXPECT_FALSE(parsed.options.pages.htmlJoined);
  EXPECT_TRUE(parsed.options.log.given);
  EXPECT_EQ(parsed.options.session, "mine.log");
}

TEST(CommandLineTest, FirstFileIsTheSessionTheOthersTheLogsToCompare) {
  // --out takes the next argument whatever it looks like, so --help here is its value and not a
  // help request. The first bare file becomes the session and the later ones become moreLogs.
  // --report-only is a tool option, so log.given stays false.
  const Parsed parsed = Parse({"--out", "--help", "a.log", "--report-only", "b.adi", "c.log"});
  ASSERT_EQ(parsed.result, ParseResult::kRun) << parsed.err;
  EXPECT_EQ(parsed.options.outDir, "--help");  // a value, however it looks
  EXPECT_EQ(parsed.options.session, "a.log");
  EXPECT_EQ(parsed.options.moreLogs, (std::vector<std::string>{"b.adi", "c.log"}));
  EXPECT_TRUE(parsed.options.reportsOnly);
  EXPECT_FALSE(parsed.options.log.given);
}

// Help stops the reading where it stands: what follows it is not looked at.
TEST(CommandLineTest, HelpWritesTheUsageToStandardOutput) {
  // Both spellings are checked. The trailing --bogus would otherwise make the parse kBad, so kHelp
  // with an empty error stream shows the reading stopped. The full usage, tool and log parts, goes
  // to standard output.
  for (const char* help : {"-h", "--help"}) {
    const Parsed parsed = Parse({"--verdicts", help, "--bogus"});
    EXPECT_EQ(parsed.result, ParseResult::kHelp) << help;
    EXPECT_EQ(parsed.out, UsageText()) << help;
    EXPECT_EQ(parsed.err, "") << help;
  }
}

// Each row of the table is named in the usage text, with its value and help on its line, and is
// taken by the command line; no two rows share a name.
TEST(CommandLineTest, EveryOptionOfTheTableIsInTheUsageAndTaken) {
  const std::string usage = UsageText();
  std::set<std::string> names;
  for (const OptionEntry& option : CommandLineOptions()) {
    // insert returns false in .second for a name already seen, which marks a duplicate row.
    EXPECT_TRUE(names.insert(option.name).second) << option.name;
    // head is the name followed by its value placeholder, just as the usage line begins.
    const std::string head = std::string(option.name) + (option.argument ? " " : "") +
                             (option.argument ? option.argument : "");
    // Only the first line of the help is compared, since longer help goes on to a second line.
    const std::string help = std::string(option.help).substr(0, std::string(option.help).find('\n'));
    // The "\n  " anchors the match at the start of an indented line, and the trailing space stops
    // one name from matching as the prefix of a longer one.
    const std::size_t at = usage.find("\n  " + head + " ");
    ASSERT_NE(at, std::string::npos) << head;
    // Cuts the usage from just after the newline up to, but not including, the next newline.
    const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
    EXPECT_EQ(line.substr(line.size() - help.size()), help) << head;
    // Only spaces may stand between the head and the help: the first character that is not a space
    // must be where the help begins.
    EXPECT_EQ(line.find_first_not_of(' ', 2 + head.size()), line.size() - help.size()) << head;
    // A value every option takes: a day for the dates, a form box for --form, minutes.
    std::vector<std::string> args = {option.name};
    // Each option gets a value it accepts: a real day for the dates, a known field for --form, and
    // whole minutes for --match-window.
    if (option.argument != nullptr) {
      const std::string name = option.name;
      args.push_back(name == "--start" || name == "--end" ? "2020-03-14"
                     : name == "--form"                   ? "CLUB=X"
                     : name == "--match-window"           ? "10"
                                                          : "value");
    }
    // A trailing session file shows the value was consumed, because the value did not become the
    // session itself.
    args.push_back("mine.log");
    const Parsed parsed = Parse(args);
    EXPECT_EQ(parsed.result, ParseResult::kRun) << head << ": " << parsed.err;
    // log.given must be true exactly for options of the kLog group.
    EXPECT_EQ(parsed.options.log.given, option.group == OptionGroup::kLog) << head;
    EXPECT_EQ(parsed.options.session, "mine.log") << head;
  }
}

// The help column of each group and the help that goes on to a second line.
TEST(CommandLineTest, UsageLinesInTheirColumns) {
  const std::string usage = UsageText();
  // The help column starts 17 characters in, for example 2 spaces, then "--out DIR" in 9, then 6
  // spaces, and second lines are indented to the same column. A head too long for the column is
  // followed by only a short gap.
  for (const char* line :
       {"\n  SESSION        session file, one host call per line (default: the bundled sample)\n",
        "\n  --out DIR      folder the plug-in works in: journal, Plugins/KORVANE.ini, Cabrillo "
        "file\n                 (default: a fresh temporary folder)\n",
        "\n  --report-only  print only the reports of the results calls\n",
        "\n  --match-window MIN with several logs: QSOs of two logs match within MIN minutes (5)\n",
        "\n  --form FIELD=TEXT  a header form box for --cabrillo (CLUB, NAME, SOAPBOX, ...)\n"}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
  // rfind at position 0 returning 0 means the usage starts with this line.
  EXPECT_EQ(usage.rfind("usage: korvane-replay [--out DIR] [--lib PATH] [--report-only] [options] "
                        "[SESSION | LOG]\n",
                        0),
            0u);
  EXPECT_EQ(usage.back(), '\n');
  const std::string tool = ToolUsageText();
  // The full usage begins with the tool usage. Right after it comes the 30-character heading of
  // the log part, and the tool usage by itself never mentions --cty.
  EXPECT_EQ(usage.substr(0, tool.size()), tool);
  EXPECT_EQ(usage.substr(tool.size(), 30), "  For a Cabrillo or ADIF log:\n");
  EXPECT_EQ(tool.find("--cty"), std::string::npos);
}

}  // namespace
}  // namespace korvane::replay
