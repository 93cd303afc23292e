#ifndef KORVANE_PLUGIN_SERVICES_H
#define KORVANE_PLUGIN_SERVICES_H

// Each platform builds its services in one function, MakePlatformServices, in
// plugin/<platform>/services.cpp. The plug-in layer calls it once as the library loads and
// wires the core with what it returns, so nothing above this door names a platform's class.

#include <functional>
#include <memory>

#include "cabrillo/cabrillo_form.h"
#include "display/display_thread_context.h"
#include "engine/live_display.h"
#include "platform/platform.h"

namespace korvane {

struct PlatformServices {
  std::unique_ptr<Settings> settings;
  std::unique_ptr<FileSearch> files;
  std::unique_ptr<MessageDialog> messages;
  std::unique_ptr<ProgramVersion> programVersion;
  std::unique_ptr<CabrilloForm> cabrilloForm;
  // Builds the display thread once the contest exists (the thread needs the contest and the
  // contest starts the thread). Empty where the platform has no display thread.
  std::function<std::unique_ptr<DisplayThread>(const DisplayThreadContext&)> makeDisplayThread;
};

// The services of the platform the library is built for, working in the current directory.
PlatformServices MakePlatformServices();

}  // namespace korvane

#endif  // KORVANE_PLUGIN_SERVICES_H
