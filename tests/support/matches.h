#ifndef KORVANE_TESTS_SUPPORT_MATCHES_H
#define KORVANE_TESTS_SUPPORT_MATCHES_H

// Every match of a regular expression in a text, each as its groups: how the page tests read the
// cells of a table back.

#include <regex>
#include <string>
#include <vector>

namespace korvane::testing {

inline std::vector<std::vector<std::string>> Matches(const std::string& text,
                                                     const std::string& pattern) {
  std::vector<std::vector<std::string>> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    std::vector<std::string> groups;
    for (std::size_t g = 1; g < it->size(); ++g) groups.push_back((*it)[g].str());
    found.push_back(groups);
  }
  return found;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_MATCHES_H
