#ifndef KORVANE_TOOLS_REPLAY_OS_LIBRARY_H
#define KORVANE_TOOLS_REPLAY_OS_LIBRARY_H

// The plug-in library loaded as a host loads it: dlopen on Linux, LoadLibraryA on Windows.

#include <string>

#include "plugin/entry_points.h"

namespace korvane::replay {

// The loaded library's handle, or null with `error`.
void* OpenLibrary(const std::string& path, std::string* error);
void CloseLibrary(void* handle);
// The address exported under `name`, or null.
void* LibrarySymbol(void* handle, const char* name);
// The host's entry point looked up as the host looks it up (on Windows under both of its names,
// which must lead to one function); null with `error`.
void* HostEntry(void* handle, HostEntryPoint entry, std::string* error);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_OS_LIBRARY_H
