/*
 * Tests the text helpers. SplitLines and ReadTextLines end a line at CR LF, at a lone LF or at a
 * lone CR alike. Case folding and comparison change ASCII letters only, and Trim strips white
 * space, or the characters it is given, from both ends.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/files.h"
#include "platform/text_file.h"

namespace korvane::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, EveryLineEndEndsOneLine) {
  struct Case {
    const char* name;
    std::string text;
    Lines want;
  };
  // An LF followed by a CR is two line ends with an empty line between them. A final line end adds
  // no empty line, and empty text gives no lines at all.
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"lone cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.want) << c.name;
}

// The plug-in's files are read with the same rule: a lone CR ends a line there too.
TEST(SplitLines, ReadTextLinesSplitsAsItDoes) {
  TempDir dir;
  const std::string path = dir.Slash() + "lines.txt";
  WriteBytes(path, "header\r\nQSO one\rQSO two\nlast");
  Lines lines;
  ASSERT_TRUE(ReadTextLines(path, &lines));
  EXPECT_EQ(lines, (Lines{"header", "QSO one", "QSO two", "last"}));
}

TEST(TextCase, AsciiLettersOnly) {
  EXPECT_TRUE(EqualsIgnoringCase("20m", "20M"));
  EXPECT_FALSE(EqualsIgnoringCase("20m", "20m "));
  EXPECT_FALSE(EqualsIgnoringCase("\xE4", "\xC4"));  // not letters in ASCII
  EXPECT_EQ(Upper("dl1abc/p \xE4"), "DL1ABC/P \xE4");
  EXPECT_EQ(Lower("20M RTTY"), "20m rtty");
}

TEST(Trim, DefaultWhiteSpaceOrTheGivenCharacters) {
  EXPECT_EQ(Trim(" \t\r\nK1ABC \r\n"), "K1ABC");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim(" \t "), "");
  // With only a blank given, the tabs stay, so trimming stops at the first tab on each side.
  EXPECT_EQ(Trim("\t x \t", " "), "\t x \t");
}

}  // namespace
}  // namespace korvane::testing
