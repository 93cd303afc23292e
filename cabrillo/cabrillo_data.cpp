#include "cabrillo/cabrillo_data.h"

#include "platform/text.h"

namespace korvane {

std::string CabrilloFileBaseName(const std::string& ownCall) {
  const std::string replaced = ReplaceAll(ReplaceAll(ownCall, "/", "_"), "\\", "_");
  // White space as C knows it: vertical tab and form feed too.
  static const char kFileNameBlanks[] = " \t\r\n\v\f";
  const std::size_t first = replaced.find_first_not_of(kFileNameBlanks);
  if (first == std::string::npos) return "TMSK";
  const std::size_t last = replaced.find_last_not_of(kFileNameBlanks);
  return replaced.substr(first, last - first + 1);
}

std::string OnOneLine(const std::string& text) {
  std::string out = ReplaceAll(text, "\r\n", " ");
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace korvane
