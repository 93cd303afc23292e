// A library that runs a window thread as the display does and stops it from DllMain at
// FreeLibrary, through UnloadSafeThread.

#include <windows.h>

#include "backends/win32/unload_safe_thread.h"

namespace {

korvane::win32::UnloadSafeThread g_thread;
HANDLE g_windowUp = nullptr;
DWORD g_threadId = 0;
HWND g_window = nullptr;

void RunWindow() {
  g_threadId = GetCurrentThreadId();
  g_window = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
  SetEvent(g_windowUp);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_CLOSE && msg.hwnd == g_window) break;
    DispatchMessageA(&msg);
  }
  DestroyWindow(g_window);
}

}  // namespace

// The id of the window thread, once its window exists; 0 when it could not start.
extern "C" __declspec(dllexport) DWORD ProbeStart(void) {
  g_windowUp = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!g_thread.Start(RunWindow)) return 0;
  WaitForSingleObject(g_windowUp, 5000);
  return g_threadId;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH) {
    if (reserved == nullptr) {
      PostMessageA(g_window, WM_CLOSE, 0, 0);
      g_thread.JoinUnderLoaderLock(5000);
    } else {
      g_thread.Abandon();
    }
  }
  return TRUE;
}
