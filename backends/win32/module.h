#ifndef KORVANE_BACKENDS_WIN32_MODULE_H
#define KORVANE_BACKENDS_WIN32_MODULE_H

// The plug-in's own module handle. Dialog templates, icons and window classes come from it:
// GetModuleHandle(nullptr) is the host's program, which holds none of them.

#include <windows.h>

namespace korvane::win32 {

// Saved by DllMain when the library loads. Before that (a program that links the sources in
// directly) it is the module that holds this code.
HINSTANCE ThisModule();
void SetThisModule(HINSTANCE module);

// The last resort of an unload whose display thread did not end within the bound (it is inside
// a call of the host's that does not return): the library is pinned, so it stays mapped for
// the rest of the process and the thread's return from that call finds code to run.
void StrandThreadAtUnload();
// On the display thread, right before and after each host call: once the library has been
// unloaded under it, the thread ends here, before it touches anything the unload destroyed.
// Its windows go with it.
void ExitIfStranded();

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_MODULE_H
