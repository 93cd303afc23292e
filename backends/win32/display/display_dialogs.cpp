/*
 * Puts the display's four windows on screen as modeless dialogs: grid, call areas, checklists and
 * pace. The Dialog base sends each message of a template's window to its C++ object through
 * GWLP_USERDATA. DisplayDialog adds what all four share: placement from and saving to the position
 * memory, the icon, topmost, and hiding on close. Each window reads the contest, display state and
 * settings through the pointers in its Win32DisplayContext. The factory creates each window
 * without a parent and shows it, and the Setup window must be set on the factory before OpenPace
 * because the pace window only posts its requests there.
 */
#include "backends/win32/display/display_dialogs.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display_texts.h"
#include "display/grid_painter.h"
#include "display/indicator_painter.h"
#include "display/pace_view.h"
#include "platform/win32/wide_text.h"
#include "backends/win32/display/gdi_canvas.h"
#include "resources/resource.h"

namespace korvane::win32 {

// Only the windows that answer control-colour messages pass a colour here; the grid and pace
// windows use the default constructor and hold no brush.
Dialog::Dialog(COLORREF background) : background_(CreateSolidBrush(background)) {}

Dialog::~Dialog() {
  // hwnd_ is null when Create failed, or after WM_NCDESTROY cleared it because the window went
  // with its parent.
  if (hwnd_ == nullptr) return;
  // The window must not reach this object while it is being destroyed.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  // Because USERDATA is already zero, the messages DestroyWindow sends, WM_NCDESTROY among them,
  // return FALSE at the null check in Procedure.
  DestroyWindow(hwnd_);
}

bool Dialog::Create(HINSTANCE module, int templateId, HWND parent) {
  // CreateDialogParamW sends WM_INITDIALOG before it returns, with `this` as lParam, and Procedure
  // stores the handle then. A non-null hwnd_ therefore means the window got that far; the
  // function's own return value is not read.
  CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), parent, &Dialog::Procedure,
                     reinterpret_cast<LPARAM>(this));
  return hwnd_ != nullptr;
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialog* self = nullptr;
  // WM_INITDIALOG is the first message that carries the object pointer. Messages sent before it,
  // such as WM_SETFONT, find no USERDATA and get FALSE from the null check below.
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lParam);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
  } else {
    self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (self == nullptr) return FALSE;
  if (message == WM_NCDESTROY) {
    // A page goes with its parent window: its object must not destroy the handle again.
    self->hwnd_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return FALSE;
  }
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind into the window system, and from there into the host.
    return FALSE;
  }
}

bool IsControlColorMessage(UINT message) {
  // The control-colour messages are numbered contiguously from WM_CTLCOLORMSGBOX to
  // WM_CTLCOLORSTATIC, so the range covers edit, list box, button, dialog, scroll bar and static
  // controls alike.
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The colours go into the control's DC, and a dialog procedure answers these messages with the
// brush handle cast to INT_PTR, which the system then uses to paint the control's background.
INT_PTR AnswerControlColor(WPARAM dc, const ControlColors& colors, HBRUSH brush) {
  HDC hdc = reinterpret_cast<HDC>(dc);
  SetTextColor(hdc, colors.text);
  SetBkColor(hdc, colors.textBackground);
  return reinterpret_cast<INT_PTR>(brush);
}

WindowPos WindowPosition(HWND window) {
  // If GetWindowRect fails, the zeroed RECT makes the result (0, 0).
  RECT r{};
  GetWindowRect(window, &r);
  return WindowPos{r.left, r.top};
}

void DisableCloseItem(HWND window) {
  // FALSE asks for the window's current system menu rather than resetting it to the default.
  HMENU menu = GetSystemMenu(window, FALSE);
  if (menu != nullptr) EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED);
}

void MakeTopmost(HWND window) {
  // The flags keep the window's position and size and do not activate it, so only its Z order
  // changes.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {

void MoveWindowTo(HWND window, WindowPos pos) {
  // Moves the window only: the size, the Z order and the activation are left alone.
  SetWindowPos(window, nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The pieces the three windows share: position memory under their keys, the close item, the
// icon, the title and hiding on WM_CLOSE.
template <class Interface>
class DisplayDialog : public Interface, public Dialog {
 public:
  // Used by the grid and pace windows. The base Dialog is default-constructed with no brush, and
  // so is the Interface.
  DisplayDialog(const Win32DisplayContext& context, PositionOwner owner, bool onTop)
      : context_(context), owner_(owner), onTop_(onTop) {}
  // `interfaceArgs` go to the window's interface.
  template <class... InterfaceArgs>
  DisplayDialog(const Win32DisplayContext& context, PositionOwner owner, bool onTop,
                COLORREF background, const InterfaceArgs&... interfaceArgs)
      : Interface(interfaceArgs...),
        Dialog(background),
        context_(context),
        owner_(owner),
        onTop_(onTop) {}

  // False before creation and after the window's WM_NCDESTROY, as well as while it is hidden.
  bool IsVisible() const override { return hwnd_ != nullptr && IsWindowVisible(hwnd_); }
  void SetTitle(const std::string& title) override { SetWindowTextW(hwnd_, win32::Cp1251ToWide(title).c_str()); }
  // As the dialog's own Cancel does: the window only hides; its owner then forgets it.
  void Close() override {
    if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_HIDE);
  }

 protected:
  // Runs in WM_INITDIALOG, before OpenWindow shows the window, so the window first appears at the
  // position saved under owner_.
  void PlaceAndDecorate() {
    MoveWindowTo(hwnd_, RestorePosition(owner_, *context_.settings, *context_.state));
    if (onTop_) MakeTopmost(hwnd_);
  }
  // Of the four windows, only the checklist window passes true and also sets the caption's small
  // icon.
  void SetIcon(bool small) {
    if (context_.icon == nullptr) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(context_.icon));
    if (small) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(context_.icon));
  }
  // The messages every display window answers alike; true when `message` was one of them.
  bool CommonMessage(UINT message, WPARAM wParam, INT_PTR* answer) {
    // Each window calls this before its own switch. WM_CLOSE and the IDOK and IDCANCEL commands
    // therefore never reach that switch, while every other WM_COMMAND does.
    switch (message) {
      case WM_SETCURSOR:
        // The position is saved each time the cursor moves over the window, so a dragged window is
        // remembered without handling any move message. The FALSE answer still lets the default
        // cursor handling run.
        SavePosition(owner_, WindowPosition(hwnd_), *context_.settings, *context_.state);
        *answer = FALSE;
        return true;
      case WM_COMMAND:
        // Enter in the dialog produces IDOK, which is swallowed so that it neither hides nor
        // closes the window.
        if (LOWORD(wParam) == IDOK) {
          *answer = TRUE;
          return true;
        }
        // Cancel and Esc produce IDCANCEL, and WM_CLOSE comes from the caption or Alt+F4; all of
        // these only hide the window.
        if (LOWORD(wParam) == IDCANCEL) {
          Close();
          *answer = TRUE;
          return true;
        }
        return false;
      case WM_CLOSE:
        Close();
        *answer = TRUE;
        return true;
      default:
        return false;
    }
  }

  // A copy of the pointers; the objects they point to must outlive the window.
  Win32DisplayContext context_;
  // The key under which this window's position is restored and saved.
  PositionOwner owner_;
  bool onTop_;
};

class Win32GridWindow : public DisplayDialog<GridWindow> {
 public:
  Win32GridWindow(const Win32DisplayContext& context, bool onTop)
      : DisplayDialog(context, PositionOwner::kGrid, onTop) {}

  // The control is owner-drawn, so invalidating it without erasing leads to WM_DRAWITEM and a full
  // repaint through Paint.
  void InvalidateGrid() override {
    HWND grid = GetDlgItem(hwnd_, IDC_GRID);
    if (grid != nullptr) InvalidateRect(grid, nullptr, FALSE);
  }

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    INT_PTR answer = FALSE;
    if (CommonMessage(message, wParam, &answer)) return answer;
    switch (message) {
      case WM_INITDIALOG:
        PlaceAndDecorate();
        SetIcon(false);
        DisableCloseItem(hwnd_);
        return TRUE;
      // GridButtonRect derives the grid control's place from the new client rectangle. FALSE
      // leaves the rest of WM_SIZE to the default handling.
      case WM_SIZE: {
        HWND grid = GetDlgItem(hwnd_, IDC_GRID);
        if (grid == nullptr) return FALSE;
        RECT client{};
        GetClientRect(hwnd_, &client);
        const Rect place =
            GridButtonRect(Rect{client.left, client.top, client.right, client.bottom});
        MoveWindow(grid, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
        return FALSE;
      }
      case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Any other owner-drawn item is left to the default handling.
        if (item == nullptr || item->CtlID != IDC_GRID) return FALSE;
        Paint(*item);
        return TRUE;
      }
      default:
        return FALSE;
    }
  }

 private:
  void Paint(const DRAWITEMSTRUCT& item) {
    // Drawing goes to surface.Dc(). When the surface managed to make an off-screen bitmap, its
    // destructor at the end of Paint copies the drawing to item.hDC in one step.
    MemorySurface surface(item.hDC);
    // The control's own font: the memory surface's stock font is so tall that the header would
    // run into the first band row at the fixed text positions.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    // oldFont stays null when the control has no font set, and then nothing is put back.
    HGDIOBJ oldFont = font != nullptr ? SelectObject(surface.Dc(), font) : nullptr;
    GdiCanvas canvas(surface.Dc());
    const Rect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    PaintGrid(canvas, rect, *context_.state);
    if (oldFont != nullptr) SelectObject(surface.Dc(), oldFont);
  }
};

// Box i of the call-area window, in flag order (K1..K0, VE1..VE0, JA1..JA0, VK1..VK0).
int CallAreaControlId(int index) {
  // For K the IDs are taken from a full table, while VE and JA must be consecutive from their
  // first ID. VK is consecutive for slots 0 to 7, then VK9 and VK0. For example, index 23 gives
  // country 2, slot 3, so IDC_AREA_JA1 + 3; index 38 gives country 3, slot 8, so IDC_AREA_VK9.
  static const int kUsa[10] = {IDC_AREA_K1, IDC_AREA_K2, IDC_AREA_K3, IDC_AREA_K4, IDC_AREA_K5,
                               IDC_AREA_K6, IDC_AREA_K7, IDC_AREA_K8, IDC_AREA_K9, IDC_AREA_K0};
  static const int kVk[10] = {IDC_AREA_VK1,     IDC_AREA_VK1 + 1, IDC_AREA_VK1 + 2,
                              IDC_AREA_VK1 + 3, IDC_AREA_VK1 + 4, IDC_AREA_VK1 + 5,
                              IDC_AREA_VK1 + 6, IDC_AREA_VK1 + 7, IDC_AREA_VK9,
                              IDC_AREA_VK0};
  const int country = index / 10;
  const int slot = index % 10;
  switch (country) {
    case 0: return kUsa[slot];
    case 1: return IDC_AREA_VE1 + slot;
    case 2: return IDC_AREA_JA1 + slot;
    default: return kVk[slot];
  }
}

// An indicator over a dialog button that draws itself through the owner-draw message.
class ButtonIndicator : public Indicator {
 public:
  // RDW_UPDATENOW has the button's WM_DRAWITEM handled before Redraw returns. No handle is bound
  // before Initialize or when the template has no such box, and then nothing is drawn.
  void Redraw() override {
    if (button != nullptr) {
      RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
  }
  HWND button = nullptr;
};

// Hands CallAreaMarks pointers into the window's own indicator array; the window cannot be copied,
// so the pointers stay valid for its lifetime.
std::array<Indicator*, kCallAreaCount> IndicatorPointers(
    std::array<ButtonIndicator, kCallAreaCount>& indicators) {
  std::array<Indicator*, kCallAreaCount> pointers{};
  for (int i = 0; i < kCallAreaCount; ++i) pointers[i] = &indicators[i];
  return pointers;
}

class Win32CallAreaWindow : public DisplayDialog<CallAreaWindow> {
 public:
  // The background colour is given to Dialog for the control-colour answers in OnMessage.
  Win32CallAreaWindow(const Win32DisplayContext& context, bool onTop)
      : DisplayDialog(context, PositionOwner::kCallArea, onTop, kCallAreaControlColors.brush),
        marks_(IndicatorPointers(indicators_)) {}

  CallAreaMarks& Marks() override { return marks_; }
  void PushMarks() override {
    for (int i = 0; i < kCallAreaCount; ++i) {
      // A flag of exactly 1 checks the box, and any other value unchecks it.
      CheckDlgButton(hwnd_, CallAreaControlId(i), marks_.Flag(i) == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
  }

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    INT_PTR answer = FALSE;
    if (CommonMessage(message, wParam, &answer)) return answer;
    // Colour messages are checked after CommonMessage, which never claims them.
    if (IsControlColorMessage(message)) {
      return AnswerControlColor(wParam, kCallAreaControlColors, Background());
    }
    switch (message) {
      case WM_INITDIALOG:
        Initialize();
        return TRUE;
      case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // FALSE for an item that is not one of the call-area boxes.
        return item != nullptr && PaintIndicator(*item) ? TRUE : FALSE;
      }
      default:
        return FALSE;
    }
  }

 private:
  // The labels are fixed before the buttons are bound, and the window is placed only after each
  // indicator has its button.
  void Initialize() {
    LabelCountries();
    for (int i = 0; i < kCallAreaCount; ++i) {
      HWND button = GetDlgItem(hwnd_, CallAreaControlId(i));
      if (button == nullptr) continue;
      // An owner-drawn button keeps no check state and leaves its painting to this window.
      const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
      SetWindowLongPtrW(button, GWL_STYLE, style | BS_OWNERDRAW);
      indicators_[i].button = button;
      BindCallAreaIndicator(indicators_[i]);
    }
    PlaceAndDecorate();
    SetIcon(false);
    DisableCloseItem(hwnd_);
  }

  // The template's labels and digits are those of the contest as shipped: a country the shown
  // contest has in another's place gets its prefix as its label, one it leaves null an empty
  // label. The indicators keep their digits.
  void LabelCountries() {
    // Example: if the shown contest's country 1 has the same name as the shipped contest's, its
    // label is left as the template has it; a different name replaces the label, and a null name
    // blanks it. Label IDs are taken as consecutive from IDC_AREA_LABEL_K.
    const ContestDefinition& shown = context_.contest->Definition();
    for (int country = 0; country < kAreaCountries; ++country) {
      const char* name = shown.areaCountries[country];
      const char* laid = kKorvaneContest.areaCountries[country];
      if (name != nullptr && std::strcmp(name, laid) == 0) continue;
      SetDlgItemTextW(hwnd_, IDC_AREA_LABEL_K + country,
                      win32::Cp1251ToWide(name != nullptr ? name : "").c_str());
    }
  }

  // Finds which box the item is by searching all kCallAreaCount IDs, then paints that box's
  // indicator with the button's own text as the digit.
  bool PaintIndicator(const DRAWITEMSTRUCT& item) {
    for (int i = 0; i < kCallAreaCount; ++i) {
      if (static_cast<int>(item.CtlID) != CallAreaControlId(i)) continue;
      char text[kMaxLabelLength + 1] = {};
      // GetWindowTextA cuts longer text to fit the buffer, so at most kMaxLabelLength characters
      // are drawn.
      GetWindowTextA(item.hwndItem, text, static_cast<int>(sizeof(text)));
      GdiCanvas canvas(item.hDC);
      const Rect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
      // Qualified with korvane:: so that it calls the free painter and not this member function of
      // the same name.
      korvane::PaintIndicator(canvas, rect, item.itemState, indicators_[i], text);
      return true;
    }
    return false;
  }

  std::array<ButtonIndicator, kCallAreaCount> indicators_;
  CallAreaMarks marks_;
};

// One continent page: a child dialog whose boxes show the worked flags.
class ChecklistPageDialog : public Dialog {
 public:
  ChecklistPageDialog() : Dialog(kChecklistControlColors.brush) {}

 protected:
  // Pages answer only the colour messages. TRUE for WM_INITDIALOG lets the system set the default
  // focus, and everything else gets the default handling.
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (IsControlColorMessage(message)) {
      return AnswerControlColor(wParam, kChecklistControlColors, Background());
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
  }
};

class Win32ChecklistWindow : public DisplayDialog<ChecklistWindow> {
 public:
  // `pages` goes to the ChecklistWindow interface, which Pages() and Flags() read later.
  Win32ChecklistWindow(const Win32DisplayContext& context, bool onTop,
                       const ChecklistPageSet& pages)
      : DisplayDialog(context, PositionOwner::kChecklists, onTop, kChecklistControlColors.brush,
                      pages) {}

  // Only min(boxes, flags) entries of each page are touched. Values 0, 1 and 2 are BST_UNCHECKED,
  // BST_CHECKED and BST_INDETERMINATE, so a stored 5 is written back as 0 and shows unchecked. The
  // write-back also happens for a page whose window was not created.
  void PushFlags() override {
    const ChecklistPageSet& pages = Pages();
    ChecklistFlags& flags = Flags();
    for (int p = 0; p < kChecklistPageCount; ++p) {
      HWND page = pages_[p].Handle();
      for (size_t b = 0; b < pages[p].boxes.size() && b < flags[p].size(); ++b) {
        int& flag = flags[p][b];
        // What the box cannot show is stored back as not worked.
        if (flag < 0 || flag > 2) flag = 0;
        if (page != nullptr) CheckDlgButton(page, BoxId(p, b), static_cast<UINT>(flag));
      }
    }
  }

  static int BoxId(int page, size_t box) {
    // Each page's box IDs are a block of IDC_BOXES_STEP IDs; for example, page 2, box 4 gets
    // IDC_BOXES_EU + 2 * IDC_BOXES_STEP + 4.
    return IDC_BOXES_EU + IDC_BOXES_STEP * page + static_cast<int>(box);
  }

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    INT_PTR answer = FALSE;
    if (CommonMessage(message, wParam, &answer)) return answer;
    if (IsControlColorMessage(message)) {
      return AnswerControlColor(wParam, kChecklistControlColors, Background());
    }
    switch (message) {
      case WM_INITDIALOG:
        Initialize();
        return TRUE;
      case WM_SHOWWINDOW:
        // Each time the window is shown, a fresh pager reopens it on the first page; hiding it
        // leaves the pager as it is.
        if (wParam != FALSE) {
          pager_ = ChecklistPager();
          ShowPage(0);
        }
        return FALSE;
      case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // TCM_GETCURFOCUS names the tab just chosen, and the page for it is shown.
        if (header != nullptr && header->idFrom == IDC_TABS && header->code == TCN_SELCHANGE) {
          ShowPage(static_cast<int>(SendMessageW(tabs_, TCM_GETCURFOCUS, 0, 0)));
        }
        return FALSE;
      }
      default:
        return FALSE;
    }
  }

 private:
  // Runs in WM_INITDIALOG. The page dialogs are created as children of this window, so they go
  // with it, which is the case Procedure's WM_NCDESTROY branch handles.
  void Initialize() {
    SetIcon(true);
    PlaceAndDecorate();
    tabs_ = GetDlgItem(hwnd_, IDC_TABS);
    RECT tabRect{};
    if (tabs_ != nullptr) GetWindowRect(tabs_, &tabRect);
    // Only the tab control's size is used. Without the control the size is zero.
    pageRect_ = ChecklistPageRect(tabRect.right - tabRect.left, tabRect.bottom - tabRect.top);
    const ChecklistPageSet& pages = Pages();
    for (int p = 0; p < kChecklistPageCount; ++p) {
      pages_[p].Create(context_.module, pages[p].templateId, hwnd_);
      FitBoxes(p);
    }
    // This call selects a tab before any tab exists; the TCM_SETCURSEL after the tabs are inserted
    // makes the selection match the pager.
    ShowPage(0);
    for (int p = 0; p < kChecklistPageCount && tabs_ != nullptr; ++p) {
      std::wstring text = win32::Cp1251ToWide(pages[p].tabText);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      // TCITEMW takes a non-const pointer, hence the mutable copy in `text`.
      item.pszText = &text[0];
      SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(p), reinterpret_cast<LPARAM>(&item));
    }
    if (tabs_ != nullptr) SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(pager_.Visible()), 0);
    DisableCloseItem(hwnd_);
  }

  // The templates' boxes are those of the contest as shipped (ChecklistPages): a box the shown
  // page gives another caption or visibility takes it, and one it has no box for is hidden.
  void FitBoxes(int p) {
    HWND page = pages_[p].Handle();
    if (page == nullptr) return;
    const std::vector<ChecklistBox>& shown = Pages()[p].boxes;
    const std::vector<ChecklistBox>& laid = ChecklistPages()[p].boxes;
    for (size_t b = 0; b < laid.size(); ++b) {
      HWND box = GetDlgItem(page, BoxId(p, b));
      if (box == nullptr) continue;
      const bool hidden = b >= shown.size() || shown[b].hidden;
      if (b < shown.size() && shown[b].caption != laid[b].caption) {
        SetWindowTextW(box, win32::Cp1251ToWide(shown[b].caption).c_str());
      }
      if (hidden != laid[b].hidden) {
        EnableWindow(box, hidden ? FALSE : TRUE);
        ShowWindow(box, hidden ? SW_HIDE : SW_SHOWNA);
      }
    }
  }

  void ShowPage(int index) {
    // When the pager turns the index down, the pages and tabs stay as they are.
    if (!pager_.ShowPage(index)) return;
    for (int p = 0; p < kChecklistPageCount; ++p) {
      HWND page = pages_[p].Handle();
      if (page == nullptr) continue;
      if (p == index) {
        // The chosen page is sized into pageRect_ and raised above its siblings. The tab selection
        // is set too, for calls that did not come from a click on a tab.
        SetWindowPos(page, HWND_TOP, pageRect_.left, pageRect_.top,
                     pageRect_.right - pageRect_.left, pageRect_.bottom - pageRect_.top,
                     SWP_SHOWWINDOW);
        if (tabs_ != nullptr) SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(p), 0);
      } else {
        ShowWindow(page, SW_HIDE);
      }
    }
  }

  HWND tabs_ = nullptr;
  // Computed once in Initialize from the tab control's size.
  Rect pageRect_;
  ChecklistPager pager_;
  // Members are destroyed before the base Dialog, so each page's destructor destroys its child
  // window while this window still exists.
  std::array<ChecklistPageDialog, kChecklistPageCount> pages_;
};

// The pace window: the view painted in its owner-drawn control, whose text holds the painted
// lines (for a screen reader, and for the display test to read back), three buttons and a
// timer, each of which only posts its request to the Setup window.
class Win32PaceWindow : public DisplayDialog<PaceWindow> {
 public:
  // setup_ is the factory's Setup window at the moment this window opens.
  Win32PaceWindow(const Win32DisplayContext& context, bool onTop, HWND setup)
      : DisplayDialog(context, PositionOwner::kPace, onTop), setup_(setup) {}
  ~Win32PaceWindow() override {
    // Runs before the base destructor destroys the window, so the timer is killed while the handle
    // is still valid.
    if (hwnd_ != nullptr) KillTimer(hwnd_, kTimerId);
  }

  void Show(const PaceView& view) override {
    // The view is kept even without a window, so the first paint after creation shows it.
    view_ = view;
    shown_ = true;
    if (hwnd_ == nullptr) return;
    if (view.russianTexts != language_) SetButtonTexts(view.russianTexts);
    HWND control = GetDlgItem(hwnd_, IDC_PACE_VIEW);
    if (control == nullptr) return;
    // The lines are joined with CRLF; for example, the lines "A" and "B" become "A\r\nB".
    std::string text;
    for (const std::string& line : PaceLines(view)) {
      if (!text.empty()) text += "\r\n";
      text += line;
    }
    SetWindowTextW(control, win32::Cp1251ToWide(text).c_str());
    // Painted before returning, without running any message of the thread's.
    InvalidateRect(control, nullptr, FALSE);
    UpdateWindow(control);
  }

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    INT_PTR answer = FALSE;
    if (CommonMessage(message, wParam, &answer)) return answer;
    switch (message) {
      case WM_INITDIALOG:
        PlaceAndDecorate();
        SetIcon(false);
        DisableCloseItem(hwnd_);
        // Every kPaceTimerMs milliseconds a WM_TIMER arrives, which becomes a tick request below.
        SetTimer(hwnd_, kTimerId, kPaceTimerMs, nullptr);
        return TRUE;
      case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) return FALSE;
        switch (LOWORD(wParam)) {
          case IDC_PACE_TARGET:
          case IDC_PACE_COUNTRIES:
          case IDC_PACE_NO_TARGET:
            // Posted rather than sent, so the click returns at once and the Setup window handles
            // the request from its queue. wParam carries the button's ID.
            PostMessageW(setup_, kPaceRequestMessage, LOWORD(wParam), 0);
            return TRUE;
          default:
            return FALSE;
        }
      case WM_TIMER:
        if (wParam != kTimerId) return FALSE;
        // kPaceTick is 0, as wParam, so the Setup window can tell the timer from the buttons.
        PostMessageW(setup_, kPaceRequestMessage, kPaceTick, 0);
        return TRUE;
      case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item == nullptr || item->CtlID != IDC_PACE_VIEW) return FALSE;
        Paint(*item);
        return TRUE;
      }
      default:
        return FALSE;
    }
  }

 private:
  static constexpr UINT_PTR kTimerId = 1;

  // Called only when the view's language flag differs from the one the buttons show now, so an
  // unchanged language leaves the texts alone.
  void SetButtonTexts(int russian) {
    language_ = russian;
    const struct {
      int id;
      DisplayText text;
    } kButtons[] = {{IDC_PACE_TARGET, DisplayText::kPaceTargetButton},
                    {IDC_PACE_COUNTRIES, DisplayText::kPaceCountriesButton},
                    {IDC_PACE_NO_TARGET, DisplayText::kPaceNoTargetButton}};
    for (const auto& button : kButtons) {
      SetDlgItemTextW(hwnd_, button.id,
                      win32::Cp1251ToWide(DisplayTextOf(button.text, russian)).c_str());
    }
  }

  void Paint(const DRAWITEMSTRUCT& item) {
    MemorySurface surface(item.hDC);
    // The dialog's font for the labels, as the grid does.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font != nullptr ? SelectObject(surface.Dc(), font) : nullptr;
    {
      GdiCanvas canvas(surface.Dc());
      const Rect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
      if (shown_) {
        PaintPace(canvas, rect, view_);
      } else {
        // Before the first Show there is no view, so the control is only filled with the
        // background colour.
        canvas.FillRect(rect, kPaceBackground);
      }
    }
    if (oldFont != nullptr) SelectObject(surface.Dc(), oldFont);
  }

  // With a null handle, PostMessageW puts the requests on this thread's queue without a window.
  HWND setup_;
  PaceView view_;
  bool shown_ = false;   // nothing to paint before the first view
  int language_ = 0;     // of the buttons' texts: the template's are English
};

// `args` follow the context and onTop into the window's constructor. On a failed Create the object
// is destroyed at once, and with no handle its destructor does nothing.
template <class Window, class... Args>
std::unique_ptr<Window> OpenWindow(const Win32DisplayContext& context, bool onTop,
                                   int templateId, const Args&... args) {
  auto window = std::make_unique<Window>(context, onTop, args...);
  if (!window->Create(context.module, templateId, nullptr)) return nullptr;
  // The window was placed during WM_INITDIALOG, so it appears straight at its saved position.
  ShowWindow(window->Handle(), SW_SHOW);
  return window;
}

}  // namespace

std::unique_ptr<GridWindow> Win32WindowFactory::OpenGrid(bool onTop) {
  return OpenWindow<Win32GridWindow>(context_, onTop, WindowInfo(WindowKind::kGrid).templateId);
}

std::unique_ptr<ChecklistWindow> Win32WindowFactory::OpenChecklists(
    bool onTop, const ChecklistPageSet& pages) {
  return OpenWindow<Win32ChecklistWindow>(context_, onTop,
                                           WindowInfo(WindowKind::kChecklists).templateId, pages);
}

std::unique_ptr<CallAreaWindow> Win32WindowFactory::OpenCallArea(bool onTop) {
  return OpenWindow<Win32CallAreaWindow>(context_, onTop,
                                          WindowInfo(WindowKind::kCallArea).templateId);
}

// setup_ is read now: a later SetSetupWindow does not reach a pace window that is already open.
std::unique_ptr<PaceWindow> Win32WindowFactory::OpenPace(bool onTop) {
  return OpenWindow<Win32PaceWindow>(context_, onTop, WindowInfo(WindowKind::kPace).templateId,
                                      setup_);
}

}  // namespace korvane::win32
