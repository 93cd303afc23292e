/*
 * Implements the platform's file operations on Win32. Each path arrives in the system's ANSI code
 * page and is widened first, so every call goes through a wide function. Handles opened here are
 * owned by KernelHandle or a CRT descriptor, so they close on every return path.
 */
#include "platform/file_access.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/win32/owned.h"
#include "platform/win32/wide_text.h"

namespace korvane::file_access {

std::FILE* Open(const std::string& path, const char* mode) {
  std::wstring wideMode;
  // Each mode character is widened on its own, which keeps only ASCII mode letters such as "wb"
  // intact.
  for (const char* m = mode; *m != '\0'; ++m) wideMode.push_back(static_cast<wchar_t>(*m));
  return _wfopen(win32::AnsiToWide(path).c_str(), wideMode.c_str());
}

std::FILE* CreateNew(const std::string& path) {
  // Others may read the file meanwhile, as they may every file the plug-in writes.
  const HANDLE handle = CreateFileW(win32::AnsiToWide(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  // On failure the CRT did not take the handle, so it is closed here.
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  // Once _open_osfhandle has succeeded, the descriptor owns the handle, and _close ends both.
  if (file == nullptr) _close(fd);
  return file;
}

bool MoveReplacing(const std::string& from, const std::string& to) {
  // An existing `to` is replaced. The result is false when the move fails.
  return MoveFileExW(win32::AnsiToWide(from).c_str(), win32::AnsiToWide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != 0;
}

bool Remove(const std::string& path) { return DeleteFileW(win32::AnsiToWide(path).c_str()) != 0; }

bool Truncate(const std::string& path, std::uint64_t size) {
  // Sharing read and write lets this work while others hold the file open. A size past the current
  // end lengthens the file.
  const HANDLE handle = CreateFileW(win32::AnsiToWide(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const win32::KernelHandle file(handle);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) != 0 &&
         SetEndOfFile(file.Get()) != 0;
}

bool IsMissing(const std::string& path) {
  // Only a definite not-found counts as missing. Any other failure, such as denied access, returns
  // false.
  if (GetFileAttributesW(win32::AnsiToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// On failure, `size` and `changed` are left untouched. `changed` is the FILETIME's two halves
// joined: for example, high 1 and low 0 give 4294967296.
bool SizeAndChange(const std::string& path, std::uint64_t* size, std::int64_t* changed) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(win32::AnsiToWide(path).c_str(), GetFileExInfoStandard, &data)) {
    return false;
  }
  *size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  *changed = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
  return true;
}

namespace {

// The volume and file number of what the name leads to; false when it cannot be opened.
bool Identify(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  // No access asked for, and folders too (backup semantics): only the file's identity is read.
  const HANDLE handle = CreateFileW(win32::AnsiToWide(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const win32::KernelHandle file(handle);
  return GetFileInformationByHandle(file.Get(), info) != 0;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  // Both names must open. The same volume serial and 64-bit file index means one file reached by
  // two names, for example through a hard link or a different spelling.
  return Identify(a, &first) && Identify(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

}  // namespace korvane::file_access
