// The Win32 services behind the core: private-profile settings, file search, the version
// resource, message boxes with texts in code page 1251, and the translation of system errors.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "backends/win32/os_error.h"
#include "platform/win32/wide_text.h"
#include "backends/win32/win32_platform.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

using win32::OsError;

// A fresh WorkFolder starts with an empty Plugins folder and no KORVANE.ini, so the first Read can
// only return its fallback.
TEST(ProfileSettings, WritesAndReadsTheSettingsSectionBelowTheCurrentFolder) {
  WorkFolder work;
  win32::ProfileSettings settings;
  EXPECT_EQ(settings.Read("Name", "fallback"), "fallback");
  settings.Write("Name", "Anna Beispiel");
  settings.Write("Start", "1");
  // Writing a key that already exists replaces its value in place: the expected bytes below keep
  // Name ahead of Start and hold only the later value.
  settings.Write("Name", "Anna");
  // The path is built from the WorkFolder, which is also the current folder, so this shows the
  // settings land in Plugins\KORVANE.ini below the current folder; value_or turns a missing file
  // into a text that cannot match.
  EXPECT_EQ(ReadBytes(work.File("Plugins\\KORVANE.ini")).value_or("<missing>"),
            "[Settings]\r\nName=Anna\r\nStart=1\r\n");
  EXPECT_EQ(settings.Read("Name", ""), "Anna");
  EXPECT_EQ(settings.Read("Club", ""), "");
  // The value buffer holds 100 bytes.
  settings.Write("SoapBox", std::string(150, 'x'));
  // Of the 100 bytes, one goes to the terminating zero, so 150 stored characters come back as 99.
  EXPECT_EQ(settings.Read("SoapBox", ""), std::string(99, 'x'));
}

TEST(ProfileSettings, WithoutAPluginsFolderReadsTheFallbackAndWritesNothing) {
  WorkFolder work;
  // Removing the Plugins folder that WorkFolder created leaves the settings file nowhere to go, so
  // the Write below is expected to leave no file and the Read to give "none".
  RemoveDirectoryA(work.File("Plugins").c_str());
  win32::ProfileSettings settings;
  settings.Write("Start", "1");
  EXPECT_EQ(settings.Read("Start", "none"), "none");
  EXPECT_FALSE(ReadBytes(work.File("Plugins\\KORVANE.ini")));
}

TEST(FindFileSearch, NamesTheMatchesOfAMaskAndNothingForNoneOrAMissingFolder) {
  WorkFolder work;
  for (const char* name : {"a.ini", "Telk2.ini", "notes.txt"}) WriteBytes(work.File(name), "x");
  win32::FindFileSearch search;
  std::vector<std::string> found = search.Find(work.File("*.ini"));
  // Find gives bare file names in no promised order, hence the sort; in byte order "Telk2.ini"
  // comes first because 'T' (0x54) is below 'a' (0x61).
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"Telk2.ini", "a.ini"}));
  // A mask without a folder is resolved against the current folder, which the WorkFolder set.
  EXPECT_EQ(search.Find("*.txt"), std::vector<std::string>{"notes.txt"});
  EXPECT_TRUE(search.Find(work.File("*.exe")).empty());
  // A folder that does not exist gives an empty list, just as a mask with no matches does.
  EXPECT_TRUE(search.Find(work.File("missing\\*.ini")).empty());
}

TEST(VersionResourceReader, ReadsTheFixedFileVersion) {
  WorkFolder work;
  win32::VersionResourceReader reader;
  const auto v64 = reader.Read(KORVANE_SOURCE_DIR "/tests/platform/data/telk_version.exe");
  // ASSERT ends the test on an empty result, because the checks below dereference it.
  ASSERT_TRUE(v64);
  // The high word of ms holds the major number and the low word the minor, so 0x00020014 reads as
  // 2 and 0x14, which is 20.
  EXPECT_EQ(v64->ms, 0x00020014u);  // 2.20
  EXPECT_EQ(v64->ls, 0x00010003u);  // 1.3
  const auto v32 = reader.Read(KORVANE_SOURCE_DIR "/tests/platform/data/telk32_version.exe");
  ASSERT_TRUE(v32);
  EXPECT_EQ(v32->ms, 0x00030001u);
  EXPECT_EQ(v32->ls, 0x00050007u);
  // A file that is not a program, and a file that does not exist, both give an empty result.
  WriteBytes(work.File("Telk.exe"), "not a program");
  EXPECT_FALSE(reader.Read(work.File("Telk.exe")));
  EXPECT_FALSE(reader.Read(work.File("missing.exe")));
}

TEST(WideText, ReadsCodePage1251) {
  const struct {
    const char* name;
    std::string text;
    std::wstring wide;
  } kCases[] = {
      {"empty", "", L""},
      {"english", "No additional setup for this plugin", L"No additional setup for this plugin"},
      // "Настройки ёЁ" in code page 1251, as the plug-in's texts hold it.
      {"russian", "\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8 \xB8\xA8", L"Настройки ёЁ"},
  };
  // Each row carries a name, so a failing comparison reports which row failed.
  for (const auto& c : kCases) EXPECT_EQ(win32::Cp1251ToWide(c.text), c.wide) << c.name;
}

TEST(MessageBoxDialog, ShowsRussianTextsAndGivesTheOutputBoxTheActiveWindowAsOwner) {
  // The host window is made foreground and active so the box that should take the active window as
  // owner has one to find.
  HWND host = CreateWindowExA(0, "STATIC", "Telk", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                              100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetForegroundWindow(host);
  SetActiveWindow(host);
  {
    // The robot, built with an empty handler, collects the boxes shown while it lives; Seen
    // returns them in the order they appeared.
    DialogRobot robot([](HWND) {});
    win32::MessageBoxDialog boxes;
    // The text is given as code-page-1251 bytes and is expected to reach the box as the wide text
    // checked below.
    boxes.Show("Output", "\xC3\xEE\xF2\xEE\xE2\xEE", MessageIcon::kInformation);  // in 1251
    boxes.Show("", "plain", MessageIcon::kNone);
    const std::vector<SeenDialog> seen = robot.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Output");
    EXPECT_EQ(seen[0].text, L"Готово");
    EXPECT_EQ(seen[0].owner, host);
    EXPECT_EQ(seen[1].text, L"plain");
    // The second box is expected to have no owner, although the host window is still active.
    EXPECT_EQ(seen[1].owner, nullptr);
  }
  // The host is destroyed only after the robot's scope has closed and no box remains open.
  DestroyWindow(host);
}

// Missing files and missing folders both map to kNotFound, S_FALSE counts as success, and a Win32
// code wrapped in an HRESULT maps to the same result that FromLastError gives for the bare code.
TEST(OsError, SystemCodesBecomeTheCoreResults) {
  const struct {
    const char* name;
    OsError got;
    OsError want;
  } kCases[] = {
      {"success", win32::FromLastError(ERROR_SUCCESS), OsError::kNone},
      {"no file", win32::FromLastError(ERROR_FILE_NOT_FOUND), OsError::kNotFound},
      {"no folder", win32::FromLastError(ERROR_PATH_NOT_FOUND), OsError::kNotFound},
      {"denied", win32::FromLastError(ERROR_ACCESS_DENIED), OsError::kAccessDenied},
      {"shared", win32::FromLastError(ERROR_SHARING_VIOLATION), OsError::kAccessDenied},
      {"disk full", win32::FromLastError(ERROR_DISK_FULL), OsError::kFailed},
      {"S_OK", win32::FromHresult(S_OK), OsError::kNone},
      {"S_FALSE", win32::FromHresult(S_FALSE), OsError::kNone},
      {"no active object", win32::FromHresult(MK_E_UNAVAILABLE), OsError::kNotFound},
      {"unknown ProgID", win32::FromHresult(CO_E_CLASSSTRING), OsError::kNotFound},
      {"unknown member", win32::FromHresult(DISP_E_UNKNOWNNAME), OsError::kNotFound},
      {"host busy", win32::FromHresult(RPC_E_SERVERCALL_RETRYLATER), OsError::kBusy},
      {"win32 in HRESULT", win32::FromHresult(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)),
       OsError::kAccessDenied},
      {"other", win32::FromHresult(E_FAIL), OsError::kFailed},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_FALSE(win32::DescribeLastError(ERROR_FILE_NOT_FOUND).empty());
  // The description must not end with a line break.
  EXPECT_NE(win32::DescribeLastError(ERROR_FILE_NOT_FOUND).back(), '\n');
}

}  // namespace
}  // namespace korvane::wintest
