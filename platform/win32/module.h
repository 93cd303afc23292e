#ifndef KORVANE_PLATFORM_WIN32_MODULE_H
#define KORVANE_PLATFORM_WIN32_MODULE_H

// The plug-in's own module handle. Dialog templates, icons and window classes come from it:
// GetModuleHandle(nullptr) is the host's program, which holds none of them.

#include <windows.h>

namespace korvane::win32 {

// Saved by DllMain when the library loads. Before that (a program that links the sources in
// directly) it is the module that holds this code.
HINSTANCE ThisModule();
void SetThisModule(HINSTANCE module);

}  // namespace korvane::win32

#endif  // KORVANE_PLATFORM_WIN32_MODULE_H
