/*
 * Tests the replay tool from end to end, and the mapping from a log's header to form variables.
 * FormVariables is called directly on parsed Cabrillo headers. The ReplayToolTest fixture runs the
 * tool in a fresh folder, always putting a country-file excerpt and a work folder before the
 * test's own arguments. It then compares standard output, standard error and the files written
 * against stored expected data. OddFileTest feeds odd byte sequences through the same fixture, and
 * ReadTextReport and LastPoint pull figures out of the text report and the analysis page so that
 * the page's numbers can be checked against the report's.
 */
#include "tools/replay/host/log_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "../support/replay_runner.h"
#include "tools/replay/analysis/analysis.h"
#include "logs/contest_log.h"
#include "tests/support/matches.h"

namespace korvane::replay {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// Each header tag shows up as a KORVANE_FORM_ variable, with its dashes turned into underscores.
// Repeated ADDRESS and SOAPBOX lines are joined by CR LF, and repeated OPERATORS lines by a single
// space. CALLSIGN, CLAIMED-SCORE and CATEGORY-POWER give no variable here.
TEST(FormVariablesTest, HeaderFieldsFillTheFormAndOptionsWin) {
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\r\n"
      "CALLSIGN: DL1AAA\r\n"
      "CONTEST: SOME-OTHER-NAME\r\n"
      "CLAIMED-SCORE: 99\r\n"
      "CATEGORY-OPERATOR: MULTI-OP\r\n"
      "CATEGORY-BAND: 20M\r\n"
      "CATEGORY-MODE: RTTY\r\n"
      "CATEGORY-TIME: 6-HOURS\r\n"
      "CATEGORY-TRANSMITTER: TWO\r\n"
      "CATEGORY-OVERLAY: WIRES\r\n"
      "CATEGORY-POWER: LOW\r\n"
      "NAME: Anna Muster\r\n"
      "ADDRESS: Hauptstr. 1\r\n"
      "ADDRESS: Hinterhaus\r\n"
      "ADDRESS-CITY: Bonn\r\n"
      "ADDRESS-POSTALCODE: 53111\r\n"
      "ADDRESS-COUNTRY: Germany\r\n"
      "OPERATORS: DL1AAA\r\n"
      "OPERATORS: DL2BBB @DL0XX\r\n"
      "CLUB: Rhein DX\r\n"
      "EMAIL: anna@example.org\r\n"
      "SOAPBOX: First line\r\n"
      "SOAPBOX: Second line\r\n");
  LogOptions options;
  // Options win over the header: CLUB and CONTEST come out with these values, not the log's, and
  // keep their place in the list.
  options.form = {{"CLUB", "Bonn Contest Group"}, {"CONTEST", "KORVANE"}};
  EXPECT_EQ(FormVariables(log, options),
            (Variables{{"KORVANE_FORM_CONTEST", "KORVANE"},
                       {"KORVANE_FORM_CATEGORY_OPERATOR", "MULTI-OP"},
                       {"KORVANE_FORM_CATEGORY_BAND", "20M"},
                       {"KORVANE_FORM_CATEGORY_MODE", "RTTY"},
                       {"KORVANE_FORM_CATEGORY_TIME", "6-HOURS"},
                       {"KORVANE_FORM_CATEGORY_TRANSMITTER", "TWO"},
                       {"KORVANE_FORM_CATEGORY_OVERLAY", "WIRES"},
                       {"KORVANE_FORM_NAME", "Anna Muster"},
                       {"KORVANE_FORM_ADDRESS", "Hauptstr. 1\r\nHinterhaus"},
                       {"KORVANE_FORM_ADDRESS_CITY", "Bonn"},
                       {"KORVANE_FORM_ADDRESS_POSTALCODE", "53111"},
                       {"KORVANE_FORM_ADDRESS_COUNTRY", "Germany"},
                       {"KORVANE_FORM_OPERATORS", "DL1AAA DL2BBB @DL0XX"},
                       {"KORVANE_FORM_CLUB", "Bonn Contest Group"},
                       {"KORVANE_FORM_EMAIL", "anna@example.org"},
                       {"KORVANE_FORM_SOAPBOX", "First line\r\nSecond line"}}));
}

// A version 2 CATEGORY line is split into words: SINGLE-OP feeds CATEGORY_OPERATOR, ALL feeds
// CATEGORY_BAND, and LOW gives nothing. CLUB is present with an empty value, so it still gives a
// variable holding an empty string, while absent tags give none.
TEST(FormVariablesTest, Version2CategoryAndAbsentTagsLeaveTheFormAlone) {
  const ContestLog log = ParseCabrillo("START-OF-LOG: 2.0\nCATEGORY: SINGLE-OP ALL LOW\nCLUB:\n");
  EXPECT_EQ(FormVariables(log, LogOptions{}),
            (Variables{{"KORVANE_FORM_CATEGORY_OPERATOR", "SINGLE-OP"},
                       {"KORVANE_FORM_CATEGORY_BAND", "ALL"},
                       {"KORVANE_FORM_CLUB", ""}}));
}

// The replay tool run as a user runs it, from a fresh folder of its own.
class ReplayToolTest : public ::testing::Test {
 protected:
  // Path of a checked-in test file, rooted at the source folder the build passes in as
  // KORVANE_SOURCE_DIR.
  static std::string Data(const std::string& name) {
    return std::string(KORVANE_SOURCE_DIR "/tests/replay/data/") + name;
  }

  // Exit code; stdout and stderr land in out_ and err_. The country file excerpt and the work
  // folder come before `args`.
  int Run(std::vector<std::string> args) {
    // Put first so every test scores against the small country excerpt and keeps its files under
    // dir_/work; the analysis test passes its own --cty after these.
    args.insert(args.begin(), {"--cty", Data("cty-excerpt.dat"), "--out", dir_ + "/work"});
    const int code = run_.Run(args);
    // Captured after every run, so a second Run in one test replaces the first one's output; keep
    // a copy before running again, as `plain` does in the analysis test.
    out_ = run_.Out();
    err_ = run_.Err();
    return code;
  }

  static std::string File(const std::string& path) { return korvane::testing::Slurp(path); }

  korvane::testing::ReplayRun run_;
  // Reads run_.Dir(), so run_ must be declared above: members are initialized in declaration
  // order.
  const std::string dir_ = run_.Dir().Path();
  std::string out_;
  std::string err_;
};

// Reference run. small.log gives 11 QSOs read, 9 stored and 2 rejected, plus one X-QSO and one
// malformed line skipped. Only the malformed line, whose time has a colon, is reported with its
// line number before the two summary lines.
TEST_F(ReplayToolTest, CabrilloLogScoresToTheExpectedReport) {
  ASSERT_EQ(Run({Data("small.log")}), 0) << err_;
  EXPECT_EQ(out_, File(Data("small-report.txt")));
  // The journal of rejected QSOs is written into the work folder under a name ending in the
  // period's last day; OptionsGiveOwnCallAndPeriod shows --end changing that name.
  EXPECT_EQ(File(dir_ + "/work/BadQSO_StatsKRVN_14_03_2020.txt"), File(Data("small-journal.txt")));
  EXPECT_EQ(err_, Data("small.log") + ":16: bad time '12:40' (want hhmm) (line skipped)\n"
                  "korvane-replay: " + Data("small.log") +
                  ": 11 QSOs read, 9 stored, 2 rejected; skipped 1 X-QSO and 1 malformed\n"
                  "korvane-replay: files in " + dir_ + "/work\n");
}

// The ADIF file holds the same QSOs, so the report and the journal must match the Cabrillo run
// byte for byte.
TEST_F(ReplayToolTest, AdifVersionOfTheSameLogScoresTheSame) {
  ASSERT_EQ(Run({Data("small.adi")}), 0) << err_;
  EXPECT_EQ(out_, File(Data("small-report.txt")));
  EXPECT_EQ(File(dir_ + "/work/BadQSO_StatsKRVN_14_03_2020.txt"), File(Data("small-journal.txt")));
}

// --verdicts adds one standard-error line per QSO, giving the line number, call, band, mode, check
// code and whether the QSO was stored. Only a sample is checked, using find, so other lines may
// sit between them.
TEST_F(ReplayToolTest, VerdictsShowEachCheckAndWhetherStored) {
  ASSERT_EQ(Run({"--verdicts", Data("small.adi")}), 0) << err_;
  const std::string path = Data("small.adi");
  for (const char* line :
       {":4: K1ABC 20m RTTY: check 2 (new multiplier), stored\n",
        ":8: DL2BB 20m RTTY: check 2 (new multiplier), stored\n",
        ":14: K1ABC 20m RTTY: check 0 (dupe), stored\n",
        ":18: OK2XY 40m RTTY: check 1 (valid), rejected\n",
        ":23: OK1AB 10120 RTTY: check 4 (breaks the rules), rejected\n"}) {
    EXPECT_NE(err_.find(path + line), std::string::npos) << line << err_;
  }
}

// With --html the report goes to the named file and standard output stays empty. The score line
// checks 108 points times the summed multipliers 8 + 2 + 1 + 1 + 0 = 12, which gives 1296.
TEST_F(ReplayToolTest, HtmlReportGoesToItsFile) {
  ASSERT_EQ(Run({"--html", dir_ + "/report.html", Data("small.log")}), 0) << err_;
  EXPECT_EQ(out_, "");
  const std::string html = File(dir_ + "/report.html");
  // rfind at position 0 only matches at the very start, so this checks that the page begins with
  // the prefix.
  EXPECT_EQ(html.rfind("<html><head><style>", 0), 0U);
  EXPECT_NE(html.find("<tr><th> <center>Total</center></th><td><center>8</center></td>"
                      "<td><center>108</center></td>"),
            std::string::npos);
  EXPECT_NE(html.find("<center>108 * (8 + 2 + 1 + 1 + 0 ) = 1296</center>"), std::string::npos);
}

// --form may repeat, and each TAG=VALUE goes into the header of the exported Cabrillo file. That
// file is named after the own call and compared whole. The SOAPBOX value carries a real CR LF
// inside one argument.
TEST_F(ReplayToolTest, CabrilloExportWritesTheLogWithHeaderFromLogAndOptions) {
  ASSERT_EQ(Run({"--cabrillo", "--form", "CLUB=Bonn Contest Group", "--form",
                 "SOAPBOX=First line\r\nSecond line", Data("small.log")}),
            0)
      << err_;
  EXPECT_EQ(File(dir_ + "/work/DL1AAA.log"), File(Data("small-cabrillo-expected.log")));
  // An export session's report has no rate block; the box tells where the file went.
  EXPECT_EQ(out_.find("Hourly"), std::string::npos);
  EXPECT_NE(err_.find("[Output] File produced: DL1AAA.log\n"), std::string::npos) << err_;
}

// --call replaces the header's own call, and --start and --end replace the period. The report
// heading shows both, and the journal's name follows the new last day.
TEST_F(ReplayToolTest, OptionsGiveOwnCallAndPeriod) {
  ASSERT_EQ(Run({"--call", "OK1ZZ", "--start", "2020-03-13", "--end", "2020-03-15",
                 Data("small.log")}),
            0)
      << err_;
  // Everything before the first "Band" is the two-line report heading, with its tabs, padding
  // spaces and CR LF exactly as written.
  EXPECT_EQ(out_.substr(0, out_.find("Band")),
            "\t   KORVANE Contest 13.03-15.03.2020 \r\n\t       Contestant: OK1ZZ\r\n");
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/work/BadQSO_StatsKRVN_15_03_2020.txt"));
}

// Own calls are limited to 32 characters. 40 is over the limit, so the run ends with exit code 1
// before any report reaches standard output.
TEST_F(ReplayToolTest, OwnCallLongerThanAnyCallIsAnError) {
  const std::string call(40, 'K');
  EXPECT_EQ(Run({"--call", call, Data("small.log")}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_NE(err_.find("korvane-replay: " + Data("small.log") +
                      ": own call of 40 characters, longer than any call sign (at most 32)\n"),
            std::string::npos)
      << err_;
}

// Calls run_.Run directly so that --out stays relative. The tool resolves it against its starting
// folder dir_ and names the full path in its last line.
TEST_F(ReplayToolTest, RelativeWorkFolderIsNamedInFull) {
  // The tool starts in dir_.
  ASSERT_EQ(run_.Run({"--cty", Data("cty-excerpt.dat"), "--out", "rel", Data("small.log")}), 0);
  err_ = run_.Err();
  const std::string said = "korvane-replay: files in ";
  ASSERT_NE(err_.rfind(said), std::string::npos) << err_;
  // rfind picks the last occurrence, so only the final summary line is compared, from the phrase
  // to the end.
  EXPECT_EQ(err_.substr(err_.rfind(said)), said + dir_ + "/rel\n");
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/rel/BadQSO_StatsKRVN_14_03_2020.txt"));
}

TEST_F(ReplayToolTest, ReportThatCannotBeWrittenIsAnError) {
  // Writes to /dev/full fail with no space left on the device, so the report cannot be written and
  // the run must end with exit code 1.
  run_.OutputTo("/dev/full");
  EXPECT_EQ(Run({Data("small.log")}), 1);
  EXPECT_NE(err_.find("korvane-replay: cannot write the report to standard output\n"),
            std::string::npos)
      << err_;
}

TEST_F(ReplayToolTest, UnreadableLogIsAnError) {
  // A missing log gives exit code 1, nothing on standard output, and the system's error text after
  // the path.
  EXPECT_EQ(Run({dir_ + "/missing.log"}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "korvane-replay: cannot read " + dir_ + "/missing.log: No such file or directory\n");
}

TEST_F(ReplayToolTest, LogWithNothingReadableIsAnError) {
  const std::string log = dir_ + "/bad.log";
  // The only QSO line has three fields and is skipped. That leaves nothing to score, which is an
  // error with a different message from a log that has no QSO lines at all (HeaderOnly).
  korvane::testing::WriteBytes(log, "START-OF-LOG: 3.0\nQSO: 14085 RY 2020-03-14\n");
  EXPECT_EQ(Run({log}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, log + ":2: QSO line with 3 fields, want at least frequency, mode, date, time, "
                        "call, RST, call, RST (line skipped)\n"
                        "korvane-replay: " + log + ": no QSO could be read\n");
}

TEST_F(ReplayToolTest, LogWithoutOwnCallAsksForIt) {
  const std::string log = dir_ + "/nocall.adi";
  // The ADIF record has no own-call field and no --call is given, so the tool stops and asks for
  // one.
  korvane::testing::WriteBytes(log, "<CALL:5>K1ABC<QSO_DATE:8>20200314<TIME_ON:4>1200"
                                   "<BAND:3>20m<MODE:4>RTTY<EOR>");
  EXPECT_EQ(Run({log}), 1);
  EXPECT_EQ(err_, "korvane-replay: " + log + ": the log names no own call sign; give --call CALL\n");
}

TEST_F(ReplayToolTest, LoneCrLineEndsScoreTheSame) {
  std::string text = File(Data("small.log"));
  std::string crOnly;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Turns each CR LF pair, and each lone LF, into a single CR: a CR directly before an LF is
    // dropped, and the LF becomes CR. So "A\r\nB\n" becomes "A\rB\r".
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      crOnly += text[i] == '\n' ? '\r' : text[i];
    }
  }
  const std::string log = dir_ + "/cr.log";
  std::ofstream(log, std::ios::binary) << crOnly;
  ASSERT_EQ(Run({log}), 0) << err_;
  EXPECT_EQ(out_, File(Data("small-report.txt")));
  // Only the diagnostics before the first summary line are compared; the skipped line must keep
  // its number 16 under CR-only endings.
  EXPECT_EQ(err_.substr(0, err_.find("korvane-replay")),
            log + ":16: bad time '12:40' (want hhmm) (line skipped)\n");
}

// The QSO lines' calls are read in capitals; the own call from the header is too, so a header in
// small letters scores as the same log.
TEST_F(ReplayToolTest, OwnCallFromHeaderInSmallLettersScoresTheSame) {
  std::string text = File(Data("small.log"));
  const std::size_t at = text.find("CALLSIGN: DL1AAA");
  ASSERT_NE(at, std::string::npos);
  // 16 is the length of "CALLSIGN: DL1AAA" (10 + 6), so only the call's letters change case.
  text.replace(at, 16, "CALLSIGN: dl1aaa");
  const std::string log = dir_ + "/small-letters.log";
  std::ofstream(log, std::ios::binary) << text;
  ASSERT_EQ(Run({log}), 0) << err_;
  EXPECT_EQ(out_, File(Data("small-report.txt")));
}

// One row of the parameterized odd-file test: the bytes written as the log, the extra arguments,
// the expected exit code and the whole expected standard error.
struct OddFileCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> args;  // before the log
  int exitCode;
  std::string err;  // "@" stands for the file's path, "%" for the work folder
};
// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const OddFileCase& row, std::ostream* out) { *out << row.name; }

// Reuses ReplayToolTest::Run, so every row also gets the country excerpt and the work folder.
class OddFileTest : public ReplayToolTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddFileTest, ClearErrorOrReport) {
  const std::string log = dir_ + "/odd.log";
  std::ofstream(log, std::ios::binary) << GetParam().bytes;
  std::vector<std::string> args = GetParam().args;
  args.push_back(log);
  EXPECT_EQ(Run(args), GetParam().exitCode);
  std::string want;
  for (const char c : GetParam().err) {
    // Expands the placeholders: '@' becomes the log's path, '%' becomes dir_/work, and every other
    // character is copied as is.
    want += c == '@' ? log : c == '%' ? dir_ + "/work" : std::string(1, c);
  }
  EXPECT_EQ(err_, want);
}

// Holds NUL bytes before an ADIF record. Building the string with sizeof minus one keeps those
// NULs and drops only the literal's terminator, whereas std::string(kBinary) would stop at the
// first NUL.
const char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0<CALL:5>K1ABC<EOR>";
// The fixture always names a country file, which a session file has no use for.
const std::string kSessionWithCty =
    "korvane-replay: @ is a session file: the log options do not apply to it\n";
// A version 3 header with an own call and an end marker but no QSO lines, used both with and
// without a period.
const char kHeaderOnly[] = "START-OF-LOG: 3.0\r\nCALLSIGN: DL1AAA\r\nEND-OF-LOG:\r\n";

// Empty and blank-only files share one message. 5000 x's are taken as a session file, so the
// country-file warning comes first, and the one line is quoted with only 187 x's and "...". A
// byte-order mark before ADIF is skipped. A header-only log scores only when a period is given.
INSTANTIATE_TEST_SUITE_P(
    Files, OddFileTest,
    ::testing::Values(
        OddFileCase{"Empty", "", {}, 1, "korvane-replay: @ is empty: nothing to score\n"},
        OddFileCase{"BlankLinesOnly", "\r\n  \r\n\t\n", {}, 1,
                    "korvane-replay: @ is empty: nothing to score\n"},
        OddFileCase{"Binary", std::string(kBinary, sizeof kBinary - 1), {}, 1,
                    "korvane-replay: @ is no text file (binary bytes): neither a Cabrillo or ADIF "
                    "log nor a session file\n"},
        OddFileCase{"NoLineReadable", std::string(5000, 'x'), {}, 1,
                    (kSessionWithCty + "@:1: unknown verb " + std::string(187, 'x') +
                     "... (line skipped)\nkorvane-replay: @: no line could be read: neither a "
                     "Cabrillo or ADIF log nor a session file\n")},
        OddFileCase{"SessionWithLoneCrLineEnds",
                    "reset call=DL1AAA prefix=DL cont=EU start=2020-03-14 end=2020-03-15\r"
                    "results\r",
                    {"--report-only"}, 0,
                    kSessionWithCty + "korvane-replay: 2 lines, 0 skipped; files in %\n"},
        OddFileCase{"AdifWithByteOrderMark",
                    "\xEF\xBB\xBF<CALL:5>K1ABC<QSO_DATE:8>20200314<TIME_ON:4>1200<BAND:3>20m"
                    "<MODE:4>RTTY<STX:1>1<SRX:1>2<EOR>\r\n",
                    {"--call", "DL1AAA"}, 0,
                    "korvane-replay: @: 1 QSOs read, 1 stored, 0 rejected; skipped 0 X-QSO and 0 "
                    "malformed\nkorvane-replay: files in %\n"},
        OddFileCase{"HeaderOnly", kHeaderOnly, {}, 1,
                    "korvane-replay: @: the log has no QSO lines; nothing to score (give --start "
                    "and --end to score an empty log)\n"},
        OddFileCase{"HeaderOnlyWithPeriod", kHeaderOnly,
                    {"--start", "2020-03-14", "--end", "2020-03-15"}, 0,
                    "korvane-replay: @: 0 QSOs read, 0 stored, 0 rejected; skipped 0 X-QSO and 0 "
                    "malformed\nkorvane-replay: files in %\n"}),
    [](const ::testing::TestParamInfo<OddFileCase>& row) { return row.param.name; });

using korvane::testing::Matches;

// The figures of a text report, read from its lines as a contester reads them.
struct Reported {
  struct Row {
    std::string band;
    int qsos = 0;
    int multipliers = 0;  // the sum of the row's multiplier columns
  };
  // One row per band line of the report, in report order;
  // AnalysisOfTheSampleLogAgreesWithItsReport compares these to the page's band headings by
  // position.
  std::vector<Row> bands;
  Row total;
  // The second column of the Total row.
  int points = 0;
  int dupes = 0;
  int badQsos = 0;
  // Read with stoll from the number after ") = " that ends the formula line.
  long long score = 0;
};

// Adds up each match's first group, one per "\t N" cell; for example, "\t 3\t 2\t 0" gives 5. A
// cell written as "\t -1" does not match, so it adds nothing.
int SumOfCells(const std::string& cells) {
  int sum = 0;
  for (const auto& cell : Matches(cells, "\t (\\d+)")) sum += std::stoi(cell[0]);
  return sum;
}

Reported ReadTextReport(const std::string& report) {
  Reported r;
  // A row ends at its CR: the next row's LF is left to begin it.
  const std::string row = "\t (\\d+)\t (-?\\d+)((?:\t -?\\d+)+)\r";
  for (const auto& m : Matches(report, "\n(\\d+[mM])" + row)) {
    // Band rows: group 0 is the band, 1 the QSOs, 2 the points (not kept per band), 3 the
    // multiplier cells.
    r.bands.push_back({m[0], std::stoi(m[1]), SumOfCells(m[3])});
  }
  for (const auto& m : Matches(report, "\nTotal" + row)) {
    // The Total row has no band group, so every index shifts down by one; if several rows match,
    // the last one wins.
    r.total = {"Total", std::stoi(m[0]), SumOfCells(m[2])};
    r.points = std::stoi(m[1]);
  }
  // Both counts come from one match, so the Dupe line must come directly before the Bad QSO line.
  for (const auto& m : Matches(report, "\nDupe\t (\\d+)\r\nBad QSO\t (\\d+)\r\n")) {
    r.dupes = std::stoi(m[0]);
    r.badQsos = std::stoi(m[1]);
  }
  // For example, "108 * (8 + 2 + 1 + 1 + 0 ) = 1296\r\n" gives 1296; the last such line wins.
  for (const auto& m : Matches(report, "\\) = (-?\\d+)\r\n")) r.score = std::stoll(m[0]);
  return r;
}

// The last point of a line chart of the analysis page.
std::string LastPoint(const std::string& page, const std::string& line) {
  // Searches only from the chart's data-line attribute to its closing </svg>, so circles of later
  // charts are never picked up. "no chart" and "no points" make a failed comparison readable.
  const std::size_t chart = page.find("data-line=\"" + line + "\"");
  if (chart == std::string::npos) return "no chart";
  const auto points = Matches(page.substr(chart, page.find("</svg>", chart) - chart),
                              "<circle data-at=\"[^\"]*\" data-value=\"(-?\\d+)\"");
  return points.empty() ? "no points" : points.back()[0];
}

TEST_F(ReplayToolTest, AnalysisOfTheSampleLogAgreesWithItsReport) {
  const std::string cty = "/usr/share/hamradio-files/cty.dat";
  // The full country file comes from a system package; without it the test is skipped, not failed.
  if (!std::filesystem::exists(cty)) GTEST_SKIP() << cty << " missing (package hamradio-files)";
  const std::string log = KORVANE_SOURCE_DIR "/examples/korvane-dl2krv.log";
  ASSERT_EQ(Run({"--cty", cty, log}), 0) << err_;
  const std::string plain = out_;
  const std::string page = dir_ + "/analysis.html";
  // Second run of the same log with --analysis; its --cty comes after the fixture's excerpt.
  ASSERT_EQ(Run({"--cty", cty, "--analysis", page, log}), 0) << err_;
  // The results calls at the hour boundaries leave the final report as it was.
  EXPECT_EQ(out_, plain);
  const Reported report = ReadTextReport(out_);
  ASSERT_FALSE(report.bands.empty()) << out_;
  // Exactly one summary line is expected; stored[0][1] is the stored count, which must equal the
  // counted QSOs plus the duplicates.
  const auto stored = Matches(err_, "(\\d+) QSOs read, (\\d+) stored");
  ASSERT_EQ(stored.size(), 1U) << err_;
  const std::string html = File(page);

  std::map<std::string, std::string> summary;
  for (const auto& figure :
       Matches(html, "data-figure=\"([^\"]+)\"(?: data-value=\"[^\"]*\")?><span class=\"label\">"
                     "[^<]*</span><span class=\"value\">([^<]*)<")) {
    // Maps each data-figure name to the value text shown on the page.
    summary[figure[0]] = figure[1];
  }
  // Numbers of four digits and more are grouped by a thin space.
  EXPECT_EQ(summary, (std::map<std::string, std::string>{
                         {"Own call", "DL2KRV"},
                         {"Period", "14.03-15.03.2026"},
                         {"QSOs", std::to_string(report.total.qsos)},
                         {"Points", "5&#8201;696"},
                         {"Multipliers", std::to_string(report.total.multipliers)},
                         {"Score", "1&#8201;025&#8201;280"}}));
  // The sample's figures: 1025280 / 5696 = 180, the total of the multiplier columns the score
  // formula multiplies by.
  EXPECT_EQ(report.points, 5696);
  EXPECT_EQ(report.score, 1025280);

  // One bar per clock hour from 12:00 on the first day to 11:00 on the second; the bars hold
  // the counted QSOs and, on top, the duplicates: together every QSO stored.
  const auto hours = Matches(html, "<g class=\"hour\" data-hour=\"([^\"]+)\" "
                                   "data-qsos=\"(\\d+)\" data-dupes=\"(\\d+)\"");
  ASSERT_EQ(hours.size(), 24U);
  EXPECT_EQ(hours.front()[0], "2026-03-14 12:00");
  EXPECT_EQ(hours.back()[0], "2026-03-15 11:00");
  int counted = 0, dupes = 0;
  for (const auto& hour : hours) {
    counted += std::stoi(hour[1]);
    dupes += std::stoi(hour[2]);
  }
  // Bars count QSOs and duplicates separately; their sums must give the report's Total QSOs, its
  // Dupe line and, added together, the stored count.
  EXPECT_EQ(counted, report.total.qsos);
  EXPECT_EQ(dupes, report.dupes);
  EXPECT_EQ(counted + dupes, std::stoi(stored[0][1]));

  // The cumulative charts end at the report's final figures.
  EXPECT_EQ(LastPoint(html, "score"), std::to_string(report.score));
  EXPECT_EQ(LastPoint(html, "multipliers"), std::to_string(report.total.multipliers));

  // The first multipliers the checks announced, band by band, are the report's.
  const auto bands = Matches(html, "<h3 data-band=\"([^\"]+)\" data-multipliers=\"(\\d+)\"");
  // Headings and report rows are paired by position, so both must list the bands in the same
  // order.
  ASSERT_EQ(bands.size(), report.bands.size());
  for (std::size_t b = 0; b < bands.size(); ++b) {
    EXPECT_EQ(bands[b][0], report.bands[b].band);
    EXPECT_EQ(std::stoi(bands[b][1]), report.bands[b].multipliers) << bands[b][0];
  }
  const auto journal = Matches(html, "data-journal=\"(\\w+)\" data-count=\"(\\d+)\"");
  // Exactly two journal sections: rejected first, then dupes, each counting its report line.
  ASSERT_EQ(journal.size(), 2U);
  EXPECT_EQ(journal[0], (std::vector<std::string>{"rejected", std::to_string(report.badQsos)}));
  EXPECT_EQ(journal[1], (std::vector<std::string>{"dupes", std::to_string(report.dupes)}));
}

// Each copy follows its original in the same minute: the copy is the duplicate, with its own log
// line in the duplicates table, and the original keeps its new multiplier; a maritime mobile
// station counts under no entity and is named.
TEST_F(ReplayToolTest, AnalysisTiesEachDuplicateToItsCopy) {
  const std::string page = dir_ + "/analysis.html";
  // copies.log gives three duplicates and one rejected QSO in the report.
  ASSERT_EQ(Run({"--verdicts", "--analysis", page, Data("copies.log")}), 0) << err_;
  const Reported report = ReadTextReport(out_);
  EXPECT_EQ(report.dupes, 3);
  EXPECT_EQ(report.badQsos, 1);
  const std::string html = File(page);
  // Each duplicates row holds the copy's log line and its time, not the original's.
  EXPECT_EQ(Matches(html, "<tr data-dupes-at=\"[^\"]*\"><td>(\\d+)</td><td>([^<]*)</td>"),
            (std::vector<std::vector<std::string>>{{"5", "2020-03-14 1200"},
                                                   {"7", "2020-03-14 1201"},
                                                   {"9", "2020-03-14 1216"}}));
  EXPECT_EQ(Matches(html, "<tr data-rejected-at=\"[^\"]*\"><td>(\\d+)</td>"),
            (std::vector<std::vector<std::string>>{{"11"}}));
  // Every band's list holds what its heading counts, and that is the report's figure.
  std::map<std::string, std::vector<std::string>> lists;
  // An alternation: a band heading fills group 0 and leaves the others empty, and a list item
  // fills groups 1 (its label) and 2 (the text after the bold part and two space-separated words).
  for (const auto& item : Matches(html, "<h3 data-band=\"([^\"]+)\"|<li(?: class=\"area\")? "
                                        "data-label=\"([^\"]*)\"><b>[^<]*</b> [^ ]+ [^ ]+ ([^<]*)<")) {
    // Static, so the current band survives from one item to the next; a plain local would start
    // empty on every pass.
    static std::string band;
    if (!item[0].empty()) band = item[0];
    else lists[band].push_back(item[1] + " " + item[2]);
  }
  // The maritime mobile item has an empty label, hence the leading space in " DL2ZZ/MM".
  EXPECT_EQ(lists, (std::map<std::string, std::vector<std::string>>{
                       {"20m", {"K K1ABC", "K1 K1ABC", "JA JA1XYZ", "JA1 JA1XYZ", " DL2ZZ/MM"}},
                       {"40m", {"OK OK1AB", "VE VE3ABC", "VE3 VE3ABC"}}}));
  ASSERT_EQ(report.bands.size(), 2U) << out_;
  for (const Reported::Row& row : report.bands) {
    // Each band's list length must equal that band's multiplier sum in the report.
    EXPECT_EQ(static_cast<int>(lists[row.band].size()), row.multipliers) << row.band;
  }
  EXPECT_EQ(Matches(html, "data-no-entity=\"([^\"]*)\""),
            (std::vector<std::vector<std::string>>{{"DL2ZZ/MM"}}));
}

// A clock set wrong: one QSO dated 1 January 2000 and one in 2200 among 49 of one evening. The
// charts cover the evening, the two are named, and the page stays small.
TEST_F(ReplayToolTest, FarDatedQsosAreNamedOnTheAnalysisPage) {
  std::string text = "START-OF-LOG: 3.0\nCALLSIGN: DL1AAA\n"
                     "QSO: 14085 RY 2000-01-01 0000 DL1AAA 599 001 K1AA 599 001\n";
  for (int i = 0; i < 49; ++i) {
    char line[96];
    // i / 30 puts the first 30 QSOs in hour 18 and the other 19 in hour 19, with minutes stepping
    // by two. The calls run OK1AA to OK1AZ, then OK2AA onward, so none repeats; for example, i =
    // 30 gives 1900 with OK2AE.
    std::snprintf(line, sizeof line, "QSO: 14085 RY 2020-03-14 %02d%02d DL1AAA 599 %03d OK%dA%c 599 %03d\n",
                  18 + i / 30, (i * 2) % 60, i + 2, 1 + i / 26, 'A' + i % 26, i);
    text += line;
  }
  text += "QSO: 14085 RY 2200-06-01 1200 DL1AAA 599 051 K2AA 599 051\n";
  const std::string log = dir_ + "/far.log";
  std::ofstream(log, std::ios::binary) << text;
  const std::string page = dir_ + "/analysis.html";
  ASSERT_EQ(Run({"--analysis", page, log}), 0) << err_;
  const std::string html = File(page);
  const auto hours = Matches(html, "<g class=\"hour\" data-hour=\"([^\"]+)\"");
  // Only the evening's two hours get bars, not every hour between the far dates.
  ASSERT_EQ(hours.size(), 2U);
  EXPECT_EQ(hours[0][0], "2020-03-14 18:00");
  // Both far-dated QSOs are named with their line numbers: 3, and 53, after the 49 evening lines
  // at 4 to 52.
  EXPECT_EQ(Matches(html, "<tr data-line=\"(\\d+)\"><td>\\d+</td><td>([^<]+)</td><td>([^<]+)</td>"),
            (std::vector<std::vector<std::string>>{{"3", "2000-01-01 00:00", "K1AA"},
                                                   {"53", "2200-06-01 12:00", "K2AA"}}));
  // The lines end with the evening's last hour: the QSO of 2200 comes after it.
  EXPECT_EQ(LastPoint(html, "qsos"), "50");
  // Bounds the page size, so the far dates cannot make the page grow with the hours between them.
  EXPECT_LT(html.size(), 200000U);
}

TEST_F(ReplayToolTest, AnalysisWorksWithHtmlReportAndCabrilloExport) {
  const std::string page = dir_ + "/analysis.html";
  ASSERT_EQ(Run({"--cabrillo", "--html", dir_ + "/report.html", "--analysis", page,
                 Data("small.log")}),
            0)
      << err_;
  // The HTML report still gets the 1296 score when the analysis runs alongside it.
  EXPECT_NE(File(dir_ + "/report.html").find("= 1296</center>"), std::string::npos);
  // Written at every results call, it still holds each of the nine stored QSOs once.
  const std::string cabrillo = File(dir_ + "/work/DL1AAA.log");
  EXPECT_EQ(cabrillo.rfind("START-OF-LOG: 3.0\r\n", 0), 0U);
  // Nine QSO lines, one for each stored QSO, even though the file is written at every results
  // call.
  EXPECT_EQ(Matches(cabrillo, "\nQSO: ").size(), 9U);
  // The box after the results calls between QSOs stays unseen; the final one tells the user.
  EXPECT_EQ(Matches(err_, "\\[Output\\] File produced: DL1AAA.log\n").size(), 1U) << err_;
  const std::string html = File(page);
  EXPECT_NE(html.find("data-value=\"1296\"><span class=\"label\">Score</span><span "
                      "class=\"value\">1&#8201;296</span>"),
            std::string::npos);
  EXPECT_EQ(LastPoint(html, "score"), "1296");
  // No file with ".new" appended to the page's name is left behind.
  EXPECT_FALSE(std::filesystem::exists(page + ".new"));
}

TEST_F(ReplayToolTest, AnalysisPageThatCannotBeWrittenIsAnError) {
  const std::string page = dir_ + "/no-such-folder/analysis.html";
  EXPECT_EQ(Run({"--analysis", page, Data("small.log")}), 1);
  // The text report still reaches standard output even though the page cannot be written.
  EXPECT_EQ(out_, File(Data("small-report.txt")));
  EXPECT_NE(err_.find("korvane-replay: cannot write the analysis page to " + page + "\n"),
            std::string::npos)
      << err_;
  // A failed page write leaves no page at the named path.
  EXPECT_FALSE(std::filesystem::exists(page));
}

TEST_F(ReplayToolTest, BadLogLeavesAnEarlierAnalysisPageAlone) {
  const std::string page = dir_ + "/analysis.html";
  std::ofstream(page, std::ios::binary) << "earlier page";
  const std::string bad = dir_ + "/bad.log";
  std::ofstream(bad, std::ios::binary) << "START-OF-LOG: 3.0\nQSO: 14085 RY 2020-03-14\n";
  for (const std::string& log : {bad, dir_ + "/missing.log"}) {
    // Both a log with no readable QSO and a missing log end with exit code 1 and leave the earlier
    // page byte for byte as it was.
    EXPECT_EQ(Run({"--analysis", page, log}), 1) << log;
    EXPECT_EQ(File(page), "earlier page");
  }
  EXPECT_FALSE(std::filesystem::exists(page + ".new"));
}

TEST_F(ReplayToolTest, MissingCountryFileIsAnError) {
  EXPECT_EQ(Run({"--cty", dir_ + "/none.dat", Data("small.log")}), 1);
  // The message names the path, the system's error text, and two ways to provide a country file.
  EXPECT_EQ(err_, "korvane-replay: country file: cannot read " + dir_ +
                      "/none.dat: No such file or directory (install hamradio-files or give "
                      "--cty FILE)\n");
}

}  // namespace
}  // namespace korvane::replay
