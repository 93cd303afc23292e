#ifndef KORVANE_PLUGIN_PLUGIN_CONTEXT_H
#define KORVANE_PLUGIN_PLUGIN_CONTEXT_H

// The one object behind the entry points: the platform's services, the display state and the
// contest's tables. Built when the library loads and destroyed when it unloads (DllMain on
// Windows, so a later load of the same mapped library builds a new one); at unload the display
// thread stops before any of it is destroyed.

#include <memory>

#include "display/display_state.h"
#include "display/setup_rules.h"
#include "engine/contest.h"
#include "plugin/services.h"

namespace korvane {

class PluginContext {
 public:
  PluginContext();
  ~PluginContext();
  PluginContext(const PluginContext&) = delete;
  PluginContext& operator=(const PluginContext&) = delete;

  // The application object's exit at unload: stops the display thread while every table still
  // exists. Runs once; the destructor does it when nothing did before.
  void Exit();
  // The process is ending and its other threads are gone: nothing to stop or wait for.
  void Abandon();

  Contest& contest() { return *contest_; }
  DisplayState& display() { return display_; }
  MessageDialog& messages() { return *services_.messages; }
  Settings& settings() { return *services_.settings; }
  CycleMemory& cycleMemory() { return memory_; }
  // After a session start, with the tables released: a display thread it started is settled.
  void SettleDisplay() { displayThread_.Settle(); }

 private:
  // The contest needs the display thread and the display thread needs the contest: the contest
  // is given this slot, which the platform's thread fills once both exist.
  class DisplayThreadSlot : public DisplayThread {
   public:
    void Start() override {
      if (thread) thread->Start();
    }
    void Stop() override {
      if (thread) thread->Stop();
    }
    void Settle() override {
      if (thread) thread->Settle();
    }
    std::unique_ptr<DisplayThread> thread;
  };

  PlatformServices services_;
  std::unique_ptr<CabrilloExporter> cabrillo_;
  DisplayState display_;
  CycleMemory memory_;
  std::unique_ptr<Contest> contest_;
  // After the contest, so the thread goes first.
  DisplayThreadSlot displayThread_;
  bool exited_ = false;
};

// The context, built now when nothing built it yet (a program that links the sources in);
// throws only when it cannot be built.
PluginContext& Plugin();
// Builds the context unless it exists; null when it cannot be built. Never throws.
PluginContext* BuildPlugin() noexcept;
// Hands the context over to the caller, who destroys it (or, when a thread may still use it,
// leaves it); the next load builds a new one.
PluginContext* TakePlugin() noexcept;
// The library loads: builds the context (null when it cannot be built); calls may build it
// again from now on.
PluginContext* AttachPlugin() noexcept;
// The unload begins: from now on nothing builds a context until the next load. Returns the
// context, which stays in place, for the calls the host makes while it is stopped, until
// TakePlugin.
PluginContext* BeginUnload() noexcept;
// The whole unload where no thread can be stranded: begin, stop, take and destroy.
void UnloadPlugin() noexcept;

}  // namespace korvane

#endif  // KORVANE_PLUGIN_PLUGIN_CONTEXT_H
