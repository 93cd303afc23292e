#ifndef KORVANE_BACKENDS_WIN32_WIN32_PLATFORM_H
#define KORVANE_BACKENDS_WIN32_WIN32_PLATFORM_H

// The platform services on Win32: the system's private-profile functions, FindFirstFileA, the
// version resource API and MessageBoxW.

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvane::win32 {

// Section "Settings" of "Plugins\KORVANE.ini" below `folder` (empty: the current directory, as
// it is at each call).
class ProfileSettings : public Settings {
 public:
  explicit ProfileSettings(std::string folder = "", std::string section = "Settings");
  std::string Read(const std::string& key, const std::string& fallback) override;
  void Write(const std::string& key, const std::string& value) override;

 private:
  // The profile functions look for a bare or relative name in the Windows folder, so the file is
  // named in full against the current directory.
  std::string FullPath() const;

  std::string relativePath_;
  std::string section_;
};

// The names FindFirstFileA and FindNextFileA return for a mask, in the system's order.
class FindFileSearch : public FileSearch {
 public:
  std::vector<std::string> Find(const std::string& mask) override;
};

// MessageBoxW with the texts read as code page 1251. The results' "Output" box (information
// icon) is owned by the calling thread's active window; the plain box of SetupSet0 has no owner,
// as the plug-in has no main window of its own.
class MessageBoxDialog : public MessageDialog {
 public:
  void Show(const std::string& caption, const std::string& text, MessageIcon icon) override;
};

// GetFileVersionInfoSizeA, GetFileVersionInfoA and VerQueryValueA.
class VersionResourceReader : public ProgramVersion {
 public:
  std::optional<FileVersion> Read(const std::string& path) override;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_WIN32_PLATFORM_H
