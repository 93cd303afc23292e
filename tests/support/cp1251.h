#ifndef KORVANE_TESTS_SUPPORT_CP1251_H
#define KORVANE_TESTS_SUPPORT_CP1251_H

// Code page 1251 read as UTF-8, so that a test compares a Russian text with its meaning written
// in Cyrillic rather than with a copy of its bytes.

#include <string>

namespace korvane::testing {

// ASCII as it is; А to я (0xC0 to 0xFF), Ё (0xA8) and ё (0xB8) as their letters; any other byte
// as U+FFFD, so that it never passes for a letter.
inline std::string Cp1251ToUtf8(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    unsigned code = 0xFFFD;
    if (byte < 0x80) {
      code = byte;
    } else if (byte >= 0xC0) {
      code = 0x0410 + (byte - 0xC0);
    } else if (byte == 0xA8) {
      code = 0x0401;
    } else if (byte == 0xB8) {
      code = 0x0451;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_CP1251_H
