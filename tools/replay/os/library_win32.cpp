/*
 * Implements the library functions over LoadLibraryA, FreeLibrary and GetProcAddress; HostEntry
 * requires an entry point's plain and decorated exports to be the same function.
 */
#include "tools/replay/os/library.h"

#include <windows.h>

#include "backends/win32/os_error.h"

namespace korvane::replay {

void* OpenLibrary(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    *error = "cannot load " + path + ": " + win32::DescribeLastError(GetLastError());
  }
  return module;
}

void CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

void* LibrarySymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

// The host may look an entry point up under either name; both must lead to one function.
void* HostEntry(void* handle, HostEntryPoint entry, std::string* error) {
  const char* plain = NamesOf(entry).plain;
  const char* decorated = NamesOf(entry).decorated;
  const HMODULE module = static_cast<HMODULE>(handle);
  const FARPROC byPlain = GetProcAddress(module, plain);
  const FARPROC byDecorated = GetProcAddress(module, decorated);
  // If neither name is exported, the error names the plain one.
  if (byPlain == nullptr || byDecorated == nullptr) {
    *error = std::string("entry point not found: ") + (byPlain == nullptr ? plain : decorated);
    return nullptr;
  }
  // Two distinct addresses mean the names reach different code, and that is refused even though
  // both exports exist.
  if (byPlain != byDecorated) {
    *error = std::string("entry points ") + plain + " and " + decorated + " differ";
    return nullptr;
  }
  return reinterpret_cast<void*>(byPlain);
}

}  // namespace korvane::replay
