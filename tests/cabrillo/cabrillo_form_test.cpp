/*
 * Tests the Cabrillo form helpers and OpenCabrilloForm. ReplaceAll, CabrilloFileBaseName and
 * ComboOpeningText are checked through named parameter tables, and OnOneLine through direct cases.
 * OpenCabrilloForm runs against FakeSettings, which records each read and write in order, and
 * FakeForm, which records the fields shown, types into the chosen boxes or cancels. The fixture's
 * CCabrilloData lives across calls within one test. The INI tests go through IniFileSettings in a
 * temporary folder and check the exact file bytes, then open a second form on the same file to see
 * what a later run reads back.
 */
#include "cabrillo/cabrillo_form.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cabrillo/cabrillo_data.h"
#include "fakes.h"
#include "backends/posix/posix_platform.h"
#include "platform/text.h"

using korvane::posix::IniFileSettings;

namespace korvane {
namespace {

using testing::FakeForm;
using testing::FakeSettings;
using F = CabrilloFormFields;

// The boxes' texts in binding order, so a mismatch names the box.
std::map<std::string, std::string> Boxes(const CabrilloFormFields& fields) {
  std::map<std::string, std::string> out;
  // Each CabrilloBox carries a pointer to member, so every box's text is keyed by its field name
  // and a mismatch names the box.
  for (const CabrilloBox& box : CabrilloBoxes()) out[box.fieldName] = fields.*box.field;
  return out;
}

struct Replacement {
  const char* name;
  std::string text, from, to, want;
};
// Gives gtest the row's name to print instead of raw bytes when a case fails.
void PrintTo(const Replacement& row, std::ostream* os) { *os << row.name; }

class ReplaceAllTest : public ::testing::TestWithParam<Replacement> {};

TEST_P(ReplaceAllTest, Replaces) {
  const Replacement& row = GetParam();
  EXPECT_EQ(ReplaceAll(row.text, row.from, row.to), row.want);
}

// "aaaaa" with "aa" becomes "bba": matches are taken left to right without overlap. Text that was
// put in is not searched again, so doubling "<CR>" ends after one pass.
INSTANTIATE_TEST_SUITE_P(
    Cabrillo, ReplaceAllTest,
    ::testing::Values(Replacement{"EveryOccurrence", "a/b/c/", "/", "_", "a_b_c_"},
                      Replacement{"LeftToRightNotOverlapping", "aaaaa", "aa", "b", "bba"},
                      Replacement{"ReplacementNotSearchedAgain", "x<CR>y", "<CR>", "<CR><CR>",
                                  "x<CR><CR>y"},
                      Replacement{"OldEqualsNew", "a<LF>b", "<LF>", "<LF>", "a<LF>b"},
                      Replacement{"Removal", "a<LF>b<LF>", "<LF>", "", "ab"},
                      Replacement{"NoMatch", "abc", "\r", "<CR>", "abc"}),
    [](const auto& row) { return std::string(row.param.name); });

struct BaseName {
  const char* name;
  std::string call, want;
};
void PrintTo(const BaseName& row, std::ostream* os) { *os << row.name; }

class FileBaseNameTest : public ::testing::TestWithParam<BaseName> {};

TEST_P(FileBaseNameTest, Derives) {
  EXPECT_EQ(CabrilloFileBaseName(GetParam().call), GetParam().want);
}

// Base names turn '/', '\\', ':' and line-break characters into '_', trim outer white space, keep
// inner blanks, and fall back to "TMSK" when nothing is left. Windows device names get a leading
// '_', even with an extension or a trailing dot, and a 300-character call is cut to 123
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cabrillo, FileBaseNameTest,
    ::testing::Values(BaseName{"PrefixCallSuffix", "OH/DL1AAA/P", "OH_DL1AAA_P"},
                      BaseName{"Backslash", "DL1AAA\\P", "DL1AAA_P"},
                      BaseName{"WhiteSpaceAround", " \tDL1AAA \r\n", "DL1AAA"},
                      BaseName{"InnerBlankKept", "DL1AAA /P", "DL1AAA _P"},
                      BaseName{"Empty", "", "TMSK"}, BaseName{"AllBlank", "  \t ", "TMSK"},
                      // Whatever the host passes, the name stays a file in the host's folder.
                      BaseName{"PortableKeepsItsName", "DL1ABC/P", "DL1ABC_P"},
                      BaseName{"SerialDevice", "COM1", "_COM1"},
                      BaseName{"DeviceWithExtension", "com1.txt", "_com1.txt"},
                      BaseName{"NullDevice", "NUL", "_NUL"},
                      BaseName{"DeviceWithDot", "CON.", "_CON."},
                      BaseName{"Drive", "C:x", "C_x"},
                      BaseName{"ParentFolder", "..\\x", ".._x"},
                      BaseName{"Stream", "a:b", "a_b"},
                      BaseName{"LineBreakInside", "DL1\r\nAAA", "DL1__AAA"},
                      BaseName{"LongCall", std::string(300, 'W'), std::string(123, 'W')}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OnOneLine, EachLineBreakBecomesOneBlank) {
  EXPECT_EQ(OnOneLine("Hauptstr. 1\r\nHinterhaus"), "Hauptstr. 1 Hinterhaus");
  // CR, LF and a CR LF pair each become one blank, so "c\r\n\r\nd" gives two blanks.
  EXPECT_EQ(OnOneLine("a\rb\nc\r\n\r\nd"), "a b c  d");
}

class CabrilloFormTest : public ::testing::Test {
 protected:
  // Returns 1 when the form is confirmed and 0 when it is cancelled.
  int Open(const std::string& call = "DL1AAA/P") {
    return OpenCabrilloForm(data_, call, settings_, form_);
  }
  FakeSettings settings_;
  FakeForm form_;
  CCabrilloData data_;
};

TEST_F(CabrilloFormTest, ConfirmedFormReadsThenWritesTheKeysInOrder) {
  settings_.values = {{"Name", "Anna"}, {"Address", "Hauptstr. 1"}, {"Address-City", "Berlin"},
                      {"Address-PostalCode", "10115"}, {"Address-Country", "Germany"},
                      {"Claimed", "1234"}, {"Email", "anna@example.org"}, {"Club", "RC"},
                      {"Operators", "DL1AAA DL2BBB"}, {"SoapBox", "hi"}};
  ASSERT_EQ(Open(), 1);
  // Ten keys are read before the form opens. The writes follow in their own order and add
  // Category, Category_Overlay and Contest, which were never read. Claimed is read but not
  // written.
  const std::vector<std::string> want = {
      "read Operators", "read Name", "read Address", "read Address-City",
      "read Address-PostalCode", "read Address-Country", "read Claimed", "read Email",
      "read Club", "read SoapBox",
      "write Operators=DL1AAA DL2BBB", "write Name=Anna", "write Address=Hauptstr. 1",
      "write Address-City=Berlin", "write Address-PostalCode=10115",
      "write Address-Country=Germany", "write Category=SINGLE-OP", "write Category_Overlay=",
      "write Contest=KORVANE", "write Email=anna@example.org", "write Club=RC",
      "write SoapBox=hi"};
  EXPECT_EQ(settings_.calls, want);

  ASSERT_EQ(form_.shown.size(), 1u);
  // Keys not in the settings open with fixed values: SINGLE-OP, UNLIMITED, RTTY and ONE, with time
  // and overlay empty.
  const std::map<std::string, std::string> shown = {
      {"CALLSIGN", "DL1AAA/P"}, {"CLAIMED", "1234"}, {"CLUB", "RC"},
      {"CATEGORY_OPERATOR", "SINGLE-OP"}, {"CONTEST", "KORVANE"},
      {"EMAIL", "anna@example.org"}, {"NAME", "Anna"}, {"OPERATORS", "DL1AAA DL2BBB"},
      {"SOAPBOX", "hi"}, {"ADDRESS", "Hauptstr. 1"}, {"CATEGORY_BAND", "UNLIMITED"},
      {"CATEGORY_MODE", "RTTY"}, {"CATEGORY_TIME", ""}, {"CATEGORY_TRANSMITTER", "ONE"},
      {"CATEGORY_OVERLAY", ""}, {"ADDRESS_CITY", "Berlin"}, {"ADDRESS_POSTALCODE", "10115"},
      {"ADDRESS_COUNTRY", "Germany"}};
  EXPECT_EQ(Boxes(form_.shown[0]), shown);
  // The '/' in "DL1AAA/P" becomes '_' in the file base name.
  EXPECT_EQ(data_.m_fileBaseName, "DL1AAA_P");
}

TEST_F(CabrilloFormTest, OperatorsDefaultToTheOwnCall) {
  ASSERT_EQ(Open("DL1AAA"), 1);
  // With no Operators key stored, the own call opens in the box and is written back.
  EXPECT_EQ(form_.shown[0].operators, "DL1AAA");
  EXPECT_EQ(settings_.values["Operators"], "DL1AAA");
}

TEST_F(CabrilloFormTest, SoapboxIsStoredEscapedAndBecomesSoapboxLines) {
  // The stored "<CR><LF>" opens as a real line break, and typed breaks are escaped again on
  // writing.
  settings_.values["SoapBox"] = "old one<CR><LF>old two";
  form_.typed = {{&F::soapbox, "First line\r\nSecond <CR>third"}};
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(form_.shown[0].soapbox, "old one\r\nold two");
  EXPECT_EQ(settings_.values["SoapBox"], "First line<CR><LF>Second <CR>third");
  // A typed "<CR>" cannot be told from a line break: it starts a SOAPBOX line too.
  EXPECT_EQ(data_.m_soapbox, "First line\r\nSOAPBOX: Second \r\nSOAPBOX: third");
}

TEST_F(CabrilloFormTest, CancelWritesNothingAndKeepsTheRecord) {
  settings_.values["Name"] = "Anna";
  data_.m_qsoLines = {"QSO: earlier\r\n"};
  form_.cancel = true;
  // The reads still run on cancel, so the data takes the stored name and the call even though
  // nothing is written.
  EXPECT_EQ(Open(), 0);
  for (const std::string& call : settings_.calls) {
    EXPECT_EQ(call.rfind("write", 0), std::string::npos) << call;
  }
  EXPECT_EQ(data_.m_name, "Anna");
  EXPECT_EQ(data_.m_callsign, "DL1AAA/P");
  EXPECT_EQ(data_.m_qsoLines, std::vector<std::string>{"QSO: earlier\r\n"});
}

TEST_F(CabrilloFormTest, ConfirmedFormTakesTheBoxesButNotClaimed) {
  settings_.values["Claimed"] = "1234";
  data_.m_qsoLines = {"QSO: earlier\r\n"};
  // The typed call replaces the data's call, while the file base name keeps the session's call. A
  // typed claimed score is dropped from both the data and the settings, and confirming clears the
  // earlier QSO lines.
  form_.typed = {{&F::claimed, "999999"}, {&F::callsign, "DL2BBB"}, {&F::contest, "OTHER"}};
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(data_.m_claimed, "1234");
  EXPECT_EQ(data_.m_callsign, "DL2BBB");
  EXPECT_EQ(data_.m_fileBaseName, "DL1AAA_P");  // from the call the session started with
  EXPECT_EQ(settings_.values["Contest"], "OTHER");
  EXPECT_TRUE(data_.m_qsoLines.empty());
  EXPECT_EQ(settings_.values.count("Claimed"), 1u);
  EXPECT_EQ(settings_.values["Claimed"], "1234");
}

TEST_F(CabrilloFormTest, LineBreaksInSingleLineBoxesBecomeBlanks) {
  form_.typed = {{&F::address, "Hauptstr. 1\r\nHinterhaus"},
                 {&F::addressCity, "Berlin\r\n"},
                 {&F::addressPostalCode, "10\n115"},
                 {&F::addressCountry, "Germany\r"},
                 {&F::name, "Anna\r\nBeispiel"},
                 {&F::categoryOverlay, "WIRES\r\nX"}};
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(settings_.values["Address"], "Hauptstr. 1 Hinterhaus");
  // "\r\n" is one break, so "Berlin\r\n" ends in a single blank.
  EXPECT_EQ(settings_.values["Address-City"], "Berlin ");
  EXPECT_EQ(settings_.values["Address-PostalCode"], "10 115");
  EXPECT_EQ(settings_.values["Address-Country"], "Germany ");
  EXPECT_EQ(settings_.values["Name"], "Anna Beispiel");
  EXPECT_EQ(data_.m_address, "Hauptstr. 1 Hinterhaus");
  EXPECT_EQ(data_.m_categoryOverlay, "WIRES X");
}

TEST_F(CabrilloFormTest, OverlayAndTimeCarryOverToTheNextFormTheFixedBoxesDoNot) {
  // Both opens share data_, so the second form shows what the first confirmed for overlay and
  // time, while operator and transmitter reopen at SINGLE-OP and ONE.
  form_.typed = {{&F::categoryOverlay, "WIRES"}, {&F::categoryTime, "6-HOURS"},
                 {&F::categoryOperator, "MULTI-OP"}, {&F::categoryTransmitter, "TWO"}};
  ASSERT_EQ(Open(), 1);
  form_.typed.clear();
  form_.cancel = true;
  ASSERT_EQ(Open(), 0);
  const CabrilloFormFields& second = form_.shown[1];
  EXPECT_EQ(second.categoryOverlay, "WIRES");
  EXPECT_EQ(second.categoryTime, "6-HOURS");
  EXPECT_EQ(second.categoryOperator, "SINGLE-OP");
  EXPECT_EQ(second.categoryTransmitter, "ONE");
}

// Through the INI file on disk, as a later run of the host sees it.
TEST(CabrilloFormIni, ConfirmedFieldsOpenTheNextRunsForm) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.Slash() + "Plugins");
  IniFileSettings settings(dir.Slash());

  FakeForm first;
  first.typed = {{&F::name, "Anna Beispiel"}, {&F::address, "Hauptstr. 1\r\nHinterhaus"},
                 {&F::addressCity, "Berlin"}, {&F::addressPostalCode, "10115"},
                 {&F::addressCountry, "Germany"}, {&F::operators, "DL1AAA DL2BBB"},
                 {&F::club, "Radio Club"}, {&F::email, "anna@example.org"},
                 {&F::soapbox, "line 1\r\nline 2"}, {&F::categoryOverlay, "WIRES"}};
  CCabrilloData firstRun;
  ASSERT_EQ(OpenCabrilloForm(firstRun, "DL1AAA", settings, first), 1);

  const std::string ini = testing::Slurp(settings.Path());
  // Lines end in CR LF under one [Settings] section, in write order; the address's break is
  // flattened and the soapbox's is escaped.
  EXPECT_EQ(ini,
            "[Settings]\r\n"
            "Operators=DL1AAA DL2BBB\r\n"
            "Name=Anna Beispiel\r\n"
            "Address=Hauptstr. 1 Hinterhaus\r\n"
            "Address-City=Berlin\r\n"
            "Address-PostalCode=10115\r\n"
            "Address-Country=Germany\r\n"
            "Category=SINGLE-OP\r\n"
            "Category_Overlay=WIRES\r\n"
            "Contest=KORVANE\r\n"
            "Email=anna@example.org\r\n"
            "Club=Radio Club\r\n"
            "SoapBox=line 1<CR><LF>line 2\r\n");

  FakeForm second;
  CCabrilloData nextRun;
  // A fresh CCabrilloData stands for a new run, which reads its boxes from the file alone.
  ASSERT_EQ(OpenCabrilloForm(nextRun, "DL1AAA", settings, second), 1);
  const CabrilloFormFields& shown = second.shown[0];
  EXPECT_EQ(shown.name, "Anna Beispiel");
  EXPECT_EQ(shown.address, "Hauptstr. 1 Hinterhaus");
  EXPECT_EQ(shown.addressCity, "Berlin");
  EXPECT_EQ(shown.addressPostalCode, "10115");
  EXPECT_EQ(shown.addressCountry, "Germany");
  EXPECT_EQ(shown.operators, "DL1AAA DL2BBB");
  EXPECT_EQ(shown.club, "Radio Club");
  EXPECT_EQ(shown.email, "anna@example.org");
  EXPECT_EQ(shown.soapbox, "line 1\r\nline 2");
  EXPECT_EQ(shown.categoryOverlay, "");  // not read back: a new run starts empty
}

// Header values that look like INI syntax stay values of their own keys.
TEST(CabrilloFormIni, ValuesWithIniSyntaxOrLineBreaksNeverReachAnotherKeyOrSection) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.Slash() + "Plugins");
  IniFileSettings settings(dir.Slash());
  // A key written before the form must keep its value afterwards.
  settings.Write("Start", "1");

  FakeForm first;
  first.typed = {{&F::name, "Anna]\r\n[Other]\r\nStart=0"}, {&F::address, "[Settings]"},
                 {&F::addressCity, "a=b;c"}, {&F::addressPostalCode, ";10115"},
                 {&F::addressCountry, "Ger\rmany\n"}, {&F::operators, "Club=Evil"},
                 {&F::club, "]=;"}, {&F::email, "x\n[Settings]\nEmail=y"},
                 {&F::soapbox, "one\r\n[Other]\rStart=0\nthree]"}};
  CCabrilloData firstRun;
  ASSERT_EQ(OpenCabrilloForm(firstRun, "DL1AAA", settings, first), 1);

  const std::string ini = testing::Slurp(settings.Path());
  // Single-line values lose their breaks, and the soapbox escapes CR, LF and CR LF each on its
  // own, so no value starts a line. "[Settings]" stays after "Address=" and so is never a section
  // header; "Ger\rmany\n" becomes "Ger many ".
  EXPECT_EQ(ini,
            "[Settings]\r\n"
            "Start=1\r\n"
            "Operators=Club=Evil\r\n"
            "Name=Anna] [Other] Start=0\r\n"
            "Address=[Settings]\r\n"
            "Address-City=a=b;c\r\n"
            "Address-PostalCode=;10115\r\n"
            "Address-Country=Ger many \r\n"
            "Category=SINGLE-OP\r\n"
            "Category_Overlay=\r\n"
            "Contest=KORVANE\r\n"
            "Email=x [Settings] Email=y\r\n"
            "Club=]=;\r\n"
            "SoapBox=one<CR><LF>[Other]<CR>Start=0<LF>three]\r\n");
  // "absent" is only the default; getting it would mean that Start was lost.
  EXPECT_EQ(settings.Read("Start", "absent"), "1");

  FakeForm second;
  CCabrilloData nextRun;
  ASSERT_EQ(OpenCabrilloForm(nextRun, "DL1AAA", settings, second), 1);
  const CabrilloFormFields& shown = second.shown[0];
  EXPECT_EQ(shown.name, "Anna] [Other] Start=0");
  EXPECT_EQ(shown.address, "[Settings]");
  EXPECT_EQ(shown.addressCity, "a=b;c");
  EXPECT_EQ(shown.addressPostalCode, ";10115");
  EXPECT_EQ(shown.operators, "Club=Evil");
  EXPECT_EQ(shown.club, "]=;");
  EXPECT_EQ(shown.email, "x [Settings] Email=y");
  // The soapbox's lone CR and LF come back as they were typed.
  EXPECT_EQ(shown.soapbox, "one\r\n[Other]\rStart=0\nthree]");
}

struct ComboCase {
  const char* name;
  std::vector<std::string> items;
  std::string text, want;
};
void PrintTo(const ComboCase& row, std::ostream* os) { *os << row.name; }

class ComboOpeningTextTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboOpeningTextTest, Shows) {
  // ComboOpeningText returns the first item beginning with the text, ignoring letter case ("t"
  // gives "TWO"); with no such item the text stays as typed, and an empty text selects nothing.
  EXPECT_EQ(ComboOpeningText(GetParam().items, GetParam().text), GetParam().want);
}

const std::vector<std::string> kTransmitter = {"ONE", "TWO", "UNLIMITED"};
const std::vector<std::string> kBand = {"ALL", "80M", "40M", "20M", "15M", "10M"};

INSTANTIATE_TEST_SUITE_P(
    Cabrillo, ComboOpeningTextTest,
    ::testing::Values(ComboCase{"EmptySelectsNothing", kTransmitter, "", ""},
                      ComboCase{"ItemItself", kTransmitter, "ONE", "ONE"},
                      ComboCase{"FirstItemBeginningWithIt", kTransmitter, "t", "TWO"},
                      ComboCase{"LetterCaseIgnored", {"WIRES"}, "wir", "WIRES"},
                      ComboCase{"NoItemBeginsWithIt", kBand, "UNLIMITED", "UNLIMITED"},
                      ComboCase{"LongerThanAnyItem", kTransmitter, "ONE MORE", "ONE MORE"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace korvane
