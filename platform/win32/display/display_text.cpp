/*
 * Converts between the plug-in's 8-bit text and the UTF-16 that Windows' wide functions take:
 * outgoing text is read as code page 1251, and the host's wide text is written in the thread's
 * ANSI code page. Each conversion measures first and then fills a buffer of exactly that size.
 */
#include "platform/win32/display/display_text.h"

namespace korvane {

std::wstring WideFromCp1251(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(1251, 0, text.data(), size, nullptr, 0);
  // A zero count means the conversion failed, and an empty string is returned then.
  if (needed <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(1251, 0, text.data(), size, &wide[0], needed);
  return wide;
}

std::string ThreadAnsiFromWide(const wchar_t* text, int length) {
  if (text == nullptr || length <= 0) return std::string();
  const int needed =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string narrow(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, &narrow[0], needed, nullptr, nullptr);
  return narrow;
}

void SetWindowText1251(HWND window, const std::string& text) {
  SetWindowTextW(window, WideFromCp1251(text).c_str());
}

}  // namespace korvane
