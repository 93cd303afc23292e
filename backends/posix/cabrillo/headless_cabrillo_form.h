#ifndef KORVANE_BACKENDS_POSIX_CABRILLO_HEADLESS_CABRILLO_FORM_H
#define KORVANE_BACKENDS_POSIX_CABRILLO_HEADLESS_CABRILLO_FORM_H

#include <functional>
#include <optional>

#include "cabrillo/cabrillo_form.h"

namespace korvane::posix {

// The form without a window: confirms at once with the texts the boxes open with, except that a
// set variable KORVANE_FORM_<FIELD> gives its box that text as if typed. KORVANE_FORM_CANCEL=1
// cancels instead.
class HeadlessCabrilloForm : public CabrilloForm {
 public:
  using Lookup = std::function<const char*(const char* name)>;
  explicit HeadlessCabrilloForm(Lookup lookup = nullptr);
  std::optional<CabrilloFormFields> Run(const CabrilloFormFields& fields) override;

 private:
  Lookup lookup_;
};

}  // namespace korvane::posix

#endif  // KORVANE_BACKENDS_POSIX_CABRILLO_HEADLESS_CABRILLO_FORM_H
