#ifndef KORVANE_PLATFORM_FILE_ACCESS_H
#define KORVANE_PLATFORM_FILE_ACCESS_H

// The one way the plug-in names files to the system. Names are 8-bit text as the host gives them:
// on Windows in the ANSI code page, handed to the system's wide functions after one translation,
// so that a name means the same file to every call that uses it. Nothing here throws.

#include <cstdint>
#include <cstdio>
#include <string>

namespace korvane::file_access {

// fopen's modes ("rb", "wb", "ab"); null when the file does not open.
std::FILE* Open(const std::string& path, const char* mode);
// A file opened for writing bytes that did not exist before this call; null when one of that
// name exists or it cannot be made.
std::FILE* CreateNew(const std::string& path);
// `from` takes the name `to`, replacing a file of that name; false when it cannot.
bool MoveReplacing(const std::string& from, const std::string& to);
bool Remove(const std::string& path);
// Cuts the file back to `size` bytes.
bool Truncate(const std::string& path, std::uint64_t size);
// True only when the system says nothing has that name.
bool IsMissing(const std::string& path);
// Whether both names lead to one file (the same device and file number, whatever the spelling,
// links included); false when either cannot be looked at.
bool SameFile(const std::string& a, const std::string& b);
// The file's size and the time of its last change (in the system's own units, only ever compared
// with another reading); false when the name leads to no file that can be looked at.
bool SizeAndChange(const std::string& path, std::uint64_t* size, std::int64_t* changed);
// This process's number, which no other process running at the same time has.
unsigned long ProcessNumber();

}  // namespace korvane::file_access

#endif  // KORVANE_PLATFORM_FILE_ACCESS_H
