/*
 * Supplies what the Windows tests share. ProgramFolder finds the folder of the running program.
 * WorkFolder makes a uniquely named temporary folder with a Plugins folder inside, makes it
 * current for its lifetime and restores the previous folder when it is destroyed. OwnThreads
 * counts this process's threads from a Toolhelp snapshot. StatsDll loads Stats.dll, looks up its
 * four exports and wraps each one in a call with fixed arguments, using the two host dates below
 * as the session's start and end.
 */
#ifndef KORVANE_TESTS_WINE_WINDOWS_WIN_SUPPORT_H
#define KORVANE_TESTS_WINE_WINDOWS_WIN_SUPPORT_H

// What the Windows tests share: a fresh work folder made current, Stats.dll loaded as the host
// loads it, and the robot that answers the plug-in's modal windows as a user would.

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plugin/korvane_stats.h"
#include "tests/support/bytes.h"
#include "tools/replay/os/dialog_robot.h"

namespace korvane::wintest {

inline std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe(path, n);
  // The result keeps the trailing separator so callers can append a file name directly; with no
  // separator at all, npos + 1 wraps to 0 and the result is empty.
  return exe.substr(0, exe.find_last_of("\\/") + 1);
}

using korvane::testing::ReadBytes;
using korvane::testing::WriteBytes;

// A fresh folder with a Plugins folder inside, current while the object lives.
class WorkFolder {
 public:
  WorkFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static std::atomic<int> counter{0};
    // The process id keeps concurrent test programs apart, and the static counter keeps successive
    // WorkFolders in one process apart, for example "korvane-wintest-1234-0" and then "-1";
    // GetTempPathA returns its path with a trailing backslash.
    path_ = std::string(base) + "korvane-wintest-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    // Anything left under the same name by an earlier run is cleared before the folders are
    // created again.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ + "\\Plugins");
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    previous_ = previous;
    // Code that resolves relative paths, such as the settings and search code, then works inside
    // this folder.
    SetCurrentDirectoryA(path_.c_str());
  }
  ~WorkFolder() {
    // The previous folder is restored before the removal, because Windows will not delete a folder
    // that is current; the error_code overload keeps the destructor from throwing.
    SetCurrentDirectoryA(previous_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  std::string Ini(const char* key) const {
    char value[256] = {};
    // "<absent>" marks a missing key or a missing file, and values longer than 255 characters come
    // back truncated.
    GetPrivateProfileStringA("Settings", key, "<absent>", value, sizeof value,
                             File("Plugins\\KORVANE.ini").c_str());
    return value;
  }

 private:
  std::string path_;
  std::string previous_;
};

// The threads of this process; -1 when they cannot be counted.
inline long OwnThreads() {
  // A thread snapshot covers every process on the system and ignores the process id argument, so
  // the loop below keeps only the threads whose owner is this process.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  // Thread32First requires dwSize to be set before the first call.
  entry.dwSize = sizeof(entry);
  long count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// Host dates: days since 30 December 1899.
constexpr double kMarch14 = 43904.0;
// One day after kMarch14, so the session that Reset opens spans a single day.
constexpr double kMarch15 = 43905.0;

// Stats.dll beside the test program, loaded with LoadLibraryA.
class StatsDll {
 public:
  StatsDll() : StatsDll(ProgramFolder() + "Stats.dll") {}
  // If LoadLibraryA fails, the four function pointers stay null and Loaded reports false.
  explicit StatsDll(const std::string& path) : module_(LoadLibraryA(path.c_str())) {
    if (module_ == nullptr) return;
    reset_ = reinterpret_cast<KorvaneResetStatsFn>(Proc("ResetStats0"));
    add_ = reinterpret_cast<KorvaneQsoFn>(Proc("AddData0"));
    result_ = reinterpret_cast<KorvaneGetResultFn>(Proc("GetResult0"));
    setup_ = reinterpret_cast<KorvaneSetupSetFn>(Proc("SetupSet0"));
  }
  ~StatsDll() { Free(); }
  StatsDll(const StatsDll&) = delete;
  StatsDll& operator=(const StatsDll&) = delete;

  // True only when the module loaded and all four exports were found; the wrappers below call
  // through the pointers without checking them.
  bool Loaded() const { return module_ != nullptr && reset_ && add_ && result_ && setup_; }
  HMODULE Module() const { return module_; }
  void* Proc(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(module_, name));
  }
  // Free sets module_ to null afterwards, so a later Free or the destructor does nothing more.
  void Free() {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
  }

  // Only the own call, the export flag and the two dates vary; every other argument is an empty
  // text, a zero or the fixed "DL" and "EU".
  int Reset(const char* call, int exportLog) const {
    KorvaneDate start{kMarch14, KORVANE_DATE_VALID, 0};
    KorvaneDate end{kMarch15, KORVANE_DATE_VALID, 0};
    return reset_("", exportLog, call, &start, &end, "", "", "", "", "", "", "", "", "", "DL", 0,
                  0, 0, 0.0, 0.0, "", "EU", "");
  }
  int Add(const char* ownCall, const char* call, double time, unsigned freqHz, const char* nrs,
          const char* nrr, const char* prefix, const char* continent, const char* band) const {
    // Only the time field of the first date is set; the three other date arguments all point at
    // one zeroed KorvaneDate.
    KorvaneDate when{};
    when.dt = time;
    KorvaneDate unused{};
    // Mode "RTTY" and both reports "599" are fixed, and the call is passed twice, once as the
    // worked call and once later in the argument list.
    return add_(ownCall, call, &when, &unused, &unused, &unused, 0, freqHz, "RTTY", "599", "599",
                nrs, nrr, "", "", "", "", "", "", "", "", call, prefix, 0, 0, 0, 0.0, 0.0, "",
                continent, "", band, "");
  }
  std::string Result() const {
    int flag = 0;
    // The flag filled in by the plug-in is discarded; a null text becomes an empty string.
    const char* text = result_(&flag);
    return text != nullptr ? text : "";
  }
  void Setup() const { setup_(); }

 private:
  HMODULE module_;
  KorvaneResetStatsFn reset_ = nullptr;
  KorvaneQsoFn add_ = nullptr;
  KorvaneGetResultFn result_ = nullptr;
  KorvaneSetupSetFn setup_ = nullptr;
};

// The plug-in's modal windows are answered by the replay tool's dialog robot.
using replay::ChooseOrType;
using replay::ClickButton;
using replay::DialogRobot;
using replay::SeenDialog;
using replay::WindowText;

}  // namespace korvane::wintest

#endif  // KORVANE_TESTS_WINE_WINDOWS_WIN_SUPPORT_H
