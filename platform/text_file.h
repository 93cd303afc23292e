#ifndef KORVANE_PLATFORM_TEXT_FILE_H
#define KORVANE_PLATFORM_TEXT_FILE_H

// The plug-in's files are 8-bit text with CR LF line ends, written byte for byte.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace korvane {

// Reads the lines of a file, each without its line end (SplitLines); false, with no lines, when
// it does not open or a read fails, even part-way.
bool ReadTextLines(const std::string& path, std::vector<std::string>* lines);
// The same from an open stream.
bool ReadTextStream(std::FILE* file, std::vector<std::string>* lines);
// True only when the system says nothing has that name; a file or folder that cannot be looked
// at is not missing.
bool FileIsMissing(const std::string& path);
// Whether both names lead to one file, however each is spelled; false when either is missing.
bool SameFile(const std::string& a, const std::string& b);
// Appends bytes, creating the file when missing: all of them or, on any failure, none (the file is
// cut back to its size before); false on failure.
bool AppendToFile(const std::string& path, const std::string& bytes);
// Replaces the file's contents with `bytes`, truncating it; false on any failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Writes `bytes` to a new file beside `path` that then takes its place, so a failure part-way
// leaves the old file whole. The new file's name is unique to the call.
bool ReplaceFileSafely(const std::string& path, const std::string& bytes);

// What tells one state of a file from another without reading it: its size and the time of its
// last change.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t changed = 0;  // in the file system's own ticks
  bool operator==(const FileStamp& other) const {
    return size == other.size && changed == other.changed;
  }
};
// False when the system cannot say (a missing file among others).
bool StampOf(const std::string& path, FileStamp* stamp);

}  // namespace korvane

#endif  // KORVANE_PLATFORM_TEXT_FILE_H
