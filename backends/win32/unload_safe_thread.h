#ifndef KORVANE_BACKENDS_WIN32_UNLOAD_SAFE_THREAD_H
#define KORVANE_BACKENDS_WIN32_UNLOAD_SAFE_THREAD_H

// A worker thread of the plug-in that can be stopped both while the library stays loaded and
// from DllMain while it unloads.
//
// When its body is done the thread signals `finished` and parks in the kernel in one step
// (SignalObjectAndWait). From there it leaves in one of two ways:
// - Join, outside the loader lock: the owner releases it, the thread returns and ends as every
//   thread does (its stack, its window-system connection and its per-thread data go with it),
//   and the owner waits for its handle.
// - JoinUnderLoaderLock, in DllMain: a thread cannot finish exiting while another holds the
//   loader lock, so no wait may be on the thread. The owner waits a bounded time for `finished`,
//   an event, then reclaims the parked thread with TerminateThread, which needs no lock and runs
//   no library code.

#include <windows.h>

#include <functional>

#include "backends/win32/owned.h"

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
  bool Started() const { return thread_.Valid(); }
  // Whether the body has returned (the thread is parked, or gone).
  bool Finished() const;
  // Outside the loader lock: waits at most `timeoutMs` for the body to return (the owner has
  // told it to finish), lets the thread end normally and waits for that too. False on timeout:
  // the thread is then left alone and its handle kept.
  bool Join(DWORD timeoutMs);
  // In DllMain at unload: waits at most `timeoutMs` for the body to return, then the parked
  // thread is reclaimed where it waits. False on timeout, the thread kept.
  bool JoinUnderLoaderLock(DWORD timeoutMs);
  // Forgets the thread without waiting: for the end of the process, when it is already gone.
  void Abandon();

 private:
  // Owned by the thread while it runs; freed by the side that reclaims it.
  struct Shared {
    std::function<void()> body;
    KernelHandle finished;
    KernelHandle release;
  };
  static DWORD WINAPI Main(LPVOID shared);
  void Forget();

  KernelHandle thread_;
  Shared* shared_ = nullptr;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_UNLOAD_SAFE_THREAD_H
