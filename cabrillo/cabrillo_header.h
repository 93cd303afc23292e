#ifndef KORVANE_CABRILLO_CABRILLO_HEADER_H
#define KORVANE_CABRILLO_CABRILLO_HEADER_H

// The Cabrillo header's fields in one table: for each, the form's box (control, name, combo
// list), where the record keeps it, its INI key and its header line.

#include <string>
#include <vector>

#include "cabrillo/cabrillo_data.h"

namespace korvane {

// The texts of the form's boxes.
struct CabrilloFormFields {
  std::string callsign;
  std::string claimed;
  std::string club;
  std::string categoryOperator;
  std::string contest;
  std::string email;
  std::string name;
  std::string operators;
  std::string soapbox;  // a line break is CR LF, as the multi-line box delivers it
  std::string address;
  std::string categoryBand;
  std::string categoryMode;
  std::string categoryTime;
  std::string categoryTransmitter;
  std::string categoryOverlay;
  std::string addressCity;
  std::string addressPostalCode;
  std::string addressCountry;
};

// What the record holds when a form opens, before the INI file is read.
enum class Opening {
  kKeep,     // what the last form left: kept from form to form while the library is loaded
  kText,     // `openingText`
  kOwnCall,  // the own call of the session
  kMode,     // the contest's mode
};

// What a confirmed form does with the box's text.
enum class Confirming {
  kOneLine,    // taken with each line break made a blank (one line of the INI file and header)
  kLines,      // taken as typed: the soapbox, whose lines become SOAPBOX lines
  kShownOnly,  // dropped: the box only shows the value
};

enum class IniUse { kNone, kRead, kWrite, kReadWrite };

// Where a header line's value comes from.
enum class HeaderValue {
  kNone,          // no line in the header
  kRecord,        // the record's value
  kRecordIfSet,   // the record's value; no line when it is empty
  kOpeningText,   // `openingText`, whatever the box said
  kClaimedScore,  // the score of the results call
  kHostVersion,   // "Telk " and the host's version
};

// One header field. Rows stand in the form's order of its boxes.
struct CabrilloBox {
  int controlId;                            // resources/resource.h; 0: no box
  const char* fieldName;                    // as in KORVANE_FORM_<fieldName>; null: no box
  std::string CabrilloFormFields::*field;   // null: no box
  std::string CCabrilloData::*value;        // null: not kept in the record
  std::vector<std::string> items;           // a combo box's list; empty for an edit box
  bool multiLine;                           // the box takes Enter and delivers CR LF
  Opening opening;
  const char* openingText;
  Confirming confirming;
  const char* iniKey;                       // null: not in the INI file
  IniUse ini;
  int iniOrder;    // the keys are read and written in this order, which a new INI file shows
  const char* tag;                          // the Cabrillo tag
  HeaderValue header;
  int headerLine;  // the order of the header's lines
};

// Where the form has no window to type into (the headless form, the replay tool), variables of
// the process type into its boxes: kFormVariablePrefix and a box's field name types into that
// box, and kFormCancelVariable set to "1" cancels the form.
constexpr char kFormVariablePrefix[] = "KORVANE_FORM_";
constexpr char kFormCancelVariable[] = "KORVANE_FORM_CANCEL";
// The variable that types into `box`: kFormVariablePrefix and its field name.
std::string FormVariable(const CabrilloBox& box);

// Every header field, in the form's order.
const std::vector<CabrilloBox>& CabrilloHeaderFields();
// The fields that have a box on the form, in the form's order.
const std::vector<CabrilloBox>& CabrilloBoxes();
// The fields with an INI key, in the order their keys are read and written.
const std::vector<const CabrilloBox*>& CabrilloIniFields();
// The fields with a header line, in the order of the lines.
const std::vector<const CabrilloBox*>& CabrilloHeaderLines();

}  // namespace korvane

#endif  // KORVANE_CABRILLO_CABRILLO_HEADER_H
