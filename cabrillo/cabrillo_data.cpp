#include "cabrillo/cabrillo_data.h"

#include "platform/file_name.h"
#include "platform/text.h"

namespace korvane {

std::string CabrilloFileBaseName(const std::string& ownCall) {
  const std::string replaced = ReplaceAll(ReplaceAll(ownCall, "/", "_"), "\\", "_");
  // White space as C knows it: vertical tab and form feed too.
  static const char kFileNameBlanks[] = " \t\r\n\v\f";
  const std::size_t first = replaced.find_first_not_of(kFileNameBlanks);
  if (first == std::string::npos) return "TMSK";
  const std::size_t last = replaced.find_last_not_of(kFileNameBlanks);
  return PlainFileBase(replaced.substr(first, last - first + 1), ".log", "TMSK");
}

std::string OnOneLine(const std::string& text) {
  std::string out = ReplaceAll(text, "\r\n", " ");
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string CabrilloValue(const std::string& text) {
  std::string out = OnOneLine(text);
  for (char& c : out) {
    const unsigned char u = static_cast<unsigned char>(c);
    // 0x85 is a line break to a reader that decodes the file as Latin-1.
    if (u < 32 || u == 127 || u == 0x85) c = ' ';
  }
  return out;
}

}  // namespace korvane

namespace korvane {

std::string CabrilloWord(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!SplitsWord(c)) out.push_back(c);
  }
  return out;
}

}  // namespace korvane
