#ifndef KORVANE_TESTS_WINE_LINUX_WINE_SUPPORT_H
#define KORVANE_TESTS_WINE_LINUX_WINE_SUPPORT_H

// Running the Windows builds from the Linux tests: under wine64, in the WINEPREFIX and on the
// DISPLAY that the test command set up.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../support/files.h"

namespace korvane::testing {

// Quoted for the shell.
inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command; its exit status, or -1 when it did not exit.
inline int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The wine64 command line prefix, or an empty text (with a test failure) when the test command
// has not prepared a Wine prefix and a display.
inline std::string Wine() {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* display = std::getenv("DISPLAY");
  if (prefix == nullptr || display == nullptr) {
    ADD_FAILURE() << "WINEPREFIX and DISPLAY are not set: run the Windows tests through "
                     "scripts/test.sh, which starts a private Xvfb and a fresh Wine prefix";
    return "";
  }
  return "WINEDEBUG=-all " + Quote(KORVANE_WINE64);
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
