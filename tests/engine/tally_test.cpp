/*
 * Tests the contest scoring engine. QsoPoints gives the points for one QSO. TallyScore turns a
 * session's tables into band rows, totals, multipliers, score, rate figures and the last QSO's
 * points. Other tests cover the band sort order and the count of bad journal lines. Each fixture
 * test starts a session, adds QSO records, and then calls TallyScore on the session's tables,
 * which both returns a ScoreTally and rewrites the worked prefix and area lists in those tables.
 * Parameterised rows carry a name so that a failing case prints as that name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/journal.h"
#include "engine/tally.h"
#include "engine_support.h"

namespace korvane::testing {
namespace {

using Lines = std::vector<std::string>;

// One scoring rule: the own station's prefix and continent, the worked station's prefix and
// continent, and the points expected for that QSO.
struct PointsCase {
  const char* name;
  const char* ownPrefix;
  const char* ownContinent;
  const char* prefix;
  const char* continent;
  int points;
};
// gtest prints a parameter through PrintTo, so a failure shows only the row's name, not its raw
// fields.
void PrintTo(const PointsCase& row, std::ostream* os) { *os << row.name; }

class PointsTest : public EngineTest, public ::testing::WithParamInterface<PointsCase> {};

// The per-QSO rule and the band total, which sums it whenever a DL station is in EU.
TEST_P(PointsTest, ScoresOneQso) {
  const PointsCase& c = GetParam();
  StartSession(c.ownPrefix, c.ownContinent);
  // The first record added must yield 1; the assertion stops the test before qsoLog[0] is read
  // from an empty log.
  ASSERT_EQ(Add(Station("X1X", "20m", c.prefix, c.continent)), 1);
  // QsoPoints gets the same own prefix and continent that StartSession received, so the direct
  // rule and the tally below score the record alike.
  EXPECT_EQ(QsoPoints(kKorvaneContest, contest->Tables().qsoLog[0], c.ownPrefix, c.ownContinent), c.points);
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  ASSERT_EQ(tally.rows.size(), 1u);
  // With one record on one band, both the band row and lastQsoPoints equal that record's points.
  EXPECT_EQ(tally.rows[0].points, c.points);
  EXPECT_EQ(tally.lastQsoPoints, c.points);
}

// Worked rows: F against OK, both in EU, scores 10 as the same continent. Against "eu" the
// continent comparison is exact, so the same pair scores 15 as another continent. Two empty
// prefixes count as the own entity and score 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, PointsTest,
    ::testing::Values(PointsCase{"OwnEntity", "F", "EU", "F", "EU", 5},
                      PointsCase{"OwnContinent", "F", "EU", "OK", "EU", 10},
                      PointsCase{"OtherContinent", "F", "EU", "K", "NA", 15},
                      PointsCase{"DlFromDl", "DL", "EU", "DL", "EU", 8},
                      PointsCase{"DlFromEurope", "F", "EU", "DL", "EU", 13},
                      PointsCase{"DlFromAsia", "JA", "AS", "DL", "EU", 20},
                      PointsCase{"OwnEntityOutsideEurope", "K", "NA", "K", "NA", 5},
                      PointsCase{"EmptyPrefixAgainstEmptyOwn", "", "EU", "", "AF", 5},
                      PointsCase{"ContinentComparedExactly", "F", "EU", "OK", "eu", 15}),
    CaseName<PointsCase>);

// A log over three bands: every multiplier kind, a duplicate and a call-less record.
class TallyTest : public EngineTest {
 protected:
  // From DL in EU every counted QSO here is on another continent and scores 15. Duplicate and
  // call-less records add nothing, so 20m holds 4 QSOs, 40m 3 and 15m 1.
  void SetUp() override {
    StartSession("DL", "EU");
    Add(Station("K1ABC", "20m", "K", "NA"));
    Add(Station("JA1ZZ", "20m", "JA", "AS"));
    Add(Station("K1DEF", "20m", "K", "NA"));      // K and K1 known on 20m
    Add(Station("K2XX", "20m", "K", "NA"));       // new area only
    Add(Station("JA1ZZ", "20m", "JA", "AS"));     // duplicate
    Add(Station("VE3AA", "40m", "VE", "NA"));
    Add(Station("VK2AB", "40m", "VK", "OC"));
    Add(Station("K1ABC", "40m", "K", "NA"));      // the same prefix counts again on 40m
    Add(Station("", "40m", "F", "EU"));           // no call: ignored entirely
    Add(Station("", "40m", "F", "EU"));           // ... even as a duplicate
    Add(Station("KNOAREA", "15m", "K", "NA"));    // prefix K without a digit
  }
};

TEST_F(TallyTest, CountsRowsTotalsAndScore) {
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  // Bands come out lowest first (40m, 20m, 15m), not in log order where 20m came first, and the
  // rows follow the same order.
  EXPECT_EQ(contest->Tables().seenBands, (Lines{"40m", "20m", "15m"}));
  ASSERT_EQ(tally.rows.size(), 3u);
  struct Expected {
    const char* band;
    int qsos, points, dxcc, k, ja, ve, vk;
  };
  // On 40m, VE, VK and K are three prefixes, with areas K1, VE3 and VK2. On 20m the prefixes are K
  // and JA, with areas K1, K2 and JA1. On 15m there is prefix K and no area, since KNOAREA has no
  // digit.
  const Expected rows[] = {{"40m", 3, 45, 3, 1, 0, 1, 1},
                           {"20m", 4, 60, 2, 2, 1, 0, 0},
                           {"15m", 1, 15, 1, 0, 0, 0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    const BandTally& r = tally.rows[i];
    SCOPED_TRACE(rows[i].band);
    EXPECT_EQ(r.band, rows[i].band);
    EXPECT_EQ(r.qsos, rows[i].qsos);
    EXPECT_EQ(r.points, rows[i].points);
    EXPECT_EQ(r.Multipliers(MultiplierKind::kDxccPrefix), rows[i].dxcc);
    EXPECT_EQ(r.areas[kAreaK], rows[i].k);
    EXPECT_EQ(r.areas[kAreaJA], rows[i].ja);
    EXPECT_EQ(r.areas[kAreaVE], rows[i].ve);
    EXPECT_EQ(r.areas[kAreaVK], rows[i].vk);
  }
  EXPECT_EQ(tally.total.qsos, 8);
  EXPECT_EQ(tally.total.points, 120);
  EXPECT_EQ(tally.total.Multipliers(MultiplierKind::kDxccPrefix), 6);
  EXPECT_EQ(tally.total.areas[kAreaK], 3);
  EXPECT_EQ(tally.total.areas[kAreaJA], 1);
  EXPECT_EQ(tally.total.areas[kAreaVE], 1);
  EXPECT_EQ(tally.total.areas[kAreaVK], 1);
  EXPECT_EQ(tally.dupes, 1) << "the call-less duplicate is not counted";
  // The score is total points times all multipliers: 6 prefixes plus 3 K, 1 JA, 1 VE and 1 VK
  // areas make 12, so 120 * 12.
  EXPECT_EQ(tally.score, 120 * 12);
}

TEST_F(TallyTest, RebuildsWorkedListsInLogOrder) {
  ContestTables& t = contest->Tables();
  t.workedMults[5] = {"stale"};  // a slot of a band not in the log keeps its contents
  // Slot 3 belongs to 20m, which is in the log, so this stale entry must be replaced by the
  // rebuilt list.
  t.workedMults[3] = {"stale"};
  // The returned tally is ignored; this test checks only how TallyScore rewrote the tables.
  TallyScore(t, nullptr);
  // Each QSO appends its prefix and then its area where they are new on the band. K1DEF adds
  // nothing after K1ABC, K2XX adds only K2, and the JA1ZZ duplicate adds nothing.
  EXPECT_EQ(t.workedMults[3], (Lines{"K", "K1", "JA", "JA1", "K2"}));
  EXPECT_EQ(t.workedAreas[kAreaK][3], (Lines{"K1", "K2"}));
  EXPECT_EQ(t.workedAreas[kAreaJA][3], (Lines{"JA1"}));
  EXPECT_EQ(t.workedMults[2], (Lines{"VE", "VE3", "VK", "VK2", "K", "K1"}));
  EXPECT_EQ(t.workedAreas[kAreaVE][2], (Lines{"VE3"}));
  EXPECT_EQ(t.workedAreas[kAreaVK][2], (Lines{"VK2"}));
  EXPECT_EQ(t.workedAreas[kAreaK][2], (Lines{"K1"}));
  // KNOAREA gives prefix K on 15m but no area entry.
  EXPECT_EQ(t.workedMults[4], (Lines{"K"}));
  EXPECT_TRUE(t.workedAreas[kAreaK][4].empty());
  EXPECT_EQ(t.workedMults[5], (Lines{"stale"}));
  // Slot 0 stays empty because no logged band uses it.
  EXPECT_TRUE(t.workedMults[0].empty());
}

TEST_F(EngineTest, BandInOtherLetterCaseTakesItsOwnSlot) {
  StartSession();
  Add(Station("DL2AA", "40m", "DL", "EU"));
  Add(Station("K5AA", "20M", "K", "NA"));
  Add(Station("OK1AA", "20m", "OK", "EU"));
  Add(Station("K5BB", "20m", "K", "NA"));
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  // "20M" is a band name of its own; it sorts after "20m" because 'm' is a higher byte than 'M'.
  EXPECT_EQ(contest->Tables().seenBands, (Lines{"40m", "20m", "20M"}));
  ASSERT_EQ(tally.rows.size(), 3u);
  EXPECT_EQ(tally.rows[2].band, "20M");
  // The 20M row still counts its own K area from K5AA, though the shared slot already lists K5.
  EXPECT_EQ(tally.rows[2].areas[kAreaK], 1);
  EXPECT_EQ(contest->Tables().workedMults[2], (Lines{"DL"})) << "40m keeps its own list";
  // The expected list has OK first although K5AA was logged before OK1AA. The 20m QSOs come first,
  // then the 20M one, which adds nothing new to the shared slot.
  EXPECT_EQ(contest->Tables().workedMults[3], (Lines{"OK", "K", "K5"}))
      << "20m and 20M share the 20m slot";
  EXPECT_EQ(contest->Tables().workedAreas[kAreaK][3], (Lines{"K5"}));
}

// Names are compared after left-padding with '0' to 20 characters, then sorted descending by byte.
// Padded 160m has '1' where padded 80m still has '0', so 160m comes first, which puts the lowest
// band first.
TEST(BandOrderTest, SortsByZeroPaddedNameDescending) {
  Lines bands = {"10m", "160m", "20m", "80m", "15m", "40m"};
  SortBandsLowestFirst(bands);
  EXPECT_EQ(bands, (Lines{"160m", "80m", "40m", "20m", "15m", "10m"}));

  // "20m" precedes "20M" since 'm' is above 'M'. Padded 15m has '1' where padded 2m still has '0',
  // so 15m precedes 2m.
  Lines cases = {"20M", "20m", "2m", std::string(21, 'a'), "15m"};
  SortBandsLowestFirst(cases);
  // A name of 20 characters or more is compared unpadded, so it sorts above every padded one.
  EXPECT_EQ(cases, (Lines{std::string(21, 'a'), "20m", "20M", "15m", "2m"}));

  // Bytes compare unsigned; a longer name that starts with a padded one sorts above it.
  const std::string longer = std::string(19, '0') + "1x";
  // 0xE9 is above 'z' only as an unsigned byte, so "\xE9m" comes first. Padded "1" is nineteen '0'
  // followed by "1", a prefix of longer, so longer sorts before it.
  Lines bytes = {"1", "zm", longer, "\xE9m"};
  SortBandsLowestFirst(bytes);
  EXPECT_EQ(bytes, (Lines{"\xE9m", "zm", longer, "1"}));
}

TEST_F(EngineTest, RowStaysForBandWhoseQsosWereRemoved) {
  StartSession();
  Add(Station("K1AA", "20m", "K", "NA"));
  Add(Station("VE3AA", "40m", "VE", "NA"));
  Remove(Station("VE3AA", "40m", "VE", "NA"));
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  // The 40m row survives with zero QSOs, points and multipliers after its only QSO is removed, and
  // it sorts first as the lower band.
  ASSERT_EQ(tally.rows.size(), 2u);
  EXPECT_EQ(tally.rows[0].band, "40m");
  EXPECT_EQ(tally.rows[0].qsos, 0);
  EXPECT_EQ(tally.rows[0].points, 0);
  EXPECT_EQ(tally.rows[0].Multipliers(MultiplierKind::kDxccPrefix), 0);
  // The 40m slot list is rebuilt empty rather than keeping VE and VE3.
  EXPECT_TRUE(contest->Tables().workedMults[2].empty());
}

TEST_F(EngineTest, LastQsoPointsComeFromTheLastCountedQsoOnTheLastBand) {
  StartSession("DL", "EU");
  Add(Station("JA1AA", "20m", "JA", "AS", At(2020, 3, 14, 12, 0)));  // 15
  Add(Station("F5AA", "20m", "F", "EU", At(2020, 3, 14, 12, 1)));    // 10
  Add(Station("K1AA", "40m", "K", "NA", At(2020, 3, 14, 12, 2)));    // 15
  Add(Station("F5AA", "20m", "F", "EU", At(2020, 3, 14, 12, 3)));    // duplicate, last record
  // Rows run 40m then 20m, so the last band is 20m. Its last counted QSO is F5AA at 12:01, worth
  // 10. The result is neither K1AA (the latest counted by time, 15) nor the duplicate logged last.
  EXPECT_EQ(TallyScore(contest->Tables(), nullptr).lastQsoPoints, 10);
}

TEST_F(EngineTest, EmptyLogCountsNothing) {
  StartSession();
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  EXPECT_TRUE(tally.rows.empty());
  EXPECT_EQ(tally.score, 0);
  // The four rate figures are summed so that one check shows they all stay zero.
  EXPECT_EQ(tally.qsos60 + tally.qsos10 + tally.points60 + tally.points10, 0);
  EXPECT_EQ(tally.lastQsoPoints, 0);
}

struct RateCase {
  const char* name;
  double secondsBefore;  // how long before the last QSO (the reference) the first one was logged
  // Whether the first QSO should count in the 60-minute figures and in the 10-minute figures.
  bool in60;
  bool in10;
};
void PrintTo(const RateCase& row, std::ostream* os) { *os << row.name; }

class RateTest : public EngineTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, WindowsRoundToTheSecond) {
  StartSession("DL", "EU");
  // The second QSO added carries this time and is the last record, so it is the reference for both
  // windows and always counts in them.
  const OleDate reference = At(2020, 3, 14, 14, 12);
  Qso first = Station("K1AA", "20m", "K", "NA");  // 15 points
  // OleDate.value counts days, so the seconds are divided by 86400 to move the first QSO that far
  // back.
  first.time = OleDate{reference.value - GetParam().secondsBefore / 86400.0, DateStatus::kValid};
  Add(first);
  Add(Station("F5AA", "40m", "F", "EU", reference));  // 10 points, in both windows
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  EXPECT_EQ(tally.qsos60, 1 + (GetParam().in60 ? 1 : 0));
  EXPECT_EQ(tally.points60, 10 + (GetParam().in60 ? 15 : 0));
  EXPECT_EQ(tally.qsos10, 1 + (GetParam().in10 ? 1 : 0));
  EXPECT_EQ(tally.points10, 10 + (GetParam().in10 ? 15 : 0));
}

// Gaps are rounded to the whole second before comparing. 599.4 s rounds to 599 and stays in the
// 10-minute window; 599.6 s rounds to 600 and falls out. 3599.6 s likewise falls out of the
// 60-minute window. A first QSO timed after the reference (-7200) counts in both, since the
// reference is the last record, not the latest time.
INSTANTIATE_TEST_SUITE_P(
    Windows, RateTest,
    ::testing::Values(RateCase{"SameMinute", 30, true, true},
                      RateCase{"NineMinutes59Point4", 599.4, true, true},
                      RateCase{"NineMinutes59Point6", 599.6, true, false},
                      RateCase{"TenMinutes", 600, true, false},
                      RateCase{"FiftyNineMinutes59Point4", 3599.4, true, false},
                      RateCase{"FiftyNineMinutes59Point6", 3599.6, false, false},
                      RateCase{"TwoHours", 7200, false, false},
                      RateCase{"LaterThanReference", -7200, true, true}),
    CaseName<RateCase>);

TEST_F(EngineTest, SingleQsoFallsInBothWindows) {
  StartSession("DL", "EU");
  Add(Station("K1AA", "20m", "K", "NA", At(2020, 3, 14, 14, 12)));
  // A lone QSO is its own reference, so it counts in both windows with its 15 points.
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  EXPECT_EQ(tally.qsos60, 1);
  EXPECT_EQ(tally.qsos10, 1);
  EXPECT_EQ(tally.points10, 15);
}

TEST_F(EngineTest, ExportSessionCountsNoRates) {
  // With 1 as the third StartSession argument the rate figures stay zero, while totals, score and
  // last points are still counted.
  StartSession("DL", "EU", 1);
  Add(Station("K1AA", "20m", "K", "NA", At(2020, 3, 14, 14, 10)));
  Add(Station("K2AA", "20m", "K", "NA", At(2020, 3, 14, 14, 12)));
  const ScoreTally tally = TallyScore(contest->Tables(), nullptr);
  EXPECT_EQ(tally.qsos60 + tally.qsos10 + tally.points60 + tally.points10, 0);
  EXPECT_EQ(tally.total.qsos, 2);
  // Two K QSOs on 20m give 30 points; prefix K plus areas K1 and K2 make 3 multipliers.
  EXPECT_EQ(tally.score, 30 * 3);
  EXPECT_EQ(tally.lastQsoPoints, 15);
}

struct BadLinesCase {
  const char* name;
  Lines lines;
  int count;
};
void PrintTo(const BadLinesCase& row, std::ostream* os) { *os << row.name; }

class BadLinesTest : public ::testing::TestWithParam<BadLinesCase> {};

TEST_P(BadLinesTest, SkipsHeaderAndDuplicates) {
  EXPECT_EQ(CountBadQsoLines(GetParam().lines), GetParam().count);
}

// Of the four journal lines, the header and the DUPE line are not counted, leaving 2. An empty
// line counts as bad, and no lines count 0.
INSTANTIATE_TEST_SUITE_P(
    Journal, BadLinesTest,
    ::testing::Values(
        BadLinesCase{"JournalOfEveryKind",
                     {"KORVANE Contest UBN file",
                      "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!",
                      "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   DUPE !!!",
                      "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599     NO RX NUMBER !!!"},
                     2},
        BadLinesCase{"WordsAtTheStartStillCount", {"DUPE", "UBN file", "xUBN", "xDUPE"}, 2},
        BadLinesCase{"EmptyLineCounts", {""}, 1},
        BadLinesCase{"NoLines", {}, 0}),
    CaseName<BadLinesCase>);

}  // namespace
}  // namespace korvane::testing
