#ifndef KORVANE_CABRILLO_CABRILLO_DATA_H
#define KORVANE_CABRILLO_CABRILLO_DATA_H

// The Cabrillo header as the user last confirmed it, and the QSO lines of the file being written.

#include <string>
#include <vector>

namespace korvane {

struct CCabrilloData {
  std::string m_callsign;
  std::string m_name;
  std::string m_address;
  std::string m_addressCity;
  std::string m_addressPostalCode;
  std::string m_addressCountry;
  std::string m_claimed;  // shown in the form only; the file takes the score of the results call
  std::string m_contest;
  std::string m_email;
  std::string m_club;
  // Between forms: escaped ("<CR>", "<LF>") in the INI file; after a confirmed form: the text that
  // follows the first "SOAPBOX: ", further lines carrying their own tag.
  std::string m_soapbox;
  std::string m_operators;
  std::string m_categoryOperator;
  std::string m_categoryOverlay;  // kept from form to form while the library is loaded
  std::string m_categoryMode;
  std::string m_categoryBand;
  std::string m_categoryTime;  // kept from form to form while the library is loaded
  std::string m_categoryTransmitter;
  std::string m_fileBaseName;
  std::vector<std::string> m_qsoLines;  // finished lines, each with its CR LF
};

// The own call sign made fit for a file name: "/" and backslash become "_", white space around it
// is removed, and "TMSK" stands in for nothing. Whatever the host passes, the name with ".log" is
// then a plain file in the host's folder (PlainFileBase): "COM1" gives "_COM1", "C:x" gives "C_x";
// a call that already gives one keeps its name ("DL1ABC/P" gives "DL1ABC_P").
std::string CabrilloFileBaseName(const std::string& ownCall);

// Each line break (CR LF, CR or LF) replaced by one blank, so the value stays on one line of the
// INI file and of the Cabrillo header.
std::string OnOneLine(const std::string& text);

// A value as the Cabrillo file writes it: each line break (CR LF, CR or LF) and each other control
// character (0-31, 127, and 0x85, a line break in Latin-1) replaced by one blank, so that no value
// ends its line or starts another.
std::string CabrilloValue(const std::string& text);

// A value of a QSO line as one word: its blanks, control characters and no-break spaces dropped
// (SplitsWord). The line's
// fields are told apart by blanks, so a blank inside a call would make a reader take the call's
// second half as the signal report.
std::string CabrilloWord(const std::string& text);

}  // namespace korvane

#endif  // KORVANE_CABRILLO_CABRILLO_DATA_H
