/*
 * Reads contest logs from text into QSOs and header values, and keeps each fault as a problem with
 * its line number. DetectLogFormat sorts a text into not text, Cabrillo, ADIF or session.
 * ParseCabrillo goes through TAG: lines one by one, while ParseAdif walks <NAME:length> tags and
 * gathers fields into a record that becomes a QSO at <EOR>. Both fill LogQso through the same
 * small date, time, frequency and call checks, and take band limits and mode names from
 * kKorvaneContest. ReadLogFile loads a file's bytes under a size limit before any of this.
 */
#include "logs/contest_log.h"
#include "platform/text.h"

#include "engine/rules.h"

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace korvane {
namespace {

// The empty text fails, so every check built on this also rejects a missing field; only the ASCII
// digits count, with no sign or blank.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Only the prefix is upper-cased, so `start` must already be in upper case: "start-of-log: 3.0"
// matches "START-OF-LOG:".
bool StartsWithNoCase(const std::string& text, const char* start) {
  const std::size_t n = std::strlen(start);
  return text.size() >= n && Upper(text.substr(0, n)) == start;
}

// Stream extraction splits at any run of white space, so doubled blanks or tabs never give empty
// words.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Letters, digits and '/', with at least one letter and one digit.
bool LooksLikeCall(const std::string& text) {
  // Two characters are never a call. "DL1ABC/P" passes, "599" fails for want of a letter, and
  // "K-1" fails on the '-'. The cast to unsigned char keeps bytes above 127 within what isalpha
  // accepts.
  if (text.size() < 3) return false;
  bool letter = false;
  bool digit = false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      letter = true;
    } else if (std::isdigit(u)) {
      digit = true;
    } else if (c != '/') {
      return false;
    }
  }
  return letter && digit;
}

// RS or RST: two or three digits, the first 1 to 5.
bool LooksLikeRst(const std::string& text) {
  // "599" and "59" pass; "699", "059" and "5999" fail.
  return (text.size() == 2 || text.size() == 3) && AllDigits(text) && text[0] >= '1' &&
         text[0] <= '5';
}

bool ValidDate(int year, int month, int day) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && !leap) return day <= 28;
  return day <= kDays[month - 1];
}

// Callers have already checked that the digits are there, so atoi sees no sign or trailing text
// here.
int Number(const std::string& text, std::size_t pos, std::size_t length) {
  return std::atoi(text.substr(pos, length).c_str());
}

// "2020-03-14" (Cabrillo) or "20200314" (ADIF).
bool ParseDay(const std::string& text, LogQso* qso) {
  // The fields are written before the calendar check, so on false the QSO may hold a parsed but
  // impossible date, such as 2020-02-30. Both forms pass here, and each caller also checks the
  // length to insist on its own form.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-' &&
      AllDigits(text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2))) {
    qso->year = Number(text, 0, 4);
    qso->month = Number(text, 5, 2);
    qso->day = Number(text, 8, 2);
  } else if (text.size() == 8 && AllDigits(text)) {
    qso->year = Number(text, 0, 4);
    qso->month = Number(text, 4, 2);
    qso->day = Number(text, 6, 2);
  } else {
    return false;
  }
  return ValidDate(qso->year, qso->month, qso->day);
}

// "1412" or, in ADIF, "141230".
bool ParseTimeOfDay(const std::string& text, bool withSeconds, LogQso* qso) {
  // Six digits are taken only when `withSeconds` is set, and "2400" or "1260" parse but fail the
  // range test.
  if (!AllDigits(text) || (text.size() != 4 && !(withSeconds && text.size() == 6))) return false;
  qso->hour = Number(text, 0, 2);
  qso->minute = Number(text, 2, 2);
  qso->second = text.size() == 6 ? Number(text, 4, 2) : 0;
  return qso->hour < 24 && qso->minute < 60 && qso->second < 60;
}

// Whole kHz of a decimal text in units of 10^-`shift` kHz ("14085", or "14.085" MHz with shift
// 3); false when it is no plain decimal number.
bool ParseKHz(const std::string& text, int shift, unsigned* kHz) {
  // A worked example with shift 3: "14.085" gives whole "14" and fraction "085000" cut to "085",
  // so the digits are "14085", i.e. 14085 kHz. "14.1" gives "14100", and a longer fraction is cut
  // off. With shift 0 the fraction is always dropped. At most six whole digits keeps stoul's
  // result within unsigned. An empty whole part, as in ".5", fails.
  const auto dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (!AllDigits(whole) || (dot != std::string::npos && !fraction.empty() && !AllDigits(fraction)) ||
      whole.size() > 6) {
    return false;
  }
  std::string digits = whole + (fraction + std::string(static_cast<std::size_t>(shift), '0'))
                                   .substr(0, static_cast<std::size_t>(shift));
  *kHz = static_cast<unsigned>(std::stoul(digits));
  return true;
}

// Only the contest's Cabrillo mode name is mapped to its own mode name; any other mode is kept,
// upper-cased.
std::string ModeName(const std::string& mode) {
  const std::string upper = Upper(mode);
  return upper == kKorvaneContest.cabrilloMode ? kKorvaneContest.mode : upper;
}

// The QSO line after "QSO:": freq mode date time call rst [exch...] call rst [exch...] [t].
bool ParseCabrilloQso(const std::string& rest, LogQso* qso, std::string* error) {
  const std::vector<std::string> w = Words(rest);
  if (w.size() < 8) {
    *error = "QSO line with " + std::to_string(w.size()) +
             " fields, want at least frequency, mode, date, time, call, RST, call, RST";
    return false;
  }
  const std::string& freq = w[0];
  // Four or more plain digits are kHz; ParseKHz can fail here only on more than six digits.
  if (AllDigits(freq) && freq.size() >= 4) {
    if (!ParseKHz(freq, 0, &qso->freqKHz)) {
      *error = "frequency '" + freq + "' too large (want kHz)";
      return false;
    }
  } else if (freq.find('.') != std::string::npos && ParseKHz(freq, 0, &qso->freqKHz) &&
             qso->freqKHz >= 1000) {
    // A fraction of a kHz is dropped.
  } else if (std::isdigit(static_cast<unsigned char>(freq[0])) || Upper(freq) == "LIGHT") {
    qso->freqKHz = 0;
    qso->band = freq.back() == 'M' ? Lower(freq) : freq;  // 20M as 20m; 50, 1.2G as written
  } else {
    *error = "bad frequency '" + freq + "' (want kHz or a band)";
    return false;
  }
  // A frequency outside the contest's bands keeps its number as the band text, e.g. "50100".
  if (qso->freqKHz != 0) {
    qso->band = BandOfKHz(qso->freqKHz);
    if (qso->band.empty()) qso->band = std::to_string(qso->freqKHz);
  }
  qso->mode = ModeName(w[1]);
  // ParseDay also takes "20200314", so the length test holds Cabrillo to yyyy-mm-dd.
  if (!ParseDay(w[2], qso) || w[2].size() != 10) {
    *error = "bad date '" + w[2] + "' (want yyyy-mm-dd)";
    return false;
  }
  if (!ParseTimeOfDay(w[3], false, qso)) {
    *error = "bad time '" + w[3] + "' (want hhmm)";
    return false;
  }
  *error = CallProblem("sent call", w[4]);
  if (!error->empty()) return false;
  if (!LooksLikeCall(w[4])) {
    *error = "bad sent call '" + w[4] + "'";
    return false;
  }
  if (!LooksLikeRst(w[5])) {
    *error = "no RST after the sent call " + w[4];
    return false;
  }
  // Finds the first call followed by an RST from word 6 on; index 0 can never be a find, so it
  // means none. In "14085 RY 2020-03-14 1200 DL1ABC 599 001 K1ABC 599 012", the pair is found at
  // 7, giving nrSent "001" and nrRcvd "012". Only the first exchange word of each side is kept,
  // and anything after nrRcvd is ignored.
  std::size_t received = 0;
  for (std::size_t j = 6; j + 1 < w.size(); ++j) {
    if (LooksLikeCall(w[j]) && LooksLikeRst(w[j + 1])) {
      received = j;
      break;
    }
  }
  if (received == 0) {
    *error = "no received call followed by its RST";
    return false;
  }
  *error = CallProblem("received call", w[received]);
  if (!error->empty()) return false;
  qso->ownCall = Upper(w[4]);
  qso->rstSent = w[5];
  qso->nrSent = received > 6 ? w[6] : "";
  qso->call = Upper(w[received]);
  qso->rstRcvd = w[received + 1];
  qso->nrRcvd = received + 2 < w.size() ? w[received + 2] : "";
  return true;
}

// `from` and `line` persist across calls, so the text is scanned once in all, and the positions
// passed in must not go back. CR LF counts as one line break, at the LF, and a lone CR counts as
// one too.
std::size_t LineOf(const std::string& text, std::size_t pos, std::size_t* from, int* line) {
  for (; *from < pos && *from < text.size(); ++*from) {
    const char c = text[*from];
    if (c == '\n' || (c == '\r' && (*from + 1 >= text.size() || text[*from + 1] != '\n'))) {
      ++*line;
    }
  }
  return static_cast<std::size_t>(*line);
}

// This needs the upper-case code exactly, which is why BuildAdifQso upper-cases CONT first.
bool ValidContinent(const std::string& text) {
  static const char* const kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
  for (const char* continent : kContinents) {
    if (text == continent) return true;
  }
  return false;
}

bool BuildAdifQso(const std::map<std::string, std::string>& fields, LogQso* qso,
                  std::string* error) {
  // A missing field and a field of blanks both read as the empty text.
  auto get = [&](const char* name) {
    const auto it = fields.find(name);
    return it != fields.end() ? Trim(it->second) : std::string();
  };
  qso->call = Upper(get("CALL"));
  if (qso->call.empty()) {
    *error = "record without CALL";
    return false;
  }
  // An absent STATION_CALLSIGN or OPERATOR passes, since CallProblem finds nothing wrong in an
  // empty text.
  for (const char* name : {"CALL", "STATION_CALLSIGN", "OPERATOR"}) {
    *error = CallProblem(name, get(name));
    if (!error->empty()) return false;
  }
  if (!ParseDay(get("QSO_DATE"), qso) || get("QSO_DATE").size() != 8) {
    *error = qso->call + ": bad or missing QSO_DATE '" + get("QSO_DATE") + "' (want yyyymmdd)";
    return false;
  }
  if (!ParseTimeOfDay(get("TIME_ON"), true, qso)) {
    *error = qso->call + ": bad or missing TIME_ON '" + get("TIME_ON") + "' (want hhmm or hhmmss)";
    return false;
  }
  const std::string freq = get("FREQ");
  const std::string band = Lower(get("BAND"));
  // ADIF FREQ is in MHz, so shift 3 turns "14.085" into 14085 kHz.
  if (!freq.empty() && !ParseKHz(freq, 3, &qso->freqKHz)) {
    *error = qso->call + ": bad FREQ '" + freq + "' (want MHz)";
    return false;
  }
  const std::string freqBand = freq.empty() ? "" : BandOfKHz(qso->freqKHz);
  // BAND wins, but it must match FREQ's band when FREQ lies on a contest band; a FREQ outside
  // every contest band never contradicts it.
  if (!band.empty()) {
    if (!freqBand.empty() && freqBand != band) {
      *error = qso->call + ": BAND " + band + " but FREQ " + freq + " lies on " + freqBand;
      return false;
    }
    qso->band = band;
  } else if (!freq.empty()) {
    qso->band = freqBand.empty() ? std::to_string(qso->freqKHz) : freqBand;
  } else {
    *error = qso->call + ": neither BAND nor FREQ";
    return false;
  }
  if (freq.empty()) {
    // A host always knows the frequency, and a Cabrillo QSO line needs one: a record with only a
    // contest band is taken as worked at the band's lower edge.
    const int slot = BandSlotExact(kKorvaneContest, qso->band);
    if (slot >= 0) qso->freqKHz = kKorvaneContest.bands[slot].lowKHz;
  }
  // A QSO counts as the contest mode when MODE is the Cabrillo or contest name, or when SUBMODE is
  // the contest name; otherwise MODE is kept as given.
  const std::string mode = Upper(get("MODE"));
  const std::string contestMode = kKorvaneContest.mode;
  qso->mode = mode == kKorvaneContest.cabrilloMode || mode == contestMode ||
                      Upper(get("SUBMODE")) == contestMode
                  ? contestMode
                  : mode;
  qso->rstSent = get("RST_SENT");
  qso->rstRcvd = get("RST_RCVD");
  // The numeric STX or SRX is preferred, and the _STRING field is used only when it is empty.
  qso->nrSent = !get("STX").empty() ? get("STX") : get("STX_STRING");
  qso->nrRcvd = !get("SRX").empty() ? get("SRX") : get("SRX_STRING");
  qso->ownCall = Upper(get("STATION_CALLSIGN"));
  if (qso->ownCall.empty()) qso->ownCall = Upper(get("OPERATOR"));
  const std::string continent = Upper(get("CONT"));
  // Any other CONT value leaves the QSO's continent untouched.
  if (ValidContinent(continent)) qso->continent = continent;
  return true;
}

}  // namespace

// An empty result means no problem; length is reported before the content. Only the first
// splitting character is reported, with its 1-based position. It is named as a blank if it is a
// space, otherwise by its byte in hex, such as "0x09", which fits the 8-byte buffer.
std::string CallProblem(const char* what, const std::string& call) {
  if (call.size() > kLongestCall) {
    return std::string(what) + " of " + std::to_string(call.size()) +
           " characters, longer than any call sign (at most " + std::to_string(kLongestCall) +
           ")";
  }
  for (std::size_t i = 0; i < call.size(); ++i) {
    if (!SplitsWord(call[i])) continue;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(call[i]));
    const char* kind = IsBlankOrControl(call[i]) ? "the control character " : "the blank ";
    return std::string(what) + " holds " +
           (call[i] == ' ' ? std::string("a blank") : kind + std::string(byte)) +
           " at character " + std::to_string(i + 1) + ": a call sign is one word";
  }
  return std::string();
}

OleDate LogQso::Time() const {
  OleDate date;
  date.value = MakeOleDate(year, month, day, hour, minute, second);
  return date;
}

// The day value is rounded to a whole number before being scaled to seconds, so 12:14:30 adds
// 44070 to days × 86400.
std::int64_t SecondsOf(const LogQso& qso) {
  const auto days = static_cast<std::int64_t>(std::llround(MakeOleDate(qso.year, qso.month, qso.day)));
  return days * 86400 + qso.hour * 3600 + qso.minute * 60 + qso.second;
}

// A repeated tag keeps every value in order, and this returns only the first; an absent tag gives
// the empty text.
std::string ContestLog::Header(const std::string& tag) const {
  const auto it = header.find(tag);
  return it != header.end() && !it->second.empty() ? it->second.front() : std::string();
}

namespace {

// An ADIF field's tag at the start of `text`: "<CALL:5>" or "<QSO_DATE:8:D>", a name of letters,
// digits and underscores, then the length of its data and perhaps a type letter. "<html>" or
// "<!DOCTYPE html>" (a page) is no field.
bool StartsWithAdifField(const std::string& text) {
  // For "<CALL:5>", the name runs over "CALL", then ':' and the digit "5", and ends on '>'. For
  // "<QSO_DATE:8:D>", ':' and one type letter are skipped. "<html>" has no ':' after its name, and
  // "<!DOCTYPE" has no name, so neither is a field.
  std::size_t i = 1;
  if (text.empty() || text[0] != '<') return false;
  const auto name = [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < text.size() && name(text[i])) ++i;
  if (i == 1 || i >= text.size() || text[i] != ':') return false;
  const std::size_t digits = ++i;
  while (i < text.size() && digit(text[i])) ++i;
  if (i == digits || i >= text.size()) return false;
  if (text[i] == ':' && i + 1 < text.size() && name(text[i + 1])) i += 2;
  return i < text.size() && text[i] == '>';
}

}  // namespace

// Any NUL byte means not text at once.
LogFormat DetectLogFormat(const std::string& text) {
  // Logs are 8-bit text: letters above 127 are fine, control characters other than the white
  // space ones are not, apart from a stray one (a Ctrl-Z at the end of old DOS files).
  std::size_t controls = 0;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0) return LogFormat::kNotText;
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f') || u == 0x7F) ++controls;
  }
  // More than one control and over 1% of the bytes: in 1000 bytes, 11 controls make not text,
  // while 10 do not.
  if (controls > 1 && controls * 100 > text.size()) return LogFormat::kNotText;
  const std::string start = Trim(text.substr(0, 4096));
  // START-OF-LOG is tested before any ADIF tag, so a Cabrillo file that mentions <eor> stays
  // Cabrillo. The search for QSO: lines comes only after the ADIF tests.
  if (StartsWithNoCase(start, "START-OF-LOG:")) return LogFormat::kCabrillo;
  const std::string lower = Lower(text);
  if (StartsWithAdifField(start) || lower.find("<eoh>") != std::string::npos ||
      lower.find("<eor>") != std::string::npos) {
    return LogFormat::kAdif;
  }
  for (const std::string& line : SplitLines(text)) {
    if (StartsWithNoCase(line, "QSO:")) return LogFormat::kCabrillo;
  }
  return LogFormat::kSession;
}

std::string BandOfKHz(unsigned kHz) {
  const int slot = BandSlotOfKHz(kKorvaneContest, kHz);
  return slot >= 0 ? kKorvaneContest.bands[slot].name : "";
}

// Lines are trimmed first, so blank lines are skipped and the line numbers stay 1-based by
// position.
ContestLog ParseCabrillo(const std::string& text) {
  ContestLog log;
  log.format = LogFormat::kCabrillo;
  const std::vector<std::string> lines = SplitLines(text);
  bool ended = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string line = Trim(lines[i]);
    if (line.empty()) continue;
    if (ended) {
      log.problems.push_back({number, "text after END-OF-LOG (line skipped)"});
      continue;
    }
    const auto colon = line.find(':');
    // A tag is the text before the first colon, so "Soapbox text: hi" gives "SOAPBOX TEXT", which
    // holds a blank and is refused.
    const std::string tag = colon == std::string::npos ? "" : Upper(Trim(line.substr(0, colon)));
    if (tag.empty() || tag.find_first_of(" \t") != std::string::npos) {
      log.problems.push_back({number, "not a Cabrillo line: no TAG: at its start"});
      continue;
    }
    const std::string value = Trim(line.substr(colon + 1));
    if (tag == "QSO") {
      LogQso qso;
      qso.line = number;
      std::string error;
      if (ParseCabrilloQso(value, &qso, &error)) {
        log.qsos.push_back(qso);
      } else {
        log.problems.push_back({number, error});
      }
    } else if (tag == "X-QSO") {
      // X-QSO lines are only counted and never parsed.
      ++log.skippedXQso;
    } else if (tag == "END-OF-LOG") {
      ended = true;
    } else if (tag == "CATEGORY") {
      // Cabrillo 2.0 puts operator, band and power into one tag.
      const std::vector<std::string> words = Words(value);
      const char* const kParts[] = {"CATEGORY-OPERATOR", "CATEGORY-BAND", "CATEGORY-POWER"};
      // Missing words leave their tags out, and words past the third are dropped.
      for (std::size_t k = 0; k < words.size() && k < 3; ++k) log.header[kParts[k]].push_back(words[k]);
    } else {
      // START-OF-LOG and every other tag land here, each value appended under its tag.
      log.header[tag].push_back(value);
    }
  }
  return log;
}

namespace {

// Without a '<' first the file has a header, which ends at <EOH>: `pos` set past it. False, with
// the problem, when it never ends.
bool SkipAdifHeader(const std::string& text, std::size_t* pos, ContestLog* log) {
  // An empty or all-blank text, or one starting with '<', has no header, and `pos` stays at 0.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || text[first] == '<') return true;
  const std::size_t eoh = Lower(text).find("<eoh>");
  if (eoh == std::string::npos) {
    log->problems.push_back({1, "ADIF header without <EOH>"});
    return false;
  }
  *pos = eoh + 5;
  return true;
}

// The record being read: its fields so far, the line of its first tag, whether a field of it
// could not be read.
struct AdifRecord {
  // Fields are stored by name, so a repeated field keeps its last value.
  std::map<std::string, std::string> fields;
  // Zero means no tag has been read into the record yet.
  int line = 0;
  bool broken = false;

  void Clear() {
    fields.clear();
    line = 0;
    broken = false;
  }
};

// <EOR> at `tagLine`: the record becomes a QSO, or a problem when it is empty or incomplete.
void EndAdifRecord(AdifRecord* record, int tagLine, ContestLog* log) {
  LogQso qso;
  // An empty record has no first tag, so the <EOR> line stands in for it.
  qso.line = record->line != 0 ? record->line : tagLine;
  std::string error;
  if (record->broken) {
    // Already reported where its field went wrong.
  } else if (record->fields.empty()) {
    log->problems.push_back({tagLine, "empty record"});
  } else if (BuildAdifQso(record->fields, &qso, &error)) {
    log->qsos.push_back(qso);
  } else {
    log->problems.push_back({qso.line, error});
  }
  // The record is cleared in every case, so the next one starts fresh, broken or not.
  record->Clear();
}

}  // namespace

ContestLog ParseAdif(const std::string& text) {
  ContestLog log;
  log.format = LogFormat::kAdif;
  std::size_t pos = 0;
  std::size_t counted = 0;
  int line = 1;
  if (!SkipAdifHeader(text, &pos, &log)) return log;
  AdifRecord record;
  while (true) {
    const std::size_t open = text.find('<', pos);
    if (open == std::string::npos) break;
    // Tags are met in increasing position, as LineOf's shared counter needs.
    const int tagLine = static_cast<int>(LineOf(text, open, &counted, &line));
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) {
      log.problems.push_back({tagLine, "tag without '>'"});
      break;
    }
    const std::string tag = text.substr(open + 1, close - open - 1);
    const auto colon = tag.find(':');
    const std::string name = Upper(Trim(tag.substr(0, colon)));
    pos = close + 1;
    if (colon == std::string::npos) {
      if (name == "EOR") {
        EndAdifRecord(&record, tagLine, &log);
      } else if (name == "EOH") {
        // A header that starts with a tag (<ADIF_VER:5>3.1.4<EOH>): its fields are no record's.
        record.Clear();
      } else {
        log.problems.push_back({tagLine, "tag <" + tag + "> without a length"});
      }
      continue;
    }
    // The length sits between the first and second colon, "8" in "QSO_DATE:8:D". With no second
    // colon, find gives npos and substr takes the rest of the tag.
    const std::string lengthText = tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1);
    if (!AllDigits(lengthText) || lengthText.size() > 7) {
      log.problems.push_back({tagLine, "field " + name + " with a bad length '" + lengthText +
                                           "' (record skipped)"});
      // After a bad length the data is not skipped: the search for the next '<' resumes right
      // after the tag.
      if (record.line == 0) record.line = tagLine;
      record.broken = true;
      continue;
    }
    const std::size_t length = std::stoul(lengthText);
    // Since `close` lies within the text, `pos` is at most its size, so this subtraction cannot
    // wrap.
    if (length > text.size() - pos) {
      log.problems.push_back({tagLine, "field " + name + " runs past the end of the file"});
      record.fields.clear();
      break;
    }
    if (record.line == 0) record.line = tagLine;
    // Jumping past the data by its length means a '<' inside a value, such as a comment, never
    // starts a tag: "<CALL:6>DL1ABC" stores DL1ABC.
    record.fields[name] = text.substr(pos, length);
    pos += length;
  }
  // A broken leftover record was already reported where it went wrong, so only a sound one gets
  // this problem.
  if (!record.fields.empty() && !record.broken) {
    log.problems.push_back({record.line, "last record has no <EOR> (record skipped)"});
  }
  return log;
}

bool ReadLogFile(const std::string& path, std::string* text, std::string* error,
                 std::size_t limit) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *error = "cannot read " + path + ": it is a folder";
    return false;
  }
  // A file known to be too big is refused before a byte of it is read; what tells no size (a
  // pipe, a device) is read up to the limit.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // If the size cannot be read, ec is set and the check passes, so the limit is enforced while
  // reading instead.
  if (!ec && size > limit) {
    *error = "cannot read " + path + ": " + std::to_string(size) + " bytes, more than " +
             std::to_string(limit) + ", far more than any log";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes;
  char buffer[65536];
  // The last read is short and sets the stream's failure state, yet gcount still holds its bytes,
  // so they are appended before the loop ends.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A text of exactly `limit` bytes is accepted. `text` is set only on success, so on any error
    // the caller's text is unchanged.
    if (bytes.size() > limit) {
      *error = "cannot read " + path + ": more than " + std::to_string(limit) +
               " bytes, far more than any log";
      return false;
    }
  }
  if (in.bad()) {
    *error = "cannot read " + path + ": read error";
    return false;
  }
  *text = std::move(bytes);
  return true;
}

}  // namespace korvane
