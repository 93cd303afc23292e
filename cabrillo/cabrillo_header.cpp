#include "cabrillo/cabrillo_header.h"

#include <algorithm>

#include "resources/resource.h"

namespace korvane {

const std::vector<CabrilloBox>& CabrilloHeaderFields() {
  using F = CabrilloFormFields;
  using D = CCabrilloData;
  using O = Opening;
  using C = Confirming;
  using I = IniUse;
  using H = HeaderValue;
  // The CONTEST line always names this contest, though the box is saved as typed; CATEGORY-BAND
  // and CATEGORY-MODE have boxes but no line; Category, Category_Overlay and Contest are written
  // but never read back. All of it is how the plug-in has always behaved.
  static const std::vector<CabrilloBox> kFields = {
      {IDC_CAB_CONTEST, "CONTEST", &F::contest, &D::m_contest, {},
       O::kText, "KORVANE", C::kOneLine, "Contest", I::kWrite, 9, "CONTEST", H::kOpeningText},
      {IDC_CAB_CALLSIGN, "CALLSIGN", &F::callsign, &D::m_callsign, {},
       O::kOwnCall, "", C::kOneLine, nullptr, I::kNone, 0, "CALLSIGN", H::kRecord},
      {IDC_CAB_CATEGORY_OPERATOR, "CATEGORY_OPERATOR", &F::categoryOperator,
       &D::m_categoryOperator, {"SINGLE-OP", "MULTI-OP", "CHECKLOG"},
       O::kText, "SINGLE-OP", C::kOneLine, "Category", I::kWrite, 7, "CATEGORY-OPERATOR",
       H::kRecord},
      {IDC_CAB_CATEGORY_TRANSMITTER, "CATEGORY_TRANSMITTER", &F::categoryTransmitter,
       &D::m_categoryTransmitter, {"ONE", "TWO", "UNLIMITED"},
       O::kText, "ONE", C::kOneLine, nullptr, I::kNone, 0, "CATEGORY-TRANSMITTER", H::kRecord},
      {IDC_CAB_CATEGORY_TIME, "CATEGORY_TIME", &F::categoryTime, &D::m_categoryTime,
       {"6-HOURS"},
       O::kKeep, "", C::kOneLine, nullptr, I::kNone, 0, "CATEGORY-TIME", H::kRecordIfSet},
      {IDC_CAB_CATEGORY_OVERLAY, "CATEGORY_OVERLAY", &F::categoryOverlay, &D::m_categoryOverlay,
       {"WIRES"},
       O::kKeep, "", C::kOneLine, "Category_Overlay", I::kWrite, 8, "CATEGORY-OVERLAY",
       H::kRecordIfSet},
      // The results call writes "Claimed"; the form only shows it.
      {IDC_CAB_CLAIMED, "CLAIMED", &F::claimed, &D::m_claimed, {},
       O::kText, "", C::kShownOnly, "Claimed", I::kRead, 6, "CLAIMED-SCORE", H::kClaimedScore},
      {IDC_CAB_CLUB, "CLUB", &F::club, &D::m_club, {},
       O::kText, "", C::kOneLine, "Club", I::kReadWrite, 11, "CLUB", H::kRecord},
      {0, nullptr, nullptr, nullptr, {},
       O::kKeep, "", C::kShownOnly, nullptr, I::kNone, 0, "CREATED-BY", H::kHostVersion},
      {IDC_CAB_NAME, "NAME", &F::name, &D::m_name, {},
       O::kText, "", C::kOneLine, "Name", I::kReadWrite, 1, "NAME", H::kRecord},
      {IDC_CAB_ADDRESS, "ADDRESS", &F::address, &D::m_address, {},
       O::kText, "", C::kOneLine, "Address", I::kReadWrite, 2, "ADDRESS", H::kRecord},
      {IDC_CAB_ADDRESS_CITY, "ADDRESS_CITY", &F::addressCity, &D::m_addressCity, {},
       O::kText, "", C::kOneLine, "Address-City", I::kReadWrite, 3, "ADDRESS-CITY", H::kRecord},
      {IDC_CAB_ADDRESS_POSTALCODE, "ADDRESS_POSTALCODE", &F::addressPostalCode,
       &D::m_addressPostalCode, {},
       O::kText, "", C::kOneLine, "Address-PostalCode", I::kReadWrite, 4, "ADDRESS-POSTALCODE",
       H::kRecord},
      {IDC_CAB_ADDRESS_COUNTRY, "ADDRESS_COUNTRY", &F::addressCountry, &D::m_addressCountry, {},
       O::kText, "", C::kOneLine, "Address-Country", I::kReadWrite, 5, "ADDRESS-COUNTRY",
       H::kRecord},
      // With no saved operators the own call is the operator.
      {IDC_CAB_OPERATORS, "OPERATORS", &F::operators, &D::m_operators, {},
       O::kOwnCall, "", C::kOneLine, "Operators", I::kReadWrite, 0, "OPERATORS", H::kRecord},
      {IDC_CAB_EMAIL, "EMAIL", &F::email, &D::m_email, {},
       O::kText, "", C::kOneLine, "Email", I::kReadWrite, 10, "EMAIL", H::kRecord},
      {IDC_CAB_SOAPBOX, "SOAPBOX", &F::soapbox, &D::m_soapbox, {},
       O::kText, "", C::kLines, "SoapBox", I::kReadWrite, 12, "SOAPBOX", H::kRecord},
      {IDC_CAB_CATEGORY_BAND, "CATEGORY_BAND", &F::categoryBand, &D::m_categoryBand,
       {"ALL", "80M", "40M", "20M", "15M", "10M"},
       O::kText, "UNLIMITED", C::kOneLine, nullptr, I::kNone, 0, nullptr, H::kNone},
      {IDC_CAB_CATEGORY_MODE, "CATEGORY_MODE", &F::categoryMode, &D::m_categoryMode, {},
       O::kText, "RTTY", C::kOneLine, nullptr, I::kNone, 0, nullptr, H::kNone},
  };
  return kFields;
}

const std::vector<CabrilloBox>& CabrilloBoxes() {
  static const std::vector<CabrilloBox> kBoxes = [] {
    std::vector<CabrilloBox> boxes;
    for (const CabrilloBox& field : CabrilloHeaderFields()) {
      if (field.field != nullptr) boxes.push_back(field);
    }
    return boxes;
  }();
  return kBoxes;
}

const std::vector<const CabrilloBox*>& CabrilloIniFields() {
  static const std::vector<const CabrilloBox*> kIni = [] {
    std::vector<const CabrilloBox*> fields;
    for (const CabrilloBox& field : CabrilloHeaderFields()) {
      if (field.iniKey != nullptr) fields.push_back(&field);
    }
    std::stable_sort(fields.begin(), fields.end(), [](const CabrilloBox* a, const CabrilloBox* b) {
      return a->iniOrder < b->iniOrder;
    });
    return fields;
  }();
  return kIni;
}

}  // namespace korvane
