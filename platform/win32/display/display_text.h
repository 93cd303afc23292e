#ifndef KORVANE_PLATFORM_WIN32_DISPLAY_DISPLAY_TEXT_H
#define KORVANE_PLATFORM_WIN32_DISPLAY_DISPLAY_TEXT_H

// The display's texts are 8-bit, the Russian ones in code page 1251. Windows get them through the
// wide functions, so they read right whatever the system's ANSI code page is.

#include <windows.h>

#include <string>

namespace korvane {

std::wstring WideFromCp1251(const std::string& text);
// A text from the host's automation object in the thread's ANSI code page.
std::string ThreadAnsiFromWide(const wchar_t* text, int length);

void SetWindowText1251(HWND window, const std::string& text);

}  // namespace korvane

#endif  // KORVANE_PLATFORM_WIN32_DISPLAY_DISPLAY_TEXT_H
