#ifndef KORVANE_BACKENDS_WIN32_DISPLAY_DISPLAY_DIALOGS_H
#define KORVANE_BACKENDS_WIN32_DISPLAY_DISPLAY_DIALOGS_H

// The four display windows as modeless dialogs without a parent, created, used and destroyed
// on the display thread.

#include <windows.h>

#include <array>
#include <memory>

#include "display/display_windows.h"
#include "display/setup_rules.h"
#include "engine/contest.h"
#include "platform/platform.h"
#include "platform/win32/owned.h"

namespace korvane::win32 {

// What every window of the display needs besides its own state.
struct Win32DisplayContext {
  HINSTANCE module = nullptr;
  Contest* contest = nullptr;
  DisplayState* state = nullptr;
  Settings* settings = nullptr;
  HICON icon = nullptr;
};

// A dialog from a template whose procedure forwards to the object. Destroying the object
// destroys the window, and then the brush its controls were painted with.
class Dialog {
 public:
  Dialog() = default;
  // With a brush of `background` for the control-colour answers.
  explicit Dialog(COLORREF background);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Modeless, from the template; false when the window could not be created.
  bool Create(HINSTANCE module, int templateId, HWND parent);
  HWND Handle() const { return hwnd_; }

 protected:
  // As a dialog procedure answers: FALSE leaves the message to the default handling.
  virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  HBRUSH Background() const { return background_.Get(); }
  HWND hwnd_ = nullptr;

 private:
  // A member, so it goes after the destructor's body has destroyed the window.
  win32::Brush background_;
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Black text on `textBackground` and the brush behind it, for every control-colour message.
INT_PTR AnswerControlColor(WPARAM dc, const ControlColors& colors, HBRUSH brush);
bool IsControlColorMessage(UINT message);
// The window's top-left corner in screen pixels.
WindowPos WindowPosition(HWND window);
// Disabled, not greyed: the caption's close button goes too.
void DisableCloseItem(HWND window);
void MakeTopmost(HWND window);

// Posted by the pace window to the Setup window, which carries the request out: wParam is the
// button clicked (IDC_PACE_TARGET, IDC_PACE_COUNTRIES, IDC_PACE_NO_TARGET) or kPaceTick, the
// window's timer.
constexpr UINT kPaceRequestMessage = WM_APP + 1;
constexpr WPARAM kPaceTick = 0;
// The pace window's figures move with the clock between QSOs at this period.
constexpr UINT kPaceTimerMs = 20000;

class Win32WindowFactory : public WindowFactory {
 public:
  explicit Win32WindowFactory(const Win32DisplayContext& context) : context_(context) {}
  std::unique_ptr<GridWindow> OpenGrid(bool onTop) override;
  std::unique_ptr<ChecklistWindow> OpenChecklists(bool onTop,
                                                  const ChecklistPageSet& pages) override;
  std::unique_ptr<CallAreaWindow> OpenCallArea(bool onTop) override;
  // The pace window posts its requests to the Setup window set before it opens.
  std::unique_ptr<PaceWindow> OpenPace(bool onTop) override;
  void SetSetupWindow(HWND setup) { setup_ = setup; }

 private:
  Win32DisplayContext context_;
  HWND setup_ = nullptr;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_DISPLAY_DISPLAY_DIALOGS_H
