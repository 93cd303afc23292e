/*
 * Backs the display DLL's settings, file search and message box with plain Win32 calls, and finds
 * the module holding this code. Settings are read and written one key at a time in the "Settings"
 * section of a profile file under the current directory. File search returns bare names in sorted
 * order. Message texts are code page 1251 and are widened before display.
 */
#include "platform/win32/display/interim_platform.h"

#include <algorithm>

#include "platform/win32/display/display_text.h"

namespace korvane {

std::string ProfileSettings::Path() {
  char folder[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  // If GetCurrentDirectoryA fails (0) or needs a bigger buffer (length >= MAX_PATH), "." is used,
  // so the path is never empty and back() is always valid.
  std::string path = length > 0 && length < MAX_PATH ? std::string(folder, length) : ".";
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path + "Plugins\\KORVANE.ini";
}

std::string ProfileSettings::Read(const std::string& key, const std::string& fallback) {
  // Values longer than 99 characters come back cut short. A missing key yields `fallback`.
  char value[100] = {};
  GetPrivateProfileStringA("Settings", key.c_str(), fallback.c_str(), value, sizeof(value),
                           Path().c_str());
  return value;
}

void ProfileSettings::Write(const std::string& key, const std::string& value) {
  WritePrivateProfileStringA("Settings", key.c_str(), value.c_str(), Path().c_str());
}

std::vector<std::string> FindFileSearch::Find(const std::string& mask) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(mask.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(data.cFileName);
  } while (FindNextFileA(search, &data));
  FindClose(search);
  // FindFirstFileA's order depends on the file system, so names are sorted byte by byte to give
  // callers a stable order.
  std::sort(names.begin(), names.end());
  return names;
}

void MessageBoxDialog::Show(const std::string& caption, const std::string& text,
                            MessageIcon icon) {
  const UINT type = MB_OK | (icon == MessageIcon::kInformation ? MB_ICONINFORMATION : 0);
  // An empty caption passes null, which makes the box use the system's default title. Each
  // temporary wide string lives until the call returns.
  MessageBoxW(nullptr, WideFromCp1251(text).c_str(),
              caption.empty() ? nullptr : WideFromCp1251(caption).c_str(), type);
}

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  // With an unchanged reference count, the handle needs no FreeLibrary. This function's own
  // address lies inside the module.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace korvane
