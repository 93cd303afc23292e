#include "platform/win32/unload_safe_thread.h"

#include <utility>

namespace korvane::win32 {
namespace {

// The APC that ends a parked thread at unload: the system's ExitThread itself, which has the
// APC routine's shape (one pointer-sized argument, WINAPI). No function of this library may be
// the APC: the thread may run it only after the library is gone.
PAPCFUNC SystemExitThread() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  FARPROC exitThread = kernel != nullptr ? GetProcAddress(kernel, "ExitThread") : nullptr;
  return reinterpret_cast<PAPCFUNC>(reinterpret_cast<void (*)()>(exitThread));
}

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
  thread_.Reset(CreateThread(nullptr, 0, &UnloadSafeThread::Main, shared, 0, nullptr));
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
  // Signal and park in one step: once `finished` is seen, the thread is inside this wait. Only
  // the release event (Join) or the exit APC (JoinUnderLoaderLock) ends it.
  DWORD wait = SignalObjectAndWait(shared->finished.Get(), shared->release.Get(), INFINITE, TRUE);
  while (wait == WAIT_IO_COMPLETION) {
    wait = WaitForSingleObjectEx(shared->release.Get(), INFINITE, TRUE);
  }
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
  // The thread waits alertably and the release event stays unset: the APC is the only way out
  // of the wait, and the APC does not return. Its handles may go now; the wait holds what it
  // waits on.
  const PAPCFUNC exitThread = SystemExitThread();
  if (exitThread == nullptr || QueueUserAPC(exitThread, thread_.Get(), 0) == 0) {
    // Parked for good then: it never runs library code again either way.
    Abandon();
    return true;
  }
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
