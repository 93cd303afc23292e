/*
 * Tests CountryFile, which parses a country table and resolves a call sign to an entity prefix, a
 * continent and an area call. Load reads a fixture table with ReadLogFile and parses it,
 * optionally with starred entities, and the resolve suite shares one loaded table. Other tests
 * build tables in memory to check lines of megabytes and a million entries. Broken tables must
 * fail Parse with a message that names the line and the reason.
 */
#include "logs/country_file.h"

#include <gtest/gtest.h>

#include "logs/contest_log.h"

namespace korvane::replay {
namespace {

// EXPECT is used, not ASSERT, because googletest allows ASSERT only in functions returning void. A
// failed read therefore still reports its error and goes on to parse empty text.
CountryFile Load(bool withStarred = false) {
  std::string text, error;
  EXPECT_TRUE(ReadLogFile(KORVANE_SOURCE_DIR "/tests/replay/data/cty-excerpt.dat", &text, &error))
      << error;
  CountryFile countries;
  EXPECT_TRUE(countries.Parse(text, withStarred, &error)) << error;
  return countries;
}

// One call and what Resolve must give for it. area is the call as Resolve reports it, which can
// differ from the input.
struct CallCase {
  const char* name;
  const char* call;
  bool found;
  const char* prefix;
  const char* continent;
  const char* area;
};
void PrintTo(const CallCase& row, std::ostream* out) { *out << row.name; }

class ResolveTest : public testing::TestWithParam<CallCase> {};

TEST_P(ResolveTest, GivesPrefixContinentAndArea) {
  // The static keeps one parsed table for every row, so the fixture is read once.
  static const CountryFile countries = Load();
  const CallCase& c = GetParam();
  const Resolution r = countries.Resolve(c.call);
  EXPECT_EQ(r.found, c.found);
  EXPECT_EQ(r.prefix, c.prefix);
  EXPECT_EQ(r.continent, c.continent);
  EXPECT_EQ(r.area, c.area);
}

// The rows show the lookup rules. The longest listed prefix wins, and an exact-call entry beats
// prefixes but only for the whole call. Continent overrides apply to prefixes and exact calls
// alike. /P and /QRP are ignored. A portable prefix on either side decides the entity and becomes
// the area. A digit suffix replaces the call's digit, so UA1ABC/9 resolves as UA9ABC in Asia. /MM
// and /AM find nothing, and the call is only upper-cased.
INSTANTIATE_TEST_SUITE_P(
    Calls, ResolveTest,
    testing::Values(
        CallCase{"Plain", "DL1ABC", true, "DL", "EU", "DL1ABC"},
        CallCase{"SmallLetters", "dl1abc", true, "DL", "EU", "DL1ABC"},
        CallCase{"LongestPrefixWins", "KH6ABC", true, "KH6", "OC", "KH6ABC"},
        CallCase{"ShorterPrefixOfSameLetters", "K6ABC", true, "K", "NA", "K6ABC"},
        CallCase{"AsiaticRussia", "UA9ABC", true, "UA9", "AS", "UA9ABC"},
        CallCase{"EuropeanRussia", "UA1ABC", true, "UA", "EU", "UA1ABC"},
        CallCase{"ExactCallBeforePrefix", "K7XX", true, "KL", "NA", "K7XX"},
        CallCase{"ExactCallOnlyWhole", "K7XXA", true, "K", "NA", "K7XXA"},
        CallCase{"ExactCallWithSlash", "9M2/PG5M", true, "1S", "AS", "9M2/PG5M"},
        CallCase{"ContinentOverrideOnPrefix", "UA9FAB", true, "UA9", "EU", "UA9FAB"},
        CallCase{"ContinentOverrideOnExactCall", "RK9XX", true, "UA9", "EU", "RK9XX"},
        CallCase{"OperatingSuffixIgnored", "K1ABC/P", true, "K", "NA", "K1ABC/P"},
        CallCase{"QrpSuffixIgnored", "JA1ABC/QRP", true, "JA", "AS", "JA1ABC/QRP"},
        CallCase{"ExactCallWithOperatingSuffix", "K7XX/P", true, "KL", "NA", "K7XX/P"},
        CallCase{"PortablePrefixFirst", "VE3/DL1ABC", true, "VE", "NA", "VE3"},
        CallCase{"PortablePrefixLast", "DL1ABC/VE3", true, "VE", "NA", "VE3"},
        CallCase{"PortablePrefixWithoutDigit", "F/DL1ABC", true, "F", "EU", "F"},
        CallCase{"PortablePrefixAndSuffix", "VE3/DL1ABC/P", true, "VE", "NA", "VE3"},
        CallCase{"PortableHawaii", "KH6/K1ABC", true, "KH6", "OC", "KH6"},
        CallCase{"AreaDigitSuffix", "K1ABC/4", true, "K", "NA", "K4ABC"},
        CallCase{"AreaDigitMovesEntity", "UA1ABC/9", true, "UA9", "AS", "UA9ABC"},
        CallCase{"PartNamingNoEntity", "DL1ABC/X", true, "DL", "EU", "DL1ABC/X"},
        CallCase{"MaritimeMobile", "K1ABC/MM", false, "", "", "K1ABC/MM"},
        CallCase{"AeronauticalMobile", "DL1ABC/AM", false, "", "", "DL1ABC/AM"},
        CallCase{"NoMatch", "Q1ABC", false, "", "", "Q1ABC"},
        CallCase{"StarredEntitySkipped", "IT9ABC", true, "I", "EU", "IT9ABC"},
        CallCase{"Empty", "", false, "", "", ""}),
    [](const testing::TestParamInfo<CallCase>& row) { return row.param.name; });

// With starred entities read, IT9 wins over I, both for IT9ABC and for IB9T. I1ABC still falls to
// I.
TEST(CountryFileTest, StarredEntitiesCountWhenAsked) {
  const CountryFile countries = Load(true);
  const Resolution r = countries.Resolve("IT9ABC");
  EXPECT_EQ(r.prefix, "IT9");
  EXPECT_EQ(r.continent, "EU");
  EXPECT_EQ(countries.Resolve("IB9T").prefix, "IT9");
  EXPECT_EQ(countries.Resolve("I1ABC").prefix, "I");
}

// The entities some call resolves to: a starred one only when starred entities are read.
TEST(CountryFileTest, YieldsTheEntitiesItsCallsResolveTo) {
  // Only an entity prefix in the table's exact case counts: a lower-case "dl", the starred
  // spelling, an empty string and "IT" all fail. IT9 counts only in the table read with starred
  // entities.
  const CountryFile plain = Load(), starred = Load(true);
  struct Case {
    const char* prefix;
    bool plain, starred;
  };
  for (const Case& c : {Case{"DL", true, true}, Case{"KL", true, true}, Case{"1S", true, true},
                        Case{"IT9", false, true}, Case{"*IT9", false, false},
                        Case{"IT", false, false}, Case{"dl", false, false}, Case{"", false, false}}) {
    EXPECT_EQ(plain.YieldsEntity(c.prefix), c.plain) << c.prefix;
    EXPECT_EQ(starred.YieldsEntity(c.prefix), c.starred) << c.prefix;
  }
}

// Calls of any length resolve by the table alone: a call of megabytes is looked up no longer
// than its longest possible prefix.
TEST(CountryFileTest, CallOfMegabytesResolvesByItsPrefix) {
  // Each call resolves by its start: a 2 MiB tail changes nothing, and neither does a trailing /P
  // or a portable prefix before it.
  const CountryFile countries = Load();
  const std::string tail(2 * 1024 * 1024, 'A');
  EXPECT_EQ(countries.Resolve("KH6" + tail).prefix, "KH6");
  EXPECT_EQ(countries.Resolve("UA9" + tail + "/P").prefix, "UA9");
  EXPECT_EQ(countries.Resolve("VE3/" + tail).prefix, "VE");
  EXPECT_FALSE(countries.Resolve("Q" + tail).found);
}

TEST(CountryFileTest, LineOfMegabytesAndAMillionEntriesGiveTheRightEntities) {
  // The table has one prefix of 4 MiB of 'D' in the DL entity, and an entity XX with the million
  // prefixes X0 to X999999 spread over 1000 lines.
  std::string text = "Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    " +
                     std::string(4 * 1024 * 1024, 'D') + ",DL;\n";
  text += "Many: 1: 1: OC: 0: 0: 0: XX:\n";
  for (int line = 0; line < 1000; ++line) {
    text += "    ";
    for (int k = 0; k < 1000; ++k) text += "X" + std::to_string(line * 1000 + k) + ",";
    text += "\n";
  }
  text += "    XX;\n";
  CountryFile countries;
  std::string error;
  ASSERT_TRUE(countries.Parse(text, false, &error)) << error;
  EXPECT_EQ(countries.Resolve("DL1ABC").prefix, "DL");
  // A call starting with the whole 4 MiB prefix resolves to DL. 3 MiB of 'D' is shorter than that
  // prefix and matches no other, so it is not found.
  EXPECT_EQ(countries.Resolve(std::string(4 * 1024 * 1024, 'D') + "1A").prefix, "DL");
  EXPECT_FALSE(countries.Resolve(std::string(3 * 1024 * 1024, 'D')).found);
  // X999999 is the last of the million generated prefixes. X5 matches the shorter prefix X5, so
  // both resolve to XX.
  const Resolution last = countries.Resolve("X999999ABC");
  EXPECT_EQ(last.prefix, "XX");
  EXPECT_EQ(last.continent, "OC");
  EXPECT_EQ(countries.Resolve("X5").prefix, "XX");
}

// One table Parse must refuse, and the exact error it must give.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* error;
};
void PrintTo(const BrokenCase& row, std::ostream* out) { *out << row.name; }

class BrokenCountryFileTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCountryFileTest, IsRefusedWithLineAndReason) {
  CountryFile countries;
  std::string error;
  // Passing false for starred entities keeps these cases about the table's structure alone.
  EXPECT_FALSE(countries.Parse(GetParam().text, false, &error));
  EXPECT_EQ(error, GetParam().error);
}

// Errors found at a line name it. Errors found at the end of the text name the entity still open
// by its prefix. A header needs 8 ':'-separated fields. Text with no entity fails as "no
// entities".
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCountryFileTest,
    testing::Values(
        BrokenCase{"NoSemicolonAtEnd", "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,JE,\n",
                   "the entity JA has no ';' at the end of the file"},
        BrokenCase{"HeaderInsideEntity",
                   "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,\n"
                   "Canada: 05: 09: NA: 44.35: 78.75: 5.0: VE:\n    VE;\n",
                   "line 3: entity header before the ';' that ends the entity JA"},
        BrokenCase{"ShortHeader", "Japan: 25: 45: AS:\n    JA;\n",
                   "line 1: entity header with fewer than 8 fields"},
        BrokenCase{"PrefixesFirst", "    JA;\n", "line 1: prefixes outside an entity"},
        BrokenCase{"NotACountryFile", "\n\n", "no entities"},
        BrokenCase{"TruncatedInTheHeader", "Japan: 25: 45: AS: 36.4",
                   "line 1: entity header with fewer than 8 fields"},
        BrokenCase{"TruncatedInThePrefixes", "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,J",
                   "the entity JA has no ';' at the end of the file"},
        BrokenCase{"TruncatedAfterTheHeader", "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:",
                   "the entity JA has no ';' at the end of the file"}),
    [](const testing::TestParamInfo<BrokenCase>& row) { return row.param.name; });

}  // namespace
}  // namespace korvane::replay
