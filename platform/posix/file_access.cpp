/*
 * Implements the file-access functions with POSIX calls on the names as given, with no
 * translation. Each function turns the call's result into a pointer or a bool; only IsMissing
 * looks at errno.
 */
#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace korvane::file_access {

std::FILE* Open(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::FILE* CreateNew(const std::string& path) {
  // O_EXCL makes the call fail when the name exists, a link included; the 0666 mode is narrowed by
  // the process's umask, and O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  // When fdopen fails, no stream owns the descriptor, so it is closed here.
  if (file == nullptr) ::close(fd);
  return file;
}

bool MoveReplacing(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Truncate(const std::string& path, std::uint64_t size) {
  return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool IsMissing(const std::string& path) {
  struct stat status;
  // lstat looks at a link itself, so a dangling link counts as present; ENOTDIR means some part of
  // the path is not a folder.
  return ::lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SizeAndChange(const std::string& path, std::uint64_t* size, std::int64_t* changed) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return false;
  *size = static_cast<std::uint64_t>(status.st_size);
  *changed = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(::getpid()); }

}  // namespace korvane::file_access
