#ifndef KORVANE_TOOLS_REPLAY_OS_DIALOG_TYPIST_H
#define KORVANE_TOOLS_REPLAY_OS_DIALOG_TYPIST_H

// On Windows the plug-in's Cabrillo header form and its message boxes are real windows, modal on
// the thread that drives the plug-in. The typist does, through the dialog robot's thread, what
// the user would: it types the KORVANE_FORM_* values into the form's boxes through their
// controls and confirms it (or cancels it, with KORVANE_FORM_CANCEL=1), and it writes each
// message box to standard error, as the Linux library does, before the robot closes it.

#include "tools/replay/os/dialog_robot.h"

namespace korvane::replay {

class DialogTypist {
 public:
  DialogTypist();

 private:
  DialogRobot robot_;
};

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_OS_DIALOG_TYPIST_H
