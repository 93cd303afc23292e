/*
 * Tests the INI text helpers IniLookup and IniAssign on in-memory strings, then IniFileSettings,
 * which reads and writes keys of the Settings section in Plugins/KORVANE.ini below the folder it
 * is given. The lookup table fixes how keys are found: names compare without case, blanks are
 * trimmed, quotes are removed and the first of two equal keys wins. The assign table fixes how
 * text is rewritten: other lines are kept, line ends become CR LF, and a new key goes to the end
 * of its section, or a new section is added at the end. The file tests then cover a missing
 * folder, the value length limit, an unreadable file and two instances writing from two threads,
 * and check that Plugins holds only the INI afterwards.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "../support/failing_files.h"
#include "../support/files.h"
#include "backends/posix/posix_platform.h"

using korvane::posix::IniFileSettings;

namespace korvane::testing {
namespace {

// One IniLookup case: the file text, the key looked up in Settings, and the value expected when
// the default is "dflt"; name labels the case in test output.
struct LookupCase {
  const char* name;
  const char* text;
  const char* key;
  const char* expected;
};
// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LookupCase& row, std::ostream* os) { *os << row.name; }

class IniLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookupTest, ReadsOneKeyOfSettings) {
  EXPECT_EQ(IniLookup(GetParam().text, "Settings", GetParam().key, "dflt"), GetParam().expected);
}

// MissingSection shows that a key before any header belongs to no section, and OtherSectionAfter
// shows that a section ends at the next header even when it is empty.
INSTANTIATE_TEST_SUITE_P(
    Lookups, IniLookupTest,
    ::testing::Values(
        LookupCase{"Present", "[Settings]\r\nStart=1\r\n", "Start", "1"},
        LookupCase{"EmptyText", "", "Start", "dflt"},
        LookupCase{"MissingKey", "[Settings]\r\nClaimed=5\r\n", "Start", "dflt"},
        LookupCase{"MissingSection", "Start=1\r\n[Other]\r\nStart=2\r\n", "Start", "dflt"},
        LookupCase{"OtherSectionAfter", "[Settings]\r\n[Other]\r\nStart=2\r\n", "Start", "dflt"},
        LookupCase{"NamesIgnoreCase", "[SETTINGS]\r\nSTART=1\r\n", "Start", "1"},
        LookupCase{"BlanksTrimmed", "[Settings]\r\n  Start =  7 \r\n", "Start", "7"},
        LookupCase{"QuotesRemoved", "[Settings]\r\nName=\"DL1AAA \"\r\n", "Name", "DL1AAA "},
        LookupCase{"EqualsInValue", "[Settings]\r\nSoapBox=a=b\r\n", "SoapBox", "a=b"},
        LookupCase{"EmptyValue", "[Settings]\r\nStart=\r\n", "Start", ""},
        LookupCase{"LineFeedsOnly", "[Other]\nx=1\n[Settings]\nStart=0\n", "Start", "0"},
        LookupCase{"FirstOfTwo", "[Settings]\r\nStart=1\r\nStart=2\r\n", "Start", "1"}),
    CaseName<LookupCase>);

// One IniAssign case: the text before and the exact text expected after writing Start=1 into
// Settings.
struct AssignCase {
  const char* name;
  const char* before;
  const char* after;  // with Start=1 written
};
void PrintTo(const AssignCase& row, std::ostream* os) { *os << row.name; }

class IniAssignTest : public ::testing::TestWithParam<AssignCase> {};

TEST_P(IniAssignTest, WritesOneKeyKeepingEveryOtherLine) {
  EXPECT_EQ(IniAssign(GetParam().before, "Settings", "Start", "1"), GetParam().after);
}

// A value is one line, whatever it holds: no line break in it starts a key or a section.
TEST(IniAssign, LineBreaksInAValueBecomeBlanks) {
  // The value holds a CR LF, a lone CR and a lone LF; the expected text shows each line-break byte
  // replaced by one blank, so the CR LF becomes two blanks.
  const std::string text =
      IniAssign("[Settings]\r\nStart=1\r\n", "Settings", "Name", "a\r\n[Other]\rStart=0\nb");
  EXPECT_EQ(text, "[Settings]\r\nStart=1\r\nName=a  [Other] Start=0 b\r\n");
  // Reading back proves that the embedded "[Other]" and "Start=0" became neither a section nor a
  // key.
  EXPECT_EQ(IniLookup(text, "Settings", "Start", "dflt"), "1");
  EXPECT_EQ(IniLookup(text, "Other", "Start", "dflt"), "dflt");
}

// ReplacedInPlace keeps the comment line and the Start keys of other sections.
// KeyInOtherCaseReplaced shows the key is rewritten with the spelling passed in, while the header
// keeps its own. AddedAtEndOfSection puts the new key after A=1, before the blank line that
// precedes the next header.
INSTANTIATE_TEST_SUITE_P(
    Writes, IniAssignTest,
    ::testing::Values(
        AssignCase{"EmptyFile", "", "[Settings]\r\nStart=1\r\n"},
        AssignCase{"ReplacedInPlace",
                   "; plug-in\r\n[A]\r\nStart=9\r\n[Settings]\r\nName=x\r\nStart=0\r\nClaimed=5\r\n[B]\r\ny=2\r\n",
                   "; plug-in\r\n[A]\r\nStart=9\r\n[Settings]\r\nName=x\r\nStart=1\r\nClaimed=5\r\n[B]\r\ny=2\r\n"},
        AssignCase{"KeyInOtherCaseReplaced", "[settings]\r\nSTART=0\r\n", "[settings]\r\nStart=1\r\n"},
        AssignCase{"AddedAtEndOfSection", "[Settings]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n",
                   "[Settings]\r\nA=1\r\nStart=1\r\n\r\n[Other]\r\nB=2\r\n"},
        AssignCase{"AddedToEmptySection", "[Settings]\r\n[Other]\r\nB=2\r\n",
                   "[Settings]\r\nStart=1\r\n[Other]\r\nB=2\r\n"},
        AssignCase{"SectionAdded", "[Other]\r\nStart=0\r\n",
                   "[Other]\r\nStart=0\r\n[Settings]\r\nStart=1\r\n"},
        AssignCase{"LineFeedsBecomeCrLf", "[Settings]\nA=1\nStart=0\n", "[Settings]\r\nA=1\r\nStart=1\r\n"},
        AssignCase{"LastLineWithoutEnd", "[Settings]\r\nA=1", "[Settings]\r\nA=1\r\nStart=1\r\n"}),
    CaseName<AssignCase>);

// A fresh temporary folder with an IniFileSettings rooted at it; Plugins exists only after
// MakePlugins, so tests can also run without it.
class IniFileTest : public ::testing::Test {
 protected:
  std::string IniPath() const { return dir.Slash() + "Plugins/KORVANE.ini"; }
  void MakePlugins() { std::filesystem::create_directory(dir.Slash() + "Plugins"); }
  TempDir dir;
  // Declared after dir because members are built in declaration order and this initialiser needs
  // dir.Slash().
  IniFileSettings settings{dir.Slash()};
};

TEST_F(IniFileTest, MissingFileOrKeyGivesDefault) {
  // Without the Plugins folder there is no file, so the default comes back.
  EXPECT_EQ(settings.Read("Start", ""), "");
  MakePlugins();
  WriteBytes(IniPath(), "[Settings]\r\nClaimed=780\r\n");
  EXPECT_EQ(settings.Read("Start", "x"), "x");
  EXPECT_EQ(settings.Read("Claimed", "x"), "780");
}

TEST_F(IniFileTest, ValueIsCutTo99Bytes) {
  MakePlugins();
  const std::string longValue(150, 'a');
  WriteBytes(IniPath(), "[Settings]\r\nSoapBox=" + longValue + "\r\nShort=" + std::string(99, 'b') + "\r\n");
  // The 150-byte value reads as its first 99 bytes; the 99-byte Short value shows that 99 bytes
  // are kept whole.
  EXPECT_EQ(settings.Read("SoapBox", ""), std::string(99, 'a'));
  EXPECT_EQ(settings.Read("Short", ""), std::string(99, 'b'));
}

TEST_F(IniFileTest, WriteCreatesFileWhenFolderExists) {
  MakePlugins();
  settings.Write("Start", "1");
  EXPECT_EQ(ReadBytes(IniPath()), "[Settings]\r\nStart=1\r\n");
  // Claimed is appended after Start, and the second Start write replaces Start's value in place,
  // so the order stays Start, Claimed.
  settings.Write("Claimed", "780");
  settings.Write("Start", "0");
  EXPECT_EQ(ReadBytes(IniPath()), "[Settings]\r\nStart=0\r\nClaimed=780\r\n");
  // No other entry, such as a temporary file, is left in Plugins by the rewrites.
  EXPECT_EQ(FolderEntries(dir.Slash() + "Plugins"), std::vector<std::string>{"KORVANE.ini"});
}

TEST_F(IniFileTest, WriteKeepsEveryOtherLine) {
  MakePlugins();
  const std::string before =
      "[Settings]\r\nName=Ann\r\nStart=1\r\nSetup_x=-20\r\n\r\n[Window]\r\narea_x=5\r\n";
  WriteBytes(IniPath(), before);
  settings.Write("Start", "0");
  EXPECT_EQ(ReadBytes(IniPath()),
            "[Settings]\r\nName=Ann\r\nStart=0\r\nSetup_x=-20\r\n\r\n[Window]\r\narea_x=5\r\n");
}

// Without Plugins the write makes neither the folder nor the file, and a later read still gets the
// default.
TEST_F(IniFileTest, WriteWithoutFolderCreatesNothing) {
  settings.Write("Start", "1");
  EXPECT_TRUE(FolderEntries(dir.Path()).empty());
  EXPECT_EQ(settings.Read("Start", "none"), "none");
}

TEST_F(IniFileTest, UnreadableFileIsNotReplacedByOneKey) {
  MakePlugins();
  const std::string before = "[Settings]\r\nName=Ann\r\nDXCC=1\r\n";
  WriteBytes(IniPath(), before);
  // Owner write only: the file exists but cannot be read.
  std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_write);
  {
    ObeyPermissions obey;
    // The read fails here, as the default returned for Name shows, so the write must leave the
    // file alone instead of replacing it with a file that holds only Claimed.
    settings.Write("Claimed", "780");
    EXPECT_EQ(settings.Read("Name", "none"), "none");
  }
  // Gives back read access so the untouched bytes can be compared.
  std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(IniPath()), before);
  EXPECT_EQ(FolderEntries(dir.Slash() + "Plugins"), std::vector<std::string>{"KORVANE.ini"});
}

TEST_F(IniFileTest, TwoWritersOnTwoThreadsKeepEachOthersKeys) {
  MakePlugins();
  // A second instance on the same folder, and so on the same file.
  IniFileSettings other{dir.Slash()};
  // Each writer reads its key back at once: the other's rewrite must not have taken it.
  const auto writeAndCheck = [](IniFileSettings& writer, const std::string& key, int* lost) {
    for (int i = 0; i < 200; ++i) {
      writer.Write(key, std::to_string(i));
      // The value just written must read back at once; a rewrite by the other thread built from a
      // file read before this write would lose it.
      if (writer.Read(key, "") != std::to_string(i)) ++*lost;
    }
  };
  int lostDxcc = 0;
  int lostClaimed = 0;
  std::thread second([&] { writeAndCheck(other, "DXCC", &lostDxcc); });
  writeAndCheck(settings, "Claimed", &lostClaimed);
  second.join();
  EXPECT_EQ(lostDxcc, 0);
  EXPECT_EQ(lostClaimed, 0);
  // After both loops each key holds its last value, 199.
  EXPECT_EQ(settings.Read("Claimed", ""), "199");
  EXPECT_EQ(settings.Read("DXCC", ""), "199");
  EXPECT_EQ(FolderEntries(dir.Slash() + "Plugins"), std::vector<std::string>{"KORVANE.ini"});
}

TEST_F(IniFileTest, PathIsPluginsBelowTheFolder) {
  // An empty folder gives a relative path, so the folder string is used as a prefix just as it is
  // given.
  EXPECT_EQ(IniFileSettings("").Path(), "Plugins/KORVANE.ini");
  EXPECT_EQ(settings.Path(), IniPath());
}

}  // namespace
}  // namespace korvane::testing
