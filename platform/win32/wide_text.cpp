/*
 * Converts between 8-bit code-page text and UTF-16. Each direction first asks Windows for the
 * length, then converts into a buffer of that size.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <utility>

namespace korvane::win32 {
namespace {

constexpr UINT kCyrillicCodePage = 1251;

std::wstring ToWide(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  // Fallback example: the bytes 'A', 'b', 0xC0 become L"Ab?".
  if (length <= 0) {
    // Without the code page's table, ASCII still reads right and nothing else is dropped.
    std::wstring fallback;
    fallback.reserve(text.size());
    for (unsigned char c : text) fallback.push_back(c < 0x80 ? static_cast<wchar_t>(c) : L'?');
    return fallback;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], length);
  return wide;
}

}  // namespace

std::wstring Cp1251ToWide(const std::string& text) { return ToWide(kCyrillicCodePage, text); }

std::wstring AnsiToWide(const std::string& text) { return ToWide(CP_ACP, text); }

bool WideToAnsi(const std::wstring& text, std::string* ansi) {
  ansi->clear();
  // Empty input succeeds with an empty result. Any failure below leaves `ansi` empty, since it was
  // cleared first.
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, nullptr, &lossy);
  // WC_NO_BEST_FIT_CHARS stops look-alike substitutions, so `lossy` is set for any character
  // without an exact mapping.
  if (length <= 0 || lossy) return false;
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, &narrow[0], length, nullptr,
                      &lossy);
  // The round trip back to wide catches any remaining conversion that was not exact.
  if (lossy || AnsiToWide(narrow) != text) return false;
  *ansi = std::move(narrow);
  return true;
}

}  // namespace korvane::win32
