/*
 * Loads the plug-in for the free functions with dlopen (RTLD_NOW | RTLD_LOCAL) and finds symbols
 * with dlsym; host entry points are found by their plain name only.
 */
#include "tools/replay/os/library.h"

#include <dlfcn.h>

namespace korvane::replay {

void* OpenLibrary(const std::string& path, std::string* error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    *error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
  }
  return handle;
}

void CloseLibrary(void* handle) { dlclose(handle); }

void* LibrarySymbol(void* handle, const char* name) { return dlsym(handle, name); }

void* HostEntry(void* handle, HostEntryPoint entry, std::string* error) {
  const char* name = NamesOf(entry).plain;
  void* address = dlsym(handle, name);
  // Unlike OpenLibrary, this reports the missing symbol's name rather than dlerror's text.
  if (address == nullptr) *error = std::string("entry point not found: ") + name;
  return address;
}

}  // namespace korvane::replay
