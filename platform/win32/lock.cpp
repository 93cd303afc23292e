/*
 * Builds Mutex on a Win32 slim reader/writer lock held in the pointer-sized state_ member, and
 * uses only exclusive mode.
 */
#include "platform/lock.h"

#include <windows.h>

namespace korvane {
namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void*), "an SRWLOCK is one pointer");

PSRWLOCK Slim(void** state) { return reinterpret_cast<PSRWLOCK>(state); }

}  // namespace

void Mutex::lock() { AcquireSRWLockExclusive(Slim(&state_)); }

bool Mutex::try_lock() { return TryAcquireSRWLockExclusive(Slim(&state_)) != 0; }

void Mutex::unlock() { ReleaseSRWLockExclusive(Slim(&state_)); }

}  // namespace korvane
