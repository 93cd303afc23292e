#include "tools/replay/os/dialog_typist.h"

#include <windows.h>

#include <chrono>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "cabrillo/cabrillo_form.h"
#include "tools/replay/os/os.h"

namespace korvane::replay {
namespace {

constexpr char kFormCaption[] = "KORVANE Contest ";
// A message box's text is the static control with this ID.
constexpr int kMessageTextId = 0xFFFF;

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

std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

void Click(HWND dialog, int buttonId) {
  HWND button = GetDlgItem(dialog, buttonId);
  if (button != nullptr) SendMessageA(button, BM_CLICK, 0, 0);
}

// A typed value that is one of a combo box's items is chosen from its list; anything else is
// typed into its edit part.
void TypeIntoCombo(HWND combo, const std::string& value) {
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

void FillForm(HWND form) {
  for (const CabrilloBox& box : CabrilloBoxes()) {
    const std::optional<std::string> typed = Variable(FormVariable(box));
    if (!typed) continue;
    HWND control = GetDlgItem(form, box.controlId);
    if (control == nullptr) continue;
    if (box.items.empty()) {
      SetWindowTextA(control, typed->c_str());
    } else {
      TypeIntoCombo(control, *typed);
    }
  }
  const bool cancel = Variable(kFormCancelVariable).value_or("") == "1";
  Click(form, cancel ? IDCANCEL : IDOK);
}

void ReadOutAndClose(HWND box) {
  std::cerr << "[" << TextOf(box) << "] " << TextOf(GetDlgItem(box, kMessageTextId)) << "\n";
  std::cerr.flush();
  Click(box, IDOK);
}

}  // namespace

DialogTypist::DialogTypist() : thread_([this] { Watch(); }) {}

DialogTypist::~DialogTypist() {
  stop_ = true;
  thread_.join();
}

void DialogTypist::Watch() {
  std::set<HWND> handled;
  while (!stop_) {
    std::vector<HWND> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
      if (!handled.insert(dialog).second) continue;
      if (TextOf(dialog) == kFormCaption) {
        FillForm(dialog);
      } else if (GetDlgItem(dialog, kMessageTextId) != nullptr) {
        ReadOutAndClose(dialog);
      }
      // Any other dialog is the live display's (its Setup window and display windows): the
      // display thread owns them, and they are no question to answer.
    }
    for (auto it = handled.begin(); it != handled.end();) {
      it = IsWindow(*it) ? std::next(it) : handled.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace korvane::replay
