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
// A file name from the wide functions (an open-file dialog) in the system's ANSI code page, as
// the narrow file functions and the settings file take it. False when a character has no exact
// twin there: a look-alike would name another file.
bool WideToAnsi(const std::wstring& text, std::string* ansi);

}  // namespace korvane::win32

#endif  // KORVANE_PLATFORM_WIN32_WIDE_TEXT_H
