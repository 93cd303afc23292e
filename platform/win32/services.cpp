#include "platform/services.h"

#include "platform/win32/cabrillo_dialog.h"
#include "platform/win32/win32_platform.h"

namespace korvane {

PlatformServices MakePlatformServices() {
  PlatformServices services;
  services.settings = std::make_unique<win32::ProfileSettings>("");
  services.files = std::make_unique<win32::FindFileSearch>();
  services.messages = std::make_unique<win32::MessageBoxDialog>();
  services.programVersion = std::make_unique<win32::VersionResourceReader>();
  services.cabrilloForm = std::make_unique<win32::CabrilloDialog>();
  // The display thread and its windows are not part of this library yet: a session start
  // starts nothing.
  return services;
}

}  // namespace korvane
