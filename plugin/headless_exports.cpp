// The headless display's C interface (Linux only). Everything runs on the caller's thread; the
// cycle takes the contest's lock itself, so none of these hold it.

#include <string>

#include "backends/posix/display/headless_display.h"
#include "plugin/guard.h"
#include "plugin/korvane_headless.h"
#include "plugin/plugin_context.h"

namespace {

// Holds the display and the buffer behind KorvaneDisplayPrint's returned pointer.
struct Headless {
  // The plug-in's one INI file and cycle memory, which outlive every Setup window.
  korvane::posix::HeadlessDisplay display{korvane::Plugin().contest(), korvane::Plugin().display(),
                                   korvane::Plugin().settings(), korvane::Plugin().cycleMemory()};
  // Owns the text whose c_str() KorvaneDisplayPrint hands out; it is overwritten or cleared by the
  // next print.
  std::string printed;
};

// Built after the plug-in's context, so it goes first at unload.
Headless& Get() {
  // Built on the first entry-point call. Its constructor calls Plugin(), which throws when no
  // context can be built; the callers' Guarded turns that into their fallback, and a throwing
  // static initialisation is retried on the next call.
  static Headless headless;
  return headless;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int KorvaneDisplayStart(void) {
  // A throw, even while building Headless, returns 0, the same as "already running".
  return korvane::Guarded(0, [] { return Get().display.Start() ? 1 : 0; });
}

__attribute__((visibility("default"))) int KorvaneDisplayStop(void) {
  return korvane::Guarded(0, [] { return Get().display.Stop() ? 1 : 0; });
}

__attribute__((visibility("default"))) void KorvaneDisplaySetHost(int present, int failing,
                                                                 const char* call,
                                                                 double frequencyHz) {
  // No result is returned, so a throw part-way leaves the fields already written as they are.
  korvane::Guarded([&] {
    korvane::posix::ScriptedHostLink& host = Get().display.Host();
    host.present = present != 0;
    host.failing = failing != 0;
    if (call != nullptr) host.call = call;
    host.frequencyHz = frequencyHz;
  });
}

__attribute__((visibility("default"))) int KorvaneDisplayClick(int box) {
  return korvane::Guarded(0, [box] {
    korvane::SetupController* setup = Get().display.Setup();
    // ClickBox runs only when a Setup exists, which it does only while running.
    return setup != nullptr && setup->ClickBox(box) ? 1 : 0;
  });
}

__attribute__((visibility("default"))) int KorvaneDisplayUserClose(int box) {
  return korvane::Guarded(0, [box] {
    korvane::SetupController* setup = Get().display.Setup();
    const korvane::DisplayWindowInfo* row = korvane::WindowInfoOfBox(box);
    // A box whose row marks no display window returns 0 without touching the Setup.
    if (setup == nullptr || row == nullptr || !row->displayWindow) return 0;
    korvane::DisplayWindow* window = setup->WindowOf(row->kind);
    if (window == nullptr || !window->IsVisible()) return 0;
    window->Close();
    return 1;
  });
}

__attribute__((visibility("default"))) int KorvaneDisplayRequestRefresh(void) {
  // The fallback of -1 matches "not running", so a throw reads the same way to the caller.
  return korvane::Guarded(-1, [] {
    if (!Get().display.Running()) return -1;
    // This arms the plug-in's shared DisplayState; the cycle itself runs only at the next
    // KorvaneDisplayPump.
    korvane::Plugin().display().ArmAndPostRefresh();
    return 0;
  });
}

__attribute__((visibility("default"))) int KorvaneDisplayPump(void) {
  return korvane::Guarded(0, [] { return Get().display.Pump(); });
}

__attribute__((visibility("default"))) const char* KorvaneDisplayPrint(void) {
  // The flag separates a completed print from a throw. After a throw the buffer is cleared, so the
  // caller gets an empty string rather than the previous print.
  const bool printed = korvane::Guarded(false, [] {
    Get().printed = Get().display.Print();
    return true;
  });
  if (!printed) Get().printed.clear();
  return Get().printed.c_str();
}

}  // extern "C"
