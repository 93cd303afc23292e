/*
 * Checks and repairs file names byte by byte with three tests: forbidden bytes, reserved device
 * stems, and a trailing dot or blank. IsPlainFileName applies all three plus the length limit.
 * PlainFileBase keeps a base only when base plus extension already passes, and otherwise rewrites
 * it, running the device test last.
 */
#include "platform/file_name.h"

#include "platform/text.h"

namespace korvane {
namespace {

bool IsForbidden(char c) {
  // Bytes 128 and up, which a signed char holds as negative, become large unsigned values here, so
  // they pass as ordinary letters instead of counting as control characters.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u == 127) return true;
  for (const char* f = "/\\<>:\"|?*"; *f != '\0'; ++f) {
    if (c == *f) return true;
  }
  return false;
}

// Windows opens these as devices in every folder, whatever extension follows the name.
bool IsDeviceName(const std::string& stem) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  const std::string upper = Upper(Trim(stem, " "));
  for (const char* device : kDevices) {
    if (upper == device) return true;
  }
  if (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0) return false;
  const std::string number = upper.substr(3);
  // A digit, or a superscript 1, 2 or 3: as one byte of the ANSI code page or in UTF-8.
  static const char* const kNumbers[] = {"\xB9", "\xB2", "\xB3", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
  for (const char* superscript : kNumbers) {
    if (number == superscript) return true;
  }
  return false;
}

bool EndsInDotOrBlank(const std::string& name) {
  return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > kLongestFileName || EndsInDotOrBlank(name)) return false;
  for (char c : name) {
    if (IsForbidden(c)) return false;
  }
  // The stem is the text before the first dot; with no dot, find gives npos and substr takes the
  // whole name, so both "aux" and "Aux.log" fail.
  return !IsDeviceName(name.substr(0, name.find('.')));
}

std::string PlainFileBase(const std::string& base, const std::string& extension,
                          const std::string& fallback) {
  if (!base.empty() && IsPlainFileName(base + extension)) return base;
  std::string out = base;
  for (char& c : out) {
    if (IsForbidden(c)) c = '_';
  }
  // With ".log" the room is 128 - 4 - 1 = 123 bytes; an extension as long as the limit gives 0
  // instead of wrapping below zero.
  const std::size_t room =
      kLongestFileName > extension.size() + 1 ? kLongestFileName - extension.size() - 1 : 0;
  if (out.size() > room) out.resize(room);
  if (extension.empty()) {
    for (std::size_t i = out.size(); i > 0 && (out[i - 1] == '.' || out[i - 1] == ' '); --i) {
      out[i - 1] = '_';
    }
  }
  if (out.empty()) out = fallback;
  // Checked after the fallback and the cut, so those are caught too; the leading underscore makes
  // the stem differ from every device name.
  if (IsDeviceName(out.substr(0, out.find('.')))) out.insert(0, "_");
  return out;
}

}  // namespace korvane
