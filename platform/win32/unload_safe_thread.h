#ifndef KORVANE_PLATFORM_WIN32_UNLOAD_SAFE_THREAD_H
#define KORVANE_PLATFORM_WIN32_UNLOAD_SAFE_THREAD_H

// A worker thread of the plug-in that can be stopped from DllMain while the library unloads.
//
// Waiting on a thread handle under the loader lock deadlocks: the thread's exit needs the lock.
// Returning from DllMain while the thread still runs code of the library crashes once the
// library is unmapped. So the thread never returns into the library: when its body is done it
// signals `finished` and parks in the kernel in one step (SignalObjectAndWait). The stopping side
// waits a bounded time for that event, an event and not a thread, and then reclaims the parked
// thread with TerminateThread, which needs no lock and runs no library code.

#include <windows.h>

#include <functional>

namespace korvane::win32 {

class UnloadSafeThread {
 public:
  UnloadSafeThread() = default;
  ~UnloadSafeThread();
  UnloadSafeThread(const UnloadSafeThread&) = delete;
  UnloadSafeThread& operator=(const UnloadSafeThread&) = delete;

  // Runs `body` on a new thread; false when one is already running or it cannot be created.
  bool Start(std::function<void()> body);
  // Whether a started thread has not been joined yet.
  bool Started() const { return thread_ != nullptr; }
  // Waits at most `timeoutMs` for the body to return (the owner has told it to finish, e.g. by
  // closing its windows) and reclaims the thread. Safe under the loader lock. False on timeout:
  // the thread is then left alone and its handle kept.
  bool Join(DWORD timeoutMs);
  // Forgets the thread without waiting: for the end of the process, when it is already gone.
  void Abandon();

 private:
  // Owned by the thread while it runs; freed by the side that reclaims it.
  struct Shared {
    std::function<void()> body;
    HANDLE finished = nullptr;
    HANDLE parked = nullptr;
  };
  static DWORD WINAPI Main(LPVOID shared);
  static void Free(Shared* shared);

  HANDLE thread_ = nullptr;
  Shared* shared_ = nullptr;
};

}  // namespace korvane::win32

#endif  // KORVANE_PLATFORM_WIN32_UNLOAD_SAFE_THREAD_H
