/*
 * Supplies the two callbacks the dialog robot runs on its thread: one fills in and confirms the
 * Cabrillo form, the other echoes a message box to standard error.
 */
#include "tools/replay/os/dialog_typist.h"

#include <windows.h>

#include <iostream>
#include <optional>
#include <string>

#include "cabrillo/cabrillo_form.h"
#include "tools/replay/os/os.h"

namespace korvane::replay {
namespace {

void FillForm(HWND form) {
  for (const CabrilloBox& box : CabrilloBoxes()) {
    const std::optional<std::string> typed = Variable(FormVariable(box));
    // A box whose variable is unset, or whose control the form lacks, is left as the form shows
    // it.
    if (!typed) continue;
    HWND control = GetDlgItem(form, box.controlId);
    if (control == nullptr) continue;
    if (box.items.empty()) {
      SetWindowTextA(control, typed->c_str());
    } else {
      ChooseOrType(control, *typed);
    }
  }
  // Only the exact text 1 cancels; an absent variable or any other value confirms with OK.
  const bool cancel = Variable(kFormCancelVariable).value_or("") == "1";
  ClickButton(form, cancel ? IDCANCEL : IDOK);
}

void ReadOut(HWND box) {
  std::cerr << "[" << WindowText(box) << "] " << WindowText(GetDlgItem(box, kMessageTextId))
            << "\n";
  std::cerr.flush();
}

}  // namespace

DialogTypist::DialogTypist() : robot_(FillForm, ReadOut) {}

}  // namespace korvane::replay
