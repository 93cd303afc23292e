#ifndef KORVANE_PLATFORM_WIN32_WIDE_TEXT_H
#define KORVANE_PLATFORM_WIN32_WIDE_TEXT_H

// The core's texts are 8-bit: English in ASCII, Russian in code page 1251. Windows shows them
// through the wide-character functions, so they read the same whatever the system's ANSI code
// page is.

#include <string>

namespace korvane::win32 {

// Every byte of a code page 1251 text as its UTF-16 character (ASCII stays as it is).
std::wstring Cp1251ToWide(const std::string& text);
// A text of the system's ANSI code page, as the host and the narrow system functions hand it
// over (file names), in UTF-16.
std::wstring AnsiToWide(const std::string& text);

}  // namespace korvane::win32

#endif  // KORVANE_PLATFORM_WIN32_WIDE_TEXT_H
