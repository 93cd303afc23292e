#ifndef KORVANE_ENGINE_LIVE_DISPLAY_H
#define KORVANE_ENGINE_LIVE_DISPLAY_H

// What the engine's calls ask of the live display, which runs on a thread of its own. The
// display implements these; the engine knows nothing of its windows.

namespace korvane {

// Posts the refresh message to the Setup window (wParam 0, lParam 0). The Win32 layer posts
// WM_DISPLAY_REFRESH; there is no Setup window on POSIX, so nothing is ever posted there.
class RefreshPoster {
 public:
  virtual ~RefreshPoster() = default;
  virtual void PostRefresh() = 0;
};

// The call-area window as the host thread may reach it: a removal clears its marks.
class CallAreaView {
 public:
  virtual ~CallAreaView() = default;
  virtual void ResetMarks() = 0;
};

// Starts and stops the thread that runs the Setup window.
class DisplayThread {
 public:
  virtual ~DisplayThread() = default;
  virtual void Start() = 0;
  // Called once the session start has released the tables: waits, bounded, until a thread that
  // Start began has its Setup window, so that an unload right after finds it in its message loop
  // and never half-way through starting (which takes the loader lock). The Setup window reads
  // the tables while it opens, so this cannot happen inside Start.
  virtual void Settle() {}
  // Closes the display windows and waits until the Setup window is gone. On Windows this runs
  // in DllMain at FreeLibrary, under the loader lock, where a thread cannot finish exiting: it
  // never waits on a thread handle, only a bounded time for a signal the thread gives itself
  // (backends/win32/unload_safe_thread.h). Neither may the destructor, which runs after it.
  virtual void Stop() = 0;
};

// The display's shared state as the host's thread reaches it.
class LiveDisplay {
 public:
  virtual ~LiveDisplay() = default;
  // True while the display thread is alive with its Setup window.
  virtual bool SetupAlive() const = 0;
  // Posts only when a Setup window exists and no request from the call check is pending.
  virtual void PostRefreshIfArmed() = 0;
  // Re-arms, then posts whenever a Setup window exists, pending request or not.
  virtual void ArmAndPostRefresh() = 0;
  // Resets the call-area window's marks when it is open; false when it is not.
  virtual bool ResetCallAreaMarksIfOpen() = 0;
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_LIVE_DISPLAY_H
