/*
 * Builds and reads back the bad-QSO journal's lines. JournalLine joins "QSO:", the frequency and
 * eight text values, each after two blanks, and then adds a reason. ReadJournalLines undoes this:
 * it cuts a known reason off the end and splits the rest at each run of two blanks. JournalText
 * blanks out characters that would break the one-line-per-QSO layout, JournalLineNamesQso picks
 * the lines a removal targets, and CountBadQsoLines counts the lines that are neither header nor
 * duplicate.
 */
#include "engine/journal.h"

#include <algorithm>

#include "platform/file_name.h"
#include "platform/text.h"

namespace korvane {

// The end date the host passed names the file: checked like every name built from input.
std::string JournalFileName(const OleDate& end) {
  return PlainFileBase("BadQSO_StatsKRVN_" + FormatOleDate(end, "%d_%m_%Y"), ".txt",
                       "BadQSO_StatsKRVN_") +
         ".txt";
}

// Works byte by byte: each char that IsBlankOrControl flags becomes a plain space, so the length
// never changes.
std::string JournalText(const std::string& value) {
  std::string text = value;
  for (char& c : text) {
    if (IsBlankOrControl(c)) c = ' ';
  }
  return text;
}

std::string JournalLine(const JournalValues& v, const char* reason) {
  std::string line = "QSO:  ";
  line += std::to_string(v.kHz);
  for (const std::string* value :
       {&v.mode, &v.time, &v.ownCall, &v.rstSent, &v.nrSent, &v.call, &v.rstRcvd, &v.nrRcvd}) {
    line += "  ";
    line += JournalText(*value);
  }
  line += reason;
  return line;
}

// Both searches need the value to sit between separators, so a call that is only part of another
// value does not match; an empty call matches wherever four blanks stand, that is, beside any
// empty value.
bool JournalLineNamesQso(const std::string& line, const std::string& call, const std::string& time) {
  return line.find("  " + call + "  ") != std::string::npos &&
         line.find("  " + time + "  ") != std::string::npos;
}

int CountBadQsoLines(const std::vector<std::string>& lines) {
  int count = 0;
  for (const std::string& line : lines) {
    // The search starts at index 1, so the text counts anywhere in the line, inside a value as
    // well as in the reason; an empty line holds neither and is counted.
    if (line.find("DUPE", 1) == std::string::npos && line.find("UBN", 1) == std::string::npos) {
      ++count;
    }
  }
  return count;
}

std::vector<JournalLineRead> ReadJournalLines(const std::string& text) {
  static const char* const kReasons[] = {kReasonWrongBand, kReasonWrongMode, kReasonNoNumber,
                                         kReasonBadCall, kReasonDupe};
  std::vector<JournalLineRead> entries;
  for (const std::string& line : SplitLines(text)) {
    if (line.rfind("QSO:", 0) != 0) continue;
    const char* reason = nullptr;
    for (const char* candidate : kReasons) {
      const std::string ending = candidate;
      // The size test keeps room for the four characters of "QSO:" before the reason, so the body
      // cut below never begins past the reason's start.
      if (line.size() >= ending.size() + 4 &&
          line.compare(line.size() - ending.size(), ending.size(), ending) == 0) {
        reason = candidate;
      }
    }
    if (reason == nullptr) continue;
    JournalLineRead entry;
    entry.reason = Trim(reason);
    // The body keeps its leading two blanks, which the split below needs, while text is the
    // trimmed copy.
    const std::string body = line.substr(4, line.size() - 4 - std::string(reason).size());
    entry.text = Trim(body);
    // Each value follows two blanks; the time holds a single blank of its own.
    std::vector<std::string> values;
    // A body that does not start with two blanks yields no values and so stays unsplit.
    if (body.rfind("  ", 0) == 0) {
      std::size_t start = 2;
      while (true) {
        const std::size_t next = body.find("  ", start);
        values.push_back(body.substr(start, next == std::string::npos ? std::string::npos
                                                                      : next - start));
        if (next == std::string::npos) break;
        start = next + 2;
      }
    }
    // An empty value leaves four blanks and still splits; a value with blanks at its ends or two
    // blanks inside does not.
    const bool clean = values.size() == 9 && std::all_of(values.begin(), values.end(),
                                                          [](const std::string& v) {
                                                            return v.empty() || (v.front() != ' ' &&
                                                                                 v.back() != ' ');
                                                          });
    if (clean) {
      entry.split = true;
      entry.kHz = values[0];
      entry.mode = values[1];
      entry.time = values[2];
      entry.ownCall = values[3];
      entry.rstSent = values[4];
      entry.nrSent = values[5];
      entry.call = values[6];
      entry.rstRcvd = values[7];
      entry.nrRcvd = values[8];
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace korvane
