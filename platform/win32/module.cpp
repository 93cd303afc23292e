/*
 * Returns the module saved by SetThisModule. Until one is saved, it finds the module containing
 * g_module's address afresh on each call.
 */
#include "platform/win32/module.h"

#include <atomic>

namespace korvane::win32 {
namespace {

std::atomic<HINSTANCE> g_module{nullptr};

}  // namespace

HINSTANCE ThisModule() {
  HINSTANCE module = g_module.load();
  if (module == nullptr) {
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&g_module), &found);
    // The found handle is not stored, so a later SetThisModule still takes precedence.
    module = found;
  }
  return module;
}

void SetThisModule(HINSTANCE module) { g_module.store(module); }

}  // namespace korvane::win32
