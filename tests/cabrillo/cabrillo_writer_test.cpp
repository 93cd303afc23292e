/*
 * Tests the Cabrillo writer from a single QSO line up to the file on disk. CabrilloQsoLine formats
 * one contact into aligned columns, or returns nullopt when a field would leave no word.
 * HostVersionText and FindHostVersion turn a program's file version into the CREATED-BY text.
 * CabrilloLogText joins the header, the QSO lines and the end marker, and WriteCabrilloLog writes
 * that text and returns the message for the user. CabrilloFileExporter chains these steps:
 * OpenForm must succeed first, and after that each ExportLog call rebuilds the QSO lines from the
 * whole log and rewrites the file.
 */
#include "cabrillo/cabrillo_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cabrillo/cabrillo_exporter.h"
#include "engine/info.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::FakeFileSearch;
using testing::FakeProgramVersion;
using testing::Slurp;
using testing::TempDir;

// One valid time shared by all QSO cases, so every expected line reads 2020-03-14 1205.
const OleDate kMarch14At1205{MakeOleDate(2020, 3, 14, 12, 5), DateStatus::kValid};

// Fields are stored in a different order from CabrilloQsoLine's parameters; the test body maps
// them by name.
struct QsoLineCase {
  const char* name;
  int freqKHz;
  std::string mode, own, nrSent, call, nrRcvd;
  OleDate time;
  std::string want;
};
void PrintTo(const QsoLineCase& row, std::ostream* os) { *os << row.name; }

class QsoLineTest : public ::testing::TestWithParam<QsoLineCase> {};

TEST_P(QsoLineTest, Formats) {
  const QsoLineCase& row = GetParam();
  EXPECT_EQ(CabrilloQsoLine(row.own, row.freqKHz, row.mode, row.time, row.nrSent, row.call,
                            row.nrRcvd),
            row.want);
}

// The rows show the column rules. The frequency is right-aligned in five places, so 3585 gets a
// leading blank. Short calls and numbers are padded so the columns line up, while longer ones are
// kept whole. Both reports are written as 599. Blanks and control characters inside a value are
// removed, so "R\nY" becomes RY and "K1\tA\x7fB\x1aC\f" becomes K1ABC.
INSTANTIATE_TEST_SUITE_P(
    Cabrillo, QsoLineTest,
    ::testing::Values(
        QsoLineCase{"Rtty20m", 14085, "RY", "DL1AAA", "001", "K1ABC", "012", kMarch14At1205,
                    "QSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    K1ABC         599 012\r\n"},
        QsoLineCase{"BelowTenMegahertzPadded", 3585, "RY", "DL1AAA", "1", "JA1XYZ", "7",
                    kMarch14At1205,
                    "QSO:  3585 RY 2020-03-14 1205 DL1AAA        599 1      JA1XYZ        599 7\r\n"},
        QsoLineCase{"WiderValuesNotCut", 123456, "??", "OH/DL1AAA/QRP", "123456",
                    "VP2E/W1ABCDEFG", "99999", kMarch14At1205,
                    "QSO: 123456 ?? 2020-03-14 1205 OH/DL1AAA/QRP 599 123456  VP2E/W1ABCDEFG  599 "
                    "99999\r\n"},
        // A line break in a value would end the QSO line and start a forged one; a blank or
        // another control character would split a field in two, and a reader would take the
        // call's second half as the signal report.
        QsoLineCase{"LineBreaksAndControlCharactersAreDropped", 14085, "R\nY", "DL1\rAAA",
                    "0\r\n01", "K1\nABC", "01\x0b" "2\x1b", kMarch14At1205,
                    "QSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    K1ABC         599 012\r\n"},
        QsoLineCase{"BlanksTabsAndTheRestAreDropped", 14085, "RY", " DL1 AAA\t", "0 01",
                    "K1\tA\x7f" "B\x1a" "C\f", "\v012 ", kMarch14At1205,
                    "QSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    K1ABC         599 012\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// A field left without a word would shift the ones after it: such a QSO has no line. So has one
// whose time gives no date and time: "Invalid DateTime" would be two words in their place, and a
// null time none.
TEST(CabrilloQsoLine, NoLineWhenACallANumberTheModeOrTheTimeLeavesNoWord) {
  // Each case spoils one field; the time defaults to the valid shared time, so only the named
  // field differs from a good QSO.
  struct Case {
    const char* name;
    std::string mode, own, nrSent, call, nrRcvd;
    OleDate time = kMarch14At1205;
  };
  // A NaN day count marked valid must still give no line, so the valid status alone does not make
  // a time usable.
  const double kNaN = std::nan("");
  // The no-break space and the Latin-1 next-line byte are removed like blanks, so a call made only
  // of them is empty. The day counts 1e12 and -1e6 are expected to give no line, just like the
  // null and invalid statuses.
  const Case cases[] = {
      {"empty call", "RY", "DL1AAA", "001", "", "012"},
      {"call of blanks and controls", "RY", "DL1AAA", "001", " \t\r\n\v\f\x1b\x7f\x1a", "012"},
      {"call of no-break spaces and Latin-1 line breaks", "RY", "DL1AAA", "001", "\xA0\x85", "012"},
      {"empty own call", "RY", "", "001", "K1ABC", "012"},
      {"own call of blanks", "RY", "  ", "001", "K1ABC", "012"},
      {"empty number sent", "RY", "DL1AAA", "", "K1ABC", "012"},
      {"number received of a tab", "RY", "DL1AAA", "001", "K1ABC", "\t"},
      {"empty mode", "", "DL1AAA", "001", "K1ABC", "012"},
      {"null time", "RY", "DL1AAA", "001", "K1ABC", "012", {0.0, DateStatus::kNull}},
      {"invalid time", "RY", "DL1AAA", "001", "K1ABC", "012", {43904.5, DateStatus::kInvalid}},
      {"not a number", "RY", "DL1AAA", "001", "K1ABC", "012", {kNaN, DateStatus::kValid}},
      {"a day count of 1e12", "RY", "DL1AAA", "001", "K1ABC", "012", {1e12, DateStatus::kValid}},
      {"a day count of -1e6", "RY", "DL1AAA", "001", "K1ABC", "012", {-1e6, DateStatus::kValid}},
  };
  // Every case must return nullopt rather than a line with a field missing.
  for (const Case& c : cases) {
    EXPECT_EQ(CabrilloQsoLine(c.own, 14085, c.mode, c.time, c.nrSent, c.call, c.nrRcvd),
              std::nullopt)
        << c.name;
  }
}

struct VersionCase {
  const char* name;
  FileVersion version;
  std::string want;
};
void PrintTo(const VersionCase& row, std::ostream* os) { *os << row.name; }

class HostVersionTextTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(HostVersionTextTest, Shows) {
  EXPECT_EQ(HostVersionText(GetParam().version), GetParam().want);
}

// FileVersion holds two 32-bit words of two 16-bit parts each, so {0x00020014, 0x00050009} is
// parts 2, 20, 5 and 9. Major 2 shows only major.minor, giving 2.20. Other majors add the third
// part, as in 3.1.5. The fourth part is never shown, and 0xFFFF prints as 65535.
INSTANTIATE_TEST_SUITE_P(
    Cabrillo, HostVersionTextTest,
    ::testing::Values(VersionCase{"MajorTwoShowsTwoParts", {0x00020012, 0x00000000}, "2.18"},
                      VersionCase{"MajorTwoDropsThirdPart", {0x00020014, 0x00050009}, "2.20"},
                      VersionCase{"OtherMajorShowsThreeParts", {0x00030001, 0x00050000}, "3.1.5"},
                      VersionCase{"FourthPartNeverShown", {0x00010000, 0x0000FFFF}, "1.0.0"},
                      VersionCase{"LargeParts", {0xFFFFFFFF, 0xFFFF0000}, "65535.65535.65535"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FindHostVersion, FirstProgramNamedAfterTheHostDecides) {
  FakeFileSearch files;
  FakeProgramVersion versions;
  // The lower-case name is passed over and the first name that matches decides. The third listed
  // program is read, and the fourth is never opened even though it has a version.
  files.names = {"setup.exe", "telk.exe", "Telk2.exe", "Telk3.exe"};
  versions.versions["dir/Telk2.exe"] = {0x00020014, 0};
  versions.versions["dir/Telk3.exe"] = {0x00030000, 0};
  EXPECT_EQ(FindHostVersion("dir/", files, versions), std::optional<std::string>("2.20"));
  // The search uses a single mask, made by appending *.exe to the folder text as it is given.
  EXPECT_EQ(files.masks, std::vector<std::string>{"dir/*.exe"});
  EXPECT_EQ(versions.paths, std::vector<std::string>{"dir/Telk2.exe"});
}

// Versions are keyed by full path; with an empty folder the first matching name has no entry. It
// counts as unreadable, and the search ends instead of trying the next name.
TEST(FindHostVersion, UnreadableVersionCountsAsNotFound) {
  FakeFileSearch files;
  FakeProgramVersion versions;
  files.names = {"Telk2.exe", "Telk3.exe"};
  versions.versions["Telk3.exe"] = {0x00030000, 0};
  EXPECT_EQ(FindHostVersion("", files, versions), std::nullopt);
  // A folder without a matching program also gives nullopt.
  files.names = {"other.exe"};
  EXPECT_EQ(FindHostVersion("", files, versions), std::nullopt);
}

// A fully filled CCabrilloData that each test may change or reset before building text from it.
class CabrilloWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.m_callsign = "DL1AAA/P";
    data_.m_categoryOperator = "SINGLE-OP";
    data_.m_categoryTransmitter = "ONE";
    data_.m_club = "Radio Club";
    data_.m_name = "Anna Beispiel";
    data_.m_address = "Hauptstr. 1";
    data_.m_addressCity = "Berlin";
    data_.m_addressPostalCode = "10115";
    data_.m_addressCountry = "Germany";
    data_.m_operators = "DL1AAA DL2BBB";
    data_.m_email = "anna@example.org";
    // The part after CR LF already starts with the SOAPBOX: prefix; the expected file shows the
    // prefix is not written twice.
    data_.m_soapbox = "line 1\r\nSOAPBOX: line 2";
    data_.m_fileBaseName = "DL1AAA_P";
    // QSO lines are copied as they stand, terminators included; the writer does not reformat them.
    data_.m_qsoLines = {"QSO: one\r\n", "QSO: two\r\n"};
  }
  CCabrilloData data_;
};

TEST_F(CabrilloWriterTest, WritesHeaderQsoLinesAndEndMarker) {
  data_.m_categoryTime = "6-HOURS";
  data_.m_categoryOverlay = "WIRES";
  // The header order is fixed, and CREATED-BY puts the version text after the program name.
  EXPECT_EQ(CabrilloLogText(data_, 1234, std::string("2.20")),
            "START-OF-LOG: 3.0\r\n"
            "CONTEST: KORVANE\r\n"
            "CALLSIGN: DL1AAA/P\r\n"
            "CATEGORY-OPERATOR: SINGLE-OP\r\n"
            "CATEGORY-TRANSMITTER: ONE\r\n"
            "CATEGORY-TIME: 6-HOURS\r\n"
            "CATEGORY-OVERLAY: WIRES\r\n"
            "CLAIMED-SCORE: 1234\r\n"
            "CLUB: Radio Club\r\n"
            "CREATED-BY: Telk 2.20\r\n"
            "NAME: Anna Beispiel\r\n"
            "ADDRESS: Hauptstr. 1\r\n"
            "ADDRESS-CITY: Berlin\r\n"
            "ADDRESS-POSTALCODE: 10115\r\n"
            "ADDRESS-COUNTRY: Germany\r\n"
            "OPERATORS: DL1AAA DL2BBB\r\n"
            "EMAIL: anna@example.org\r\n"
            "SOAPBOX: line 1\r\n"
            "SOAPBOX: line 2\r\n"
            "QSO: one\r\n"
            "QSO: two\r\n"
            "END-OF-LOG:\r\n");
}

TEST_F(CabrilloWriterTest, EmptyValuesKeepTheirLinesButTimeAndOverlayAreLeftOut) {
  data_ = CCabrilloData();
  // Without time or overlay values those two lines are left out entirely. Every other header keeps
  // its line with an empty value, and a negative score is written as it is. Without a version,
  // CREATED-BY keeps the program name and a trailing blank.
  EXPECT_EQ(CabrilloLogText(data_, -5, std::nullopt),
            "START-OF-LOG: 3.0\r\n"
            "CONTEST: KORVANE\r\n"
            "CALLSIGN: \r\n"
            "CATEGORY-OPERATOR: \r\n"
            "CATEGORY-TRANSMITTER: \r\n"
            "CLAIMED-SCORE: -5\r\n"
            "CLUB: \r\n"
            "CREATED-BY: Telk \r\n"
            "NAME: \r\n"
            "ADDRESS: \r\n"
            "ADDRESS-CITY: \r\n"
            "ADDRESS-POSTALCODE: \r\n"
            "ADDRESS-COUNTRY: \r\n"
            "OPERATORS: \r\n"
            "EMAIL: \r\n"
            "SOAPBOX: \r\n"
            "END-OF-LOG:\r\n");
}

TEST_F(CabrilloWriterTest, HeaderValuesStayOnTheirLineAndSoapboxBreaksGiveSoapboxLines) {
  data_ = CCabrilloData();
  // Inside a header value each line break or control character becomes one blank, and CR LF counts
  // as a single break. So this call stays on one line with one blank before END-OF-LOG:, and the
  // club's lone CR gives a trailing blank.
  data_.m_callsign = "DL1AAA\r\nEND-OF-LOG:";
  data_.m_name = "Anna\x0b" "Beispiel\nQSO: 14000 RY";
  data_.m_club = "Club\r";
  // In the soapbox CR, LF and CR LF each start a new SOAPBOX line. The BEL after the last break
  // becomes a blank, so the last line is the prefix followed by that blank.
  data_.m_soapbox = "one\rtwo\nthree\r\nSOAPBOX: four\r\n\x07";
  EXPECT_EQ(CabrilloLogText(data_, 1, std::nullopt),
            "START-OF-LOG: 3.0\r\n"
            "CONTEST: KORVANE\r\n"
            "CALLSIGN: DL1AAA END-OF-LOG:\r\n"
            "CATEGORY-OPERATOR: \r\n"
            "CATEGORY-TRANSMITTER: \r\n"
            "CLAIMED-SCORE: 1\r\n"
            "CLUB: Club \r\n"
            "CREATED-BY: Telk \r\n"
            "NAME: Anna Beispiel QSO: 14000 RY\r\n"
            "ADDRESS: \r\n"
            "ADDRESS-CITY: \r\n"
            "ADDRESS-POSTALCODE: \r\n"
            "ADDRESS-COUNTRY: \r\n"
            "OPERATORS: \r\n"
            "EMAIL: \r\n"
            "SOAPBOX: one\r\n"
            "SOAPBOX: two\r\n"
            "SOAPBOX: three\r\n"
            "SOAPBOX: four\r\n"
            "SOAPBOX:  \r\n"
            "END-OF-LOG:\r\n");
}

TEST_F(CabrilloWriterTest, WritesTheFileByteForByteAndSaysSo) {
  TempDir dir;
  FakeFileSearch files;
  FakeProgramVersion versions;
  files.names = {"Telk2.exe"};
  // The parts 3, 1, 5 and 7 give the version text 3.1.5 that the file is compared against below.
  versions.versions[dir.Slash() + "Telk2.exe"] = {0x00030001, 0x00050007};
  // An existing, longer file shows the write replaces the whole content rather than overwriting
  // only its start.
  std::ofstream(dir.Slash() + "DL1AAA_P.log") << "an older and much longer file that is replaced";

  // The message names the file by its base name only, without the folder.
  EXPECT_EQ(WriteCabrilloLog(data_, 77, dir.Slash(), files, versions), "File produced: DL1AAA_P.log");
  // Byte-for-byte equality with CabrilloLogText shows CR LF reaches the disk unchanged.
  EXPECT_EQ(Slurp(dir.Slash() + "DL1AAA_P.log"), CabrilloLogText(data_, 77, std::string("3.1.5")));
}

TEST_F(CabrilloWriterTest, FileThatCannotBeWrittenIsReportedAsNotProduced) {
  TempDir dir;
  FakeFileSearch files;
  FakeProgramVersion versions;
  // A folder that does not exist makes the write fail, and the message still names the file.
  EXPECT_EQ(WriteCabrilloLog(data_, 77, dir.Slash() + "missing-folder/", files, versions),
            "File not produced: DL1AAA_P.log");
  // A folder where the file should be: nothing can replace it.
  std::filesystem::create_directories(dir.Slash() + "DL1AAA_P.log/inside");
  // The directory created above sits at the file's own path, so the write fails here as well.
  EXPECT_EQ(WriteCabrilloLog(data_, 77, dir.Slash(), files, versions),
            "File not produced: DL1AAA_P.log");
}

// Builds one host record with the shared time and a frequency in kHz.
CInfo Qso(const std::string& call, std::uint32_t kHz, const std::string& mode,
          const std::string& nrSent, const std::string& nrRcvd) {
  CInfo qso;
  qso.m_call = call;
  qso.m_freqKHz = kHz;
  qso.m_mode = mode;
  qso.m_nrSent = nrSent;
  qso.m_nrRcvd = nrRcvd;
  qso.m_rstSent = "579";  // the file always says 599
  qso.m_rstRcvd = "559";
  qso.m_time = kMarch14At1205;
  return qso;
}

// An exporter writing into a folder of its own, with the fakes it reads from.
class CabrilloExport : public ::testing::Test {
 protected:
  TempDir dir;
  testing::FakeSettings settings;
  testing::FakeForm form;
  FakeFileSearch files;
  FakeProgramVersion versions;
  // The fakes are declared before the exporter, so they already exist when the exporter is built
  // from their addresses.
  CabrilloFileExporter exporter{{&settings, &files, &versions, &form}, dir.Slash()};
};

// Each results call collects the lines of the whole log afresh.
TEST_F(CabrilloExport, EveryResultsCallWritesEachQsoOnce) {
  // OpenForm must succeed before ExportLog is used; with nothing typed, the file base name comes
  // from the call passed here.
  ASSERT_TRUE(exporter.OpenForm("DL1AAA"));

  const std::vector<CInfo> log = {Qso("K1ABC", 14085, "RTTY", "001", "012"),
                                  Qso("K1ABC", 14085, "RTTY", "002", "013"),
                                  Qso("UA9AA", 7045, "rtty", "003", "044")};
  EXPECT_EQ(exporter.ExportLog(log, 10), "File produced: DL1AAA.log");
  // Calling again with the same log rewrites the file with the new score and still three QSO
  // lines, not six.
  EXPECT_EQ(exporter.ExportLog(log, 20), "File produced: DL1AAA.log");
  const std::string file = Slurp(dir.Slash() + "DL1AAA.log");
  const std::string qsos =
      "QSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    K1ABC         599 012\r\n"
      "QSO: 14085 RY 2020-03-14 1205 DL1AAA        599 002    K1ABC         599 013\r\n"
      "QSO:  7045 ?? 2020-03-14 1205 DL1AAA        599 003    UA9AA         599 044\r\n"
      "END-OF-LOG:\r\n";
  ASSERT_GE(file.size(), qsos.size());
  // Comparing the file's tail checks that the QSO lines come last, in log order, right before the
  // end marker.
  EXPECT_EQ(file.substr(file.size() - qsos.size()), qsos);
  EXPECT_NE(file.find("CLAIMED-SCORE: 20\r\n"), std::string::npos);
  // Three stored lines after two calls show each call replaces the lines instead of adding to
  // them.
  EXPECT_EQ(exporter.Data().m_qsoLines.size(), 3u);
}

// Calls and numbers from the host or an ADIF value may hold line breaks: the file keeps one line
// per QSO and ends with its end marker.
TEST_F(CabrilloExport, LineBreaksInAQsoNeverForgeLines) {
  ASSERT_TRUE(exporter.OpenForm("DL1AAA"));
  // The first call holds CR LF and what looks like a whole QSO line; once the breaks and blanks
  // are removed it becomes one long word in the call column.
  const std::vector<CInfo> log = {
      Qso("K1ABC\r\nEND-OF-LOG:\r\nQSO: 14000 RY 2020-03-14 1200 DL1AAA 599 1 X 599 1", 14085,
          "RTTY", "001\r", "012\n"),
      Qso("UA9AA\n", 7045, "RTTY", "0\r\n02", "\x0c" "044\x1a")};
  EXPECT_EQ(exporter.ExportLog(log, 10), "File produced: DL1AAA.log");
  const std::string file = Slurp(dir.Slash() + "DL1AAA.log");
  // The long call is kept whole and followed by two blanks, like any value wider than its column.
  // 0\r\n02 becomes 002, and the form feed and SUB around 044 are dropped.
  const std::string qsos =
      "\r\nQSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    "
      "K1ABCEND-OF-LOG:QSO:14000RY2020-03-141200DL1AAA5991X5991  599 012\r\n"
      "QSO:  7045 RY 2020-03-14 1205 DL1AAA        599 002    UA9AA         599 044\r\n"
      "END-OF-LOG:\r\n";
  ASSERT_GE(file.size(), qsos.size());
  EXPECT_EQ(file.substr(file.size() - qsos.size()), qsos);
  int qsoLines = 0;
  // Counting CR LF followed by QSO: finds only QSO entries that begin a line, so a forged line
  // would raise the count above two.
  for (std::size_t at = file.find("\r\nQSO:"); at != std::string::npos;
       at = file.find("\r\nQSO:", at + 1)) {
    ++qsoLines;
  }
  EXPECT_EQ(qsoLines, 2);
  for (std::size_t i = 0; i < file.size(); ++i) {  // no lone CR or LF anywhere
    if (file[i] == '\r') {
      EXPECT_EQ(file.compare(i, 2, "\r\n"), 0) << i;
    }
    if (file[i] == '\n') {
      EXPECT_TRUE(i > 0 && file[i - 1] == '\r') << i;
    }
  }
  // 15 is the length of CR LF, END-OF-LOG: and CR LF together; since find returns the first hit,
  // such a line exists only at the very end.
  EXPECT_EQ(file.find("\r\nEND-OF-LOG:"), file.size() - 15);  // a line of its own only at the end
}

// The words of a QSO line: what a reader splitting at blanks sees.
std::vector<std::string> WordsOf(const std::string& line) {
  std::vector<std::string> words;
  // The >> operator splits at any whitespace, the way a reader splitting fields would.
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The own call as typed into the form, blanks and all, stays on its header line and is one word
// in every QSO line.
TEST(CabrilloFileExporter, OwnCallIsOneWordInEveryQsoLine) {
  TempDir dir;
  testing::FakeSettings settings;
  testing::FakeForm form;
  // The header keeps the typed call, with the tab and SUB turned into blanks. QSO lines use it
  // with every blank and control character removed.
  form.typed = {{&CabrilloFormFields::callsign, " DL1\tAAA \x1a"}};
  FakeFileSearch files;
  FakeProgramVersion versions;
  CabrilloFileExporter exporter({&settings, &files, &versions, &form}, dir.Slash());
  ASSERT_TRUE(exporter.OpenForm("DL1AAA"));
  EXPECT_EQ(exporter.ExportLog({Qso("K1 ABC", 14085, "RTTY", "0 01", "012")}, 10),
            "File produced: DL1AAA.log");
  const std::string file = Slurp(dir.Slash() + "DL1AAA.log");
  EXPECT_NE(file.find("\r\nCALLSIGN:  DL1 AAA  \r\n"), std::string::npos) << file;
  const std::string qso =
      "\r\nQSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    K1ABC         599 012\r\n";
  EXPECT_NE(file.find(qso), std::string::npos) << file;
  // A blank left inside either call or the number sent would raise this count above eleven.
  EXPECT_EQ(WordsOf(qso).size(), 11u) << "QSO: and its ten fields";
}

// A record the host stored without a call is no QSO with anyone, and one whose time gives no date
// and time makes no line a reader can take: each is left out, the file holds every other QSO in
// log order, and the message says how many were left out.
TEST_F(CabrilloExport, RecordsWithoutACallOrADateAreLeftOutAndCounted) {
  ASSERT_TRUE(exporter.OpenForm("DL1AAA"));
  CInfo nullTime = Qso("K3CCC", 14085, "RTTY", "004", "015");
  nullTime.m_time = OleDate{0.0, DateStatus::kNull};
  CInfo farDay = Qso("K4DDD", 14085, "RTTY", "005", "016");
  farDay.m_time = OleDate{1e12, DateStatus::kValid};
  // Of the five records, the empty call, the null time and the day count of 1e12 are left out. The
  // other two stay in log order, and the message reports 3.
  EXPECT_EQ(exporter.ExportLog({Qso("K1ABC", 14085, "RTTY", "001", "012"),
                                Qso("", 7045, "RTTY", "002", "013"), nullTime,
                                Qso("K2BBB", 21085, "RTTY", "003", "014"), farDay},
                               20),
            "File produced: DL1AAA.log (3 records without a call, date and time or number left "
            "out)");
  const std::string file = Slurp(dir.Slash() + "DL1AAA.log");
  EXPECT_NE(file.find("\r\nQSO: 14085 RY 2020-03-14 1205 DL1AAA        599 001    K1ABC         "
                      "599 012\r\nQSO: 21085 RY 2020-03-14 1205 DL1AAA        599 003    K2BBB  "
                      "       599 014\r\nEND-OF-LOG:\r\n"),
            std::string::npos)
      << file;
  // With a count of one, the message uses the singular "record".
  EXPECT_EQ(exporter.ExportLog({Qso("K1ABC", 14085, "RTTY", "001", "012"),
                                Qso("", 7045, "RTTY", "002", "013")},
                               20),
            "File produced: DL1AAA.log (1 record without a call, date and time or number left out)");
}

// Without an own call that is a word no QSO line is whole: no file is written.
TEST(CabrilloFileExporter, AnOwnCallOfBlanksWritesNoFile) {
  TempDir dir;
  testing::FakeSettings settings;
  testing::FakeForm form;
  // The tab and the no-break space are both removed, so this own call leaves no word.
  form.typed = {{&CabrilloFormFields::callsign, " \t\xA0"}};
  FakeFileSearch files;
  FakeProgramVersion versions;
  CabrilloFileExporter exporter({&settings, &files, &versions, &form}, dir.Slash());
  ASSERT_TRUE(exporter.OpenForm("DL1AAA"));
  // The name is read from the data after OpenForm, so the check does not depend on how the base
  // name is derived.
  const std::string name = exporter.Data().m_fileBaseName + ".log";
  EXPECT_EQ(exporter.ExportLog({Qso("K1ABC", 14085, "RTTY", "001", "012")}, 10),
            "File not produced: " + name);
  struct stat info {};
  // A failing stat shows that no file was created, not even an empty one.
  EXPECT_NE(stat((dir.Slash() + name).c_str(), &info), 0) << name;
}

TEST(CabrilloFileExporter, CancelledFormEndsTheExport) {
  testing::FakeSettings settings;
  testing::FakeForm form;
  // With the fake form set to cancel, OpenForm must return false.
  form.cancel = true;
  FakeFileSearch files;
  FakeProgramVersion versions;
  // An empty folder is enough, because a cancelled form writes nothing.
  CabrilloFileExporter exporter({&settings, &files, &versions, &form}, "");
  EXPECT_FALSE(exporter.OpenForm("DL1AAA"));
}

}  // namespace
}  // namespace korvane
