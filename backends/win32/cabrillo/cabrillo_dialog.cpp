/*
 * Shows the Cabrillo form as a modal dialog and returns what the user confirmed. Run passes a
 * FormState holding the fields to the dialog procedure. On WM_INITDIALOG the procedure stores the
 * state's address in the window's user data and fills each box from it. On OK every box's text is
 * copied back before the dialog ends, while cancel leaves the state unread.
 */
#include "backends/win32/cabrillo/cabrillo_dialog.h"

#include <windows.h>

#include <string>

#include "backends/win32/module.h"
#include "resources/resource.h"

namespace korvane::win32 {
namespace {

struct FormState {
  CabrilloFormFields fields;
};

std::string WindowText(HWND control) {
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return std::string();
  // Leaves room for the terminating null that GetWindowTextA writes, then cuts the string to the
  // count actually copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

// A combo box opens on the first list item that begins with the text (ignoring letter case),
// else with the text in its edit part; an empty text selects nothing.
void ShowInCombo(HWND combo, const CabrilloBox& box, const std::string& text) {
  // The list is filled even when the text is empty, so the items are there to choose from.
  for (const std::string& item : box.items) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (text.empty()) return;
  // Searches the list from its first item for the exact opening text. When no such item exists,
  // the raw text goes into the edit part.
  const std::string opening = ComboOpeningText(box.items, text);
  const LRESULT index =
      SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(opening.c_str()));
  if (index != CB_ERR) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else {
    SetWindowTextA(combo, text.c_str());
  }
}

void ShowFields(HWND dialog, const CabrilloFormFields& fields) {
  for (const CabrilloBox& box : CabrilloBoxes()) {
    HWND control = GetDlgItem(dialog, box.controlId);
    // Boxes missing from the dialog are skipped here and in TakeFields, so their fields keep the
    // values passed in.
    if (control == nullptr) continue;
    if (box.items.empty()) {
      SetWindowTextA(control, (fields.*box.field).c_str());
    } else {
      ShowInCombo(control, box, fields.*box.field);
    }
  }
}

void TakeFields(HWND dialog, CabrilloFormFields* fields) {
  for (const CabrilloBox& box : CabrilloBoxes()) {
    HWND control = GetDlgItem(dialog, box.controlId);
    if (control != nullptr) fields->*box.field = WindowText(control);
  }
}

INT_PTR CALLBACK FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<FormState*>(lParam);
      SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      ShowFields(dialog, state->fields);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          auto* state = reinterpret_cast<FormState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
          if (state != nullptr) TakeFields(dialog, &state->fields);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:  // the CANCEL button, Esc and the close box
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<CabrilloFormFields> CabrilloDialog::Run(const CabrilloFormFields& fields) {
  // The state lives on this stack frame while the modal dialog runs, which spans every use of its
  // address in FormProc.
  FormState state;
  state.fields = fields;
  const INT_PTR result =
      DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(IDD_CABRILLO), GetActiveWindow(), FormProc,
                      reinterpret_cast<LPARAM>(&state));
  // Any result other than OK, including a dialog that could not be created, returns nothing.
  if (result != IDOK) return std::nullopt;
  return state.fields;
}

}  // namespace korvane::win32
