/*
 * Tests HeadlessCabrilloForm, which fills the Cabrillo form's boxes from KORVANE_FORM_ variables.
 * Two tests inject a lookup in place of the environment, and the third uses the real one through
 * setenv. With nothing set, the opening fields come back with CATEGORY_OPERATOR and CATEGORY_TIME
 * turned into their listed items. Each set variable replaces its box, and KORVANE_FORM_CANCEL set
 * to "1" cancels the form.
 */
#include "backends/posix/cabrillo/headless_cabrillo_form.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

using korvane::posix::HeadlessCabrilloForm;

namespace korvane {
namespace {

// The boxes' texts in binding order, so a mismatch names the box.
std::map<std::string, std::string> Boxes(const CabrilloFormFields& fields) {
  std::map<std::string, std::string> out;
  // Each CabrilloBox carries a pointer to member, so every box's text is keyed by its field name
  // and a map mismatch names the box.
  for (const CabrilloBox& box : CabrilloBoxes()) out[box.fieldName] = fields.*box.field;
  return out;
}

CabrilloFormFields Opening() {
  CabrilloFormFields f;
  f.callsign = "DL1AAA";
  f.claimed = "1234";
  f.contest = "KORVANE";
  f.categoryOperator = "single";
  f.categoryMode = "RTTY";
  f.categoryBand = "UNLIMITED";
  f.categoryTransmitter = "ONE";
  // The soapbox's CR LF must come back unchanged when no variable replaces it.
  f.categoryTime = "6";
  f.soapbox = "a\r\nb";
  return f;
}

TEST(HeadlessCabrilloForm, ConfirmsWithWhatTheBoxesOpenWith) {
  // A lookup that answers null for every name acts as an environment with no variable set.
  HeadlessCabrilloForm form([](const char*) -> const char* { return nullptr; });
  const std::optional<CabrilloFormFields> out = form.Run(Opening());
  ASSERT_TRUE(out.has_value());
  CabrilloFormFields want = Opening();
  want.categoryOperator = "SINGLE-OP";
  want.categoryTime = "6-HOURS";
  EXPECT_EQ(Boxes(*out), Boxes(want));
}

TEST(HeadlessCabrilloForm, EachVariableTypesIntoItsBox) {
  // CANCEL set to "0" does not cancel. A typed "6" for the time stays "6", unlike the opening's
  // "6", which becomes "6-HOURS".
  const std::map<std::string, std::string> env = {
      {"KORVANE_FORM_CALLSIGN", "v1"},         {"KORVANE_FORM_CONTEST", "v2"},
      {"KORVANE_FORM_CLAIMED", "v3"},          {"KORVANE_FORM_CATEGORY_OPERATOR", "v4"},
      {"KORVANE_FORM_CATEGORY_BAND", "v5"},    {"KORVANE_FORM_CATEGORY_MODE", "v6"},
      {"KORVANE_FORM_CATEGORY_TIME", "6"},     {"KORVANE_FORM_CATEGORY_TRANSMITTER", "v8"},
      {"KORVANE_FORM_CATEGORY_OVERLAY", "v9"}, {"KORVANE_FORM_NAME", "v10"},
      {"KORVANE_FORM_ADDRESS", "v11"},         {"KORVANE_FORM_ADDRESS_CITY", "v12"},
      {"KORVANE_FORM_ADDRESS_POSTALCODE", "v13"}, {"KORVANE_FORM_ADDRESS_COUNTRY", "v14"},
      {"KORVANE_FORM_OPERATORS", "v15"},       {"KORVANE_FORM_CLUB", "v16"},
      {"KORVANE_FORM_EMAIL", "v17"},           {"KORVANE_FORM_SOAPBOX", "x\r\ny"},
      {"KORVANE_FORM_CANCEL", "0"}};
  HeadlessCabrilloForm form([&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it != env.end() ? it->second.c_str() : nullptr;
  });
  const std::optional<CabrilloFormFields> out = form.Run(Opening());
  ASSERT_TRUE(out.has_value());
  // want starts from empty fields rather than Opening(), so every box must have come from its
  // variable.
  CabrilloFormFields want;
  want.callsign = "v1";
  want.contest = "v2";
  want.claimed = "v3";
  want.categoryOperator = "v4";
  want.categoryBand = "v5";
  want.categoryMode = "v6";
  want.categoryTime = "6";  // typed text stays as typed
  want.categoryTransmitter = "v8";
  want.categoryOverlay = "v9";
  want.name = "v10";
  want.address = "v11";
  want.addressCity = "v12";
  want.addressPostalCode = "v13";
  want.addressCountry = "v14";
  want.operators = "v15";
  want.club = "v16";
  want.email = "v17";
  want.soapbox = "x\r\ny";
  EXPECT_EQ(Boxes(*out), Boxes(want));
}

TEST(HeadlessCabrilloForm, CancelsWhenAskedFromTheEnvironment) {
  // The real environment is used here, and setenv's last argument overwrites any earlier value.
  ASSERT_EQ(setenv("KORVANE_FORM_CANCEL", "1", 1), 0);
  HeadlessCabrilloForm form;
  EXPECT_FALSE(form.Run(Opening()).has_value());
  // The same form confirms after the variable is removed, so the variable is read at each Run and
  // not when the form is built.
  unsetenv("KORVANE_FORM_CANCEL");
  EXPECT_TRUE(form.Run(Opening()).has_value());
}

}  // namespace
}  // namespace korvane
