/*
 * Checks, with one parameterized case per box of the Cabrillo form, that text typed into a box
 * lands under its own settings key and on its own header line, and nowhere else. Each case types a
 * marked text into one field through the fake form and opens the form into a CCabrilloData. It
 * then inspects the fake settings map and the text that CabrilloLogText builds from that data. A
 * second test ties the table to CabrilloBoxes, so the form's boxes and the table's rows must match
 * exactly.
 */
#include "cabrillo/cabrillo_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "cabrillo/cabrillo_form.h"
#include "cabrillo/cabrillo_writer.h"
#include "fakes.h"

namespace korvane {
namespace {

using F = CabrilloFormFields;

// One row per form box: the field the fake form fills, and where its typed text is expected to
// show up.
struct HeaderCase {
  const char* box;
  // Pointer to the CabrilloFormFields member that receives the typed text, so one test body can
  // fill any box.
  std::string F::*field;
  const char* iniKey;    // the key that takes the typed text; null: none does
  const char* wantLine;  // the header line; "%s" stands for the typed text; null: no line
};
// Lets gtest print a row by its box name when a case fails.
void PrintTo(const HeaderCase& row, std::ostream* os) { *os << row.box; }

// A line without %s holds a fixed value: the contest name, or the score 77 passed below. For those
// rows, and for rows with a null line, the typed text must not appear in the file at all.
const HeaderCase kCases[] = {
    {"CONTEST", &F::contest, "Contest", "CONTEST: KORVANE"},
    {"CALLSIGN", &F::callsign, nullptr, "CALLSIGN: %s"},
    {"CATEGORY_OPERATOR", &F::categoryOperator, "Category", "CATEGORY-OPERATOR: %s"},
    {"CATEGORY_TRANSMITTER", &F::categoryTransmitter, nullptr, "CATEGORY-TRANSMITTER: %s"},
    {"CATEGORY_TIME", &F::categoryTime, nullptr, "CATEGORY-TIME: %s"},
    {"CATEGORY_OVERLAY", &F::categoryOverlay, "Category_Overlay", "CATEGORY-OVERLAY: %s"},
    {"CLAIMED", &F::claimed, nullptr, "CLAIMED-SCORE: 77"},
    {"CLUB", &F::club, "Club", "CLUB: %s"},
    {"NAME", &F::name, "Name", "NAME: %s"},
    {"ADDRESS", &F::address, "Address", "ADDRESS: %s"},
    {"ADDRESS_CITY", &F::addressCity, "Address-City", "ADDRESS-CITY: %s"},
    {"ADDRESS_POSTALCODE", &F::addressPostalCode, "Address-PostalCode", "ADDRESS-POSTALCODE: %s"},
    {"ADDRESS_COUNTRY", &F::addressCountry, "Address-Country", "ADDRESS-COUNTRY: %s"},
    {"OPERATORS", &F::operators, "Operators", "OPERATORS: %s"},
    {"EMAIL", &F::email, "Email", "EMAIL: %s"},
    {"SOAPBOX", &F::soapbox, "SoapBox", "SOAPBOX: %s"},
    {"CATEGORY_BAND", &F::categoryBand, nullptr, nullptr},
    {"CATEGORY_MODE", &F::categoryMode, nullptr, nullptr},
};

class CabrilloHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(CabrilloHeaderTest, TypedTextReachesItsIniKeyAndHeaderLine) {
  const HeaderCase& row = GetParam();
  // Putting the box name in the text makes each row's marker distinct, e.g. "typed CLUB".
  const std::string typed = std::string("typed ") + row.box;
  testing::FakeSettings settings;
  testing::FakeForm form;
  form.typed = {{row.field, typed}};
  CCabrilloData data;
  // OpenCabrilloForm returns 1 when the form is accepted; the checks below rely on the settings it
  // stored.
  ASSERT_EQ(OpenCabrilloForm(data, "DL1AAA", settings, form), 1);

  // Every stored value is checked, so text that leaks into another key fails here, not only text
  // that is missing from its own key.
  for (const auto& [key, value] : settings.values) {
    if (row.iniKey != nullptr && key == row.iniKey) {
      EXPECT_EQ(value, typed) << key;
    } else {
      EXPECT_NE(value, typed) << key << " took the text of " << row.box;
    }
  }
  if (row.iniKey != nullptr) {
    EXPECT_EQ(settings.values.count(row.iniKey), 1u);
  }

  // 77 is the claimed score that the CLAIMED row expects; the version text only fills CREATED-BY.
  const std::string file = CabrilloLogText(data, 77, std::string("2.20"));
  if (row.wantLine != nullptr) {
    std::string line = row.wantLine;
    const std::size_t at = line.find("%s");
    // Only the first %s is replaced; each wantLine in the table holds at most one.
    if (at != std::string::npos) line.replace(at, 2, typed);
    // CR LF on both sides makes the match a whole line, not the start or end of a longer one.
    EXPECT_NE(file.find("\r\n" + line + "\r\n"), std::string::npos) << file;
  }
  if (row.wantLine == nullptr || std::string(row.wantLine).find("%s") == std::string::npos) {
    EXPECT_EQ(file.find(typed), std::string::npos) << file;
  }
}

// The box name doubles as the test name, so it must stay a valid gtest name of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cabrillo, CabrilloHeaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.box); });

// A box the form gains needs its row above.
TEST(CabrilloHeader, EveryBoxHasACase) {
  // Comparing sets fails both when the form gains a box without a row and when a row names a box
  // the form lacks.
  std::set<std::string> boxes;
  for (const CabrilloBox& box : CabrilloBoxes()) boxes.insert(box.fieldName);
  std::set<std::string> cases;
  for (const HeaderCase& row : kCases) cases.insert(row.box);
  EXPECT_EQ(boxes, cases);
}

}  // namespace
}  // namespace korvane
