#ifndef KORVANE_TOOLS_REPLAY_OS_OS_H
#define KORVANE_TOOLS_REPLAY_OS_OS_H

// What the replay tool needs of the operating system, on Linux and on Windows alike.

#include <optional>
#include <string>

namespace korvane::replay {

// The plug-in library's file name beside the tool: libStats.so or Stats.dll.
extern const char kLibraryFileName[];

// The folder of the running program, ending in a separator.
std::string ProgramFolder();
// Standard output and error carry bytes as they are (no CR added on Windows).
void UseBinaryStandardStreams();
bool StdoutIsTerminal();
bool StderrIsTerminal();
// A fresh, empty folder for the plug-in's files; false with `error`.
bool MakeTemporaryFolder(std::string* path, std::string* error);
// Makes `path` the current directory; false with `error`.
bool ChangeFolder(const std::string& path, std::string* error);

// While it lives, what is written to standard error goes nowhere (the file descriptor itself is
// redirected, so other threads and the plug-in are silenced too).
class StandardErrorSilenced {
 public:
  StandardErrorSilenced();
  ~StandardErrorSilenced();
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_ = -1;
};

// Variables of this process. An empty value is a value, not an absent variable.
void SetVariable(const std::string& name, const std::string& value);
void UnsetVariable(const std::string& name);
std::optional<std::string> Variable(const std::string& name);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_OS_OS_H
