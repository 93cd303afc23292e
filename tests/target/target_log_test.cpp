// A target log read from its file by the library: its one-line refusals, and its standing at a
// contest minute against what a session of the plug-in has worked.

#include "target/target_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "display/display_state.h"
#include "engine/contest.h"
#include "tests/support/files.h"
#include "tests/support/hostile_targets.h"

namespace korvane {
namespace {

const char* const kLastYear = testing::kLastYearTarget;

class TargetLogTest : public ::testing::Test {
 protected:
  TargetLogTest() {
    std::string error;
    countries_.Parse(
        "Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n DL;\n"
        "United States: 05: 08: NA: 43.00: 87.90: 5.0: K:\n K,W;\n"
        "Czech Republic: 15: 28: EU: 50.00: -16.00: -1.0: OK:\n OK;\n"
        "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n JA;\n",
        false, &error);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  testing::TempDir dir_;
  CountryFile countries_;
};

// A file that cannot be a target gives one line and no target; none of it is read past the
// bound, and nothing of its bytes but the path reaches the message.
TEST_F(TargetLogTest, RefusalsInOneLine) {
  for (const testing::HostileTarget& c : testing::HostileTargets()) {
    const std::string expected = testing::WriteHostileTarget(c, dir_.Path() + "/target.log");
    std::string error;
    EXPECT_EQ(TargetLog::Load(dir_.Path() + "/target.log", countries_, kKorvaneContest, &error),
              nullptr)
        << c.name;
    EXPECT_EQ(error, expected) << c.name;
  }
  // What is no plain file is not read at all: a folder, a device.
  for (const std::string& path : {dir_.Path(), std::string("/dev/zero")}) {
    std::string error;
    EXPECT_EQ(TargetLog::Load(path, countries_, kKorvaneContest, &error), nullptr) << path;
    EXPECT_EQ(error, "cannot read " + path + ": not a plain file");
  }
}

// A session of the plug-in at 12:30 of its contest's first day holds DL and K5 on 20m; last
// year's log at 12:30 of its first day had K1ABC (K, K1) and OK1AB (OK): 25 points x 3 = 75,
// JA1XX in its next hour, and K1 and OK on 20m that the session lacks.
TEST_F(TargetLogTest, StandingAgainstTheSessionsWorkedMultipliers) {
  std::string error;
  const std::unique_ptr<TargetLog> target =
      TargetLog::Load(Write("last-year.log", kLastYear), countries_, kKorvaneContest, &error);
  ASSERT_NE(target, nullptr) << error;
  EXPECT_EQ(target->Call(), "DL1AAA");

  DisplayState display;
  Contest contest(ContestServices(), display, dir_.Slash());
  ResetArgs reset;
  reset.ownCall = "DL1AAA";
  reset.start = OleDate{MakeOleDate(2026, 3, 14)};
  reset.end = OleDate{MakeOleDate(2026, 3, 15)};
  reset.ownPrefix = "DL";
  reset.ownContinent = "EU";
  contest.ResetStats(reset);
  const struct {
    const char* call;
    const char* prefix;
    const char* continent;
    int minute;
  } logged[] = {{"DL2BB", "DL", "EU", 5}, {"K5XYZ", "K", "NA", 15}};
  for (const auto& q : logged) {
    QsoArgs args;
    args.ownCall = "DL1AAA";
    args.call = q.call;
    args.time = OleDate{MakeOleDate(2026, 3, 14, 12, q.minute)};
    args.freqHz = 14085000;
    args.mode = "RTTY";
    args.rstSent = args.rstRcvd = "599";
    args.nrSent = args.nrRcvd = "001";
    args.area = q.call;
    args.prefix = q.prefix;
    args.continent = q.continent;
    args.band = "20m";
    ASSERT_EQ(contest.AddData(args), 1);
  }
  const PaceFigures ours = contest.PaceAt(MakeOleDate(2026, 3, 14, 12, 30));
  EXPECT_EQ(ours.elapsed, 12 * kPaceHour + 30 * 60);
  const TargetStanding standing = target->At(ours.elapsed, contest.WorkedMultipliers());
  std::string lacking;
  for (const TargetStanding::Band& band : standing.lacking) {
    lacking += band.band + ":";
    for (const std::string& label : band.labels) lacking += " " + label;
  }
  EXPECT_EQ(standing.totals.qsos, 2);
  EXPECT_EQ(standing.totals.score, 75);
  EXPECT_EQ(standing.nextHourQsos, 1);
  EXPECT_EQ(lacking, "20m: K1 OK");
  EXPECT_EQ(standing.lackingTotal, 2u);
}

}  // namespace
}  // namespace korvane
