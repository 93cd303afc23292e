#ifndef KORVANE_BACKENDS_WIN32_UNLOAD_SAFE_THREAD_H
#define KORVANE_BACKENDS_WIN32_UNLOAD_SAFE_THREAD_H

// A worker thread of the plug-in that can be stopped both while the library stays loaded and
// from DllMain while it unloads.
//
// When its body is done the thread signals `finished` and ends through the system's ExitThread,
// and no instruction of the library runs between the two: the call that sets the event returns
// straight into ExitThread (a few instructions of assembly per architecture build that return
// on the thread's own stack, which belongs to the system). So the thread ends as every thread
// does (its stack, its handles, its window-system connection and its per-thread data go with
// it), also when the library is unmapped before ExitThread gets on: ExitThread waits in the
// system for the loader lock and finishes once the unload is done.
// - Join, outside the loader lock: waits for `finished`, then for the thread's handle.
// - JoinUnderLoaderLock, in DllMain: a thread cannot finish exiting while another holds the
//   loader lock, so the wait is on `finished` only, bounded; the thread finishes after the
//   unload.

#include <windows.h>

#include <functional>

#include "platform/win32/owned.h"

namespace korvane::win32 {

// The library's own per-thread steps at thread exit, its TLS callbacks (the threads library's
// record of the thread, thread-local destructors), run now for the calling thread. The loader
// runs them in ExitThread, but by then the library may be unmapped, and what they free (a
// thread handle and an event per thread, among others) would stay for the process. Run again by
// the loader when the library is still loaded at ExitThread, each finds nothing left.
void RunThreadDetachSteps(HMODULE module);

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
  // Whether the body has returned (the thread is ending, or gone).
  bool Finished() const;
  // Outside the loader lock: waits at most `timeoutMs` for the body to return (the owner has
  // told it to finish), then for the thread's end. False on timeout: the thread is then left
  // alone and its handle kept.
  bool Join(DWORD timeoutMs);
  // In DllMain at unload: waits at most `timeoutMs` for the body to return; the thread then
  // ends in the system once the unload is done. False on timeout, the thread kept.
  bool JoinUnderLoaderLock(DWORD timeoutMs);
  // Forgets the thread without waiting: for the end of the process, when it is already gone,
  // or for a thread that may still use what it was given.
  void Abandon();

 private:
  // Owned by the thread while it runs; freed by the side that joins it.
  struct Shared {
    std::function<void()> body;
    KernelHandle finished;
    // The system's functions the thread's last steps run through, looked up before it starts.
    void* setEvent = nullptr;
    void* exitThread = nullptr;
    // The library whose per-thread steps the thread runs before it signals.
    HMODULE module = nullptr;
  };
  static DWORD WINAPI Main(LPVOID shared);
  void Forget();

  KernelHandle thread_;
  Shared* shared_ = nullptr;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_UNLOAD_SAFE_THREAD_H
