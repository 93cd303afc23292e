#include "plugin/plugin_context.h"

#include "cabrillo/cabrillo_exporter.h"
#include "platform/posix/pe_version.h"
#if defined(_WIN32)
#include "platform/win32/display/interim_platform.h"
#include "platform/win32/display/win32_display.h"
#else
#include "platform/posix/posix_platform.h"
#endif

namespace korvane {

#if defined(_WIN32)
PluginContext::PluginContext()
    : settings_(std::make_unique<ProfileSettings>()),
      files_(std::make_unique<FindFileSearch>()),
      messages_(std::make_unique<MessageBoxDialog>()),
      programVersion_(std::make_unique<PeProgramVersion>()),
      cabrilloForm_(std::make_unique<HeadlessCabrilloForm>()) {
  auto display = std::make_unique<Win32Display>(ThisModule(), display_, *settings_);
  Win32Display* win32Display = display.get();
  displayThread_ = std::move(display);
  display_.SetPoster(win32Display);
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
#if defined(_WIN32)
  static_cast<Win32Display*>(displayThread_.get())->SetContest(contest_.get());
#endif
}

PluginContext::~PluginContext() {
  if (displayThread_) displayThread_->Stop();
#if defined(_WIN32)
  // The display thread's last instructions after it reports its end.
  Sleep(20);
#endif
  display_.SetPoster(nullptr);
}

PluginContext& Plugin() {
  static PluginContext context;
  return context;
}

namespace {
// Built while the library loads, not at the host's first call.
const bool kBuiltAtLoad = (Plugin(), true);
}  // namespace

}  // namespace korvane
