#include "plugin/plugin_context.h"

#include "cabrillo/cabrillo_exporter.h"
#if defined(_WIN32)
#include "platform/win32/cabrillo_dialog.h"
#include "platform/win32/win32_platform.h"
#else
#include "platform/posix/pe_version.h"
#include "platform/posix/posix_platform.h"
#endif

namespace korvane {

#if defined(_WIN32)
PluginContext::PluginContext()
    : settings_(std::make_unique<win32::ProfileSettings>("")),
      files_(std::make_unique<win32::FindFileSearch>()),
      messages_(std::make_unique<win32::MessageBoxDialog>()),
      programVersion_(std::make_unique<win32::VersionResourceReader>()),
      cabrilloForm_(std::make_unique<win32::CabrilloDialog>()) {
#else
PluginContext::PluginContext()
    : settings_(std::make_unique<IniFileSettings>("")),
      files_(std::make_unique<DirectoryFileSearch>()),
      messages_(std::make_unique<StderrMessageDialog>()),
      programVersion_(std::make_unique<PeProgramVersion>()),
      cabrilloForm_(std::make_unique<HeadlessCabrilloForm>()) {
#endif
  CabrilloServices cabrilloServices;
  cabrilloServices.settings = settings_.get();
  cabrilloServices.files = files_.get();
  cabrilloServices.versions = programVersion_.get();
  cabrilloServices.form = cabrilloForm_.get();
  cabrillo_ = std::make_unique<CabrilloFileExporter>(cabrilloServices, "");
  ContestServices services;
  services.settings = settings_.get();
  services.files = files_.get();
  services.cabrillo = cabrillo_.get();
  services.displayThread = displayThread_.get();
  contest_ = std::make_unique<Contest>(services, display_);
}

PluginContext::~PluginContext() { Exit(); }

void PluginContext::Exit() {
  if (exited_) return;
  exited_ = true;
  if (displayThread_) displayThread_->Stop();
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
