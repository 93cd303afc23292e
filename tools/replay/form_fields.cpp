/*
 * Applies a session's form line, whose words may be clear and cancel and whose fields name form
 * boxes, by setting or unsetting variables with the KORVANE_FORM_ prefix. Every word and box name
 * is checked before any variable is touched, so a line that fails changes nothing. *said collects
 * a short echo of what was done.
 */
#include "tools/replay/form_fields.h"

#include <cctype>
#include <utility>
#include <vector>

#include "tools/replay/os.h"

namespace korvane::replay {
namespace {

const char* const kFields[] = {
    "CALLSIGN",         "CONTEST",         "CLAIMED",           "CATEGORY_OPERATOR",
    "CATEGORY_BAND",    "CATEGORY_MODE",   "CATEGORY_TIME",     "CATEGORY_TRANSMITTER",
    "CATEGORY_OVERLAY", "NAME",            "ADDRESS",           "ADDRESS_CITY",
    "ADDRESS_POSTALCODE", "ADDRESS_COUNTRY", "OPERATORS",       "CLUB",
    "EMAIL",            "SOAPBOX",
};
constexpr char kPrefix[] = "KORVANE_FORM_";

// "address-city" and "address_city" both name ADDRESS_CITY; empty when no box has that name.
std::string VariableOf(const std::string& key) {
  std::string field;
  for (char c : key) {
    field += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  for (const char* known : kFields) {
    if (field == known) return kPrefix + field;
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
  // Holds pointers into line.fields, so it is valid only while line lives; collecting first lets a
  // bad box name fail before any change.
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
  // Clear runs before the boxes, so a line with clear and boxes resets the form and then sets
  // those boxes. A box given without a value is unset.
  if (clear) {
    for (const char* known : kFields) UnsetVariable(std::string(kPrefix) + known);
    UnsetVariable("KORVANE_FORM_CANCEL");
    *said += " clear";
  }
  for (const auto& [variable, value] : typed) {
    if (*value) {
      SetVariable(variable, **value);
    } else {
      UnsetVariable(variable);
    }
    *said += " " + variable.substr(sizeof kPrefix - 1);
  }
  // Cancel is set last, after clear and the boxes.
  if (cancel) {
    SetVariable("KORVANE_FORM_CANCEL", "1");
    *said += " cancel";
  }
  return true;
}

}  // namespace korvane::replay
