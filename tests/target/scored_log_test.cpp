// A target log scored in tables of its own and held against the session's at the same contest
// minute, on a clock of its own start: figures counted by hand.

#include "target/scored_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr PaceSeconds kDay = 24 * kPaceHour;

// A QSO on `day` of March of `year`, `minutes` after 12:00, and what the country file says of
// its call.
struct Logged {
  LogQso qso;
  Resolution station;
};

Logged Qso(int year, int day, int minutes, const char* call, const char* prefix,
           const char* continent, const char* band = "20m", unsigned kHz = 14085) {
  Logged logged;
  LogQso& qso = logged.qso;
  qso.year = year;
  qso.month = 3;
  qso.day = day;
  qso.hour = 12 + minutes / 60;
  qso.minute = minutes % 60;
  qso.call = call;
  qso.band = band;
  qso.mode = "RTTY";
  qso.freqKHz = kHz;
  qso.rstSent = qso.rstRcvd = "599";
  qso.nrSent = "001";
  qso.nrRcvd = "002";
  logged.station.found = true;
  logged.station.prefix = prefix;
  logged.station.area = call;
  logged.station.continent = continent;
  return logged;
}

// Last year's contest, and this year's, each from 12:00.
const PaceSeconds kTargetStart = SecondsOf(Qso(2025, 15, 0, "", "", "").qso);
const PaceSeconds kOwnStart = SecondsOf(Qso(2026, 14, 0, "", "", "").qso);

PaceSeconds Minutes(int m) { return m * 60; }

std::string Totals(const ScoredPoint& p) {
  return std::to_string(p.qsos) + " QSOs " + std::to_string(p.points) + " points x " +
         std::to_string(p.multipliers) + " = " + std::to_string(p.score);
}

std::string Labels(const std::vector<FirstWorked>& worked) {
  std::string text;
  for (const FirstWorked& w : worked) text += w.band + " " + w.label + "; ";
  return text;
}

// The target: K1ABC (15 points, K and K1), OK1AB (10, OK), K1ABC again (a duplicate), and
// JA1XX an hour later (15, JA and JA1). Ours, a year on: DL2BB (8, DL) and K5XYZ (15, K and K5).
class TargetTest : public ::testing::Test {
 protected:
  TargetTest()
      : target_(kKorvaneContest, "DL", "EU", kTargetStart, kTargetStart + kDay),
        own_(kKorvaneContest, "DL", "EU", kOwnStart, kOwnStart + kDay) {
    for (const Logged& logged :
         {Qso(2025, 15, 10, "K1ABC", "K", "NA"), Qso(2025, 15, 20, "OK1AB", "OK", "EU"),
          Qso(2025, 15, 30, "K1ABC", "K", "NA"), Qso(2025, 15, 70, "JA1XX", "JA", "AS")}) {
      EXPECT_TRUE(target_.Add(logged.qso, logged.station));
    }
    for (const Logged& logged :
         {Qso(2026, 14, 5, "DL2BB", "DL", "EU"), Qso(2026, 14, 15, "K5XYZ", "K", "NA")}) {
      EXPECT_TRUE(own_.Add(logged.qso, logged.station));
    }
  }
  ScoredLog target_, own_;
};

// At minute 30 of each contest: ours 23 points x 3 = 69, the target's 25 x 3 = 75 (the duplicate
// at minute 30 counts for nothing); before its first QSO the target has nothing; at the end all.
TEST_F(TargetTest, TotalsAtTheSameContestMinute) {
  EXPECT_EQ(Totals(own_.At(kOwnStart + Minutes(30))), "2 QSOs 23 points x 3 = 69");
  EXPECT_EQ(Totals(target_.At(kTargetStart + Minutes(30))), "2 QSOs 25 points x 3 = 75");
  EXPECT_EQ(Totals(target_.At(kTargetStart + Minutes(9))), "0 QSOs 0 points x 0 = 0");
  EXPECT_EQ(Totals(target_.At(kTargetStart + kDay)), "3 QSOs 40 points x 5 = 200");
}

// In the hour after minute 30 the target made one QSO that counts; by minute 30 it had worked
// K1 and OK on 20m, which ours lacks.
TEST_F(TargetTest, ComingHourAndTheMultipliersItHadThatWeLack) {
  EXPECT_EQ(target_.CountedBetween(kTargetStart + Minutes(30), kTargetStart + Minutes(90)), 1);
  EXPECT_EQ(target_.CountedBetween(kTargetStart + Minutes(10), kTargetStart + Minutes(20)), 1);
  EXPECT_EQ(Labels(target_.WorkedBy(kTargetStart + Minutes(30))), "20m K; 20m K1; 20m OK; ");
  EXPECT_EQ(Labels(own_.WorkedBy(kOwnStart + Minutes(30))), "20m DL; 20m K; 20m K5; ");
}

// What the add refuses the target's scoring refuses too: another mode, a band the contest does
// not have, no number.
TEST(ScoredLogTest, RefusesWhatTheAddRefuses) {
  ScoredLog log(kKorvaneContest, "DL", "EU", kOwnStart, kOwnStart + kDay);
  Logged phone = Qso(2026, 14, 0, "K1ABC", "K", "NA");
  phone.qso.mode = "SSB";
  Logged topBand = Qso(2026, 14, 0, "K1ABC", "K", "NA", "160m", 1810);
  Logged noNumber = Qso(2026, 14, 0, "K1ABC", "K", "NA");
  noNumber.qso.nrRcvd.clear();
  for (const Logged& logged : {phone, topBand, noNumber}) {
    EXPECT_FALSE(log.Add(logged.qso, logged.station)) << logged.qso.band;
  }
  EXPECT_TRUE(log.Series().empty());
  EXPECT_EQ(log.PaceOf().At(kOwnStart + kPaceHour).run, 0);
}

// The pace the scored log keeps: its counted QSOs' points and new multipliers.
TEST_F(TargetTest, ThePaceOfTheScoredLog) {
  const PaceFigures f = target_.PaceOf().At(kTargetStart + Minutes(70));
  EXPECT_EQ(f.qsosLast60, 2);      // after minute 10: OK1AB and JA1XX
  EXPECT_EQ(f.pointsLast60, 25);   // 10 + 15
  EXPECT_EQ(f.multipliersLast60, 3);  // OK, JA, JA1
  EXPECT_EQ(f.hour, 2);
}

}  // namespace
}  // namespace korvane
