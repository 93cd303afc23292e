#ifndef KORVANE_PLATFORM_FILE_NAME_H
#define KORVANE_PLATFORM_FILE_NAME_H

// File names made from text that the host or a log gave (the own call sign, a date). Whatever the
// text, the name is a plain file in the folder it is joined to, on Windows and on POSIX systems:
// never a device, a drive, a stream, another folder or a name the system cuts or refuses.

#include <cstddef>
#include <string>

namespace korvane {

// The longest name built from input, in bytes with its extension. Far more than any call sign,
// and short enough that the host's folder, the name and the suffix of the temporary file written
// before it (about 45 bytes) stay within Windows' 260-character path limit.
constexpr std::size_t kLongestFileName = 128;

// True when `name` is a plain file name on every system: not empty, at most kLongestFileName
// bytes, none of  / \ < > : " | ? *  and no control character (0-31, 127), not ending in a dot
// or a blank, and no reserved device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-COM9,
// LPT0-LPT9 and COM/LPT with a superscript 1, 2 or 3) before its first dot, in any letter case
// and with blanks around it.
bool IsPlainFileName(const std::string& name);

// The base that makes `base` + `extension` a plain file name; `extension` (".log") and
// `fallback` must be plain themselves. A base that already gives a plain name is kept as it is.
// Otherwise, in this order:
//   1. each of  / \ < > : " | ? *  and each control character becomes "_";
//   2. the base is cut to leave room for the extension and one more byte;
//   3. with no extension, each trailing dot or blank becomes "_";
//   4. nothing left: `fallback`;
//   5. a reserved device name before the first dot gets "_" in front ("COM1" -> "_COM1",
//      "con.txt" -> "_con.txt").
std::string PlainFileBase(const std::string& base, const std::string& extension,
                          const std::string& fallback);

}  // namespace korvane

#endif  // KORVANE_PLATFORM_FILE_NAME_H
