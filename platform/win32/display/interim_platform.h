#ifndef KORVANE_PLATFORM_WIN32_DISPLAY_INTERIM_PLATFORM_H
#define KORVANE_PLATFORM_WIN32_DISPLAY_INTERIM_PLATFORM_H

// Just enough of the Win32 platform services for the display's DLL to run: the settings through
// the private-profile functions, file search, a message box and this library's module handle.
// The full Win32 platform layer takes their place.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvane {

class ProfileSettings : public Settings {
 public:
  std::string Read(const std::string& key, const std::string& fallback) override;
  void Write(const std::string& key, const std::string& value) override;

 private:
  // "Plugins\KORVANE.ini" in the current directory: the profile functions would otherwise look
  // for a relative name in the Windows folder.
  static std::string Path();
};

class FindFileSearch : public FileSearch {
 public:
  std::vector<std::string> Find(const std::string& mask) override;
};

class MessageBoxDialog : public MessageDialog {
 public:
  void Show(const std::string& caption, const std::string& text, MessageIcon icon) override;
};

// The module this code is linked into, found from an address inside it (no DllMain needed).
HINSTANCE ThisModule();

}  // namespace korvane

#endif  // KORVANE_PLATFORM_WIN32_DISPLAY_INTERIM_PLATFORM_H
