/*
 * Loads the plug-in with dlopen and binds each host entry point, by its plain name, into the
 * HostLibrary's function pointers; the destructor closes the handle.
 */
#include <dlfcn.h>

#include "plugin/entry_points.h"
#include "tools/replay/host/host_library.h"

namespace korvane::replay {
namespace {

template <typename Fn>
bool Find(void* handle, HostEntryPoint entry, Fn* out, std::string* error) {
  const char* name = NamesOf(entry).plain;
  *out = reinterpret_cast<Fn>(dlsym(handle, name));
  // On a miss the error names the symbol and `*out` is left null.
  if (*out == nullptr) *error = std::string("entry point not found: ") + name;
  return *out != nullptr;
}

}  // namespace

HostLibrary::~HostLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool HostLibrary::Load(const std::string& path, std::string* error) {
  // RTLD_NOW resolves all of the plug-in's undefined symbols here, so a missing dependency fails
  // this call instead of a later entry-point call.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    *error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
    return false;
  }
  // The && chain stops at the first missing entry point, so `error` names only that one; handle_
  // stays open either way and the destructor closes it.
  return Find(handle_, HostEntryPoint::setVersion, &setVersion_, error) &&
         Find(handle_, HostEntryPoint::GetNumberOfSets, &getNumberOfSets_, error) &&
         Find(handle_, HostEntryPoint::GetSetName, &getSetName_, error) &&
         Find(handle_, HostEntryPoint::SetupSet0, &setupSet_, error) &&
         Find(handle_, HostEntryPoint::GetExchgCount0, &getExchgCount_, error) &&
         Find(handle_, HostEntryPoint::IsValidExchg0, &isValidExchg_, error) &&
         Find(handle_, HostEntryPoint::CheckCall0, &checkCall_, error) &&
         Find(handle_, HostEntryPoint::AddData0, &addData_, error) &&
         Find(handle_, HostEntryPoint::RemoveData0, &removeData_, error) &&
         Find(handle_, HostEntryPoint::ResetStats0, &resetStats_, error) &&
         Find(handle_, HostEntryPoint::GetResult0, &getResult_, error);
}

void* HostLibrary::Symbol(const char* name) const {
  return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace korvane::replay
