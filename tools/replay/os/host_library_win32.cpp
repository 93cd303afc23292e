/*
 * Loads the plug-in with LoadLibraryA and binds each entry point only when its plain and decorated
 * exports resolve to one address; FreeLibrary releases the module in the destructor.
 */
#include <windows.h>

#include "backends/win32/os_error.h"
#include "plugin/entry_points.h"
#include "tools/replay/host/host_library.h"

namespace korvane::replay {
namespace {

// The host may look an entry point up under either name; both must lead to one function.
template <typename Fn>
bool Find(HMODULE module, HostEntryPoint entry, Fn* out, std::string* error) {
  const char* plain = NamesOf(entry).plain;
  const char* decorated = NamesOf(entry).decorated;
  const FARPROC byPlain = GetProcAddress(module, plain);
  const FARPROC byDecorated = GetProcAddress(module, decorated);
  // When both names are missing, the error reports the plain one.
  if (byPlain == nullptr || byDecorated == nullptr) {
    *error = std::string("entry point not found: ") + (byPlain == nullptr ? plain : decorated);
    return false;
  }
  if (byPlain != byDecorated) {
    *error = std::string("entry points ") + plain + " and " + decorated + " differ";
    return false;
  }
  *out = reinterpret_cast<Fn>(reinterpret_cast<void*>(byPlain));
  return true;
}

}  // namespace

HostLibrary::~HostLibrary() {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

bool HostLibrary::Load(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    *error = "cannot load " + path + ": " + win32::DescribeLastError(GetLastError());
    return false;
  }
  // handle_ is set before the lookups, so a library that loads but lacks an entry point is still
  // freed by the destructor.
  handle_ = module;
  // Lookups run in this order and stop at the first failure, which leaves the later function
  // pointers unassigned.
  return Find(module, HostEntryPoint::setVersion, &setVersion_, error) &&
         Find(module, HostEntryPoint::GetNumberOfSets, &getNumberOfSets_, error) &&
         Find(module, HostEntryPoint::GetSetName, &getSetName_, error) &&
         Find(module, HostEntryPoint::SetupSet0, &setupSet_, error) &&
         Find(module, HostEntryPoint::GetExchgCount0, &getExchgCount_, error) &&
         Find(module, HostEntryPoint::IsValidExchg0, &isValidExchg_, error) &&
         Find(module, HostEntryPoint::CheckCall0, &checkCall_, error) &&
         Find(module, HostEntryPoint::AddData0, &addData_, error) &&
         Find(module, HostEntryPoint::RemoveData0, &removeData_, error) &&
         Find(module, HostEntryPoint::ResetStats0, &resetStats_, error) &&
         Find(module, HostEntryPoint::GetResult0, &getResult_, error);
}

void* HostLibrary::Symbol(const char* name) const {
  // Before a successful Load there is no module, so any name yields null.
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace korvane::replay
