#ifndef KORVANE_TESTS_SUPPORT_HOSTILE_TARGETS_H
#define KORVANE_TESTS_SUPPORT_HOSTILE_TARGETS_H

// Target logs that cannot be one, each with the one line it is refused with: the replay tool's
// --pace-at, the library's target and the pace window all give the same.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvane::testing {

// Last year's log of DL1AAA, on the contest's second day then.
inline const char kLastYearTarget[] =
    "START-OF-LOG: 3.0\nCALLSIGN: DL1AAA\n"
    "QSO: 14085 RY 2025-03-15 1210 DL1AAA 599 001 K1ABC 599 021\n"
    "QSO: 14085 RY 2025-03-15 1220 DL1AAA 599 002 OK1AB 599 022\n"
    "QSO: 14085 RY 2025-03-15 1230 DL1AAA 599 003 K1ABC 599 023\n"
    "QSO: 14085 RY 2025-03-15 1310 DL1AAA 599 004 JA1XX 599 024\n"
    "END-OF-LOG:\n";

struct HostileTarget {
  const char* name;
  std::string content;  // the file's bytes; empty with `size`: a file of that many bytes
  std::uintmax_t size;
  const char* message;  // the refusal; TARGET stands for the file's path
};

inline std::vector<HostileTarget> HostileTargets() {
  const std::string lastYear = kLastYearTarget;
  return {
      {"Empty", "", 0, "TARGET is empty: nothing to score"},
      {"Binary", std::string("\x00\x01\x02\xff\xfe", 5) + std::string(100, '\0'), 0,
       "TARGET is no text file (binary bytes): neither a Cabrillo nor an ADIF log"},
      // Refused by its size before a byte is read: at most 256 MB is ever read.
      {"FiveHundredMegabytes", "", 500u * 1024 * 1024,
       "cannot read TARGET: 524288000 bytes, more than 268435456, far more than any log"},
      {"OneFarDatedQso",
       std::string(lastYear).insert(lastYear.find("END"),
                                    "QSO: 14085 RY 1999-01-01 0000 DL1AAA 599 005 K2AA 599 025\n"),
       0,
       "TARGET: its QSOs run from 1999-01-01 to 2025-03-15, longer than any contest (7 days): "
       "is a QSO's date wrong?"},
      {"ControlCharactersInACall",
       "START-OF-LOG: 3.0\nCALLSIGN: DL1\x1b[31mAAA\n"
       "QSO: 14085 RY 2025-03-15 1210 DL1AAA 599 001 K1\x07\x1b[2J\x08 599 021\nEND-OF-LOG:\n",
       0, "TARGET is no text file (binary bytes): neither a Cabrillo nor an ADIF log"},
      {"NoQso", "START-OF-LOG: 3.0\nCALLSIGN: DL1AAA\nEND-OF-LOG:\n", 0,
       "TARGET: no QSO could be read; no target"},
  };
}

// Writes the case's file at `path` and returns the refusal with the path in it.
inline std::string WriteHostileTarget(const HostileTarget& target, const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << target.content;
  if (target.size > 0) std::filesystem::resize_file(path, target.size);
  std::string message = target.message;
  const std::size_t at = message.find("TARGET");
  if (at != std::string::npos) message.replace(at, 6, path);
  return message;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_HOSTILE_TARGETS_H
