// File names in the ANSI code page: the Cabrillo log of an own call with letters beyond ASCII
// is made, replaced and named as the system's narrow functions name it, with no temporary file
// left beside it. The runner starts this program once per code page (KORVANE_EXPECT_ACP).

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <set>
#include <string>

#include "cabrillo/cabrillo_data.h"
#include "cabrillo/cabrillo_writer.h"
#include "platform/text_file.h"
#include "backends/win32/win32_platform.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

struct CodePageCase {
  UINT codePage;
  const char* ownCall;   // bytes of that code page
  const wchar_t* file;   // the name the system shows
};

// 1251: a Cyrillic letter; 1252: the bytes 0x80 to 0x9F, which UTF-8 and Latin-1 read otherwise.
const CodePageCase kCases[] = {
    {1251, "UA9\xC4" "AA", L"UA9\x0414" L"AA.log"},
    {1252, "DL\x80\x8A\x9F", L"DL\x20AC\x0160\x0178.log"},
};

const CodePageCase* CaseOfThisCodePage() {
  for (const CodePageCase& c : kCases) {
    if (c.codePage == GetACP()) return &c;
  }
  return nullptr;
}

// Every name in the folder, as the system names it.
std::set<std::wstring> NamesIn(const std::string& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  const std::wstring mask = std::wstring(folder.begin(), folder.end()) + L"\\*";
  const HANDLE search = FindFirstFileW(mask.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string ReadWide(const std::wstring& path) {
  std::string bytes;
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return "<missing>";
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

class AnsiFileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run meant for one code page must not pass quietly under another.
    if (const char* expected = std::getenv("KORVANE_EXPECT_ACP")) {
      ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    }
    row_ = CaseOfThisCodePage();
    if (row_ == nullptr) GTEST_SKIP() << "no case for code page " << GetACP();
  }
  std::wstring Wide(const WorkFolder& work, const wchar_t* name) const {
    const std::string folder = work.File("");
    return std::wstring(folder.begin(), folder.end()) + name;
  }
  const CodePageCase* row_ = nullptr;
};

TEST_F(AnsiFileNames, CabrilloLogOfANonAsciiOwnCallIsProducedAndReplacedUnderItsName) {
  WorkFolder work;
  CCabrilloData data;
  data.m_callsign = row_->ownCall;
  data.m_fileBaseName = CabrilloFileBaseName(row_->ownCall);
  win32::FindFileSearch files;
  win32::VersionResourceReader versions;
  const std::string produced = "File produced: " + std::string(row_->ownCall) + ".log";
  for (int score : {10, 20}) {
    EXPECT_EQ(WriteCabrilloLog(data, score, work.File(""), files, versions), produced) << score;
    const std::string file = ReadWide(Wide(work, row_->file));
    EXPECT_NE(file.find("CLAIMED-SCORE: " + std::to_string(score) + "\r\n"), std::string::npos)
        << file;
    EXPECT_EQ(NamesIn(work.File("")), (std::set<std::wstring>{L"Plugins", row_->file}));
  }
}

TEST_F(AnsiFileNames, JournalAppendsReadsAndReplacesOneFileOfTheName) {
  WorkFolder work;
  const std::string path = work.File(std::string(row_->ownCall) + ".txt");
  const std::wstring name = std::wstring(row_->file).replace(wcslen(row_->file) - 4, 4, L".txt");
  ASSERT_TRUE(WriteWholeFile(path, "header\r\n"));
  ASSERT_TRUE(AppendToFile(path, "QSO: 1\r\n"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(path, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"header", "QSO: 1"}));
  EXPECT_FALSE(FileIsMissing(path));
  ASSERT_TRUE(ReplaceFileSafely(path, "header\r\n"));
  EXPECT_EQ(ReadWide(Wide(work, name.c_str())), "header\r\n");
  EXPECT_EQ(NamesIn(work.File("")), (std::set<std::wstring>{L"Plugins", name}));
}

TEST_F(AnsiFileNames, FailedReplacementLeavesNoTemporaryFile) {
  WorkFolder work;
  // A folder of the name cannot be replaced by a file.
  const std::wstring folder = Wide(work, row_->file);
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  EXPECT_FALSE(ReplaceFileSafely(work.File(std::string(row_->ownCall) + ".log"), "bytes"));
  EXPECT_EQ(NamesIn(work.File("")), (std::set<std::wstring>{L"Plugins", row_->file}));
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace korvane::wintest
