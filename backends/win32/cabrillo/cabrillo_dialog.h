#ifndef KORVANE_BACKENDS_WIN32_CABRILLO_CABRILLO_DIALOG_H
#define KORVANE_BACKENDS_WIN32_CABRILLO_CABRILLO_DIALOG_H

// The Cabrillo header form as dialog template IDD_CABRILLO of the plug-in's module.

#include <optional>

#include "cabrillo/cabrillo_form.h"

namespace korvane::win32 {

// Runs the form modally, owned by the calling thread's active window (the host's). OK takes
// every box's text; CANCEL, Esc and the close box cancel. A template that cannot be shown
// counts as cancelled, so nothing is written.
class CabrilloDialog : public CabrilloForm {
 public:
  std::optional<CabrilloFormFields> Run(const CabrilloFormFields& fields) override;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_CABRILLO_CABRILLO_DIALOG_H
