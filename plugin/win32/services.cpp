/*
 * Fills PlatformServices with the Windows implementation of each service and, unlike the POSIX
 * build, a display-thread factory; PluginContext calls the factory only after it has built the
 * contest.
 */
#include "plugin/services.h"

#include "backends/win32/cabrillo/cabrillo_dialog.h"
#include "backends/win32/display/win32_display.h"
#include "backends/win32/module.h"
#include "backends/win32/win32_platform.h"

namespace korvane {

PlatformServices MakePlatformServices() {
  PlatformServices services;
  services.settings = std::make_unique<win32::ProfileSettings>("");
  services.files = std::make_unique<win32::FindFileSearch>();
  services.messages = std::make_unique<win32::MessageBoxDialog>();
  services.programVersion = std::make_unique<win32::VersionResourceReader>();
  services.cabrilloForm = std::make_unique<win32::CabrilloDialog>();
  // Builds the display window thread on the module handle saved at attach; the explicit
  // unique_ptr<DisplayThread> gives the lambda the return type the std::function expects.
  services.makeDisplayThread = [](const DisplayThreadContext& context) {
    return std::unique_ptr<DisplayThread>(std::make_unique<win32::Win32Display>(win32::ThisModule(), context));
  };
  return services;
}

}  // namespace korvane
