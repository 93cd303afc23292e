/*
 * Turns a confirmed CCabrilloData record into a Cabrillo file. AddCabrilloQso appends one finished
 * line per usable QSO to m_qsoLines. WriteCabrilloLog then looks up the host's version in the
 * folder and assembles the text with CabrilloLogText. The header lines follow the header table's
 * order and come before the collected QSO lines. The text replaces the file, and the outcome
 * becomes the user's message.
 */
#include "cabrillo/cabrillo_writer.h"

#include <utility>

#include "cabrillo/cabrillo_header.h"
#include "engine/format.h"
#include "platform/text_file.h"

namespace korvane {

std::optional<std::string> CabrilloQsoLine(const std::string& ownCall, int freqKHz,
                                           const std::string& mode, const OleDate& time,
                                           const std::string& nrSent, const std::string& call,
                                           const std::string& nrRcvd) {
  // Texts from the host, the form or a log may hold blanks and line breaks (an ADIF value can):
  // one QSO, one line, one word per field.
  const std::string words[] = {CabrilloWord(mode), CabrilloWord(ownCall), CabrilloWord(nrSent),
                               CabrilloWord(call), CabrilloWord(nrRcvd)};
  for (const std::string& word : words) {
    // Each field is one word after CabrilloWord drops its blanks. A call of only blanks comes out
    // empty, so that QSO gets no line.
    if (word.empty()) return std::nullopt;
  }
  DateFields fields;
  // A time that is not kValid, or that SplitOleDate cannot split into fields, gives no line.
  if (time.status != DateStatus::kValid || !SplitOleDate(time.value, &fields)) return std::nullopt;
  // The frequency is right-aligned in five places, so 7000 kHz prints as " 7000". Both reports are
  // always 599.
  return Format("QSO: %5i %2s %s %-13s 599 %-5s  %-12s  599 %s\r\n", freqKHz, words[0].c_str(),
                FormatOleDate(time, "%Y-%m-%d %H%M").c_str(), words[1].c_str(), words[2].c_str(),
                words[3].c_str(), words[4].c_str());
}

bool AddCabrilloQso(CCabrilloData& data, const std::string& call, int freqKHz,
                    const std::string& mode, const OleDate& time, const std::string& nrSent,
                    const std::string& nrRcvd) {
  std::optional<std::string> line =
      CabrilloQsoLine(data.m_callsign, freqKHz, mode, time, nrSent, call, nrRcvd);
  // A refused QSO leaves m_qsoLines as it was. The caller counts it as left out.
  if (!line) return false;
  data.m_qsoLines.push_back(std::move(*line));
  return true;
}

std::string CabrilloFileMessage(const CCabrilloData& data, bool produced, int leftOut) {
  std::string message =
      (produced ? "File produced: " : "File not produced: ") + data.m_fileBaseName + ".log";
  // One record left out gives "(1 record ...", and three give "(3 records ...".
  if (leftOut > 0) {
    message += Format(" (%i record%s without a call, date and time or number left out)", leftOut,
                      leftOut == 1 ? "" : "s");
  }
  return message;
}

std::string HostVersionText(const FileVersion& version) {
  // The high and low halves of ms hold the first two parts, and the high half of ls holds the
  // third. For example, ms 0x00030002 and ls 0x00050000 give "3.2.5".
  const unsigned major = version.ms >> 16;
  const unsigned minor = version.ms & 0xFFFFu;
  const unsigned third = version.ls >> 16;
  // A major version of 2 shows only two parts, as in "2.7".
  if (major == 2) return Format("%u.%u", major, minor);
  return Format("%u.%u.%u", major, minor, third);
}

std::optional<std::string> FindHostVersion(const std::string& folder, FileSearch& files,
                                           ProgramVersion& versions) {
  for (const std::string& name : files.Find(folder + "*.exe")) {
    if (name.find("Telk") == std::string::npos) continue;
    // The first program file named after the host decides, readable or not.
    const std::optional<FileVersion> version = versions.Read(folder + name);
    // An unreadable first match ends the search. The CREATED-BY line then carries "Telk " alone.
    if (!version) return std::nullopt;
    return HostVersionText(*version);
  }
  return std::nullopt;
}

std::string CabrilloLogText(const CCabrilloData& data, int claimedScore,
                            const std::optional<std::string>& hostVersion) {
  std::string out = "START-OF-LOG: 3.0\r\n";
  const auto line = [&out](const char* tag, const std::string& value) {
    out += tag;
    out += ": ";
    out += CabrilloValue(value);
    out += "\r\n";
  };
  // The confirmed form gives the soapbox's further lines their own tag; any other line break in
  // it starts a line with that tag too, never a line of another kind.
  const auto lines = [&line](const char* tag, const std::string& value) {
    const std::string tagged = std::string(tag) + ": ";
    std::size_t start = 0;
    bool first = true;
    while (true) {
      // CR LF counts as one break, and a lone CR or LF as one. An empty value still gives one line
      // carrying only the tag.
      std::size_t end = value.find_first_of("\r\n", start);
      std::string piece = value.substr(start, end == std::string::npos ? end : end - start);
      // Only a later piece loses a leading "SOAPBOX: ". So "A\r\nSOAPBOX: B" gives the lines
      // "SOAPBOX: A" and "SOAPBOX: B".
      if (!first && piece.compare(0, tagged.size(), tagged) == 0) piece.erase(0, tagged.size());
      line(tag, piece);
      first = false;
      if (end == std::string::npos) break;
      start = end + (value.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  };
  for (const CabrilloBox* field : CabrilloHeaderLines()) {
    switch (field->header) {
      case HeaderValue::kNone: break;
      case HeaderValue::kRecord:
        if (field->confirming == Confirming::kLines) {
          lines(field->tag, data.*field->value);
        } else {
          line(field->tag, data.*field->value);
        }
        break;
      case HeaderValue::kRecordIfSet:
        if (!(data.*field->value).empty()) line(field->tag, data.*field->value);
        break;
      // The CONTEST line takes the table's text, not the box.
      case HeaderValue::kOpeningText: line(field->tag, field->openingText); break;
      case HeaderValue::kClaimedScore: line(field->tag, Format("%i", claimedScore)); break;
      case HeaderValue::kHostVersion: line(field->tag, "Telk " + hostVersion.value_or("")); break;
    }
  }
  // Each QSO line already ends in CR LF and goes in unchanged.
  for (const std::string& qso : data.m_qsoLines) out += qso;
  out += "END-OF-LOG:\r\n";
  return out;
}

std::string WriteCabrilloLog(const CCabrilloData& data, int claimedScore, const std::string& folder,
                             FileSearch& files, ProgramVersion& versions, int leftOut) {
  const std::optional<std::string> hostVersion = FindHostVersion(folder, files, versions);
  const std::string name = data.m_fileBaseName + ".log";
  // The message says "produced" only when ReplaceFileSafely reports success.
  return CabrilloFileMessage(
      data, ReplaceFileSafely(folder + name, CabrilloLogText(data, claimedScore, hostVersion)),
      leftOut);
}

}  // namespace korvane
