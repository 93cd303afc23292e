// The pace the plug-in's own session keeps as the host logs and removes QSOs is the pace of the
// same QSOs scored as a log: the bundled log, hour by hour.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/display_state.h"
#include "engine/contest.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"
#include "logs/host_args.h"
#include "target/scored_log.h"
#include "target/target_log.h"
#include "tests/support/files.h"

namespace korvane {
namespace {

std::string Describe(const PaceFigures& f) {
  std::ostringstream out;
  out << "hour " << f.hour << "/" << f.hours << " left " << f.left << "; " << f.qsos << " QSOs "
      << f.points << " x " << f.multipliers << " = " << f.score << "; rates " << f.rateLast10
      << " " << f.rateLast100 << "; last60 " << f.qsosLast60 << " " << f.pointsLast60 << " "
      << f.multipliersLast60 << "; this hour " << f.qsosThisHour << "; run/search/unknown "
      << f.run << "/" << f.search << "/" << f.unknown << " this hour " << f.runThisHour << "/"
      << f.searchThisHour << "/" << f.unknownThisHour << "; on " << f.onTime << " off "
      << f.offTime << "; projected " << f.projectedScore;
  return out.str();
}

std::string Read(const std::string& path) {
  std::string text, error;
  EXPECT_TRUE(ReadLogFile(path, &text, &error)) << error;
  return text;
}

class SessionPaceTest : public ::testing::Test {
 protected:
  SessionPaceTest() {
    log_ = ParseCabrillo(Read(KORVANE_SOURCE_DIR "/examples/korvane-dl2krv.log"));
    std::string error;
    EXPECT_TRUE(countries_.Parse(Read(KORVANE_SOURCE_DIR "/tests/replay/data/cty-excerpt.dat"),
                                 false, &error))
        << error;
    qsos_ = QsosInTimeOrder(log_, std::numeric_limits<PaceSeconds>::max());
    own_ = countries_.Resolve(log_.Header("CALLSIGN"));
    // The contest from 00:00 of its first QSO's day to 00:00 after its last.
    std::string why;
    EXPECT_TRUE(ContestPeriodOf(log_, &start_, &end_, &why)) << why;
    contest_ = std::make_unique<Contest>(ContestServices(), display_, dir_.Slash());
    ResetArgs reset;
    reset.ownCall = "DL2KRV";
    reset.start = OleDate{static_cast<double>(start_) / 86400.0};
    reset.end = OleDate{static_cast<double>(end_) / 86400.0};
    reset.ownPrefix = own_.prefix.c_str();
    reset.ownContinent = own_.continent.c_str();
    contest_->ResetStats(reset);
  }

  // The host logs the QSO (or removes it) as the replay tool hands it in.
  void Host(const LogQso& qso, bool add = true) {
    const Resolution station = countries_.Resolve(qso.call);
    const std::string continent = ContinentOf(qso, station);
    QsoArgs args = AddArgsOf(qso, station, continent);
    args.ownCall = "DL2KRV";
    if (add) {
      contest_->AddData(args);
    } else {
      contest_->RemoveData(args);
    }
  }
  void Log(const LogQso& qso) { Host(qso); }
  void Remove(const LogQso& qso) { Host(qso, false); }
  // The log's QSOs scored as a target log is, up to `upTo`.
  std::unique_ptr<ScoredLog> Scored(PaceSeconds upTo) const {
    auto scored =
        std::make_unique<ScoredLog>(kKorvaneContest, own_.prefix, own_.continent, start_, end_);
    ScoreLogUpTo(log_, countries_, upTo, scored.get());
    return scored;
  }
  double OleOf(PaceSeconds seconds) const { return static_cast<double>(seconds) / 86400.0; }

  ContestLog log_;
  CountryFile countries_;
  std::vector<const LogQso*> qsos_;
  Resolution own_;
  PaceSeconds start_ = 0, end_ = 0;
  testing::TempDir dir_;
  DisplayState display_;
  std::unique_ptr<Contest> contest_;
};

// Asked at every hour of the contest as the QSOs come, the session's pace is the scored log's,
// whose totals are the tally's.
TEST_F(SessionPaceTest, EveryHourAsTheQsosCome) {
  ASSERT_GT(qsos_.size(), 300u);
  std::size_t next = 0;
  int hoursWithQsos = 0;
  for (PaceSeconds hour = start_; hour <= end_; hour += kPaceHour) {
    const std::size_t before = next;
    for (; next < qsos_.size() && SecondsOf(*qsos_[next]) <= hour; ++next) Log(*qsos_[next]);
    if (next > before) ++hoursWithQsos;
    const std::unique_ptr<ScoredLog> scored = Scored(hour);
    const PaceFigures kept = contest_->PaceAt(OleOf(hour));
    const ScoredPoint totals = scored->At(hour);
    EXPECT_EQ(Describe(kept), Describe(scored->PaceOf().At(hour))) << (hour - start_) / kPaceHour;
    EXPECT_EQ(kept.qsos, totals.qsos);
    EXPECT_EQ(kept.points, totals.points);
    EXPECT_EQ(kept.multipliers, totals.multipliers);
    EXPECT_EQ(kept.score, totals.score);
  }
  EXPECT_GT(hoursWithQsos, 10);
}

// A QSO the host removes leaves the pace of the log without it: the first QSO (the first of its
// multipliers), one in a run in the middle, the last; a new session starts from nothing.
TEST_F(SessionPaceTest, RemovalsAndANewSession) {
  for (const LogQso* qso : qsos_) Log(*qso);
  const PaceSeconds last = SecondsOf(*qsos_.back());
  EXPECT_EQ(Describe(contest_->PaceAt(OleOf(last))), Describe(Scored(last)->PaceOf().At(last)));
  std::vector<const LogQso*> gone;
  for (const std::size_t i : {std::size_t{0}, qsos_.size() / 2, qsos_.size() - 1}) {
    Remove(*qsos_[i]);
    gone.push_back(qsos_[i]);
    auto scored =
        std::make_unique<ScoredLog>(kKorvaneContest, own_.prefix, own_.continent, start_, end_);
    for (const LogQso* qso : qsos_) {
      if (std::find(gone.begin(), gone.end(), qso) == gone.end()) {
        scored->Add(*qso, countries_.Resolve(qso->call));
      }
    }
    EXPECT_EQ(Describe(contest_->PaceAt(OleOf(last))), Describe(scored->PaceOf().At(last))) << i;
  }

  ResetArgs reset;
  reset.ownCall = "DL2KRV";
  reset.start = OleDate{OleOf(start_)};
  reset.end = OleDate{OleOf(end_)};
  reset.ownPrefix = own_.prefix.c_str();
  reset.ownContinent = own_.continent.c_str();
  contest_->ResetStats(reset);
  const PaceFigures fresh = contest_->PaceAt(OleOf(last));
  EXPECT_EQ(fresh.qsos, 0);
  EXPECT_EQ(fresh.run + fresh.search + fresh.unknown, 0);
  EXPECT_EQ(fresh.hours, static_cast<int>((end_ - start_) / kPaceHour));
}

}  // namespace
}  // namespace korvane
