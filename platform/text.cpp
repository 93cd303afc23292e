/*
 * Byte-string helpers that change only ASCII letters and look at single bytes, so multi-byte text
 * passes through unchanged apart from its ASCII parts. The INI code relies on SplitLines and Trim.
 * SplitsWord builds on IsBlankOrControl, and the two word tests build on SplitsWord.
 */
#include "platform/text.h"

namespace korvane {
namespace {
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = LowerChar(c);
  return text;
}

std::string Trim(const std::string& text, const char* chars) {
  const std::size_t first = text.find_first_not_of(chars);
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(chars);
  // After a non-npos first, last can be no smaller than first, because both searches stop at the
  // same kept byte at worst.
  return text.substr(first, last - first + 1);
}

bool IsBlankOrControl(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // 0x20 and below covers the blank and every C0 control character.
  return u <= 0x20 || u == 0x7F;
}

bool SplitsWord(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return IsBlankOrControl(c) || u == 0x85 || u == 0xA0;
}

bool SplitsIntoWords(const std::string& text) {
  for (char c : text) {
    if (SplitsWord(c)) return true;
  }
  return false;
}

bool IsOneWord(const std::string& text) { return !text.empty() && !SplitsIntoWords(text); }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is taken as one end, and a lone CR or LF counts on its own: "a\r\rb" gives "a", "",
    // "b". A trailing end adds no empty last line, and empty text gives no lines.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // An empty `from` would match at every position, and `from` equal to `to` changes nothing, so
  // the text is returned as it is.
  if (from.empty() || from == to) return text;
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    // The search resumes after the match, so matches never overlap: "aaa" with "aa" replaced by
    // "b" gives "ba".
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace korvane
