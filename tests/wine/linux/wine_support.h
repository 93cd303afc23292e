#ifndef KORVANE_TESTS_WINE_LINUX_WINE_SUPPORT_H
#define KORVANE_TESTS_WINE_LINUX_WINE_SUPPORT_H

// Running a Windows build from the Linux tests: under the Wine loader of its architecture
// (KORVANE_WINE: Wine's 32-bit loader for the i686 build, wine64 for the x86_64 one), in the
// WINEPREFIX and on the DISPLAY that the test command set up.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../support/files.h"
#include "../../support/replay_runner.h"

namespace korvane::testing {

// Runs a shell command; its exit status, or -1 when it did not exit.
inline int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Why this machine cannot run programs of the build's architecture at all, or an empty text
// when it can. Some kernels refuse 32-bit programs outright (a virtual machine that runs only
// 64-bit user code): starting Wine's 32-bit loader then fails with "Exec format error", the
// shell's status 126. Any other failure is no reason: the test runs and fails on it.
inline std::string WhyWineCannotRunHere() {
  static const std::string why = [] {
    std::string out;
    const std::string command = Quote(KORVANE_WINE) + " --version 2>&1; echo \"status=$?\"";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::string();
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    if (out.find("status=126") == std::string::npos) return std::string();
    std::string said = out.substr(0, out.find("status="));
    while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
    return "this machine cannot run " KORVANE_WIN_ARCH " programs: " KORVANE_WINE
           " does not start (" + said + "); the " KORVANE_WIN_ARCH
           " build's tests under Wine are skipped";
  }();
  return why;
}

// The user-mode emulator that runs the i686 build's programs on this machine, or an empty text
// when the kernel runs them itself. A kernel that refuses 32-bit programs can hand them to
// qemu-i386 through binfmt_misc (scripts/i386-emulation.sh registers it); that entry then
// takes every 32-bit x86 program, the Wine loader among them.
inline std::string X86Emulator() {
  if (std::string(KORVANE_WIN_ARCH) != "i686") return "";
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/sys/fs/binfmt_misc", error)) {
    const std::string text = ReadBytes(entry.path().string()).value_or("");
    if (text.rfind("enabled\n", 0) != 0) continue;
    const std::string::size_type at = text.find("interpreter ");
    if (at == std::string::npos) continue;
    const std::string interpreter =
        text.substr(at + 12, text.find('\n', at) - (at + 12));
    if (interpreter.find("qemu-i386") != std::string::npos) return interpreter;
  }
  return "";
}

// Skips the test, saying why, on a machine that cannot run the build's programs at all.
#define KORVANE_SKIP_UNLESS_WINE_RUNS()                                                   \
  do {                                                                                    \
    const std::string korvaneWhy = ::korvane::testing::WhyWineCannotRunHere();            \
    if (!korvaneWhy.empty()) GTEST_SKIP() << korvaneWhy;                                  \
  } while (false)

// The Wine command line prefix, or an empty text (with a test failure) when the test command
// has not prepared a Wine prefix and a display. The program it starts is ended after
// `boundSeconds`, with the backtraces of its threads on standard error (scripts/wine-watch.sh),
// below the test's own time limit so that a hang leaves its evidence in the test's output.
inline std::string Wine(int boundSeconds = 420) {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* display = std::getenv("DISPLAY");
  if (prefix == nullptr || display == nullptr) {
    ADD_FAILURE() << "WINEPREFIX and DISPLAY are not set: run the Windows tests through "
                     "scripts/test.sh, which starts a private Xvfb and a fresh Wine prefix";
    return "";
  }
  return "WINEDEBUG=-all " + Quote(KORVANE_WINE_WATCH) + " " + std::to_string(boundSeconds) +
         " " + Quote(KORVANE_WINE);
}

// Every file below `folder`, by relative name, with its bytes.
inline std::vector<std::pair<std::string, std::string>> FilesBelow(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files.emplace_back(std::filesystem::relative(entry.path(), folder).string(),
                       ReadBytes(entry.path().string()).value_or("<unreadable>"));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_WINE_LINUX_WINE_SUPPORT_H
