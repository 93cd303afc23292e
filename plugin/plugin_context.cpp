#include "plugin/plugin_context.h"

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
  displayThread_.Stop();
}

void PluginContext::Abandon() { exited_ = true; }

PluginContext& Plugin() {
  static PluginContext context;
  return context;
}

namespace {
// Built while the library loads, not at the host's first call.
const bool kBuiltAtLoad = (Plugin(), true);
}  // namespace

}  // namespace korvane
