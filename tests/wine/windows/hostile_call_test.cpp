// Hostile texts through Stats.dll. The own call names the Cabrillo file: whatever the host
// passes, the file goes into the host's folder under a plain name (no device such as COM1, NUL or
// CON, no drive's root, no other folder, no stream of another file). Header values that look like
// INI syntax stay values of their own keys in KORVANE.ini.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "resources/resource.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

struct HostileCall {
  const char* name;
  std::string call;
  std::string file;  // the Cabrillo file expected in the host's folder
  // An empty own call leaves the QSO lines without it: no file, and the message says so.
  bool produced = true;
};
void PrintTo(const HostileCall& row, std::ostream* os) { *os << row.name; }

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class HostileOwnCall : public ::testing::TestWithParam<HostileCall> {};

TEST_P(HostileOwnCall, WritesTheCabrilloFileIntoTheHostFolderOnly) {
  const HostileCall& row = GetParam();
  // Where a file would land if the call chose the place: the drive's root, the folder above.
  DeleteFileA("C:\\x.log");
  WorkFolder work;
  const std::string above = std::filesystem::path(work.File("")).parent_path().parent_path().string();
  DeleteFileA((above + "\\x.log").c_str());

  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  DialogRobot robot([](HWND form) { ClickButton(form, IDOK); });
  EXPECT_EQ(dll.Reset(row.call.c_str(), 1), 1);
  EXPECT_EQ(dll.Add(row.call.c_str(), "K1ABC", kMarch14 + 0.5, 14085000, "001", "012", "K", "NA",
                    "20m"),
            1);
  dll.Result();

  const std::vector<SeenDialog> seen = robot.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, "Output");
  const std::wstring name(row.file.begin(), row.file.end());
  if (!row.produced) {
    EXPECT_EQ(seen[1].text, L"File not produced: " + name);
    EXPECT_EQ(Names(work.File("")),
              (std::set<std::string>{"BadQSO_StatsKRVN_15_03_2020.txt", "Plugins"}));
    return;
  }
  EXPECT_EQ(seen[1].text, L"File produced: " + name);

  const std::string file = ReadBytes(work.File(row.file)).value_or("<missing>");
  EXPECT_EQ(file.rfind("START-OF-LOG: 3.0\r\n", 0), 0u) << file;
  const std::string end = "K1ABC         599 012\r\nEND-OF-LOG:\r\n";
  ASSERT_GE(file.size(), end.size());
  EXPECT_EQ(file.substr(file.size() - end.size()), end);
  // The folder holds the log, the journal and the Plugins folder, nothing named after a device
  // and no temporary file left behind.
  EXPECT_EQ(Names(work.File("")), (std::set<std::string>{row.file, "BadQSO_StatsKRVN_15_03_2020.txt",
                                                         "Plugins"}));
  EXPECT_FALSE(Exists("C:\\x.log"));
  EXPECT_FALSE(Exists(above + "\\x.log"));
}

INSTANTIATE_TEST_SUITE_P(
    StatsDll, HostileOwnCall,
    ::testing::Values(HostileCall{"PortableKeepsItsName", "DL1ABC/P", "DL1ABC_P.log"},
                      HostileCall{"SerialDevice", "COM1", "_COM1.log"},
                      HostileCall{"DeviceWithExtension", "com1.txt", "_com1.txt.log"},
                      HostileCall{"NullDevice", "NUL", "_NUL.log"},
                      HostileCall{"DriveRoot", "C:x", "C_x.log"},
                      HostileCall{"FolderAbove", "..\\x", ".._x.log"},
                      HostileCall{"Stream", "a:b", "a_b.log"},
                      HostileCall{"ConsoleWithDot", "CON.", "_CON..log"},
                      HostileCall{"Empty", "", "TMSK.log", false},
                      HostileCall{"LongCall", std::string(300, 'W'), std::string(123, 'W') + ".log"}),
    [](const ::testing::TestParamInfo<HostileCall>& row) { return std::string(row.param.name); });

TEST(HostileHeaderForm, ValuesWithIniSyntaxOrLineBreaksStayInTheirKeys) {
  WorkFolder work;
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  DialogRobot robot([](HWND form) {
    SetDlgItemTextA(form, IDC_CAB_NAME, "Anna]=;x");
    SetDlgItemTextA(form, IDC_CAB_ADDRESS, "Street 1\r\n[Other]\r\nStart=9");
    SetDlgItemTextA(form, IDC_CAB_CLUB, "[Settings]");
    SetDlgItemTextA(form, IDC_CAB_EMAIL, "Claimed=7");
    SetDlgItemTextA(form, IDC_CAB_SOAPBOX, "one\r\n[Other]\r\nClaimed=5");
    ClickButton(form, IDOK);
  });
  EXPECT_EQ(dll.Reset("DL1AAA", 1), 1);
  EXPECT_EQ(dll.Add("DL1AAA", "K1ABC", kMarch14 + 0.5, 14085000, "001", "012", "K", "NA", "20m"), 1);
  dll.Result();
  ASSERT_EQ(robot.Seen().size(), 2u);

  EXPECT_EQ(work.Ini("Name"), "Anna]=;x");
  EXPECT_EQ(work.Ini("Address"), "Street 1 [Other] Start=9");
  EXPECT_EQ(work.Ini("Club"), "[Settings]");
  EXPECT_EQ(work.Ini("Email"), "Claimed=7");
  EXPECT_EQ(work.Ini("SoapBox"), "one<CR><LF>[Other]<CR><LF>Claimed=5");
  EXPECT_EQ(work.Ini("Start"), "0");
  EXPECT_EQ(work.Ini("Claimed"), "30");
  char sections[256] = {};
  const DWORD n = GetPrivateProfileSectionNamesA(sections, sizeof sections,
                                                 work.File("Plugins\\KORVANE.ini").c_str());
  EXPECT_EQ(std::string(sections, n), std::string("Settings", 9));

  const std::string file = ReadBytes(work.File("DL1AAA.log")).value_or("<missing>");
  EXPECT_NE(file.find("\r\nNAME: Anna]=;x\r\nADDRESS: Street 1 [Other] Start=9\r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("\r\nSOAPBOX: one\r\nSOAPBOX: [Other]\r\nSOAPBOX: Claimed=5\r\nQSO: "),
            std::string::npos)
      << file;
}

}  // namespace
}  // namespace korvane::wintest
