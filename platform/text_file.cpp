#include "platform/text_file.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "platform/file_access.h"
#include "platform/text.h"

namespace korvane {
namespace {

bool WriteBytes(const std::string& path, const std::string& bytes, const char* mode) {
  std::FILE* file = file_access::Open(path, mode);
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace

bool ReadTextStream(std::FILE* file, std::vector<std::string>* lines) {
  lines->clear();
  std::string content;
  char buffer[8192];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  // Half a file read is no file read: lines written from it would drop the rest.
  if (std::ferror(file) != 0) return false;
  *lines = SplitLines(content);
  return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>* lines) {
  lines->clear();
  std::FILE* file = file_access::Open(path, "rb");
  if (file == nullptr) return false;
  const bool read = ReadTextStream(file, lines);
  std::fclose(file);
  if (!read) lines->clear();
  return read;
}

bool FileIsMissing(const std::string& path) { return file_access::IsMissing(path); }

bool SameFile(const std::string& a, const std::string& b) { return file_access::SameFile(a, b); }

bool AppendToFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = file_access::Open(path, "ab");
  if (file == nullptr) return false;
  // Where the file ended, so that a write that falls short (a full disk) can be taken back: a
  // piece of a line without its line end would glue the next line onto it.
  const long before = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1L;
  if (before < 0) {
    std::fclose(file);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written) file_access::Truncate(path, static_cast<std::uint64_t>(before));
  return written;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return WriteBytes(path, bytes, "wb");
}

namespace {

// Constant-initialised: a function-local static built at its first use would make the host's
// thread, on Windows, keep a record in the threads library that no unload frees.
std::atomic<unsigned long long> g_temporaries{0};

// Tries a few names in case a file of an earlier process with the same number was left.
constexpr int kTemporaryNameTries = 16;

// A file beside `path`, new to this call, for bytes that will take the place of `path`; its
// name in *temporary. The process number keeps apart the writers of other processes, the
// counter those of this one.
std::FILE* CreateTemporary(const std::string& path, std::string* temporary) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%lx.%llu.new", file_access::ProcessNumber(),
                  g_temporaries.fetch_add(1));
    *temporary = path + suffix;
    std::FILE* file = file_access::CreateNew(*temporary);
    if (file != nullptr) return file;
    // Nothing in the way, so the folder itself refuses: another name would fare no better.
    if (file_access::IsMissing(*temporary)) break;
  }
  return nullptr;
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, const std::string& bytes) {
  std::string temporary;
  std::FILE* file = CreateTemporary(path, &temporary);
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fclose(file) == 0 && written;
  if (written && file_access::MoveReplacing(temporary, path)) return true;
  file_access::Remove(temporary);
  return false;
}

bool StampOf(const std::string& path, FileStamp* stamp) {
  std::uint64_t size = 0;
  std::int64_t changed = 0;
  if (!file_access::SizeAndChange(path, &size, &changed)) return false;
  stamp->size = size;
  stamp->changed = changed;
  return true;
}

}  // namespace korvane
