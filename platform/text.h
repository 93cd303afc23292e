#ifndef KORVANE_PLATFORM_TEXT_H
#define KORVANE_PLATFORM_TEXT_H

// Text helpers shared by every part: letter case, trimming, lines. Letter case is ASCII only;
// every other byte compares as itself.

#include <string>
#include <vector>

namespace korvane {

// Blanks, tabs and both line-end characters.
constexpr char kWhiteSpace[] = " \t\r\n";

bool EqualsIgnoringCase(const std::string& a, const std::string& b);
std::string Upper(std::string text);
std::string Lower(std::string text);

// `text` without the leading and trailing characters that are in `chars`.
std::string Trim(const std::string& text, const char* chars = kWhiteSpace);

// A blank or any ASCII control character (tab, VT, FF, ESC, DEL, CR, LF, ^Z, ...).
bool IsBlankOrControl(char c);
// A byte that ends a word for a reader of a file: a blank or control character, the no-break
// space 0xA0 of the ANSI code pages 1252 and 1251, and 0x85, which a reader decoding the bytes
// as Latin-1 takes for a line break (NEL).
bool SplitsWord(char c);
// True when `text` holds a byte that splits a word: it is no word, or more than one.
bool SplitsIntoWords(const std::string& text);
// True when `text` is one word: not empty, and no byte that splits a word.
bool IsOneWord(const std::string& text);

// The lines of a text without their ends. CR LF, LF and a lone CR each end a line, as a line
// break typed into a value is CR, LF or both; a last line without an end counts too.
std::vector<std::string> SplitLines(const std::string& text);

// Every occurrence of `from` (not empty), left to right and not overlapping, replaced by `to`.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// Text for HTML content and attribute values: texts from the host or a log show as text, never
// as markup.
std::string EscapeHtml(const std::string& text);

}  // namespace korvane

#endif  // KORVANE_PLATFORM_TEXT_H
