// The results call's running tally against the full pass over the log: long random sessions of
// adds, removals, session starts, rebuilt logs and results calls must leave both with the same
// tally, the same worked lists and the same report, byte for byte, after every call.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/report.h"
#include "engine/tally.h"
#include "engine_support.h"
#include "platform/text_file.h"

namespace korvane::testing {
namespace {

// Every field of a tally, one per line.
std::string Dump(const ScoreTally& t) {
  std::ostringstream out;
  const auto row = [&out](const BandTally& r) {
    out << "[" << r.band << "] " << r.qsos << " " << r.points << " " << r.Multipliers(MultiplierKind::kDxccPrefix) << " " << r.areas[kAreaK]
        << " " << r.areas[kAreaJA] << " " << r.areas[kAreaVE] << " " << r.areas[kAreaVK] << " "
        << r.Multipliers(MultiplierKind::kCallArea) << " "
        << r.Multipliers(MultiplierKind::kContinent) << " / " << r.sameEntity << " "
        << r.sameContinent << " " << r.otherContinent << " " << r.dlQsos << "\n";
  };
  for (const BandTally& r : t.rows) row(r);
  row(t.total);
  out << "dupes " << t.dupes << " bad " << t.badQsos << " score " << t.score << " rates "
      << t.qsos60 << " " << t.points60 << " " << t.qsos10 << " " << t.points10 << " last "
      << t.lastQsoPoints << "\n";
  return out.str();
}

// What a results call leaves in the tables.
std::string DumpLists(const ContestTables& t) {
  std::ostringstream out;
  for (const std::string& band : t.seenBands) out << band << ",";
  out << "\n";
  const auto lists = [&out](const BandLists& family) {
    for (const std::vector<std::string>& slot : family) {
      for (const std::string& entry : slot) out << entry << ",";
      out << "|";
    }
    out << "\n";
  };
  lists(t.workedMults);
  for (const BandLists& family : t.workedAreas) lists(family);
  return out.str();
}

const char* const kCalls[] = {"K1AB", "W2CD", "JA1XY", "JH3ZZ", "VE3AA", "VK2BB", "DL1QQ",
                              "DK7RR", "F5XX",  "OK1TT", "UA9AA", "", "KH6Z", "ZS1A"};
const char* const kBands[] = {"80m", "40m", "20m", "15m", "10m", "20M", "160m"};
const char* const kPrefixes[] = {"K", "JA", "VE", "VK", "DL", "F", "OK", "UA9", "", "ja"};
const char* const kContinents[] = {"NA", "AS", "EU", "OC", "AF", "eu", ""};
const char* const kOwn[][2] = {{"DL", "EU"}, {"K", "NA"}, {"JA", "AS"}, {"", "EU"}};
// Steps between two QSOs' times: the windows' edges rounded to the second on either side.
const double kStepSeconds[] = {0,     1,     30,     90,     599.4, 599.6,
                               600,   3599.4, 3599.6, 3600,   -120,  -7200};

class RunningTallyTest : public EngineTest {
 protected:
  // The running tally, then the full pass on the same tables: both must agree, and so must the
  // worked lists each leaves behind.
  void ExpectSameTally(unsigned seed, int op) {
    ContestTables& t = contest->Tables();
    const ScoreTally running = CurrentTally(t, 0);
    const std::string runningLists = DumpLists(t);
    const ScoreTally full = TallyScore(t, nullptr);
    ASSERT_EQ(Dump(running), Dump(full)) << "seed " << seed << ", operation " << op;
    ASSERT_EQ(runningLists, DumpLists(t)) << "seed " << seed << ", operation " << op;
  }

  // A results call as the host makes it, against the full pass rendered the same way.
  void ExpectSameReport(unsigned seed, int op) {
    int flag = 0;
    const std::string report = contest->GetResult(&flag, nullptr);
    ContestTables& t = contest->Tables();
    const std::string lists = DumpLists(t);
    std::vector<std::string> lines;
    const bool read = ReadTextLines(JournalPath(), &lines);
    const ScoreTally full = TallyScore(t, read ? &lines : nullptr);
    const std::string expected =
        t.htmlResults != 0 ? RenderHtmlReport(full, t) : RenderTextReport(full, t);
    ASSERT_EQ(report, expected) << "seed " << seed << ", operation " << op;
    ASSERT_EQ(lists, DumpLists(t)) << "seed " << seed << ", operation " << op;
  }

  void RunSession(unsigned seed, int operations) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](auto& table) {
      return table[rng() % (sizeof(table) / sizeof(table[0]))];
    };
    std::vector<Qso> logged;  // what this session has added, to remove again
    double seconds = 0;
    const auto nextQso = [&] {
      seconds += pick(kStepSeconds);
      Qso q = Station(pick(kCalls), pick(kBands), pick(kPrefixes), pick(kContinents));
      q.area = q.call.empty() ? "7" : q.call;
      q.time = At(2020, 3, 14, 12, 0);
      q.time.value += seconds / 86400.0;
      return q;
    };
    for (int op = 0; op < operations && !HasFatalFailure(); ++op) {
      const unsigned roll = rng() % 100;
      if (roll < 2) {
        const auto& own = pick(kOwn);
        cabrillo.confirm = rng() % 2 == 0;
        StartSession(own[0], own[1], rng() % 4 == 0 ? 1 : 0);
        logged.clear();
        if (rng() % 2 == 0) contest->SetVersion();
      } else if (roll < 4) {
        // The host logs the whole log again after a session start: hundreds of adds in a row.
        StartSession(pick(kOwn)[0], "EU");
        for (int i = 0; i < 300; ++i) {
          logged.push_back(nextQso());
          Add(logged.back());
        }
      } else if (roll < 20 && !logged.empty()) {
        const std::size_t at = rng() % logged.size();
        Remove(logged[at]);
        logged.erase(logged.begin() + static_cast<long>(at));
      } else if (roll < 30) {
        ExpectSameReport(seed, op);
        continue;
      } else if (roll < 31) {
        // Tables changed behind the entry points' backs, as tests and tools do.
        contest->Tables().ownPrefix = pick(kOwn)[0];
      } else if (roll < 32) {
        const Qso q = nextQso();
        CInfo record;
        record.m_call = q.call;
        record.m_prefix = q.prefix;
        record.m_continent = q.continent;
        record.m_band = q.band;
        record.m_time = q.time;
        SetCallAreas(kKorvaneContest, record, q.prefix, q.area);
        contest->Tables().qsoLog.push_back(record);
      } else {
        logged.push_back(nextQso());
        Add(logged.back());
      }
      ExpectSameTally(seed, op);
    }
  }
};

// Removing the record that first showed a multiplier moves it to where the next record shows
// it; the last QSO's points and the rate windows follow the new last record.
TEST_F(RunningTallyTest, RemovalReordersTheWorkedListsAndMovesTheReference) {
  StartSession("DL", "EU");
  const Qso qsos[] = {Station("K1AB", "20m", "K", "NA", At(2020, 3, 14, 12, 0)),
                      Station("JA1XY", "20m", "JA", "AS", At(2020, 3, 14, 12, 5)),
                      Station("W2CD", "20m", "K", "NA", At(2020, 3, 14, 12, 30)),
                      Station("VE3AA", "20m", "VE", "NA", At(2020, 3, 14, 14, 0))};
  for (const Qso& q : qsos) ASSERT_EQ(Add(q), 1);
  ContestTables& t = contest->Tables();
  const ScoreTally before = CurrentTally(t, 0);
  EXPECT_EQ(t.workedMults[3], (std::vector<std::string>{"K", "K1", "JA", "JA1", "K2", "VE", "VE3"}));
  EXPECT_EQ(before.qsos60, 1);
  EXPECT_EQ(before.lastQsoPoints, 15);

  Remove(qsos[0]);
  Remove(qsos[3]);
  const ScoreTally after = CurrentTally(t, 0);
  EXPECT_EQ(t.workedMults[3], (std::vector<std::string>{"JA", "JA1", "K", "K2"}));
  EXPECT_EQ(t.workedAreas[kAreaK][3], (std::vector<std::string>{"K2"}));
  EXPECT_EQ(after.qsos60, 2);    // 12:05 and 12:30 before the reference 12:30
  EXPECT_EQ(after.points60, 30);
  EXPECT_EQ(after.qsos10, 1);
  EXPECT_EQ(after.lastQsoPoints, 15);
  EXPECT_EQ(Dump(after), Dump(TallyScore(t, nullptr)));
}

TEST_F(RunningTallyTest, AgreesWithTheFullPassAfterEveryCall) {
  for (unsigned seed = 1; seed <= 4 && !HasFatalFailure(); ++seed) {
    std::printf("running tally session, seed %u\n", seed);
    StartSession();
    RunSession(seed, 1500);
  }
}

}  // namespace
}  // namespace korvane::testing
