#ifndef KORVANE_PLATFORM_LOCK_H
#define KORVANE_PLATFORM_LOCK_H

// The lock the engine and the display share, with std::mutex's interface (std::lock_guard and
// std::unique_lock take it). On Windows it is the system's slim reader/writer lock: the
// toolchain's std::mutex runs on the threads library linked into the DLL, which leaves kernel
// objects behind at each unload; a slim lock holds none and needs no cleanup.

#ifdef _WIN32

namespace korvane {

class Mutex {
 public:
  constexpr Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  void lock();
  bool try_lock();
  void unlock();

 private:
  // An SRWLOCK: one pointer, all zero when free.
  void* state_ = nullptr;
};

}  // namespace korvane

#else

#include <mutex>

namespace korvane {
using Mutex = std::mutex;
}  // namespace korvane

#endif

#endif  // KORVANE_PLATFORM_LOCK_H
