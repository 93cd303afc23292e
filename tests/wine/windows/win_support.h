#ifndef KORVANE_TESTS_WINE_WINDOWS_WIN_SUPPORT_H
#define KORVANE_TESTS_WINE_WINDOWS_WIN_SUPPORT_H

// What the Windows tests share: a fresh work folder made current, Stats.dll loaded as the host
// loads it, and a robot that answers the plug-in's modal windows as a user would.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plugin/korvane_stats.h"

namespace korvane::wintest {

inline std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe(path, n);
  return exe.substr(0, exe.find_last_of("\\/") + 1);
}

inline std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh folder with a Plugins folder inside, current while the object lives.
class WorkFolder {
 public:
  WorkFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static std::atomic<int> counter{0};
    path_ = std::string(base) + "korvane-wintest-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ + "\\Plugins");
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    previous_ = previous;
    SetCurrentDirectoryA(path_.c_str());
  }
  ~WorkFolder() {
    SetCurrentDirectoryA(previous_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  std::string Ini(const char* key) const {
    char value[256] = {};
    GetPrivateProfileStringA("Settings", key, "<absent>", value, sizeof value,
                             File("Plugins\\KORVANE.ini").c_str());
    return value;
  }

 private:
  std::string path_;
  std::string previous_;
};

// Host dates: days since 30 December 1899.
constexpr double kMarch14 = 43904.0;
constexpr double kMarch15 = 43905.0;

// Stats.dll beside the test program, loaded with LoadLibraryA.
class StatsDll {
 public:
  StatsDll() : module_(LoadLibraryA((ProgramFolder() + "Stats.dll").c_str())) {
    if (module_ == nullptr) return;
    reset_ = reinterpret_cast<KorvaneResetStatsFn>(Proc("ResetStats0"));
    add_ = reinterpret_cast<KorvaneQsoFn>(Proc("AddData0"));
    result_ = reinterpret_cast<KorvaneGetResultFn>(Proc("GetResult0"));
    setup_ = reinterpret_cast<KorvaneSetupSetFn>(Proc("SetupSet0"));
  }
  ~StatsDll() { Free(); }
  StatsDll(const StatsDll&) = delete;
  StatsDll& operator=(const StatsDll&) = delete;

  bool Loaded() const { return module_ != nullptr && reset_ && add_ && result_ && setup_; }
  HMODULE Module() const { return module_; }
  void* Proc(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(module_, name));
  }
  void Free() {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
  }

  int Reset(const char* call, int exportLog) const {
    KorvaneDate start{kMarch14, KORVANE_DATE_VALID, 0};
    KorvaneDate end{kMarch15, KORVANE_DATE_VALID, 0};
    return reset_("", exportLog, call, &start, &end, "", "", "", "", "", "", "", "", "", "DL", 0,
                  0, 0, 0.0, 0.0, "", "EU", "");
  }
  int Add(const char* ownCall, const char* call, double time, unsigned freqHz, const char* nrs,
          const char* nrr, const char* prefix, const char* continent, const char* band) const {
    KorvaneDate when{};
    when.dt = time;
    KorvaneDate unused{};
    return add_(ownCall, call, &when, &unused, &unused, &unused, 0, freqHz, "RTTY", "599", "599",
                nrs, nrr, "", "", "", "", "", "", "", "", call, prefix, 0, 0, 0, 0.0, 0.0, "",
                continent, "", band, "");
  }
  std::string Result() const {
    int flag = 0;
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

// A modal window of this process that the robot met.
struct SeenWindow {
  std::string caption;
  std::wstring text;  // a message box's text
  HWND owner = nullptr;
};

// Watches for the plug-in's modal windows from a thread of its own. The header form goes to
// `onForm` (which fills it and closes it); a message box is recorded and closed with OK; other
// windows (the live display's) are not touched.
class WindowRobot {
 public:
  explicit WindowRobot(std::function<void(HWND)> onForm)
      : onForm_(std::move(onForm)), thread_([this] { Watch(); }) {}
  ~WindowRobot() {
    stop_ = true;
    thread_.join();
  }
  WindowRobot(const WindowRobot&) = delete;
  WindowRobot& operator=(const WindowRobot&) = delete;

  std::vector<SeenWindow> Seen() {
    std::lock_guard<std::mutex> hold(mutex_);
    return seen_;
  }

  static std::string Text(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        std::string(className) == "#32770") {
      reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    }
    return TRUE;
  }

  void Watch() {
    std::vector<HWND> handled;
    while (!stop_) {
      std::vector<HWND> windows;
      EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
      for (HWND window : windows) {
        if (std::find(handled.begin(), handled.end(), window) != handled.end()) continue;
        handled.push_back(window);
        SeenWindow seen;
        seen.caption = Text(window);
        seen.owner = GetWindow(window, GW_OWNER);
        if (seen.caption == "KORVANE Contest ") {
          {
            std::lock_guard<std::mutex> hold(mutex_);
            seen_.push_back(seen);
          }
          onForm_(window);
        } else if (GetDlgItem(window, 0xFFFF) != nullptr) {
          // A message box: its text is the static control 0xFFFF. The display's own windows are
          // dialogs too, and are left alone.
          wchar_t text[1024] = {};
          GetWindowTextW(GetDlgItem(window, 0xFFFF), text, 1024);
          seen.text = text;
          {
            std::lock_guard<std::mutex> hold(mutex_);
            seen_.push_back(seen);
          }
          SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::function<void(HWND)> onForm_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenWindow> seen_;
  std::thread thread_;
};

}  // namespace korvane::wintest

#endif  // KORVANE_TESTS_WINE_WINDOWS_WIN_SUPPORT_H
