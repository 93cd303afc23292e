/*
 * Tests the contest log readers: the Cabrillo and ADIF parsers, band lookup by kHz, format
 * detection by content, and reading a log file from disk. Each parse yields a ContestLog whose
 * qsos and problems are turned into strings by Describe and Problems, so each expectation compares
 * whole lines and a failure prints every field. Parametrized suites feed one QSO line or record
 * per row. The malformed rows sit beside one good QSO, so each of them also checks that the bad
 * line is skipped while reading goes on. Problem line numbers count input lines from 1.
 */
#include "logs/contest_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvane::replay {
namespace {

// One QSO as a line of text, so a failing comparison shows every field.
std::string Describe(const LogQso& q) {
  // Fields are joined by '|' in a fixed order. Date and time are printed as plain integers, so
  // 12:00 shows as "12:0:0" and March as "3". Empty text fields leave nothing between the bars,
  // which is why an unknown continent ends the line with a bare '|'.
  std::ostringstream out;
  out << q.line << "|" << q.ownCall << "|" << q.call << "|" << q.band << "|" << q.freqKHz << "|"
      << q.mode << "|" << q.year << "-" << q.month << "-" << q.day << " " << q.hour << ":"
      << q.minute << ":" << q.second << "|" << q.rstSent << "|" << q.nrSent << "|" << q.rstRcvd
      << "|" << q.nrRcvd << "|" << q.continent;
  return out.str();
}

// Gives one Describe line per QSO in log order, so a dropped or reordered QSO shows up in the
// vector comparison.
std::vector<std::string> Describe(const ContestLog& log) {
  std::vector<std::string> lines;
  for (const LogQso& q : log.qsos) lines.push_back(Describe(q));
  return lines;
}

// Each problem becomes "line: what", so expectations also pin the line number the parser reported.
std::vector<std::string> Problems(const ContestLog& log) {
  std::vector<std::string> lines;
  for (const LogProblem& p : log.problems) lines.push_back(std::to_string(p.line) + ": " + p.what);
  return lines;
}

using Lines = std::vector<std::string>;

// The header key written in lower case is still found under its upper-case name. A repeated
// ADDRESS keeps both values in order, and an empty SOAPBOX keeps one empty string.
TEST(CabrilloTest, ReadsHeaderAndQsoLines) {
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\r\n"
      "CALLSIGN: DL1AAA\r\n"
      "category-operator: SINGLE-OP\r\n"
      "ADDRESS: Hauptstr. 1\r\n"
      "ADDRESS: Hinterhaus\r\n"
      "SOAPBOX: \r\n"
      "QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 k1abc 599 012\r\n"
      "QSO:  3580 RY 2020-03-14 2359 DL1AAA 599 0002 UA9ABC 599 120 1\r\n"
      "\r\n"
      "END-OF-LOG:\r\n");
  EXPECT_EQ(Problems(log), Lines{});
  EXPECT_EQ(log.Header("CALLSIGN"), "DL1AAA");
  EXPECT_EQ(log.Header("CATEGORY-OPERATOR"), "SINGLE-OP");
  EXPECT_EQ(log.header.at("ADDRESS"), (Lines{"Hauptstr. 1", "Hinterhaus"}));
  EXPECT_EQ(log.header.at("SOAPBOX"), Lines{""});
  EXPECT_EQ(Describe(log), (Lines{"7|DL1AAA|K1ABC|20m|14085|RTTY|2020-3-14 12:0:0|599|001|599|012|",
                                  "8|DL1AAA|UA9ABC|80m|3580|RTTY|2020-3-14 23:59:0|599|0002|599|120|"}));
}

// Old Macintosh programs end lines with a lone CR; mixed ends count each line once.
TEST(CabrilloTest, LoneCrLineEnds) {
  // Lines here are: 1 START-OF-LOG, 2 CALLSIGN, 3 empty (the second CR), 4 the QSO ending in CRLF,
  // 5 the QSO with a bad time, 6 the QSO ending in LF alone, 7 END-OF-LOG.
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\rCALLSIGN: DL1AAA\r\r"
      "QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 012\r\n"
      "QSO: 14085 RY 2020-03-14 12:01 DL1AAA 599 002 K2ABC 599 013\r"
      "QSO: 7040 RY 2020-03-14 1202 DL1AAA 599 003 OK1AB 599 014\n"
      "END-OF-LOG:\r");
  EXPECT_EQ(log.Header("CALLSIGN"), "DL1AAA");
  EXPECT_EQ(Problems(log), Lines{"5: bad time '12:01' (want hhmm)"});
  EXPECT_EQ(Describe(log), (Lines{"4|DL1AAA|K1ABC|20m|14085|RTTY|2020-3-14 12:0:0|599|001|599|012|",
                                  "6|DL1AAA|OK1AB|40m|7040|RTTY|2020-3-14 12:2:0|599|003|599|014|"}));
}

TEST(CabrilloTest, Version2CategorySplitsIntoOperatorBandAndPower) {
  // A version 2 CATEGORY line holds three words, and each word lands under its own version 3 key.
  const ContestLog log = ParseCabrillo("START-OF-LOG: 2.0\nCATEGORY: SINGLE-OP ALL LOW\n");
  EXPECT_EQ(log.Header("CATEGORY-OPERATOR"), "SINGLE-OP");
  EXPECT_EQ(log.Header("CATEGORY-BAND"), "ALL");
  EXPECT_EQ(log.Header("CATEGORY-POWER"), "LOW");
}

TEST(CabrilloTest, XQsoLinesAreCountedAndSkipped) {
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\n"
      "X-QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 012\n"
      "X-QSO: garbage\n");
  // X-QSO lines are only counted: even "garbage" after the tag raises no problem and adds no QSO.
  EXPECT_EQ(log.skippedXQso, 2);
  EXPECT_TRUE(log.qsos.empty());
  EXPECT_TRUE(log.problems.empty());
}

TEST(CabrilloTest, LinesAfterEndOfLogAreReported) {
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\nEND-OF-LOG:\nQSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 1\n");
  EXPECT_TRUE(log.qsos.empty());
  EXPECT_EQ(Problems(log), Lines{"3: text after END-OF-LOG (line skipped)"});
}

// One accepted QSO: name becomes the test name, and parsed is the expected Describe output for
// that line.
struct QsoCase {
  const char* name;
  const char* line;  // after "QSO: "
  const char* parsed;
};
// googletest calls PrintTo to show a parameter in failure messages; printing only the name keeps
// those messages short.
void PrintTo(const QsoCase& row, std::ostream* out) { *out << row.name; }

class CabrilloQsoTest : public testing::TestWithParam<QsoCase> {};

TEST_P(CabrilloQsoTest, Reads) {
  const ContestLog log = ParseCabrillo(std::string("QSO: ") + GetParam().line + "\n");
  EXPECT_EQ(Problems(log), Lines{});
  EXPECT_EQ(Describe(log), Lines{GetParam().parsed});
}

// The rows show several rules. A missing sent or received number leaves that field empty. Extra
// exchange tokens are dropped, and only the token after each RST is kept. A kHz fraction is cut,
// so 14085.7 gives 14085. A frequency off the contest bands keeps its kHz text as the band. A band
// designator such as "50" or "20M" is kept as the band (lower-cased) with frequency 0. Calls with
// '/' pass as they are.
INSTANTIATE_TEST_SUITE_P(
    Quirks, CabrilloQsoTest,
    testing::Values(
        QsoCase{"NoSentNumber", "7040 RY 2020-03-14 1200 DL1AAA 599 OK1AB 599 005",
                "1|DL1AAA|OK1AB|40m|7040|RTTY|2020-3-14 12:0:0|599||599|005|"},
        QsoCase{"NoReceivedNumber", "7040 RY 2020-03-14 1200 DL1AAA 599 004 OK1AB 599",
                "1|DL1AAA|OK1AB|40m|7040|RTTY|2020-3-14 12:0:0|599|004|599||"},
        QsoCase{"LongerExchangeTakesFirstTokens",
                "7040 RY 2020-03-14 1200 DL1AAA 599 004 EU OK1AB 599 005 EU 0",
                "1|DL1AAA|OK1AB|40m|7040|RTTY|2020-3-14 12:0:0|599|004|599|005|"},
        QsoCase{"FractionOfKHzDropped", "14085.7 RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                "1|DL1AAA|K1ABC|20m|14085|RTTY|2020-3-14 12:0:0|599|1|599|2|"},
        QsoCase{"FrequencyOffContestBands", "10120 RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                "1|DL1AAA|K1ABC|10120|10120|RTTY|2020-3-14 12:0:0|599|1|599|2|"},
        QsoCase{"BandDesignator", "50 RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                "1|DL1AAA|K1ABC|50|0|RTTY|2020-3-14 12:0:0|599|1|599|2|"},
        QsoCase{"BandNameInCapitals", "20M RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                "1|DL1AAA|K1ABC|20m|0|RTTY|2020-3-14 12:0:0|599|1|599|2|"},
        QsoCase{"OtherModeKept", "14025 CW 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                "1|DL1AAA|K1ABC|20m|14025|CW|2020-3-14 12:0:0|599|1|599|2|"},
        QsoCase{"PortableCalls", "14085 RY 2020-03-14 1200 DL1AAA/P 599 1 VE3/DL1ABC 599 2",
                "1|DL1AAA/P|VE3/DL1ABC|20m|14085|RTTY|2020-3-14 12:0:0|599|1|599|2|"}),
    [](const testing::TestParamInfo<QsoCase>& row) { return row.param.name; });

// One bad input: line is the whole text given to the parser, and problem is the single problem
// line expected from it.
struct MalformedCase {
  const char* name;
  const char* line;
  const char* problem;
};
void PrintTo(const MalformedCase& row, std::ostream* out) { *out << row.name; }

class CabrilloMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(CabrilloMalformedTest, IsReportedAndSkipped) {
  const ContestLog log = ParseCabrillo(
      "START-OF-LOG: 3.0\n" + std::string(GetParam().line) +
      "\nQSO: 14085 RY 2020-03-14 1200 DL1AAA 599 001 K1ABC 599 012\n");
  EXPECT_EQ(Problems(log), Lines{GetParam().problem});
  ASSERT_EQ(log.qsos.size(), 1U);
  EXPECT_EQ(log.qsos[0].line, 3);
}

// The messages show what is checked. Fields are counted after the tag (7 here). A bare number such
// as 14085000 is refused as hertz. The date must be a real calendar day in yyyy-mm-dd, so
// 2020-02-30 and 20200314 fail. An RST-like token cannot be the sent call. Calls are capped at 32
// characters, and the error gives the actual length.
INSTANTIATE_TEST_SUITE_P(
    Lines, CabrilloMalformedTest,
    testing::Values(
        MalformedCase{"TooFewFields", "QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 K1ABC",
                      "2: QSO line with 7 fields, want at least frequency, mode, date, time, "
                      "call, RST, call, RST"},
        MalformedCase{"BadFrequency", "QSO: abc RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                      "2: bad frequency 'abc' (want kHz or a band)"},
        MalformedCase{"FrequencyInHertz",
                      "QSO: 14085000 RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                      "2: frequency '14085000' too large (want kHz)"},
        MalformedCase{"BadDate", "QSO: 14085 RY 2020-02-30 1200 DL1AAA 599 1 K1ABC 599 2",
                      "2: bad date '2020-02-30' (want yyyy-mm-dd)"},
        MalformedCase{"AdifStyleDate", "QSO: 14085 RY 20200314 1200 DL1AAA 599 1 K1ABC 599 2",
                      "2: bad date '20200314' (want yyyy-mm-dd)"},
        MalformedCase{"BadTime", "QSO: 14085 RY 2020-03-14 2460 DL1AAA 599 1 K1ABC 599 2",
                      "2: bad time '2460' (want hhmm)"},
        MalformedCase{"BadSentCall", "QSO: 14085 RY 2020-03-14 1200 599 599 1 K1ABC 599 2",
                      "2: bad sent call '599'"},
        MalformedCase{"NoSentRst", "QSO: 14085 RY 2020-03-14 1200 DL1AAA 001 K1ABC 599 2 3",
                      "2: no RST after the sent call DL1AAA"},
        MalformedCase{"NoReceivedCall", "QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 1 2 599 3",
                      "2: no received call followed by its RST"},
        MalformedCase{"NoTag", "14085 RY 2020-03-14 1200 DL1AAA 599 1 K1ABC 599 2",
                      "2: not a Cabrillo line: no TAG: at its start"},
        MalformedCase{"SentCallLongerThanAnyCall",
                      "QSO: 14085 RY 2020-03-14 1200 DL1AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA 599 1 "
                      "K1ABC 599 2",
                      "2: sent call of 34 characters, longer than any call sign (at most 32)"},
        MalformedCase{"ReceivedCallLongerThanAnyCall",
                      "QSO: 14085 RY 2020-03-14 1200 DL1AAA 599 1 "
                      "K1ABCCCCCCCCCCCCCCCCCCCCCCCCCCCCC 599 2",
                      "2: received call of 33 characters, longer than any call sign (at most 32)"}),
    [](const testing::TestParamInfo<MalformedCase>& row) { return row.param.name; });

// Both band edges are inclusive, as in 1800 and 2000 on 160m. One kHz outside either edge, and
// 10120 between bands, give an empty string.
TEST(BandTest, ContestBandEdges) {
  const std::pair<unsigned, const char*> cases[] = {
      {1799, ""},      {1800, "160m"},  {2000, "160m"},  {3499, ""},     {3500, "80m"},
      {4000, "80m"},   {7000, "40m"},   {7300, "40m"},   {7301, ""},     {14000, "20m"},
      {14350, "20m"},  {14351, ""},     {21000, "15m"},  {21450, "15m"}, {28000, "10m"},
      {29700, "10m"},  {29701, ""},     {10120, ""}};
  for (const auto& c : cases) EXPECT_EQ(BandOfKHz(c.first), c.second) << c.first;
}

TEST(AdifTest, ReadsRecordsWithEitherCaseAndHeader) {
  const ContestLog log = ParseAdif(
      "log of DL1AAA <not a field>\n"
      "<adif_ver:5>3.1.4\n<EOH>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20200314 <TIME_ON:6>120059 <FREQ:6>14.085 <MODE:4>RTTY\n"
      "<RST_SENT:3>599 <RST_RCVD:3>599 <STX:1>1 <SRX:2>12 <STATION_CALLSIGN:6>DL1AAA <EOR>\n"
      "<call:6>ja1xyz <qso_date:8:d>20200314 <time_on:4>1205 <band:3>20M <mode:2>RY\n"
      "<stx:0><stx_string:3>002 <srx_string:3>033 <cont:2>as <operator:6>DL2BBB <eor>\n"
      "<CALL:5>DL2BB <QSO_DATE:8>20200314 <TIME_ON:4>1210 <FREQ:6>10.120 <MODE:3>FSK\n"
      "<SUBMODE:4>RTTY <CONT:2>XX <EOR>\n"
      "<CALL:5>OK1AB <QSO_DATE:8>20200314 <TIME_ON:4>1215 <BAND:3>40m <MODE:2>CW <EOR>\n");
  EXPECT_EQ(Problems(log), Lines{});
  // FREQ is in MHz, so 14.085 gives 14085 kHz. A BAND alone gives its lower edge, 14000 or 7000.
  // Six-digit TIME_ON carries seconds. With no STATION_CALLSIGN, OPERATOR fills the own call. An
  // empty STX gives way to STX_STRING. FSK with SUBMODE RTTY reads as RTTY. CONT is upper-cased,
  // but "XX" leaves the continent empty.
  EXPECT_EQ(Describe(log), (Lines{"4|DL1AAA|K1ABC|20m|14085|RTTY|2020-3-14 12:0:59|599|1|599|12|",
                                  "6|DL2BBB|JA1XYZ|20m|14000|RTTY|2020-3-14 12:5:0||002||033|AS",
                                  "8||DL2BB|10120|10120|RTTY|2020-3-14 12:10:0|||||",
                                  "10||OK1AB|40m|7000|CW|2020-3-14 12:15:0|||||"}));
}

TEST(AdifTest, FileWithoutHeaderStartsWithATag) {
  // The text starts with '<', so no <EOH> is needed. Fields may follow each other with no blank
  // between them.
  const ContestLog log = ParseAdif(
      "<CALL:5>K1ABC<QSO_DATE:8>20200314<TIME_ON:4>1200<BAND:3>20m<MODE:4>RTTY<EOR>");
  EXPECT_EQ(Problems(log), Lines{});
  EXPECT_EQ(Describe(log), Lines{"1||K1ABC|20m|14000|RTTY|2020-3-14 12:0:0|||||"});
}

// A header may start with a tag; its fields belong to no record. Lines end in a lone CR here.
TEST(AdifTest, HeaderStartingWithATagIsNoRecord) {
  const ContestLog log = ParseAdif(
      "<ADIF_VER:5>3.1.4\r<PROGRAMID:4>test\r<EOH>\r"
      "<CALL:5>K1ABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <MODE:4>RTTY <EOR>\r"
      "<CALL:5>OK1AB <QSO_DATE:8>20200399 <TIME_ON:4>1200 <BAND:3>40m <EOR>\r");
  EXPECT_EQ(Problems(log), Lines{"5: OK1AB: bad or missing QSO_DATE '20200399' (want yyyymmdd)"});
  EXPECT_EQ(Describe(log), Lines{"4||K1ABC|20m|14000|RTTY|2020-3-14 12:0:0|||||"});
}

TEST(AdifTest, DataCountsBytesSoItMayHoldTagCharacters) {
  // COMMENT:9 takes exactly nine bytes, "a <b> <c>", as data, so the brackets inside it are not
  // read as tags.
  const ContestLog log = ParseAdif(
      "<EOH><CALL:5>K1ABC<COMMENT:9>a <b> <c><QSO_DATE:8>20200314<TIME_ON:4>1200<BAND:3>20m"
      "<MODE:4>RTTY<EOR>");
  EXPECT_EQ(Problems(log), Lines{});
  EXPECT_EQ(log.qsos.size(), 1U);
}

class AdifMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(AdifMalformedTest, IsReportedAndSkipped) {
  const ContestLog log = ParseAdif(
      "header\n<EOH>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <MODE:4>RTTY <EOR>\n" +
      std::string(GetParam().line));
  EXPECT_EQ(Problems(log), Lines{GetParam().problem});
  ASSERT_EQ(log.qsos.size(), 1U);
  EXPECT_EQ(log.qsos[0].call, "K1ABC");
}

// Once CALL is known, problems name it; otherwise the message stands alone. Character positions
// count from 1, so "DL1 ABC" holds its blank at character 4. Control characters are shown as
// two-digit hex, including DEL (0x7F). A bad length skips the whole record, as does a last record
// that lacks <EOR>.
INSTANTIATE_TEST_SUITE_P(
    Records, AdifMalformedTest,
    testing::Values(
        MalformedCase{"NoCall", "<QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: record without CALL"},
        MalformedCase{"BadDate", "<CALL:5>OK1AB <QSO_DATE:8>20201314 <TIME_ON:4>1200 <EOR>",
                      "4: OK1AB: bad or missing QSO_DATE '20201314' (want yyyymmdd)"},
        MalformedCase{"NoTime", "<CALL:5>OK1AB <QSO_DATE:8>20200314 <BAND:3>20m <EOR>",
                      "4: OK1AB: bad or missing TIME_ON '' (want hhmm or hhmmss)"},
        MalformedCase{"NoBandNorFrequency", "<CALL:5>OK1AB <QSO_DATE:8>20200314 <TIME_ON:4>1200 <EOR>",
                      "4: OK1AB: neither BAND nor FREQ"},
        MalformedCase{"BadFrequency",
                      "<CALL:5>OK1AB <QSO_DATE:8>20200314 <TIME_ON:4>1200 <FREQ:3>7,0 <EOR>",
                      "4: OK1AB: bad FREQ '7,0' (want MHz)"},
        MalformedCase{"BandAndFrequencyDisagree",
                      "<CALL:5>OK1AB <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m "
                      "<FREQ:5>7.040 <EOR>",
                      "4: OK1AB: BAND 20m but FREQ 7.040 lies on 40m"},
        MalformedCase{"BadLength", "<CALL:x>OK1AB <EOR>",
                      "4: field CALL with a bad length 'x' (record skipped)"},
        MalformedCase{"RunsPastEnd", "<CALL:5>OK1AB <COMMENT:50>short",
                      "4: field COMMENT runs past the end of the file"},
        MalformedCase{"NoEndOfRecord", "<CALL:5>OK1AB <QSO_DATE:8>20200314",
                      "4: last record has no <EOR> (record skipped)"},
        MalformedCase{"UnclosedTag", "<CALL:5",
                      "4: tag without '>'"},
        MalformedCase{"CallLongerThanAnyCall",
                      "<CALL:33>OK1ABBBBBBBBBBBBBBBBBBBBBBBBBBBBB <QSO_DATE:8>20200314 "
                      "<TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL of 33 characters, longer than any call sign (at most 32)"},
        MalformedCase{"StationCallLongerThanAnyCall",
                      "<CALL:5>OK1AB <STATION_CALLSIGN:40>DL1AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA "
                      "<QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: STATION_CALLSIGN of 40 characters, longer than any call sign (at most "
                      "32)"},
        // The plug-in refuses a call that is not one word; the reader names where it breaks.
        MalformedCase{"CallWithABlank",
                      "<CALL:7>DL1 ABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL holds a blank at character 4: a call sign is one word"},
        MalformedCase{"CallWithATab",
                      "<CALL:7>DL1\tABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL holds the control character 0x09 at character 4: a call sign is "
                      "one word"},
        MalformedCase{"CallWithALineBreak",
                      "<CALL:8>DL1\r\nABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL holds the control character 0x0D at character 4: a call sign is "
                      "one word"},
        MalformedCase{"CallWithEscape",
                      "<CALL:7>DL1\x1b" "ABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL holds the control character 0x1B at character 4: a call sign is "
                      "one word"},
        MalformedCase{"CallEndingInEndOfFile",
                      "<CALL:7>DL1ABC\x1a <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL holds the control character 0x1A at character 7: a call sign is "
                      "one word"},
        MalformedCase{"CallWithDelete",
                      "<CALL:7>DL1\x7f" "ABC <QSO_DATE:8>20200314 <TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: CALL holds the control character 0x7F at character 4: a call sign is "
                      "one word"},
        MalformedCase{"StationCallWithFormFeed",
                      "<CALL:5>OK1AB <STATION_CALLSIGN:7>DL1\fAAA <QSO_DATE:8>20200314 "
                      "<TIME_ON:4>1200 <BAND:3>20m <EOR>",
                      "4: STATION_CALLSIGN holds the control character 0x0C at character 4: a "
                      "call sign is one word"}),
    [](const testing::TestParamInfo<MalformedCase>& row) { return row.param.name; });

TEST(AdifTest, HeaderWithoutEndIsReported) {
  const ContestLog log = ParseAdif("just text <CALL:5>K1ABC <EOR>");
  EXPECT_TRUE(log.qsos.empty());
  EXPECT_EQ(Problems(log), Lines{"1: ADIF header without <EOH>"});
}

// One text and the format that DetectLogFormat must pick for it.
struct FormatCase {
  const char* name;
  const char* text;
  LogFormat format;
};
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class DetectTest : public testing::TestWithParam<FormatCase> {};

// Detection looks only at the text given, with no file name or extension.
TEST_P(DetectTest, ByContent) { EXPECT_EQ(DetectLogFormat(GetParam().text), GetParam().format); }

// A START-OF-LOG line, or a Cabrillo tag such as a lower-case "qso:", makes Cabrillo even with
// blank lines first or tags later. ADIF needs <eoh> anywhere, or a first tag of the form
// name:length with an optional type. Blanks before that tag are skipped. HTML, tags missing a name
// or length, unclosed tags, empty text and plain commands fall to kSession. Several control bytes
// give kNotText, but one trailing 0x1A does not, and bytes above 127 do not count as control
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, DetectTest,
    testing::Values(
        FormatCase{"Cabrillo", "\r\nSTART-OF-LOG: 3.0\r\nQSO: 1\r\n", LogFormat::kCabrillo},
        FormatCase{"CabrilloWithTagsInItsSoapbox", "START-OF-LOG: 3.0\nSOAPBOX: <EOR>\n",
                   LogFormat::kCabrillo},
        FormatCase{"CabrilloWithoutStart", "CALLSIGN: DL1AAA\nqso: 14085 RY\n",
                   LogFormat::kCabrillo},
        FormatCase{"AdifWithHeader", "exported\n<eoh>\n", LogFormat::kAdif},
        FormatCase{"AdifWithoutHeader", "  <CALL:5>K1ABC<EOR>", LogFormat::kAdif},
        FormatCase{"AdifFieldFirst", "<call:5>K1ABC <band:3>20m", LogFormat::kAdif},
        FormatCase{"AdifTypedFieldFirst", "<QSO_DATE:8:D>20200314 <CALL:5>K1ABC", LogFormat::kAdif},
        // The pages this tool writes are no logs, though they start with a tag.
        FormatCase{"AnalysisPage", "<!DOCTYPE html>\n<html lang=\"en\"><head>", LogFormat::kSession},
        FormatCase{"HtmlReport", "<html><head><style>table{ width:100%; }", LogFormat::kSession},
        FormatCase{"TagWithoutLength", "<call:>K1ABC", LogFormat::kSession},
        FormatCase{"TagWithoutName", "<:5>K1ABC", LogFormat::kSession},
        FormatCase{"UnclosedTag", "<call:5", LogFormat::kSession},
        FormatCase{"Session", "reset call=DL1AAA\nadd call=K1ABC\nresults\n", LogFormat::kSession},
        FormatCase{"Empty", "", LogFormat::kSession},
        FormatCase{"ControlCharacters", "START-OF-LOG:\x01\x02\x03\x04", LogFormat::kNotText},
        FormatCase{"OneStrayControlCharacter", "START-OF-LOG: 3.0\r\nEND-OF-LOG:\r\n\x1a",
                   LogFormat::kCabrillo},
        FormatCase{"LettersAbove127", "START-OF-LOG: 3.0\nNAME: J\xfcrgen M\xfcller\n",
                   LogFormat::kCabrillo}),
    [](const testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

// A call of megabytes is refused with a short problem line, not echoed nor looked up.
TEST(CabrilloTest, CallOfMegabytesIsRefusedInOneProblemLine) {
  // The call is 2 + 2*1024*1024 = 2097154 characters. The problem gives only that count, and the
  // QSO is dropped.
  const std::string call = "K1" + std::string(2 * 1024 * 1024, 'A');
  const ContestLog log = ParseCabrillo("START-OF-LOG: 3.0\nQSO: 14085 RY 2020-03-14 1200 DL1AAA 599 1 " +
                                       call + " 599 2\n");
  EXPECT_TRUE(log.qsos.empty());
  EXPECT_EQ(Problems(log), Lines{"2: received call of 2097154 characters, longer than any call "
                                 "sign (at most 32)"});
}

// The error carries the path and the system's reason. A folder is refused with its own message.
// This test assumes a system where /tmp exists.
TEST(ReadLogFileTest, MissingFileAndFolderAreRefused) {
  std::string text, error;
  EXPECT_FALSE(ReadLogFile("/nonexistent/x.log", &text, &error));
  EXPECT_EQ(error, "cannot read /nonexistent/x.log: No such file or directory");
  EXPECT_FALSE(ReadLogFile("/tmp", &text, &error));
  EXPECT_EQ(error, "cannot read /tmp: it is a folder");
}

TEST(ReadLogFileTest, EndlessDeviceIsRefused) {
  std::string text, error;
  // The fourth argument caps the bytes read. /dev/zero never ends, so the read stops past 100000
  // bytes and fails instead of running on.
  EXPECT_FALSE(ReadLogFile("/dev/zero", &text, &error, 100000));
  EXPECT_EQ(error, "cannot read /dev/zero: more than 100000 bytes, far more than any log");
}

}  // namespace
}  // namespace korvane::replay
