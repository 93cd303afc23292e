/*
 * Gives the replay tool what it needs of Windows through Win32 and the C runtime; Variable reads
 * the environment with a size call followed by a copy call.
 */
#include "tools/replay/os/os.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "backends/win32/os_error.h"

namespace korvane::replay {

const char kLibraryFileName[] = "Stats.dll";

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // GetModuleFileNameA returns the full buffer size when it truncates, so that case falls back to
  // the current folder, as a failure does.
  if (n == 0 || n >= MAX_PATH) return ".\\";
  std::string exe(path, n);
  return exe.substr(0, exe.find_last_of("\\/") + 1);
}

void UseBinaryStandardStreams() {
  // _O_BINARY stops the runtime from turning each LF into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool StdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

bool MakeTemporaryFolder(std::string* path, std::string* error) {
  std::error_code code;
  const std::filesystem::path base = std::filesystem::temp_directory_path(code);
  if (code) {
    *error = code.message();
    return false;
  }
  // Names join the process id with the tick count plus the attempt number; up to 100 names are
  // tried, and any error other than ERROR_ALREADY_EXISTS ends the loop at once and is reported.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "korvane-replay-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount() + attempt);
    const std::filesystem::path folder = base / name;
    if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) {
      *path = folder.string();
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  *error = win32::DescribeLastError(GetLastError());
  return false;
}

bool ChangeFolder(const std::string& path, std::string* error) {
  if (SetCurrentDirectoryA(path.c_str())) return true;
  *error = win32::DescribeLastError(GetLastError());
  return false;
}

StandardErrorSilenced::StandardErrorSilenced() {
  std::fflush(stderr);
  const int error = _fileno(stderr);
  saved_ = _dup(error);
  const int nowhere = _open("NUL", _O_WRONLY);
  // If the duplicate or the open fails, stderr is left as it was; the destructor restores only
  // when a saved copy exists.
  if (saved_ >= 0 && nowhere >= 0) _dup2(nowhere, error);
  if (nowhere >= 0) _close(nowhere);
}

StandardErrorSilenced::~StandardErrorSilenced() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  _dup2(saved_, _fileno(stderr));
  _close(saved_);
}

void SetVariable(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

void UnsetVariable(const std::string& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

std::optional<std::string> Variable(const std::string& name) {
  const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (size == 0) {
    // A variable set to the empty text has a size of 1; 0 means absent.
    return std::nullopt;
  }
  // The first call's size counts the terminator, so "abc" gives 4, and the copy call returns 3,
  // the length kept by resize.
  std::string value(size, '\0');
  const DWORD length = GetEnvironmentVariableA(name.c_str(), &value[0], size);
  value.resize(length < size ? length : 0);
  return value;
}

}  // namespace korvane::replay
