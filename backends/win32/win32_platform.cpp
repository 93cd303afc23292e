/*
 * Implements the platform services through the system's calls: settings in a private profile file,
 * a file mask search, message boxes and a file's fixed version. Each call stands alone; only the
 * settings keep state, their path and section.
 */
#include "backends/win32/win32_platform.h"

#include <windows.h>

#include <utility>

#include "platform/win32/owned.h"
#include "platform/win32/wide_text.h"

namespace korvane::win32 {
namespace {

// The plug-in reads every value into a buffer of this size.
constexpr DWORD kValueBuffer = 100;

}  // namespace

// The folder is joined as given, so it must end in its own backslash: "C:\\Host\\" gives
// "C:\\Host\\Plugins\\KORVANE.ini".
ProfileSettings::ProfileSettings(std::string folder, std::string section)
    : relativePath_(std::move(folder) + "Plugins\\KORVANE.ini"), section_(std::move(section)) {}

std::string ProfileSettings::FullPath() const {
  // A zero-size first call returns the size needed, null included; the second returns the length
  // without it. A result of size or more means the path grew between the calls, and the relative
  // name is kept.
  const DWORD size = GetFullPathNameA(relativePath_.c_str(), 0, nullptr, nullptr);
  if (size == 0) return relativePath_;
  std::string full(size, '\0');
  const DWORD length = GetFullPathNameA(relativePath_.c_str(), size, &full[0], nullptr);
  if (length == 0 || length >= size) return relativePath_;
  full.resize(length);
  return full;
}

std::string ProfileSettings::Read(const std::string& key, const std::string& fallback) {
  char buffer[kValueBuffer] = {};
  const DWORD length = GetPrivateProfileStringA(section_.c_str(), key.c_str(), fallback.c_str(),
                                                buffer, kValueBuffer, FullPath().c_str());
  // A value longer than 99 characters comes back cut; the clamp keeps the copy inside the buffer.
  return std::string(buffer, length < kValueBuffer ? length : kValueBuffer - 1);
}

void ProfileSettings::Write(const std::string& key, const std::string& value) {
  // A failed write is skipped: the plug-in keeps working without its settings file.
  WritePrivateProfileStringA(section_.c_str(), key.c_str(), value.c_str(), FullPath().c_str());
}

std::vector<std::string> FindFileSearch::Find(const std::string& mask) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const FindHandle search(FindFirstFileA(mask.c_str(), &found));
  // No match and a search that cannot run both mean: nothing found.
  if (!search) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileA(search.Get(), &found));
  return names;
}

void MessageBoxDialog::Show(const std::string& caption, const std::string& text,
                            MessageIcon icon) {
  const bool information = icon == MessageIcon::kInformation;
  // Only the information box gets an owner and an icon; any other icon gives a plain MB_OK box.
  const HWND owner = information ? GetActiveWindow() : nullptr;
  const std::wstring wideText = Cp1251ToWide(text);
  const std::wstring wideCaption = Cp1251ToWide(caption);
  // An empty caption passes null, so the system shows its default caption.
  MessageBoxW(owner, wideText.c_str(), caption.empty() ? nullptr : wideCaption.c_str(),
              MB_OK | (information ? MB_ICONINFORMATION : 0));
}

std::optional<FileVersion> VersionResourceReader::Read(const std::string& path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0) return std::nullopt;
  std::string block(size, '\0');
  if (!GetFileVersionInfoA(path.c_str(), 0, size, &block[0])) return std::nullopt;
  void* value = nullptr;
  UINT length = 0;
  char root[] = "\\";
  // The root block holds the VS_FIXEDFILEINFO; a block too short or with the wrong signature gives
  // no version.
  if (!VerQueryValueA(block.data(), root, &value, &length) || value == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (info->dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
  FileVersion version;
  version.ms = info->dwFileVersionMS;
  version.ls = info->dwFileVersionLS;
  return version;
}

}  // namespace korvane::win32
