#include "backends/win32/module.h"

#include <atomic>

namespace korvane::win32 {
namespace {

std::atomic<HINSTANCE> g_module{nullptr};
// Set by an unload whose display thread stays behind, taken by the same unload's DllMain.
std::atomic<bool> g_strandedAtUnload{false};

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

namespace {

// The modules whose imports have been pinned, so each is walked once.
struct Pinned {
  HMODULE modules[128] = {};
  int count = 0;
  bool Add(HMODULE module) {
    for (int i = 0; i < count; ++i) {
      if (modules[i] == module) return false;
    }
    if (count == 128) return false;
    modules[count++] = module;
    return true;
  }
};

// Pins every library that `module` imports, and theirs. By the time DllMain's detach runs, the
// loader has already counted them down with this library: unpinned, one that nothing else
// holds is unmapped after the detach, and a later load finds this pinned library's imports
// pointing into nothing.
void PinImports(HMODULE module, Pinned* pinned) {
  if (module == nullptr || !pinned->Add(module)) return;
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0 || directory.Size == 0) return;
  for (const auto* entry =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       entry->Name != 0; ++entry) {
    HMODULE imported = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<const char*>(base + entry->Name), &imported)) {
      PinImports(imported, pinned);
    }
  }
}

}  // namespace

void StrandThreadAtUnload() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&g_strandedAtUnload), &self);
  Pinned pinned;
  PinImports(self, &pinned);
  g_strandedAtUnload.store(true);
}

bool TakeStrandedAtUnload() { return g_strandedAtUnload.exchange(false); }

void ExitIfAbandoned(const std::atomic<bool>* abandoned) {
  if (abandoned != nullptr && abandoned->load()) ExitThread(0);
}

}  // namespace korvane::win32
