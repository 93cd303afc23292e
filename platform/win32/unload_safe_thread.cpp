#include "platform/win32/unload_safe_thread.h"

#include <utility>

namespace korvane::win32 {

UnloadSafeThread::~UnloadSafeThread() {
  // A thread that does not finish at once keeps what it uses: it is left, not torn from under it.
  if (!Join(0)) Abandon();
}

bool UnloadSafeThread::Start(std::function<void()> body) {
  if (thread_ != nullptr) return false;
  auto* shared = new Shared;
  shared->body = std::move(body);
  shared->finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  shared->parked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (shared->finished == nullptr || shared->parked == nullptr) {
    Free(shared);
    return false;
  }
  thread_ = CreateThread(nullptr, 0, &UnloadSafeThread::Main, shared, 0, nullptr);
  if (thread_ == nullptr) {
    Free(shared);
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
  // Never returns: the stopping side reclaims the thread while it waits here.
  SignalObjectAndWait(shared->finished, shared->parked, INFINITE, FALSE);
  return 0;
}

bool UnloadSafeThread::Join(DWORD timeoutMs) {
  if (thread_ == nullptr) return true;
  if (WaitForSingleObject(shared_->finished, timeoutMs) != WAIT_OBJECT_0) return false;
  TerminateThread(thread_, 0);
  CloseHandle(thread_);
  thread_ = nullptr;
  Free(shared_);
  shared_ = nullptr;
  return true;
}

void UnloadSafeThread::Abandon() {
  if (thread_ != nullptr) CloseHandle(thread_);
  thread_ = nullptr;
  shared_ = nullptr;
}

void UnloadSafeThread::Free(Shared* shared) {
  if (shared->finished != nullptr) CloseHandle(shared->finished);
  if (shared->parked != nullptr) CloseHandle(shared->parked);
  delete shared;
}

}  // namespace korvane::win32
