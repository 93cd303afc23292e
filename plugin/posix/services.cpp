#include "plugin/services.h"

#include "backends/posix/cabrillo/headless_cabrillo_form.h"
#include "backends/posix/pe_version.h"
#include "backends/posix/posix_platform.h"

namespace korvane {

PlatformServices MakePlatformServices() {
  PlatformServices services;
  services.settings = std::make_unique<posix::IniFileSettings>("");
  services.files = std::make_unique<posix::DirectoryFileSearch>();
  services.messages = std::make_unique<posix::StderrMessageDialog>();
  services.programVersion = std::make_unique<posix::PeProgramVersion>();
  services.cabrilloForm = std::make_unique<posix::HeadlessCabrilloForm>();
  // No display thread: the headless display (plugin/korvane_headless.h) runs its cycles on the
  // caller's thread instead.
  return services;
}

}  // namespace korvane
