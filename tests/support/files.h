#ifndef KORVANE_TESTS_SUPPORT_FILES_H
#define KORVANE_TESTS_SUPPORT_FILES_H

// A temporary folder per test, byte-exact file access (bytes.h) and names for table rows.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bytes.h"

namespace korvane::testing {

// Names parameterised cases after the `name` of their row.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/korvane-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder with a trailing separator.
  std::string Slash() const { return path_ + "/"; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_FILES_H
