#include "backends/win32/module.h"

#include <atomic>

namespace korvane::win32 {
namespace {

std::atomic<HINSTANCE> g_module{nullptr};
// Plain storage without a destructor: read after the library's objects are gone.
std::atomic<bool> g_stranded{false};

}  // namespace

HINSTANCE ThisModule() {
  HINSTANCE module = g_module.load();
  if (module == nullptr) {
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&g_module), &found);
    module = found;
  }
  return module;
}

void SetThisModule(HINSTANCE module) { g_module.store(module); }

void StrandThreadAtUnload() {
  HMODULE pinned = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&g_stranded), &pinned);
  g_stranded.store(true);
}

void ExitIfStranded() {
  if (g_stranded.load()) ExitThread(0);
}

}  // namespace korvane::win32
