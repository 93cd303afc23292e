// The library's entry point. The module handle is saved for templates, icons and window
// classes; the plug-in's context is built at attach and destroyed at detach, so a load of a
// library that stayed mapped (pinned by an earlier unload) starts from a new one.
//
// DllMain runs under the loader lock, and a thread cannot finish exiting while another thread
// holds that lock. So the exit never waits on a thread handle: it asks the display thread to
// close its windows and waits a bounded time for an event the thread signals as it ends
// (see UnloadSafeThread). When the process itself is ending, every other thread is already gone
// and there is nothing to wait for, nor anything to free.

#include <windows.h>

#include "platform/win32/module.h"
#include "plugin/plugin_context.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      korvane::win32::SetThisModule(module);
      korvane::BuildPlugin();
      break;
    case DLL_PROCESS_DETACH: {
      korvane::PluginContext* context = korvane::TakePlugin();
      if (context == nullptr || reserved != nullptr) break;  // nothing built, or process exit
      context->Exit();
      // A display thread still inside a host call keeps the context it runs on: it is left
      // to it, with the library pinned (win32::StrandThreadAtUnload).
      if (!korvane::win32::TakeStrandedAtUnload()) delete context;
      break;
    }
    default:
      break;
  }
  return TRUE;
}
