/*
 * Tests the file name helpers. PlainFileBase turns a wanted base into one that, with the given
 * extension, makes a plain file name. IsPlainFileName judges a whole name. The cases show what
 * plain means: no folder parts, drive, forbidden or control characters, reserved device name, or
 * trailing dot or blank, within a length limit. The first suite also requires every base produced
 * to pass IsPlainFileName once ".log" is appended.
 */
#include "platform/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::testing {
namespace {

struct NameCase {
  const char* name;
  std::string base;
  std::string want;  // the base PlainFileBase gives for ".log", fallback "TMSK"
};
void PrintTo(const NameCase& row, std::ostream* os) { *os << row.name; }

class PlainFileBaseTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainFileBaseTest, GivesAPlainNameAndKeepsPlainOnes) {
  // A base that is too long is cut to 123 characters, one below the 124 that still fit with
  // ".log". A device prefix can then bring it to 124, as with "_CON." plus 119 x.
  const std::string base = PlainFileBase(GetParam().base, ".log", "TMSK");
  EXPECT_EQ(base, GetParam().want);
  EXPECT_TRUE(IsPlainFileName(base + ".log")) << base;
}

// Device names are matched on the part before the first dot, in any case, and despite a blank
// before the dot. This includes COM0 and superscript ports in single-byte and UTF-8 form. A
// matched name is kept but prefixed with "_", while COM10 and x.CON are not devices. Each
// forbidden or control character, NUL included, becomes "_", and an empty base gives the fallback.
INSTANTIATE_TEST_SUITE_P(
    FileName, PlainFileBaseTest,
    ::testing::Values(
        NameCase{"PlainCallKept", "DL1ABC_P", "DL1ABC_P"},
        NameCase{"InnerBlankKept", "DL1AAA _P", "DL1AAA _P"},
        NameCase{"HighBytesKept", "\xC4\xD6\xDC", "\xC4\xD6\xDC"},
        NameCase{"LeadingDotsKept", ".._x", ".._x"},
        NameCase{"TrailingDotKeptBeforeExtension", "DL1ABC.", "DL1ABC."},
        NameCase{"SerialDevice", "COM1", "_COM1"},
        NameCase{"DeviceWithExtension", "com1.txt", "_com1.txt"},
        NameCase{"DeviceWithTrailingDot", "CON.", "_CON."},
        NameCase{"DeviceWithBlankBeforeDot", "Nul .x", "_Nul .x"},
        NameCase{"NullDevice", "NUL", "_NUL"},
        NameCase{"PrinterDevices", "lpt9", "_lpt9"},
        NameCase{"DeviceZero", "COM0", "_COM0"},
        NameCase{"SuperscriptPort", "COM\xB9", "_COM\xB9"},
        NameCase{"SuperscriptPortUtf8", "LPT\xC2\xB2", "_LPT\xC2\xB2"},
        NameCase{"ConsoleInput", "conin$", "_conin$"},
        NameCase{"AuxAndPrn", "AUX.PRN", "_AUX.PRN"},
        NameCase{"DeviceLettersInLongerName", "COM10", "COM10"},
        NameCase{"DeviceAfterTheFirstDot", "x.CON", "x.CON"},
        NameCase{"DriveColon", "C:x", "C_x"},
        NameCase{"StreamColon", "a:b", "a_b"},
        NameCase{"EveryForbiddenCharacter", "a<b>c:d\"e|f?g*h/i\\j", "a_b_c_d_e_f_g_h_i_j"},
        NameCase{"ControlCharacters", std::string("a\tb\x01" "c\x7F" "d\re\nf", 11),
                 "a_b_c_d_e_f"},
        NameCase{"NulByte", std::string("a\0b", 3), "a_b"},
        NameCase{"Empty", "", "TMSK"},
        NameCase{"LongCutWithinTheLimit", std::string(300, 'K'), std::string(123, 'K')},
        NameCase{"LongestThatFitsKept", std::string(124, 'K'), std::string(124, 'K')},
        NameCase{"LongDeviceNameWithExtension", "CON." + std::string(200, 'x'),
                 "_CON." + std::string(119, 'x')}),
    [](const auto& row) { return std::string(row.param.name); });

// Without an extension, trailing dots and blanks are replaced with "_" rather than dropped, so
// "Report. ." becomes "Report___". With ".txt" the already plain base is kept whole.
TEST(PlainFileBase, WithoutExtensionNoTrailingDotOrBlankAndFallbackForNothing) {
  EXPECT_EQ(PlainFileBase("Report. .", "", "x"), "Report___");
  EXPECT_EQ(PlainFileBase("..", "", "x"), "__");
  EXPECT_EQ(PlainFileBase("", "", "x"), "x");
  EXPECT_EQ(PlainFileBase("BadQSO_StatsKRVN_15_03_2020", ".txt", "BadQSO_StatsKRVN_"),
            "BadQSO_StatsKRVN_15_03_2020");
}

struct PlainCase {
  const char* name;
  std::string fileName;
  bool plain;
};
void PrintTo(const PlainCase& row, std::ostream* os) { *os << row.name; }

class IsPlainFileNameTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(IsPlainFileNameTest, Judges) {
  EXPECT_EQ(IsPlainFileName(GetParam().fileName), GetParam().plain);
}

// A name is rejected when it is empty, only dots, or has a folder separator or drive colon. Device
// names are rejected in any case, even with a blank before the extension. A trailing blank or dot,
// a line break, or more than 128 characters also rejects a name; 124 characters plus ".log" is the
// longest accepted.
INSTANTIATE_TEST_SUITE_P(
    FileName, IsPlainFileNameTest,
    ::testing::Values(PlainCase{"Call", "DL1ABC_P.log", true},
                      PlainCase{"Journal", "BadQSO_StatsKRVN_15_03_2020.txt", true},
                      PlainCase{"Empty", "", false},
                      PlainCase{"Dot", ".", false},
                      PlainCase{"DotDot", "..", false},
                      PlainCase{"Folder", "a/b.log", false},
                      PlainCase{"Backslash", "..\\b.log", false},
                      PlainCase{"Drive", "C:b.log", false},
                      PlainCase{"Device", "NUL", false},
                      PlainCase{"DeviceAnyCase", "cOn.log", false},
                      PlainCase{"DeviceWithBlank", "PRN .log", false},
                      PlainCase{"TrailingBlank", "a.log ", false},
                      PlainCase{"TrailingDot", "a.log.", false},
                      PlainCase{"LineBreak", "a\nb.log", false},
                      PlainCase{"AtTheLimit", std::string(124, 'a') + ".log", true},
                      PlainCase{"OverTheLimit", std::string(125, 'a') + ".log", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace korvane::testing
