#include "cabrillo/cabrillo_header.h"

#include <algorithm>
#include <iterator>

#include "engine/contest_definition.h"
#include "engine/settings_keys.h"
#include "resources/resource.h"

namespace korvane {

namespace {

// Long on purpose: one table, an entry per header field; split, the fields would be harder to compare.
std::vector<CabrilloBox> BuildHeaderFields() {
  using F = CabrilloFormFields;
  using D = CCabrilloData;
  using O = Opening;
  using C = Confirming;
  using I = IniUse;
  using H = HeaderValue;
  // The CONTEST line always names this contest, though the box is saved as typed; CATEGORY-BAND
  // and CATEGORY-MODE have boxes but no line; Category, Category_Overlay and Contest are written
  // but never read back. All of it is how the plug-in has always behaved.
  return {
      {IDC_CAB_CALLSIGN, "CALLSIGN", &F::callsign, &D::m_callsign, {}, false,
       O::kOwnCall, "", C::kOneLine,
       nullptr, I::kNone, 0, "CALLSIGN", H::kRecord, 2},
      {IDC_CAB_CONTEST, "CONTEST", &F::contest, &D::m_contest, {}, false,
       O::kText, kKorvaneContest.cabrilloContest, C::kOneLine,
       "Contest", I::kWrite, 9, "CONTEST", H::kOpeningText, 1},
      // The results call writes this key; the form only shows it.
      {IDC_CAB_CLAIMED, "CLAIMED", &F::claimed, &D::m_claimed, {}, false,
       O::kText, "", C::kShownOnly,
       kClaimedScoreKey, I::kRead, 6, "CLAIMED-SCORE", H::kClaimedScore, 7},
      {IDC_CAB_CATEGORY_OPERATOR, "CATEGORY_OPERATOR", &F::categoryOperator,
       &D::m_categoryOperator, {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}, false,
       O::kText, "SINGLE-OP", C::kOneLine,
       "Category", I::kWrite, 7, "CATEGORY-OPERATOR", H::kRecord, 3},
      {IDC_CAB_CATEGORY_BAND, "CATEGORY_BAND", &F::categoryBand, &D::m_categoryBand,
       {std::begin(kKorvaneContest.cabrilloBandChoices),
        std::end(kKorvaneContest.cabrilloBandChoices)},
       false,
       O::kText, "UNLIMITED", C::kOneLine,
       nullptr, I::kNone, 0, "CATEGORY-BAND", H::kNone, 0},
      {IDC_CAB_CATEGORY_MODE, "CATEGORY_MODE", &F::categoryMode, &D::m_categoryMode, {}, false,
       O::kMode, "", C::kOneLine,
       nullptr, I::kNone, 0, "CATEGORY-MODE", H::kNone, 0},
      {IDC_CAB_CATEGORY_TIME, "CATEGORY_TIME", &F::categoryTime, &D::m_categoryTime,
       {"6-HOURS"}, false,
       O::kKeep, "", C::kOneLine,
       nullptr, I::kNone, 0, "CATEGORY-TIME", H::kRecordIfSet, 5},
      {IDC_CAB_CATEGORY_TRANSMITTER, "CATEGORY_TRANSMITTER", &F::categoryTransmitter,
       &D::m_categoryTransmitter, {"ONE", "TWO", "UNLIMITED"}, false,
       O::kText, "ONE", C::kOneLine,
       nullptr, I::kNone, 0, "CATEGORY-TRANSMITTER", H::kRecord, 4},
      {IDC_CAB_CATEGORY_OVERLAY, "CATEGORY_OVERLAY", &F::categoryOverlay, &D::m_categoryOverlay,
       {"WIRES"}, false,
       O::kKeep, "", C::kOneLine,
       "Category_Overlay", I::kWrite, 8, "CATEGORY-OVERLAY", H::kRecordIfSet, 6},
      {IDC_CAB_NAME, "NAME", &F::name, &D::m_name, {}, false,
       O::kText, "", C::kOneLine,
       "Name", I::kReadWrite, 1, "NAME", H::kRecord, 10},
      {IDC_CAB_ADDRESS, "ADDRESS", &F::address, &D::m_address, {}, true,
       O::kText, "", C::kOneLine,
       "Address", I::kReadWrite, 2, "ADDRESS", H::kRecord, 11},
      {IDC_CAB_ADDRESS_CITY, "ADDRESS_CITY", &F::addressCity, &D::m_addressCity, {}, false,
       O::kText, "", C::kOneLine,
       "Address-City", I::kReadWrite, 3, "ADDRESS-CITY", H::kRecord, 12},
      {IDC_CAB_ADDRESS_POSTALCODE, "ADDRESS_POSTALCODE", &F::addressPostalCode,
       &D::m_addressPostalCode, {}, false,
       O::kText, "", C::kOneLine,
       "Address-PostalCode", I::kReadWrite, 4, "ADDRESS-POSTALCODE", H::kRecord, 13},
      {IDC_CAB_ADDRESS_COUNTRY, "ADDRESS_COUNTRY", &F::addressCountry, &D::m_addressCountry, {},
       false,
       O::kText, "", C::kOneLine,
       "Address-Country", I::kReadWrite, 5, "ADDRESS-COUNTRY", H::kRecord, 14},
      // With no saved operators the own call is the operator.
      {IDC_CAB_OPERATORS, "OPERATORS", &F::operators, &D::m_operators, {}, false,
       O::kOwnCall, "", C::kOneLine,
       "Operators", I::kReadWrite, 0, "OPERATORS", H::kRecord, 15},
      {IDC_CAB_CLUB, "CLUB", &F::club, &D::m_club, {}, false,
       O::kText, "", C::kOneLine,
       "Club", I::kReadWrite, 11, "CLUB", H::kRecord, 8},
      {IDC_CAB_EMAIL, "EMAIL", &F::email, &D::m_email, {}, false,
       O::kText, "", C::kOneLine,
       "Email", I::kReadWrite, 10, "EMAIL", H::kRecord, 16},
      {IDC_CAB_SOAPBOX, "SOAPBOX", &F::soapbox, &D::m_soapbox, {}, true,
       O::kText, "", C::kLines,
       "SoapBox", I::kReadWrite, 12, "SOAPBOX", H::kRecord, 17},
      // No box: the host's version, found when the file is written.
      {0, nullptr, nullptr, nullptr, {}, false,
       O::kKeep, "", C::kShownOnly,
       nullptr, I::kNone, 0, "CREATED-BY", H::kHostVersion, 9},
  };
}

std::vector<CabrilloBox> BoxesOf(const std::vector<CabrilloBox>& all) {
  std::vector<CabrilloBox> boxes;
  for (const CabrilloBox& field : all) {
    if (field.field != nullptr) boxes.push_back(field);
  }
  return boxes;
}

// The fields that `take` keeps, in the order of `rank`.
template <class Take, class Rank>
std::vector<const CabrilloBox*> OrderedFields(const std::vector<CabrilloBox>& all, Take take,
                                              Rank rank) {
  std::vector<const CabrilloBox*> fields;
  for (const CabrilloBox& field : all) {
    if (take(field)) fields.push_back(&field);
  }
  std::stable_sort(fields.begin(), fields.end(),
                   [rank](const CabrilloBox* a, const CabrilloBox* b) { return rank(*a) < rank(*b); });
  return fields;
}

// At namespace scope, in this order, not in function-local statics: on Windows these are built
// each time the library attaches and destroyed when it detaches, with no "built" mark that could
// outlive them into a later load, and no guard, whose lock makes the threads library keep a
// record for the calling thread that no unload frees.
const std::vector<CabrilloBox> kFields = BuildHeaderFields();
const std::vector<CabrilloBox> kBoxes = BoxesOf(kFields);
const std::vector<const CabrilloBox*> kIni = OrderedFields(
    kFields, [](const CabrilloBox& f) { return f.iniKey != nullptr; },
    [](const CabrilloBox& f) { return f.iniOrder; });
const std::vector<const CabrilloBox*> kLines = OrderedFields(
    kFields, [](const CabrilloBox& f) { return f.header != HeaderValue::kNone; },
    [](const CabrilloBox& f) { return f.headerLine; });

}  // namespace

const std::vector<CabrilloBox>& CabrilloHeaderFields() { return kFields; }

const std::vector<CabrilloBox>& CabrilloBoxes() { return kBoxes; }

const std::vector<const CabrilloBox*>& CabrilloIniFields() { return kIni; }

const std::vector<const CabrilloBox*>& CabrilloHeaderLines() { return kLines; }

std::string FormVariable(const CabrilloBox& box) {
  return std::string(kFormVariablePrefix) + box.fieldName;
}

}  // namespace korvane
