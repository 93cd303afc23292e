#ifndef KORVANE_DISPLAY_DISPLAY_THREAD_CONTEXT_H
#define KORVANE_DISPLAY_DISPLAY_THREAD_CONTEXT_H

// What a platform's display thread works with, handed to it by the plug-in's composition
// (plugin/services.h) once the contest exists. Everything here outlives the thread.

#include "platform/platform.h"

namespace korvane {

class Contest;
class DisplayState;
struct CycleMemory;

struct DisplayThreadContext {
  Contest& contest;
  DisplayState& state;
  Settings& settings;   // the process's one settings service
  CycleMemory& memory;  // the live cycle's values that outlive every Setup window
};

}  // namespace korvane

#endif  // KORVANE_DISPLAY_DISPLAY_THREAD_CONTEXT_H
