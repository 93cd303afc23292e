#ifndef KORVANE_BACKENDS_WIN32_MODULE_H
#define KORVANE_BACKENDS_WIN32_MODULE_H

// The plug-in's own module handle. Dialog templates, icons and window classes come from it:
// GetModuleHandle(nullptr) is the host's program, which holds none of them.

#include <windows.h>

#include <atomic>

namespace korvane::win32 {

// Saved by DllMain when the library loads. Before that (a program that links the sources in
// directly) it is the module that holds this code.
HINSTANCE ThisModule();
void SetThisModule(HINSTANCE module);

// The last resort of an unload whose display thread did not end within the bound (it is inside
// a call of the host's that does not return): the library is pinned, so it stays mapped for
// the rest of the process and the thread's return from that call finds code to run, and the
// unload leaves the plug-in's context to that thread instead of destroying it.
void StrandThreadAtUnload();
// At the end of DllMain's detach: whether this unload stranded a display thread. Cleared, so
// a later load (DllMain attaches the mapped library again) and its unload start afresh.
bool TakeStrandedAtUnload();
// On the display thread, right before and after each host call: once its own display has been
// given up by an unload (`abandoned`, owned by that display, never by the library, so a
// display thread of a later load does not obey it), the thread ends here, before it touches
// anything else. Its windows go with it.
void ExitIfAbandoned(const std::atomic<bool>* abandoned);

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_MODULE_H
