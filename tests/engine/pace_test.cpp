// The pace of a session at a moment, against figures counted by hand from the QSOs.

#include "engine/pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr PaceSeconds kStart = 12 * kPaceHour;  // the contest: 12:00 to 12:00 the next day
constexpr PaceSeconds kEnd = kStart + 24 * kPaceHour;

PaceSeconds At(int hour, int minute) { return hour * kPaceHour + minute * 60; }

PaceQso Qso(PaceSeconds time, const char* band, unsigned kHz, bool counted, int points,
            std::initializer_list<std::uint64_t> multipliers) {
  PaceQso qso;
  qso.time = time;
  qso.band = band;
  qso.mode = "RTTY";
  qso.kHz = kHz;
  qso.counted = counted;
  qso.points = points;
  for (const std::uint64_t key : multipliers) qso.AddMultiplier(key);
  return qso;
}

// A run of four on 14085, two QSOs searched on 20m (the second a duplicate), one on 40m after
// 45 minutes off. Multipliers 1 to 6 are new at 12:00 (two), 12:02, 12:05, 12:20 and 13:10.
const std::vector<PaceQso> kLog = {
    Qso(At(12, 0), "20m", 14085, true, 15, {1, 2}), Qso(At(12, 2), "20m", 14085, true, 15, {1, 3}),
    Qso(At(12, 4), "20m", 14085, true, 10, {2}),    Qso(At(12, 5), "20m", 14085, true, 15, {4}),
    Qso(At(12, 20), "20m", 14120, true, 8, {5}),    Qso(At(12, 25), "20m", 14130, false, 0, {6}),
    Qso(At(13, 10), "40m", 7040, true, 10, {6, 1})};

std::string Describe(const PaceFigures& f) {
  return "hour " + std::to_string(f.hour) + "/" + std::to_string(f.hours) + " left " +
         std::to_string(f.left) + "; " + std::to_string(f.qsos) + " QSOs " +
         std::to_string(f.points) + " x " + std::to_string(f.multipliers) + " = " +
         std::to_string(f.score) + "; last60 " + std::to_string(f.qsosLast60) + " QSOs " +
         std::to_string(f.pointsLast60) + " points " + std::to_string(f.multipliersLast60) +
         " mults; this hour " + std::to_string(f.qsosThisHour) + "; run/search/unknown " +
         std::to_string(f.run) + "/" + std::to_string(f.search) + "/" + std::to_string(f.unknown) +
         " this hour " + std::to_string(f.runThisHour) + "/" + std::to_string(f.searchThisHour) +
         "/" + std::to_string(f.unknownThisHour) + "; on " + std::to_string(f.onTime) + " off " +
         std::to_string(f.offTime) + "; projected " + std::to_string(f.projectedPoints) + " x " +
         std::to_string(f.projectedMultipliers) + " = " + std::to_string(f.projectedScore);
}

// Counted by hand at 13:15: the contest's second hour, 22 h 45 min left; in the last 60 minutes
// (after 12:15) the QSOs of 12:20 and 13:10 count (18 points, 2 new multipliers), the duplicate
// does not; 13:10 alone in this clock hour. 12:00 to 12:05 are a run (three at 14085 within ten
// minutes, then one two minutes on); 12:20 and 12:25 have one neighbour each and 13:10 none:
// unknown. On the air 12:00 to 12:25 (25 min) and from 13:10; 45 min off. The 73 points and 6
// multipliers of the counted QSOs (the duplicate's multiplier 6 is new at 13:10) go on at 18 points and 2 multipliers an hour for 22.75 hours:
// 73 + 409 = 482 points, 6 + 45 = 51 multipliers.
const char kAtQuarterPastOne[] =
    "hour 2/24 left 81900; 6 QSOs 73 x 6 = 438; last60 2 QSOs 18 points 2 mults; this hour 1; "
    "run/search/unknown 4/0/3 this hour 0/0/1; on 1500 off 2700; projected 482 x 51 = 24582";

TEST(PaceTest, FiguresAtAMomentAreTheOnesCountedByHand) {
  Pace pace(kStart, kEnd);
  for (const PaceQso& qso : kLog) pace.Add(qso);
  EXPECT_EQ(Describe(pace.At(At(13, 15))), kAtQuarterPastOne);
}

// A log handed in out of time order (as a host may log a QSO late) gives the same pace.
TEST(PaceTest, OrderOfTheQsosDoesNotMatter) {
  std::vector<PaceQso> reversed(kLog.rbegin(), kLog.rend());
  Pace pace(kStart, kEnd);
  for (const PaceQso& qso : reversed) pace.Add(qso);
  EXPECT_EQ(Describe(pace.At(At(13, 15))), kAtQuarterPastOne);
  std::vector<PaceQso> shuffled = {kLog[2], kLog[0], kLog[6], kLog[4], kLog[1], kLog[5], kLog[3]};
  Pace again(kStart, kEnd);
  for (const PaceQso& qso : shuffled) again.Add(qso);
  EXPECT_EQ(Describe(again.At(At(13, 15))), kAtQuarterPastOne);
}

// The rate of the last 10 QSOs runs from the first of them to the moment: twelve QSOs a minute
// apart from 12:00, asked at 12:11, have their last ten from 12:02, nine minutes: 66.7 an hour.
// With fewer than a hundred, that rate is none.
TEST(PaceTest, RateOfTheLastTenFromTheFirstOfThemToTheMoment) {
  Pace pace(kStart, kEnd);
  for (int m = 0; m < 12; ++m) pace.Add(Qso(At(12, m), "20m", 14085, true, 10, {}));
  const PaceFigures f = pace.At(At(12, 11));
  EXPECT_NEAR(f.rateLast10, 10 * 60 / 9.0, 1e-9);
  EXPECT_EQ(f.rateLast100, 0.0);
  EXPECT_EQ(f.run, 12);
  EXPECT_EQ(f.qsosThisHour, 12);
}

// A QSO gone from the log leaves the pace of the log without it, whichever it was: the first of a
// multiplier (a later QSO is its first now), one of a run, a duplicate, the last.
TEST(PaceTest, RemovedQsoLeavesThePaceOfTheLogWithoutIt) {
  for (std::size_t gone = 0; gone < kLog.size(); ++gone) {
    Pace pace(kStart, kEnd);
    Pace without(kStart, kEnd);
    for (std::size_t i = 0; i < kLog.size(); ++i) {
      pace.Add(kLog[i]);
      if (i != gone) without.Add(kLog[i]);
    }
    ASSERT_TRUE(pace.Remove(kLog[gone])) << gone;
    EXPECT_EQ(Describe(pace.At(At(13, 15))), Describe(without.At(At(13, 15))))
        << gone;
  }
  // Counted by hand without 12:00: multipliers 2 (12:04), 1 and 3 (12:02), 4, 5, 6 (13:10); the
  // three QSOs left at 14085 (12:02, 12:04, 12:05) are still a run; on the air from 12:02.
  Pace pace(kStart, kEnd);
  for (const PaceQso& qso : kLog) pace.Add(qso);
  ASSERT_TRUE(pace.Remove(kLog[0]));
  EXPECT_EQ(Describe(pace.At(At(13, 15))),
            "hour 2/24 left 81900; 5 QSOs 58 x 6 = 348; last60 2 QSOs 18 points 2 mults; this "
            "hour 1; run/search/unknown 3/0/3 this hour 0/0/1; on 1380 off 2700; projected 467 x "
            "51 = 23817");
  EXPECT_FALSE(pace.Remove(kLog[0]));
  EXPECT_FALSE(pace.Remove(Qso(At(12, 2), "20m", 14086, true, 15, {1, 3})));
}

struct ClockCase {
  const char* name;
  PaceSeconds now;
  int hour;
  PaceSeconds left;
};

// The contest's clock: before the start no hour, the last minute in the last hour, after the end
// nothing left.
TEST(PaceTest, ContestClock) {
  const ClockCase cases[] = {{"Before", At(11, 59), 0, 24 * kPaceHour + 60},
                             {"First minute", At(12, 0), 1, 24 * kPaceHour},
                             {"Last minute", kEnd - 60, 24, 60},
                             {"After", kEnd + kPaceHour, 24, 0}};
  const Pace pace(kStart, kEnd);
  for (const ClockCase& c : cases) {
    const PaceFigures f = pace.At(c.now);
    EXPECT_EQ(f.hour, c.hour) << c.name;
    EXPECT_EQ(f.hours, 24) << c.name;
    EXPECT_EQ(f.left, c.left) << c.name;
    EXPECT_EQ(f.projectedScore, 0) << c.name;
  }
}

// The live classifier gives each QSO of a stream what the run rule gives it: a run ends after two
// minutes without a QSO at its frequency, or after three QSOs in a row elsewhere; back at the
// frequency with two of its QSOs in the last ten minutes, it starts again.
TEST(RunClassifierTest, RunStartsWithThreeAndEndsByPauseOrElsewhere) {
  RunClassifier stream;
  std::vector<std::size_t> made;
  const struct {
    int minute;
    unsigned kHz;
  } qsos[] = {{0, 14085}, {3, 14085}, {4, 14100}, {5, 14085},  // run from the 3rd at 14085
              {6, 14085}, {7, 14110}, {8, 14120}, {9, 14130},  // three elsewhere: the run ends
              {10, 14085}, {20, 14085}};  // a run again (with 5 and 6), then a pause
  for (const auto& q : qsos) stream.Add(At(12, q.minute), q.kHz, &made);
  std::string runs;
  for (std::size_t i = 0; i < stream.size(); ++i) runs += stream.IsRun(i) ? 'R' : '.';
  EXPECT_EQ(runs, "RR.RR...R.");
  EXPECT_EQ(made, (std::vector<std::size_t>{3, 1, 0, 4, 8}));
}

}  // namespace
}  // namespace korvane
