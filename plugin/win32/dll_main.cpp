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

#include "backends/win32/module.h"
#include "backends/win32/unload_safe_thread.h"
#include "plugin/plugin_context.h"

#if defined(__GLIBCXX__)
// Frees the C++ runtime's emergency pool for exceptions thrown when memory runs out.
namespace __gnu_cxx {
void __freeres() noexcept;
}
#endif

namespace {

// At FreeLibrary, before the runtime's own TLS callbacks see the detach (this one sorts first,
// in .CRT$XLB): the thread that unloads, usually the host's thread that made the calls, has its
// thread-exit steps run now, while the threads library can still free its record of that
// thread (a thread handle and an event). Once that library's process detach has run, nothing
// would, and each load would leave them for the process.
void NTAPI FreeUnloadingThreadsRecord(PVOID module, DWORD reason, PVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    korvane::win32::RunThreadDetachSteps(static_cast<HMODULE>(module));
  }
}

// The statically linked C++ runtime allocates its emergency exception pool (about 73 KiB on
// x86_64, 19 KiB on i686) at every attach and never frees it: each load would leave it in the
// host's heap. Freed last, once no code of the library throws any more; the runtime's
// destructors that run after this throw nothing.
void FreeRuntimeExceptionPool() {
#if defined(__GLIBCXX__)
  __gnu_cxx::__freeres();
#endif
}

}  // namespace

extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK korvane_unloading_thread_callback = FreeUnloadingThreadsRecord;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      korvane::win32::SetThisModule(module);
      korvane::AttachPlugin();
      break;
    case DLL_PROCESS_DETACH: {
      if (reserved != nullptr) break;  // process exit: nothing to free
      // The context stays in place while the display thread stops: a call the host makes
      // meanwhile finds the session as it stands, and none builds a new one.
      korvane::PluginContext* context = korvane::BeginUnload();
      if (context != nullptr) {
        context->Exit();
        korvane::TakePlugin();
        // A display thread still inside a host call keeps the context it runs on, and may
        // still throw: it is left both, with the library pinned (win32::StrandThreadAtUnload).
        if (korvane::win32::TakeStrandedAtUnload()) break;
        delete context;
      }
      FreeRuntimeExceptionPool();
      break;
    }
    default:
      break;
  }
  return TRUE;
}
