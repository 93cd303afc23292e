#include "platform/text_file.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/text.h"

namespace korvane {
namespace {

bool WriteBytes(const std::string& path, const std::string& bytes, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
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
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const bool read = ReadTextStream(file, lines);
  std::fclose(file);
  if (!read) lines->clear();
  return read;
}

bool FileIsMissing(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  return status.type() == std::filesystem::file_type::not_found;
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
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
  if (!written) {
    std::error_code ignored;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(before), ignored);
  }
  return written;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return WriteBytes(path, bytes, "wb");
}

namespace {

// A name beside `path` that no other writer, in this process or another, uses at the same time.
std::string TemporaryName(const std::string& path) {
  static const std::uint64_t process = [] {
    std::random_device random;
    return (static_cast<std::uint64_t>(random()) << 32) ^ random();
  }();
  static std::atomic<std::uint64_t> counter{0};
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%016llx.%llu.new", static_cast<unsigned long long>(process),
                static_cast<unsigned long long>(counter.fetch_add(1)));
  return path + suffix;
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, const std::string& bytes) {
  const std::string temporary = TemporaryName(path);
  if (!WriteWholeFile(temporary, bytes)) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

bool StampOf(const std::string& path, FileStamp* stamp) {
  std::error_code sizeError;
  std::error_code timeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, timeError);
  if (sizeError || timeError) return false;
  stamp->size = size;
  stamp->changed = static_cast<std::int64_t>(changed.time_since_epoch().count());
  return true;
}

}  // namespace korvane
