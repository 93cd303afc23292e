/*
 * Reads and rewrites INI text held in strings, line by line. SectionName recognises a header and
 * KeyOf the key of a key=value line. Both IniLookup and IniAssign walk the lines from SplitLines
 * and track whether the current section matches, so the first matching key in a matching section
 * decides the result.
 */
#include "platform/ini_file.h"

#include <vector>

#include "platform/text.h"

namespace korvane {
namespace {

// Blanks around names and values; a CR left at a line's end goes too.
constexpr char kIniBlanks[] = " \t\r";

// The section name of a "[name]" line, or false.
bool SectionName(const std::string& line, std::string* name) {
  const std::string trimmed = Trim(line, kIniBlanks);
  if (trimmed.empty() || trimmed[0] != '[') return false;
  // Anything after the first ']' is ignored, so "[Main] ; note" names Main; a '[' line with no ']'
  // is treated as an ordinary line.
  const std::size_t close = trimmed.find(']');
  if (close == std::string::npos) return false;
  *name = Trim(trimmed.substr(1, close - 1), kIniBlanks);
  return true;
}

bool KeyOf(const std::string& line, std::string* key) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  *key = Trim(line.substr(0, equals), kIniBlanks);
  return true;
}

}  // namespace

std::string IniLookup(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& fallback) {
  bool inSection = false;
  for (const std::string& line : SplitLines(text)) {
    std::string name;
    if (SectionName(line, &name)) {
      // A later header with the same name turns matching back on, so a lookup also searches
      // repeated sections, while IniAssign stops at the end of the first one.
      inSection = EqualsIgnoringCase(name, section);
      continue;
    }
    std::string lineKey;
    if (!inSection || !KeyOf(line, &lineKey) || !EqualsIgnoringCase(lineKey, key)) continue;
    std::string value = Trim(line.substr(line.find('=') + 1), kIniBlanks);
    // Quotes come off only when the same kind opens and closes: 'abc' gives abc, but a value
    // opened with a double quote and closed with a single one stays as written.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return fallback;
}

std::string IniAssign(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
  std::vector<std::string> lines = SplitLines(text);
  std::string entry = key + "=" + value;
  // A line break in the value would start a key or a section of its own.
  for (char& c : entry) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  bool inSection = false;
  bool sectionFound = false;
  std::size_t insertAt = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (SectionName(lines[i], &name)) {
      // The next header ends the matching section, and insertAt still points just after its last
      // non-blank line, so blank lines before that header stay below the new entry.
      if (inSection) break;
      inSection = EqualsIgnoringCase(name, section);
      if (inSection) {
        sectionFound = true;
        insertAt = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    std::string lineKey;
    if (KeyOf(lines[i], &lineKey) && EqualsIgnoringCase(lineKey, key)) {
      lines[i] = entry;
      // A position past lines.size() marks the key as already replaced, so the insertion below is
      // skipped.
      insertAt = lines.size() + 1;  // replaced in place
      break;
    }
    if (!Trim(lines[i], kIniBlanks).empty()) insertAt = i + 1;
  }
  if (insertAt <= lines.size()) {
    if (sectionFound) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    } else {
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    }
  }
  std::string out;
  // Every line, the last included, gets CR LF, so the output ends with a line end even when the
  // input did not.
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace korvane
