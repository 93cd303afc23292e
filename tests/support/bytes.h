#ifndef KORVANE_TESTS_SUPPORT_BYTES_H
#define KORVANE_TESTS_SUPPORT_BYTES_H

// Byte-exact file access, for the Linux tests and the Windows test programs alike.

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace korvane::testing {

inline std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's bytes; empty when it cannot be read.
inline std::string Slurp(const std::string& path) { return ReadBytes(path).value_or(""); }

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_BYTES_H
