/*
 * Gives the replay tool what it needs of Linux through POSIX calls: the library name, the program
 * folder, terminal checks, a temporary working folder, silencing of standard error and environment
 * variables.
 */
#include "tools/replay/os/os.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace korvane::replay {

const char kLibraryFileName[] = "libStats.so";

std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length; for
  // /opt/k/replay the folder is /opt/k/.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.find_last_of('/') + 1);
}

void UseBinaryStandardStreams() {}

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

bool StderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }

bool MakeTemporaryFolder(std::string* path, std::string* error) {
  char pattern[] = "/tmp/korvane-replay-XXXXXX";
  // mkdtemp overwrites the XXXXXX in pattern, so pattern itself becomes the new path.
  if (mkdtemp(pattern) == nullptr) {
    *error = std::strerror(errno);
    return false;
  }
  *path = pattern;
  return true;
}

bool ChangeFolder(const std::string& path, std::string* error) {
  if (chdir(path.c_str()) == 0) return true;
  *error = std::strerror(errno);
  return false;
}

StandardErrorSilenced::StandardErrorSilenced() {
  // Flushing first sends text already buffered to the real stream; fd 2 then points at /dev/null,
  // and the extra descriptor is closed because fd 2 holds its own reference.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
  if (nowhere >= 0) close(nowhere);
}

StandardErrorSilenced::~StandardErrorSilenced() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

void SetVariable(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

void UnsetVariable(const std::string& name) { unsetenv(name.c_str()); }

std::optional<std::string> Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace korvane::replay
