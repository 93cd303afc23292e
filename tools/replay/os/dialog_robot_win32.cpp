#include "tools/replay/os/dialog_robot.h"

#include <chrono>
#include <functional>
#include <iterator>
#include <set>

namespace korvane::replay {
namespace {

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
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

std::wstring WideWindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int copied = GetWindowTextW(window, &text[0], static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

}  // namespace

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

void ClickButton(HWND dialog, int buttonId) {
  HWND button = GetDlgItem(dialog, buttonId);
  if (button != nullptr) SendMessageA(button, BM_CLICK, 0, 0);
}

void ChooseOrType(HWND combo, const std::string& value) {
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == CB_ERR) continue;
    std::string item(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item[0]));
    item.resize(static_cast<std::size_t>(length));
    if (item == value) {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
  SetWindowTextA(combo, value.c_str());
}

namespace {

// The robot's thread uses windows from its first step, while the thread that made it goes on to
// load the plug-in. Under Wine the first use of windows in a process loads the display driver,
// under a one-time lock of its own, and loading the driver takes the loader lock. Were the
// robot's thread to make that first use while this one loads Stats.dll, whose import comctl32
// registers its window classes under the loader lock, the robot would wait for the loader lock
// and this thread for the driver: both for good. So this thread makes the first use, before the
// robot's thread starts.
std::thread StartedAfterTheWindowSystem(std::function<void()> body) {
  GetDesktopWindow();
  GetSystemMetrics(SM_CXSCREEN);
  return std::thread(std::move(body));
}

}  // namespace

DialogRobot::DialogRobot(Handler onForm, Handler onMessage)
    : onForm_(std::move(onForm)),
      onMessage_(std::move(onMessage)),
      thread_(StartedAfterTheWindowSystem([this] { Watch(); })) {}

DialogRobot::~DialogRobot() {
  stop_ = true;
  thread_.join();
}

std::vector<SeenDialog> DialogRobot::Seen() {
  std::lock_guard<std::mutex> hold(mutex_);
  return seen_;
}

void DialogRobot::Record(const SeenDialog& seen) {
  std::lock_guard<std::mutex> hold(mutex_);
  seen_.push_back(seen);
}

void DialogRobot::Handle(HWND dialog) {
  SeenDialog seen;
  seen.caption = WindowText(dialog);
  seen.owner = GetWindow(dialog, GW_OWNER);
  if (seen.caption == kHeaderFormCaption) {
    Record(seen);
    onForm_(dialog);
  } else if (HWND text = GetDlgItem(dialog, kMessageTextId); text != nullptr) {
    seen.text = WideWindowText(text);
    Record(seen);
    if (onMessage_) onMessage_(dialog);
    ClickButton(dialog, IDOK);
  }
}

void DialogRobot::Watch() {
  std::set<HWND> handled;
  while (!stop_) {
    std::vector<HWND> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
      if (handled.insert(dialog).second) Handle(dialog);
    }
    for (auto it = handled.begin(); it != handled.end();) {
      it = IsWindow(*it) ? std::next(it) : handled.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace korvane::replay
