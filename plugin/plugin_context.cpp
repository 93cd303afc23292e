#include "plugin/plugin_context.h"

#include <atomic>
#include <new>

#include "cabrillo/cabrillo_exporter.h"

namespace korvane {

PluginContext::PluginContext() : services_(MakePlatformServices()) {
  CabrilloServices cabrilloServices;
  cabrilloServices.settings = services_.settings.get();
  cabrilloServices.files = services_.files.get();
  cabrilloServices.versions = services_.programVersion.get();
  cabrilloServices.form = services_.cabrilloForm.get();
  cabrillo_ = std::make_unique<CabrilloFileExporter>(cabrilloServices, "");
  ContestServices services;
  services.settings = services_.settings.get();
  services.files = services_.files.get();
  services.cabrillo = cabrillo_.get();
  // Without a display thread the contest is given none, and a session start starts nothing.
  if (services_.makeDisplayThread) services.displayThread = &displayThread_;
  contest_ = std::make_unique<Contest>(services, display_);
  if (services_.makeDisplayThread) {
    displayThread_.thread = services_.makeDisplayThread(
        DisplayThreadContext{*contest_, display_, *services_.settings, memory_});
  }
}

PluginContext::~PluginContext() { Exit(); }

void PluginContext::Exit() {
  if (exited_) return;
  exited_ = true;
  // The host may call in while the stop below waits (its messages run meanwhile): such a call
  // finds the session as it stands, but starts no display thread, form or box.
  contest_->Close();
  displayThread_.Stop();
}

void PluginContext::Abandon() { exited_ = true; }

namespace {

// Constant-initialised: no function-local static, whose guard would make the threads library
// keep a record (a thread handle and an event) for the host's thread that no unload frees, and
// whose "built" mark would outlive a context destroyed at an unload that left the library
// mapped.
std::atomic<PluginContext*> g_context{nullptr};
// Set from the start of an unload to the next load: a call that comes in meanwhile builds no
// context that no unload would destroy.
std::atomic<bool> g_unloading{false};

}  // namespace

PluginContext* BuildPlugin() noexcept {
  PluginContext* context = g_context.load();
  if (context != nullptr || g_unloading.load()) return context;
  try {
    context = new PluginContext;
  } catch (...) {
    return nullptr;
  }
  PluginContext* expected = nullptr;
  if (g_context.compare_exchange_strong(expected, context)) return context;
  // Another thread built it first.
  context->Abandon();
  delete context;
  return expected;
}

PluginContext* TakePlugin() noexcept { return g_context.exchange(nullptr); }

PluginContext* BeginUnload() noexcept {
  g_unloading.store(true);
  return g_context.load();
}

PluginContext* AttachPlugin() noexcept {
  g_unloading.store(false);
  return BuildPlugin();
}

void UnloadPlugin() noexcept {
  PluginContext* context = BeginUnload();
  if (context != nullptr) context->Exit();
  delete TakePlugin();
}

#if !defined(_WIN32)
namespace {
// Without DllMain the library's static objects carry the context's life: built while the
// library loads, destroyed when it unloads or the program ends.
struct Lifetime {
  Lifetime() { AttachPlugin(); }
  ~Lifetime() { UnloadPlugin(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
};
const Lifetime g_lifetime;
}  // namespace
#endif

PluginContext& Plugin() {
  PluginContext* context = BuildPlugin();
  if (context == nullptr) throw std::bad_alloc();
  return *context;
}

}  // namespace korvane
