#include <windows.h>

#include "platform/win32/os_error.h"
#include "tools/replay/host/host_library.h"

namespace korvane::replay {
namespace {

// The host may look an entry point up under either name; both must lead to one function.
template <typename Fn>
bool Find(HMODULE module, const char* plain, const char* decorated, Fn* out, std::string* error) {
  const FARPROC byPlain = GetProcAddress(module, plain);
  const FARPROC byDecorated = GetProcAddress(module, decorated);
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
  handle_ = module;
  return Find(module, "setVersion", "?setVersion@@YAKPBD@Z", &setVersion_, error) &&
         Find(module, "GetNumberOfSets", "?GetNumberOfSets@@YAHXZ", &getNumberOfSets_, error) &&
         Find(module, "GetSetName", "?GetSetName@@YAPBDH@Z", &getSetName_, error) &&
         Find(module, "SetupSet0", "?SetupSet0@@YAXXZ", &setupSet_, error) &&
         Find(module, "GetExchgCount0", "?StatsGetExchgCount0@@YAHPBD00@Z", &getExchgCount_,
              error) &&
         Find(module, "IsValidExchg0", "?StatsIsValidExchg0@@YAHPBD000HHH@Z", &isValidExchg_,
              error) &&
         Find(module, "CheckCall0", "?CheckCallFunc0@@YAHPBDII00000000000HHHNN0000000PAD1@Z",
              &checkCall_, error) &&
         Find(module, "AddData0",
              "?AddData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z",
              &addData_, error) &&
         Find(module, "RemoveData0",
              "?RemoveData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z",
              &removeData_, error) &&
         Find(module, "ResetStats0",
              "?ResetStats0@@YAHPBDH0PAVCOleDateTime@ATL@@10000000000HHHNN000@Z", &resetStats_,
              error) &&
         Find(module, "GetResult0", "?GetResult0@@YAPBDPAH@Z", &getResult_, error);
}

void* HostLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace korvane::replay
