/*
 * Applies a "form" line to the process variables the Cabrillo header form reads. The whole line is
 * checked before any variable is touched, then clear, the typed boxes and cancel are applied in
 * that order.
 */
#include "tools/replay/host/form_fields.h"

#include <cctype>
#include <utility>
#include <vector>

#include "cabrillo/cabrillo_header.h"
#include "tools/replay/os/os.h"

namespace korvane::replay {
namespace {

// "address-city" and "address_city" both name ADDRESS_CITY; empty when no box has that name.
std::string VariableOf(const std::string& key) {
  // Example: "address-city" and "Address_City" both become ADDRESS_CITY before matching a box's
  // fieldName.
  std::string field;
  for (char c : key) {
    field += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  for (const CabrilloBox& box : CabrilloBoxes()) {
    if (field == box.fieldName) return FormVariable(box);
  }
  return "";
}

}  // namespace

bool RunFormLine(const SessionLine& line, std::string* said, std::string* error) {
  bool clear = false;
  bool cancel = false;
  for (const std::string& word : line.words) {
    if (word == "clear") {
      clear = true;
    } else if (word == "cancel") {
      cancel = true;
    } else {
      *error = "form knows the words clear and cancel, not " + word;
      return false;
    }
  }
  // Pointers into line.fields, valid while `line` lives; gathered first so nothing is set unless
  // every field names a box.
  std::vector<std::pair<std::string, const std::optional<std::string>*>> typed;
  for (const auto& field : line.fields) {
    const std::string variable = VariableOf(field.first);
    if (variable.empty()) {
      *error = "the form has no box " + field.first;
      return false;
    }
    typed.emplace_back(variable, &field.second);
  }

  *said = "form";
  // Clear runs before the typed fields, so "form clear name=X" ends with only the name box set;
  // cancel comes last, so "form clear cancel" keeps the cancel.
  if (clear) {
    for (const CabrilloBox& box : CabrilloBoxes()) {
      UnsetVariable(FormVariable(box));
    }
    UnsetVariable(kFormCancelVariable);
    *said += " clear";
  }
  for (const auto& [variable, value] : typed) {
    if (*value) {
      SetVariable(variable, **value);
    } else {
      UnsetVariable(variable);
    }
    *said += " " + variable.substr(sizeof kFormVariablePrefix - 1);
  }
  if (cancel) {
    SetVariable(kFormCancelVariable, "1");
    *said += " cancel";
  }
  return true;
}

}  // namespace korvane::replay
