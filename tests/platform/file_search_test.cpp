/*
 * Tests the POSIX platform layer and the text-file helpers against a temporary folder. It covers
 * mask search, line reading, whole-file replacement, appends, file identity and the standard-error
 * message dialog. Read and append failures are forced through a custom stdio stream and a file
 * size limit. These show that a failing read returns false and a short append leaves the file as
 * it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/failing_files.h"
#include "../support/files.h"
#include "backends/posix/posix_platform.h"
#include "platform/text_file.h"

using korvane::posix::DirectoryFileSearch;
using korvane::posix::StderrMessageDialog;

namespace korvane::testing {
namespace {

using Names = std::vector<std::string>;

class FileSearchTest : public ::testing::Test {
 protected:
  // The six empty files mix letter case and put ".ini" inside longer names, so the masks below
  // must match whole names and ignore the extension's case.
  void SetUp() override {
    for (const char* name : {"Telk2.ini", "b.ini", "A.INI", "notes.txt", "x.ini.bak", "Telk2.ini.txt"}) {
      WriteBytes(dir.Slash() + name, "");
    }
  }
  TempDir dir;
  DirectoryFileSearch search;
};

TEST_F(FileSearchTest, MatchesTheMaskInAStableOrder) {
  // Matches are sorted by byte, so upper-case A.INI and Telk2.ini precede b.ini.
  EXPECT_EQ(search.Find(dir.Slash() + "*.ini"), (Names{"A.INI", "Telk2.ini", "b.ini"}));
  EXPECT_EQ(search.Find(dir.Slash() + "Telk2*"), (Names{"Telk2.ini", "Telk2.ini.txt"}));
}

TEST_F(FileSearchTest, MissingFolderFindsNothing) {
  EXPECT_TRUE(search.Find(dir.Slash() + "missing/*.ini").empty());
}

TEST_F(FileSearchTest, MaskWithoutFolderSearchesCurrentDirectory) {
  const auto before = std::filesystem::current_path();
  // If chdir fails, the assertion returns before the working folder changes. Otherwise the old
  // folder is restored before the check, so a failure does not leave the process elsewhere.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  const Names found = search.Find("*.ini");
  std::filesystem::current_path(before);
  EXPECT_EQ(found, (Names{"A.INI", "Telk2.ini", "b.ini"}));
}

TEST_F(FileSearchTest, BackslashSeparatesFolders) {
  // A backslash before the mask is read as a folder separator; "T" sorts before "n" by byte.
  EXPECT_EQ(search.Find(dir.Path() + "\\*.txt"), (Names{"Telk2.ini.txt", "notes.txt"}));
}

struct LinesCase {
  const char* name;
  const char* bytes;
  Names lines;
};
void PrintTo(const LinesCase& row, std::ostream* os) { *os << row.name; }

class ReadLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLinesTest, SplitsAtLineEnds) {
  TempDir dir;
  WriteBytes(dir.Slash() + "f", GetParam().bytes);
  // The stale entry shows that the vector is replaced, not appended to.
  Names lines = {"stale"};
  ASSERT_TRUE(ReadTextLines(dir.Slash() + "f", &lines));
  EXPECT_EQ(lines, GetParam().lines);
}

// Both CR LF and LF end a line, and a final line end adds no empty line. A last line without an
// end is still kept, and bytes above 0x7F pass through.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadLinesTest,
    ::testing::Values(LinesCase{"Empty", "", {}},
                      LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"LineFeeds", "a\nb\n", {"a", "b"}},
                      LinesCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      LinesCase{"EmptyLines", "\r\n\r\nx\r\n", {"", "", "x"}},
                      LinesCase{"HighBytes", "\xC4\xFF\r\n", {"\xC4\xFF"}}),
    CaseName<LinesCase>);

TEST(TextFileTest, MissingFileDoesNotOpen) {
  TempDir dir;
  Names lines = {"stale"};
  // A file that does not open returns false and still clears the output lines.
  EXPECT_FALSE(ReadTextLines(dir.Slash() + "missing", &lines));
  EXPECT_TRUE(lines.empty());
}

TEST(TextFileTest, SafeReplaceLeavesOnlyTheNewFile) {
  TempDir dir;
  const std::string path = dir.Slash() + "journal.txt";
  WriteBytes(path, "old\r\n");
  // The folder holds only the journal afterwards, so no temporary file is left behind.
  EXPECT_TRUE(ReplaceFileSafely(path, "new\r\n"));
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  // A target in a missing folder fails and creates nothing in the test folder.
  EXPECT_EQ(FolderEntries(dir.Path()), Names{"journal.txt"});
  EXPECT_FALSE(ReplaceFileSafely(dir.Slash() + "missing/journal.txt", "x"));
  EXPECT_EQ(FolderEntries(dir.Path()), Names{"journal.txt"});
}

// A move that fails (a folder of the name is in the way) takes its temporary file with it.
TEST(TextFileTest, FailedReplaceLeavesNoTemporaryFile) {
  TempDir dir;
  // The folder in the way has a child, so the replacing move cannot go over it.
  std::filesystem::create_directories(dir.Slash() + "journal.txt/inside");
  EXPECT_FALSE(ReplaceFileSafely(dir.Slash() + "journal.txt", "x"));
  EXPECT_EQ(FolderEntries(dir.Path()), Names{"journal.txt"});
}

TEST(TextFileTest, SameFileComparesTheFileNotTheSpelling) {
  TempDir dir;
  const std::string a = dir.Slash() + "a.log";
  WriteBytes(a, "a");
  WriteBytes(dir.Slash() + "b.log", "a");
  std::filesystem::create_directory(dir.Slash() + "sub");
  std::filesystem::create_hard_link(a, dir.Slash() + "hard.log");
  std::filesystem::create_symlink("a.log", dir.Slash() + "soft.html");
  struct Case {
    const char* name;
    std::string other;
    bool same;
  };
  // "none/../a.log" would name a.log by spelling alone, but the folder does not exist, so the path
  // is judged as the file system resolves it and is not the same file.
  const Case cases[] = {
      {"itself", a, true},
      {"another spelling", dir.Slash() + "sub/../a.log", true},
      {"hard link", dir.Slash() + "hard.log", true},
      {"symbolic link", dir.Slash() + "soft.html", true},
      {"same bytes, another file", dir.Slash() + "b.log", false},
      {"missing", dir.Slash() + "c.log", false},
      {"through a missing folder", dir.Slash() + "none/../a.log", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFile(a, c.other), c.same) << c.name;
}

// A stream that gives `good` bytes of lines, then fails as a disk with a bad sector would.
std::FILE* FailingAfter(const char* good) {
  // The read callback copies bytes up to the string's end. On the next call it sets errno to EIO
  // and returns -1, which stdio takes as a read error.
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
    const char*& rest = *static_cast<const char**>(cookie);
    if (*rest == '\0') {
      errno = EIO;
      return -1;
    }
    size_t n = 0;
    while (n < size && rest[n] != '\0') buffer[n] = rest[n], ++n;
    rest += n;
    return static_cast<ssize_t>(n);
  };
  // The cookie points at this static, so it outlives the function. Each call resets it, so only
  // one such stream can be in use at a time.
  static const char* rest;
  rest = good;
  return fopencookie(&rest, "r", io);
}

TEST(TextFileTest, ReadThatFailsPartWayIsNoRead) {
  std::FILE* file = FailingAfter("KORVANE Contest UBN file\r\nQSO:  14085\r\n");
  ASSERT_NE(file, nullptr);
  Names lines;
  // Good lines are read before the error, yet the whole read returns false.
  EXPECT_FALSE(ReadTextStream(file, &lines));
  std::fclose(file);
  TempDir dir;
  EXPECT_FALSE(ReadTextLines(dir.Path(), &lines)) << "a folder opens but gives no bytes";
}

TEST(TextFileTest, AppendThatFallsShortLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.Slash() + "journal.txt";
  WriteBytes(path, "header\r\n");
  {
    FileSizeLimit limit(20);  // 12 bytes left
    ASSERT_TRUE(limit.ok());
    // "header\r\n" already uses 8 of the 20 bytes. The longer line fails and writes none of its
    // bytes, while the 6-byte line fits.
    EXPECT_FALSE(AppendToFile(path, "QSO:  longer than what is left\r\n"));
    EXPECT_TRUE(AppendToFile(path, "0123\r\n"));
  }
  EXPECT_EQ(ReadBytes(path), "header\r\n0123\r\n");
}

TEST(MessageDialogTest, WritesCaptionAndTextToStandardError) {
  StderrMessageDialog dialog;
  ::testing::internal::CaptureStderr();
  // The icon does not appear in the output; only the bracketed caption and the text do.
  dialog.Show("Output", "Cabrillo file written", MessageIcon::kInformation);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Output] Cabrillo file written\n");
}

}  // namespace
}  // namespace korvane::testing
