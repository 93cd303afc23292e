#ifndef KORVANE_TESTS_SUPPORT_MARKUP_H
#define KORVANE_TESTS_SUPPORT_MARKUP_H

// The markup of an HTML page as a set of "tag" and "tag attribute" entries, read the way a
// browser starts reading tags. A page rendered from hostile texts must have no entry that the
// same page rendered from plain texts lacks: a text that became a tag or an attribute shows up.

#include <cctype>
#include <set>
#include <string>

namespace korvane::testing {

inline std::set<std::string> MarkupOf(const std::string& page) {
  std::set<std::string> entries;
  const auto nameAt = [&page](std::size_t* at) {
    std::string name;
    while (*at < page.size() && !std::isspace(static_cast<unsigned char>(page[*at])) &&
           page[*at] != '>' && page[*at] != '=' && page[*at] != '/') {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[(*at)++])));
    }
    return name;
  };
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at)) {
    ++at;
    if (page.compare(at, 3, "!--") == 0) {
      at = page.find("-->", at);
      if (at == std::string::npos) break;
      continue;
    }
    if (at < page.size() && (page[at] == '/' || page[at] == '!')) ++at;
    const std::string tag = nameAt(&at);
    entries.insert(tag);
    while (at < page.size() && page[at] != '>') {
      if (std::isspace(static_cast<unsigned char>(page[at])) || page[at] == '/') {
        ++at;
        continue;
      }
      const std::string attribute = nameAt(&at);
      if (!attribute.empty()) entries.insert(tag + " " + attribute);
      if (at < page.size() && page[at] == '=') {
        ++at;
        if (at < page.size() && (page[at] == '"' || page[at] == '\'')) {
          const std::size_t close = page.find(page[at], at + 1);
          at = close == std::string::npos ? page.size() : close + 1;
        } else {
          while (at < page.size() && !std::isspace(static_cast<unsigned char>(page[at])) &&
                 page[at] != '>') {
            ++at;
          }
        }
      } else if (attribute.empty()) {
        ++at;
      }
    }
  }
  return entries;
}

// Texts that become markup when they are not escaped: a tag, an attribute broken out of with
// either quote, and an entity.
constexpr const char* kHostileTexts[] = {
    "<script>alert(1)</script>", "\"><img src=x onerror=alert(1)>", "' onmouseover='alert(1)",
    "\" onclick=\"alert(1)", "a&lt;b", "<!--", "</td></tr></table><iframe>"};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_MARKUP_H
