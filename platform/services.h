#ifndef KORVANE_PLATFORM_SERVICES_H
#define KORVANE_PLATFORM_SERVICES_H

// Each platform builds its services in one function, MakePlatformServices, in
// platform/<platform>/services.cpp. The plug-in layer calls it once as the library loads and
// wires the core with what it returns, so nothing above this door names a platform's class.

#include <functional>
#include <memory>

#include "cabrillo/cabrillo_form.h"
#include "engine/live_display.h"
#include "platform/platform.h"

namespace korvane {

class Contest;
class DisplayState;
struct CycleMemory;

// What the display thread works with. Everything here outlives the thread.
struct DisplayThreadContext {
  Contest& contest;
  DisplayState& state;
  Settings& settings;      // the same object as PlatformServices::settings
  CycleMemory& memory;     // the live cycle's values that outlive every Setup window
};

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

#endif  // KORVANE_PLATFORM_SERVICES_H
