#ifndef KORVANE_TOOLS_REPLAY_OS_DIALOG_ROBOT_H
#define KORVANE_TOOLS_REPLAY_OS_DIALOG_ROBOT_H

// Windows only. The robot that answers the plug-in's modal windows as a user would, from a thread
// of its own: the replay tool's typist fills the Cabrillo header form with it, and the Windows
// test program drives the form and reads the message boxes with it.

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvane::replay {

// The Cabrillo header form's caption.
inline constexpr char kHeaderFormCaption[] = "KORVANE Contest ";
// A message box's text is the static control with this ID.
inline constexpr int kMessageTextId = 0xFFFF;

// The window's text, however long.
std::string WindowText(HWND window);

// Clicks the dialog's button `buttonId`; nothing when the dialog has no such button.
void ClickButton(HWND dialog, int buttonId);

// A value that is one of the combo box's items (matched exactly) is chosen from its list;
// anything else is typed into its edit part.
void ChooseOrType(HWND combo, const std::string& value);

// A modal window of this process that the robot met.
struct SeenDialog {
  std::string caption;
  std::wstring text;  // a message box's text
  HWND owner = nullptr;
};

// Watches, every 10 ms, for the visible dialogs (class "#32770") of this process. The header form
// goes to `onForm`, which fills it and closes it; a message box goes to `onMessage` (when given)
// and is then closed with OK; any other dialog is the live display's (its Setup window and
// display windows), which the display thread owns: it is left alone. Each window is handled once;
// a destroyed window is forgotten, so that a new window given the same handle is handled too.
class DialogRobot {
 public:
  using Handler = std::function<void(HWND)>;
  explicit DialogRobot(Handler onForm, Handler onMessage = nullptr);
  ~DialogRobot();
  DialogRobot(const DialogRobot&) = delete;
  DialogRobot& operator=(const DialogRobot&) = delete;

  // The header forms and message boxes met so far, in order.
  std::vector<SeenDialog> Seen();

 private:
  void Watch();
  void Handle(HWND dialog);
  void Record(const SeenDialog& seen);

  Handler onForm_;
  Handler onMessage_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenDialog> seen_;
  std::thread thread_;  // last: starts once the members above are ready
};

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_OS_DIALOG_ROBOT_H
