#include "backends/win32/unload_safe_thread.h"

#include <utility>

namespace korvane::win32 {
namespace {

// How long the unload waits for a terminated thread to be gone.
constexpr DWORD kTerminateWaitMs = 1000;
// The thread's stack. A thread reclaimed with TerminateThread leaves its stack behind for the
// life of the process, so it is no larger than a window thread needs.
constexpr SIZE_T kStackReserve = 512 * 1024;

}  // namespace

UnloadSafeThread::~UnloadSafeThread() {
  // A thread that does not finish at once keeps what it uses: it is left, not torn from under it.
  if (!Join(0)) Abandon();
}

bool UnloadSafeThread::Start(std::function<void()> body) {
  if (thread_.Valid()) return false;
  auto* shared = new Shared;
  shared->body = std::move(body);
  shared->finished.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  shared->release.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!shared->finished.Valid() || !shared->release.Valid()) {
    delete shared;
    return false;
  }
  thread_.Reset(CreateThread(nullptr, kStackReserve, &UnloadSafeThread::Main, shared,
                             STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!thread_.Valid()) {
    delete shared;
    return false;
  }
  shared_ = shared;
  return true;
}

DWORD WINAPI UnloadSafeThread::Main(LPVOID param) {
  auto* shared = static_cast<Shared*>(param);
  try {
    shared->body();
  } catch (...) {
    // Nothing may leave the thread; the owner learns the end through `finished`.
  }
  // Signal and park in one step: once `finished` is seen, the thread is inside this wait. The
  // release event (Join) lets it return; at unload it is reclaimed here (JoinUnderLoaderLock).
  SignalObjectAndWait(shared->finished.Get(), shared->release.Get(), INFINITE, FALSE);
  return 0;
}

bool UnloadSafeThread::Finished() const {
  return shared_ == nullptr || WaitForSingleObject(shared_->finished.Get(), 0) == WAIT_OBJECT_0;
}

bool UnloadSafeThread::Join(DWORD timeoutMs) {
  if (!thread_.Valid()) return true;
  if (WaitForSingleObject(shared_->finished.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
  SetEvent(shared_->release.Get());
  // The body is done: the thread only returns from its wait and ends.
  WaitForSingleObject(thread_.Get(), INFINITE);
  Forget();
  return true;
}

bool UnloadSafeThread::JoinUnderLoaderLock(DWORD timeoutMs) {
  if (!thread_.Valid()) return true;
  if (WaitForSingleObject(shared_->finished.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
  // The body is done and the thread sits in its wait: reclaimed where it is, which needs no
  // lock and runs none of the library's code. (An ExitThread APC, which would let it end
  // normally, returned into the library under Wine after the unload.)
  // A terminated thread runs no thread-detach notifications, so it needs no loader lock to be
  // gone: its end is waited for (briefly) before its handle and events are closed.
  if (TerminateThread(thread_.Get(), 0)) WaitForSingleObject(thread_.Get(), kTerminateWaitMs);
  Forget();
  return true;
}

void UnloadSafeThread::Abandon() {
  // The thread may still use what it was given: it is left to it.
  thread_.Reset();
  shared_ = nullptr;
}

void UnloadSafeThread::Forget() {
  thread_.Reset();
  delete shared_;
  shared_ = nullptr;
}

}  // namespace korvane::win32
