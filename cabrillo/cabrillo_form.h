#ifndef KORVANE_CABRILLO_CABRILLO_FORM_H
#define KORVANE_CABRILLO_CABRILLO_FORM_H

// The Cabrillo header form: the window behind it and the logic around it (INI keys read before
// and written after, soapbox escaping, the file name). Its boxes are the header table's.

#include <optional>
#include <string>
#include <vector>

#include "cabrillo/cabrillo_data.h"
#include "cabrillo/cabrillo_header.h"
#include "engine/contest_definition.h"
#include "platform/platform.h"

namespace korvane {

// What a combo box shows when it opens with `text`: the first list item that begins with it
// (ignoring letter case), else the text itself; an empty text selects nothing.
std::string ComboOpeningText(const std::vector<std::string>& items, const std::string& text);

class CabrilloForm {
 public:
  virtual ~CabrilloForm() = default;
  // Runs the form modally with the fields' texts; the boxes' texts when the user confirmed with
  // OK, nothing when the form was cancelled or closed.
  virtual std::optional<CabrilloFormFields> Run(const CabrilloFormFields& fields) = 0;
};

// Fills the record from the own call sign and the INI file, runs the form, and on OK takes its
// fields, saves them and prepares the soapbox for the file. 1 when confirmed, 0 when cancelled
// (the record then keeps what it was filled with, and nothing is written). The mode box opens
// with `contest`'s mode.
int OpenCabrilloForm(CCabrilloData& data, const std::string& ownCall, Settings& settings,
                     CabrilloForm& form, const ContestDefinition& contest = kKorvaneContest);

}  // namespace korvane

#endif  // KORVANE_CABRILLO_CABRILLO_FORM_H
