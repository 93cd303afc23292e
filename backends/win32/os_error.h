#ifndef KORVANE_BACKENDS_WIN32_OS_ERROR_H
#define KORVANE_BACKENDS_WIN32_OS_ERROR_H

// The one place where the system's error codes (GetLastError values and HRESULTs) become the
// core's own results. The services above never hand a system code to the core.

#include <string>

namespace korvane::win32 {

enum class OsError {
  kNone,
  kNotFound,      // no such file, folder, key or object: an ordinary outcome, not a failure
  kAccessDenied,  // exists, but may not be read or written
  kBusy,          // the other side is busy or not answering; worth asking again later
  kFailed,        // anything else
};

// A GetLastError value.
OsError FromLastError(unsigned long code);
// An HRESULT, as COM and OLE Automation return them.
OsError FromHresult(long hresult);
// The system's own one-line wording of a GetLastError value, for messages to the user.
std::string DescribeLastError(unsigned long code);

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_OS_ERROR_H
