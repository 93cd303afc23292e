/*
 * Turns the system's error codes into the core's OsError results and into wording for the user.
 * FromHresult checks its own COM and RPC cases first, then hands any HRESULT of the Win32 facility
 * to FromLastError, so both kinds of code end in one table. DescribeLastError gives the system's
 * one-line text for a GetLastError value.
 */
#include "backends/win32/os_error.h"

#include <windows.h>

#include <cstdio>

namespace korvane::win32 {

OsError FromLastError(unsigned long code) {
  switch (code) {
    case ERROR_SUCCESS:
      return OsError::kNone;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
    case ERROR_MOD_NOT_FOUND:
    case ERROR_PROC_NOT_FOUND:
    case ERROR_RESOURCE_TYPE_NOT_FOUND:
    case ERROR_RESOURCE_DATA_NOT_FOUND:
    case ERROR_RESOURCE_NAME_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return OsError::kNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return OsError::kAccessDenied;
    case ERROR_BUSY:
    case ERROR_TIMEOUT:
      return OsError::kBusy;
    default:
      return OsError::kFailed;
  }
}

OsError FromHresult(long hresult) {
  const HRESULT hr = static_cast<HRESULT>(hresult);
  if (SUCCEEDED(hr)) return OsError::kNone;
  switch (hr) {
    case MK_E_UNAVAILABLE:       // no active object registered under the class
    case REGDB_E_CLASSNOTREG:
    case CO_E_CLASSSTRING:       // the ProgID is unknown
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND:
      return OsError::kNotFound;
    case E_ACCESSDENIED:
      return OsError::kAccessDenied;
    case RPC_E_CALL_REJECTED:
    case RPC_E_SERVERCALL_RETRYLATER:
    case RPC_E_SERVERCALL_REJECTED:
    case RPC_E_CALL_CANCELED:
      return OsError::kBusy;
    default:
      break;
  }
  // An HRESULT wrapping a Win32 code is classed by that code: 0x80070002 gives
  // ERROR_FILE_NOT_FOUND and so kNotFound; any other facility not listed above ends as kFailed.
  if (HRESULT_FACILITY(hr) == FACILITY_WIN32) return FromLastError(HRESULT_CODE(hr));
  return OsError::kFailed;
}

std::string DescribeLastError(unsigned long code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message;
  if (length > 0 && text != nullptr) message.assign(text, length);
  if (text != nullptr) LocalFree(text);
  // The system's wording ends in a period and a line break, which a one-line message drops;
  // trimming works from the back only.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  // With no system text, for an unknown code or a failed FormatMessageA, the number itself is
  // given, e.g. "system error 1234".
  if (message.empty()) {
    char number[32];
    std::snprintf(number, sizeof number, "system error %lu", code);
    message = number;
  }
  return message;
}

}  // namespace korvane::win32
