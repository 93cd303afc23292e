#ifndef KORVANE_BACKENDS_WIN32_DISPLAY_WIN32_DISPLAY_H
#define KORVANE_BACKENDS_WIN32_DISPLAY_WIN32_DISPLAY_H

// The live display on Windows: a thread of its own runs the Setup window, which owns the four
// display windows and runs one live cycle per refresh message. The engine starts and stops the
// thread and posts the refresh requests from the host's thread.

#include <windows.h>

#include <atomic>

#include "display/display_state.h"
#include "display/display_thread_context.h"
#include "display/setup_rules.h"
#include "engine/contest.h"
#include "platform/platform.h"
#include "backends/win32/unload_safe_thread.h"

namespace korvane::win32 {

// How long a stop waits for the display thread, messages flowing meanwhile.
constexpr DWORD kDisplayStopBoundMs = 5000;

class Win32Display : public DisplayThread, public RefreshPoster {
 public:
  // `module` holds the templates and the icon. Posts the refresh requests of `context.state`.
  Win32Display(HINSTANCE module, const DisplayThreadContext& context);
  ~Win32Display() override;
  Win32Display(const Win32Display&) = delete;
  Win32Display& operator=(const Win32Display&) = delete;

  // StartDisplayThread: stops a running display first, then starts a new thread.
  void Start() override;
  // StopDisplayThread at unload, in DllMain under the loader lock: asks the display thread to
  // close its windows and end, and waits for it at most kDisplayStopBoundMs, dispatching this
  // thread's messages meanwhile (the host may serve the display's automation calls on it; the
  // host's own calls into the library that its messages make then find the session as it
  // stands, and start nothing). The thread then leaves without returning into the library
  // (UnloadSafeThread). A thread still inside a host call when the bound runs out keeps the
  // library mapped for good, and this object with it, and ends itself when that call returns
  // (win32::StrandThreadAtUnload). Returns at once when no display runs.
  void Stop() override;
  // Waits at most kDisplayStopBoundMs, dispatching this thread's messages meanwhile, until a
  // thread that Start began has opened its Setup window (or ended).
  void Settle() override;
  // Posts WM_DISPLAY_REFRESH to the Setup window, from any thread, unless one is already
  // waiting there: requests that arrive while one is pending become that one, since the cycle
  // shows the state as it is when it runs.
  void PostRefresh() override;

  bool Running() const { return running_.load(); }

 private:
  // The thread's body: 1 when a Setup window already exists, else 0 once its Setup window ended.
  DWORD DisplayThreadMain();
  // Asks a running display to close, and waits pumping until its body has ended or the bound
  // is over; true when it ended.
  bool RequestStopAndWait();
  // The session start's stop: the library stays loaded, so the thread ends normally and is
  // joined.
  void StopAndJoin();
  // Waits for `event` until the bound, dispatching this thread's messages. `onMessages` runs
  // after each batch of messages.
  template <class OnMessages>
  bool WaitPumping(HANDLE event, OnMessages onMessages);

  HINSTANCE module_;
  Contest& contest_;
  DisplayState& state_;
  Settings& settings_;
  // The live cycle's values outlive every Setup window.
  CycleMemory& memory_;
  std::atomic<bool> running_{false};
  // A Start is under way: one that the host's messages call in while it waits starts nothing.
  std::atomic<bool> starting_{false};
  std::atomic<bool> setupExists_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<HWND> setupWindow_{nullptr};
  // A WM_DISPLAY_REFRESH is waiting in the Setup window's queue: set by the post, cleared by
  // the window as it takes the message, before its cycle reads anything.
  std::atomic<bool> refreshPending_{false};
  // Set by the display thread as the last step of its body: no wait under the loader lock is
  // ever on a thread handle (UnloadSafeThread).
  win32::KernelHandle finished_;
  win32::UnloadSafeThread thread_;
  // Set once the Setup window is open and initialised, or the body gives up. A new thread takes
  // the loader lock before it runs any code and again while it initialises COM and opens its
  // windows, so the session start settles on this (never under that lock) and an unload never
  // finds a thread still starting: it could not get on before the library is gone.
  win32::KernelHandle ready_;
  // The unload's bound ran out with the thread inside a host call: the thread ends at that
  // call's return (win32::ExitIfAbandoned), and may still signal the events, which are then
  // never closed.
  std::atomic<bool> abandoned_{false};
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_DISPLAY_WIN32_DISPLAY_H
