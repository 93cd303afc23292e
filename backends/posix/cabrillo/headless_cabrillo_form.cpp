/*
 * Fills the Cabrillo form without showing it. Each box takes its variable's text when that
 * variable is set. A box with a list otherwise takes the item it would open on. A cancel variable
 * of exactly "1" returns nothing.
 */
#include "backends/posix/cabrillo/headless_cabrillo_form.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace korvane::posix {

HeadlessCabrilloForm::HeadlessCabrilloForm(Lookup lookup) : lookup_(std::move(lookup)) {
  // With no lookup given, variables come from the process environment.
  if (!lookup_) lookup_ = [](const char* name) -> const char* { return std::getenv(name); };
}

std::optional<CabrilloFormFields> HeadlessCabrilloForm::Run(const CabrilloFormFields& fields) {
  const char* cancel = lookup_(kFormCancelVariable);
  if (cancel != nullptr && std::string(cancel) == "1") return std::nullopt;
  CabrilloFormFields shown = fields;
  for (const CabrilloBox& box : CabrilloBoxes()) {
    const std::string name = FormVariable(box);
    if (const char* typed = lookup_(name.c_str())) {
      shown.*box.field = typed;
    } else if (!box.items.empty()) {
      shown.*box.field = ComboOpeningText(box.items, fields.*box.field);
    }
  }
  return shown;
}

}  // namespace korvane::posix
