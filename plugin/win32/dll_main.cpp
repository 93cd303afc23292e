// The library's entry point. The module handle is saved for templates, icons and window
// classes. At unload the application object's exit stops the display thread before the static
// destructors (which run after DllMain) take the tables down.
//
// DllMain runs under the loader lock, and a thread cannot finish exiting while another thread
// holds that lock. So the exit never waits on a thread handle: it asks the display thread to
// close its windows and waits a bounded time for an event the thread signals once it is done
// (see UnloadSafeThread). When the process itself is ending, every other thread is already gone
// and there is nothing to wait for.

#include <windows.h>

#include "backends/win32/module.h"
#include "plugin/plugin_context.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      korvane::win32::SetThisModule(module);
      break;
    case DLL_PROCESS_DETACH:
      if (reserved == nullptr) {
        korvane::Plugin().Exit();  // FreeLibrary
      } else {
        korvane::Plugin().Abandon();  // process exit
      }
      break;
    default:
      break;
  }
  return TRUE;
}
