// The Windows test program (header form, message boxes, Win32 services, unloading) under Wine on
// the private display. Its header-form case waits with the filled form on screen; the picture
// taken then is kept in wine-artifacts/ARCH/ of the build folder (ARCH: i686 or x86_64).

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "wine_support.h"

extern char** environ;

namespace korvane::testing {
namespace {

constexpr char kArtifacts[] = KORVANE_WIN_ARTIFACTS;

TEST(WindowsProgram, PassesUnderWineAndLeavesAPictureOfTheFilledHeaderForm) {
  KORVANE_SKIP_UNLESS_WINE_RUNS();
  // Emulated, the i686 program takes about six minutes; the bound is well past that and below
  // the deadline below.
  const std::string wine = Wine(17 * 60);
  ASSERT_FALSE(wine.empty());
  // Only this program's files: the display test keeps its pictures in display/ beside them.
  for (const char* name : {"form-ready", "form-shot-done", "cabrillo-form.png", "windows-tests.txt",
                           "colours"}) {
    std::filesystem::remove(std::string(kArtifacts) + "/" + name);
  }
  std::filesystem::create_directories(kArtifacts);
  const std::string ready = std::string(kArtifacts) + "/form-ready";
  const std::string picture = std::string(kArtifacts) + "/cabrillo-form.png";
  const std::string log = std::string(kArtifacts) + "/windows-tests.txt";
  // Under qemu's user-mode emulation every step of the i686 program is many times slower: the
  // unload cases run fewer rounds there (KORVANE_EMULATED), holding each round to the same.
  const std::string emulator = X86Emulator();
  std::string emulated;
  if (!emulator.empty()) {
    emulated = "KORVANE_EMULATED=1 ";
    std::printf("%s runs the i686 programs here: fewer unload rounds\n", emulator.c_str());
  }
  const std::string command = emulated + "KORVANE_SHOT_DIR=" +
                              Quote(std::string("Z:") + kArtifacts) + " " + wine + " " +
                              Quote(KORVANE_WIN_DIR "/bin/korvane-windows-tests.exe") + " > " +
                              Quote(log) + " 2>&1";
  pid_t child = 0;
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);

  int status = 0;
  bool exited = false;
  bool pictured = false;
  // Emulated, the i686 program takes about six minutes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(19);
  while (!exited && std::chrono::steady_clock::now() < deadline) {
    exited = waitpid(child, &status, WNOHANG) == child;
    if (!pictured && std::filesystem::exists(ready)) {
      int left = 0, top = 0, width = 0, height = 0;
      std::ifstream place(ready);
      place >> left >> top >> width >> height;
      if (width <= 0 || height <= 0) continue;  // the place is still being written
      // A moment for the last repaint of the boxes just filled.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" +
                               std::to_string(left) + "+" + std::to_string(top);
      EXPECT_EQ(Shell("import -window root -crop " + crop + " +repage " + Quote(picture)), 0);
      std::ofstream(std::string(kArtifacts) + "/form-shot-done").flush();
      pictured = true;
    }
    if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the Windows tests did not end in time:\n" << ReadBytes(log).value_or("");
  }
  const std::string output = ReadBytes(log).value_or("<no output>");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
  EXPECT_EQ(output.find("[  FAILED  ]"), std::string::npos) << output;
  ASSERT_TRUE(pictured) << "the header form never came up:\n" << output;
  // A blank picture has a single colour; the form's boxes, labels and buttons have many.
  const std::string colours = std::string(kArtifacts) + "/colours";
  ASSERT_EQ(Shell("identify -format %k " + Quote(picture) + " > " + Quote(colours)), 0);
  EXPECT_GT(std::stoi(ReadBytes(colours).value_or("0")), 8);
}

// The ANSI code page comes from the Unix locale Wine starts in: locales compiled for this run
// (LOCPATH), so that none needs to be installed. The program's AnsiFileNames cases run once per
// code page and check that they ran under it (KORVANE_EXPECT_ACP).
TEST(CodePages, FileNamesOfEachAnsiCodePageUnderWine) {
  KORVANE_SKIP_UNLESS_WINE_RUNS();
  const std::string wine = Wine(270);  // per code page, twice within the test's time
  ASSERT_FALSE(wine.empty());
  TempDir locales;
  struct Locale {
    const char* source;
    const char* charmap;
    const char* name;
    int codePage;
  };
  const Locale kLocales[] = {{"ru_RU", "CP1251", "ru_RU.CP1251", 1251},
                             {"en_US", "CP1252", "en_US.CP1252", 1252}};
  for (const Locale& locale : kLocales) {
    if (Shell("localedef -i " + std::string(locale.source) + " -f " + locale.charmap + " " +
              Quote(locales.Slash() + locale.name) + " >/dev/null 2>&1") > 1) {
      GTEST_SKIP() << "localedef cannot compile " << locale.name << " (package locales)";
    }
  }
  for (const Locale& locale : kLocales) {
    const std::string log = locales.Slash() + locale.name + ".txt";
    const std::string command =
        "LOCPATH=" + Quote(locales.Path()) + " LC_ALL=" + locale.name +
        " KORVANE_EXPECT_ACP=" + std::to_string(locale.codePage) + " " + wine + " " +
        Quote(KORVANE_WIN_DIR "/bin/korvane-windows-tests.exe") +
        " --gtest_filter=AnsiFileNames.* > " + Quote(log) + " 2>&1";
    EXPECT_EQ(Shell(command), 0) << locale.name << ":\n" << ReadBytes(log).value_or("");
    const std::string output = ReadBytes(log).value_or("");
    EXPECT_NE(output.find("[  PASSED  ] 3 tests."), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
  }
}

// A Windows program still running at its bound is ended, and its threads' backtraces, both
// of them waiting, are printed first: a rare hang in the test command leaves its evidence.
TEST(WineWatch, AProgramPastItsBoundIsEndedWithTheBacktracesOfItsThreads) {
  KORVANE_SKIP_UNLESS_WINE_RUNS();
  const std::string wine = Wine(10);
  ASSERT_FALSE(wine.empty());
  TempDir dir;
  const std::string log = dir.Slash() + "watch.txt";
  const std::string command = wine + " " +
                              Quote(KORVANE_WIN_DIR "/bin/korvane-windows-tests.exe") +
                              " --gtest_also_run_disabled_tests"
                              " --gtest_filter=StandStill.* > " + Quote(log) + " 2>&1";
  EXPECT_EQ(Shell(command), 124);
  const std::string output = ReadBytes(log).value_or("");
  EXPECT_NE(output.find("wine-watch: korvane-windows-tests.exe still running after 10 s"),
            std::string::npos) << output;
  // Both threads, as Wine's debugger walks them.
  std::size_t threads = 0;
  for (std::size_t at = output.find("Backtracing for thread"); at != std::string::npos;
       at = output.find("Backtracing for thread", at + 1)) {
    ++threads;
  }
  EXPECT_GE(threads, 2u) << output;
  EXPECT_NE(output.find("wine-watch: korvane-windows-tests.exe ended at the bound"),
            std::string::npos) << output;
}

}  // namespace
}  // namespace korvane::testing
