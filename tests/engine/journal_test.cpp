/*
 * Checks the journal that takes one line per rejected or duplicate QSO: the line each reason of
 * rejection writes, what a stored QSO keeps, how removal rewrites both the journal and the log,
 * and how the bad-QSO count and ReadJournalLines read the file back. Each EngineTest calls
 * StartSession before adding when it wants a journal, since nothing is written before one.
 * Journal() reads the file at JournalPath whole, so each expected value is kHeader followed by
 * complete lines ending in CR LF. RemoveTest builds one fixed journal, and its cases compare
 * against the lines it wrote.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/failing_files.h"
#include "engine/journal.h"
#include "engine_support.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace korvane::testing {
namespace {

// The first line of each journal after a session start. Every expected journal below is this
// header followed by lines, each ending in CR LF.
constexpr char kHeader[] = "KORVANE Contest UBN file\r\n";

// F5AAA on 20m at 14:12 on 14 March 2020, serials 001 sent and 012 received.
Qso F5() {
  // The expected lines show what Station fills in for this QSO: own call DL1AAA, 14085 kHz, RTTY,
  // 599 both ways and serial 001 sent.
  Qso q = Station("F5AAA", "20m", "F", "EU", At(2020, 3, 14, 14, 12));
  // A received serial other than the sent 001, so a line shows whether each number lands in its
  // own column.
  q.nrRcvd = "012";
  return q;
}

// A case names itself, changes the arguments of F5(), and gives the single line expected after the
// header, without its CR LF.
struct RejectCase {
  const char* name;
  std::function<void(QsoArgs&)> change;
  const char* line;
};
// Lets gtest print a row by its name alone, since the std::function member has no useful printed
// form.
void PrintTo(const RejectCase& row, std::ostream* os) { *os << row.name; }

class RejectTest : public EngineTest, public ::testing::WithParamInterface<RejectCase> {};

// A rejected QSO returns 0, appends exactly one line and touches no table; seenBands stays empty,
// so a rejected band is never recorded as seen.
TEST_P(RejectTest, WritesOneLineAndStoresNothing) {
  StartSession();
  const Qso q = F5();
  QsoArgs args = q.Args();
  GetParam().change(args);
  EXPECT_EQ(contest->AddData(args), 0);
  EXPECT_EQ(Journal(), std::string(kHeader) + GetParam().line + "\r\n");
  EXPECT_TRUE(contest->Tables().qsoLog.empty());
  EXPECT_TRUE(contest->Tables().seenBands.empty());
}

// Each empty value keeps the two blanks on each side of it, which leaves four blanks in a row. A
// frequency is cut to whole kHz, so 14085999 Hz is written as 14085, and 4294967295 Hz as 4294967.
// When the band and the mode are both wrong, only the band is given as the reason. A missing sent
// number gives the same NO RX NUMBER reason as a missing received one.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RejectTest,
    ::testing::Values(
        RejectCase{"BandNotInContest", [](QsoArgs& a) { a.band = "160m"; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"NullBand", [](QsoArgs& a) { a.band = nullptr; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"ModeNotInContest", [](QsoArgs& a) { a.mode = "PSK31"; },
                   "QSO:  14085  PSK31  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG MODE !!!"},
        RejectCase{"BandAndModeGiveBandOnly", [](QsoArgs& a) { a.band = "60m"; a.mode = "CW"; },
                   "QSO:  14085  CW  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"NoNumberReceived", [](QsoArgs& a) { a.nrRcvd = ""; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599     NO RX NUMBER !!!"},
        RejectCase{"NullNumberReceived", [](QsoArgs& a) { a.nrRcvd = nullptr; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599     NO RX NUMBER !!!"},
        RejectCase{"NoNumberSent", [](QsoArgs& a) { a.nrSent = ""; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599    F5AAA  599  012   NO RX NUMBER !!!"},
        RejectCase{"FrequencyRemainderDropped", [](QsoArgs& a) { a.freqHz = 14085999; a.band = "17m"; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"LargestFrequency", [](QsoArgs& a) { a.freqHz = 4294967295u; a.band = "6m"; },
                   "QSO:  4294967  RTTY  2020-03-14 1412  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"InvalidTime", [](QsoArgs& a) { a.time.status = DateStatus::kInvalid; a.band = "6m"; },
                   "QSO:  14085  RTTY  Invalid DateTime  DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"NullTime", [](QsoArgs& a) { a.time.status = DateStatus::kNull; a.band = "6m"; },
                   "QSO:  14085  RTTY    DL1AAA  599  001  F5AAA  599  012   WRONG BAND !!!"},
        RejectCase{"NullTexts", [](QsoArgs& a) {
                     // All five texts are null: each is written as an empty value, and the missing
                     // mode is what rejects the QSO.
                     a.ownCall = a.call = a.rstSent = a.rstRcvd = a.mode = nullptr;
                   },
                   "QSO:  14085    2020-03-14 1412      001      012   WRONG MODE !!!"},
        RejectCase{"LineBreakInValueBecomesBlank", [](QsoArgs& a) { a.call = "F5\r\nAAA"; a.band = "2m"; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  F5  AAA  599  012   WRONG BAND !!!"},
        RejectCase{"HighBytesKept", [](QsoArgs& a) { a.call = "\xC4\xD6\xFF"; a.band = "2m"; },
                   "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  \xC4\xD6\xFF  599  012   WRONG BAND !!!"}),
    CaseName<RejectCase>);

// The frequency 14085999 Hz is kept as 14085 kHz, cut rather than rounded. The area text "x1y4"
// sets only the K entry, to its last digit 4, because the prefix is K; every other country entry
// stays -1.
TEST_F(EngineTest, StoredRecordTakesEveryPosition) {
  StartSession();
  Qso q = Station("K7ABC", "20m", "K", "NA", At(2020, 3, 14, 14, 12));
  q.freqHz = 14085999;
  q.rstSent = "579";
  q.rstRcvd = "589";
  q.nrSent = "007";
  q.nrRcvd = "123";
  q.area = "x1y4";
  ASSERT_EQ(Add(q), 1);
  ASSERT_EQ(contest->Tables().qsoLog.size(), 1u);
  const CInfo& r = contest->Tables().qsoLog[0];
  EXPECT_EQ(r.m_call, "K7ABC");
  EXPECT_EQ(r.m_band, "20m");
  EXPECT_EQ(r.m_mode, "RTTY");
  EXPECT_EQ(r.m_continent, "NA");
  EXPECT_EQ(r.m_prefix, "K");
  EXPECT_EQ(r.m_rstSent, "579");
  EXPECT_EQ(r.m_rstRcvd, "589");
  EXPECT_EQ(r.m_nrSent, "007");
  EXPECT_EQ(r.m_nrRcvd, "123");
  EXPECT_EQ(r.m_freqKHz, 14085u);
  EXPECT_EQ(r.m_area[kAreaK], 4) << "the last digit of the area text";
  EXPECT_EQ(r.m_area[kAreaJA], -1);
  EXPECT_EQ(r.m_area[kAreaVE], -1);
  EXPECT_EQ(r.m_area[kAreaVK], -1);
  EXPECT_EQ(r.m_dupe, 0);
  EXPECT_EQ(r.m_notCounted, 0);
  EXPECT_EQ(r.m_bad, 0);
  EXPECT_TRUE(SameOleDate(r.m_time, q.time));
  // A QSO that is stored and is no duplicate adds no journal line, so the journal is the header
  // alone.
  EXPECT_EQ(Journal(), kHeader) << "a stored QSO that is no duplicate leaves no line";
}

// Prefix matching is case sensitive: "k" is not K, so its area text sets nothing. VE3XX has its
// area text emptied, so no digit exists to set either.
TEST_F(EngineTest, AreaTextSetsOnlyTheCountryOfAnExactPrefix) {
  StartSession();
  Qso lower = Station("k1abc", "20m", "k", "NA");
  Qso ve = Station("VE3XX", "20m", "VE", "NA");
  ve.area = "";
  ASSERT_EQ(Add(lower), 1);
  ASSERT_EQ(Add(ve), 1);
  for (const CInfo& r : contest->Tables().qsoLog) {
    EXPECT_EQ(r.m_area[kAreaK], -1) << r.m_call;
    EXPECT_EQ(r.m_area[kAreaVE], -1) << r.m_call;
  }
}

// A duplicate needs the same call, band and mode, all compared with case. The second QSO differs
// only in its time and serials, so it is a duplicate. The other band, the call in small letters
// and the mode in small letters each count as new QSOs.
TEST_F(EngineTest, DuplicateIsStoredFlaggedAndJournalled) {
  StartSession();
  ASSERT_EQ(Add(F5()), 1);
  Qso again = F5();
  again.time = At(2020, 3, 14, 14, 30);
  again.nrSent = "002";
  again.nrRcvd = "020";
  EXPECT_EQ(Add(again), 1);
  Qso otherBand = F5();
  otherBand.band = "40m";
  EXPECT_EQ(Add(otherBand), 1);
  Qso smallLetters = F5();
  smallLetters.call = "f5aaa";
  EXPECT_EQ(Add(smallLetters), 1);
  Qso modeInSmallLetters = F5();
  modeInSmallLetters.mode = "rtty";
  EXPECT_EQ(Add(modeInSmallLetters), 1);

  const auto& log = contest->Tables().qsoLog;
  ASSERT_EQ(log.size(), 5u);
  // Only record 1 is a duplicate, and m_notCounted follows m_dupe for every record.
  const int dupes[] = {0, 1, 0, 0, 0};
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].m_dupe, dupes[i]) << i;
    EXPECT_EQ(log[i].m_notCounted, dupes[i]) << i;
  }
  // Only the duplicate is journalled, with its own time 1430 and its own serials 002 and 020.
  EXPECT_EQ(Journal(), std::string(kHeader) +
                           "QSO:  14085  RTTY  2020-03-14 1430  DL1AAA  599  002  F5AAA  599  020   DUPE !!!\r\n");
}

// seenBands grows in the order bands first appear and holds each band once. "20M" is kept apart
// from "20m", and the rejected 160m never enters.
TEST_F(EngineTest, SeenBandsKeepFirstSeenOrderAndLetterCase) {
  StartSession();
  Add(Station("F5AAA", "20m", "F", "EU"));
  Add(Station("F5BBB", "40m", "F", "EU"));
  Add(Station("F5CCC", "20m", "F", "EU"));
  Add(Station("F5DDD", "20M", "F", "EU"));
  Add(Station("F5EEE", "160m", "F", "EU"));  // rejected: no band entry
  EXPECT_EQ(contest->Tables().seenBands, (std::vector<std::string>{"20m", "40m", "20M"}));
}

// Before any session the results and the log still change. The removal takes one of the two
// records, which leaves one. Yet nothing at all is created in the folder.
TEST_F(EngineTest, BeforeAnySessionNothingIsWritten) {
  Qso bad = F5();
  bad.band = "160m";
  EXPECT_EQ(Add(bad), 0);
  EXPECT_EQ(Add(F5()), 1);
  EXPECT_EQ(Add(F5()), 1);  // a duplicate
  EXPECT_EQ(Remove(F5()), 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 1u);
  EXPECT_TRUE(FolderEntries(dir.Path()).empty()) << "not even a temporary file";
}

// With a folder in the journal's place, each write fails quietly, while every return value and the
// log behave as they do with a working journal.
TEST_F(EngineTest, MissingJournalFolderOnlySkipsTheWrites) {
  StartSession();
  std::filesystem::remove(JournalPath());
  std::filesystem::create_directory(JournalPath());  // the journal cannot be opened as a file
  Qso bad = F5();
  bad.band = "160m";
  EXPECT_EQ(Add(bad), 0);
  EXPECT_EQ(Add(F5()), 1);
  EXPECT_EQ(Add(F5()), 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 2u);
  EXPECT_EQ(Remove(F5()), 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 1u);
}

// A journal with lines of several calls, days and minutes, written by rejected QSOs.
class RemoveTest : public EngineTest {
 protected:
  // The second DL1AB at 14:12:30 is a duplicate and journals 1412, because lines carry only the
  // minute. Each rejected line differs from that dupe line in just one thing: the call, the day or
  // the minute.
  void SetUp() override {
    StartSession();
    ASSERT_EQ(Add(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12))), 1);
    ASSERT_EQ(Add(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12, 30))), 1);  // dupe
    Reject("DL1ABC", At(2020, 3, 14, 14, 12));
    Reject("DL1AB", At(2020, 3, 15, 14, 12));
    Reject("DL1AB", At(2020, 3, 14, 14, 13));
    ASSERT_EQ(Journal(), std::string(kHeader) + kDupeLine + kOtherCall + kOtherDay + kOtherMinute);
  }

  // 160m is not a band of the contest, so every QSO added here is rejected as WRONG BAND.
  void Reject(const std::string& call, OleDate time) {
    Qso q = Station(call, "160m", "DL", "EU", time);
    ASSERT_EQ(Add(q), 0);
  }

  // Static constexpr members are constants of the class, so the cases below can build their
  // expected journals from these lines.
  static constexpr char kDupeLine[] =
      "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  DL1AB  599  001   DUPE !!!\r\n";
  static constexpr char kOtherCall[] =
      "QSO:  14085  RTTY  2020-03-14 1412  DL1AAA  599  001  DL1ABC  599  001   WRONG BAND !!!\r\n";
  static constexpr char kOtherDay[] =
      "QSO:  14085  RTTY  2020-03-15 1412  DL1AAA  599  001  DL1AB  599  001   WRONG BAND !!!\r\n";
  static constexpr char kOtherMinute[] =
      "QSO:  14085  RTTY  2020-03-14 1413  DL1AAA  599  001  DL1AB  599  001   WRONG BAND !!!\r\n";
};

// The first record that matches goes, so the stored duplicate survives. Of the lines, only the
// dupe line of DL1AB at 14:12 is dropped. The longer call, the other day and the other minute are
// all kept. The folder then holds the journal alone, with no temporary file left from the rewrite.
TEST_F(RemoveTest, TakesFirstMatchAndOnlyThatQsosLines) {
  EXPECT_EQ(Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12))), 1);
  const auto& log = contest->Tables().qsoLog;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].m_dupe, 1) << "the first matching record went";
  EXPECT_EQ(Journal(), std::string(kHeader) + kOtherCall + kOtherDay + kOtherMinute);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"BadQSO_StatsKRVN_15_03_2020.txt"});
}

// The survivor was stored as a duplicate and stays one: it scores nothing, still makes the call
// a duplicate on the band, and a later QSO with the call is a duplicate of it.
TEST_F(RemoveTest, DuplicateStaysOneAfterTheQsoItDuplicatedGoes) {
  // The survivor keeps m_dupe, so the 20m row of the report scores zero and the Dupe count stays
  // 1.
  Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12)));
  const std::string report = Report();
  EXPECT_NE(report.find("20m\t 0\t 0\t 0\t 0\t 0\t 0\t 0\r\nTotal"), std::string::npos) << report;
  EXPECT_NE(report.find("Dupe\t 1\r\n"), std::string::npos) << report;

  CheckCallArgs check;
  check.call = "DL1AB";
  check.mode = "RTTY";
  check.prefix = "DL";
  check.continent = "EU";
  check.band = "20m";
  // Per this test's own comment, CheckCall returning 0 means the call still counts as a duplicate
  // on 20m.
  EXPECT_EQ(contest->CheckCall(check), 0);
  ASSERT_EQ(Add(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 15, 0))), 1);
  const auto& log = contest->Tables().qsoLog;
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].m_dupe, 1);
}

// Records match on the exact time, so one second off removes no record. Lines carry only the
// minute, though, so the 1412 dupe line still goes. The return value is 1 either way.
TEST_F(RemoveTest, TimeOffBySecondRemovesNoRecordButCleansTheMinute) {
  EXPECT_EQ(Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12, 1))), 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 2u);
  EXPECT_EQ(Journal(), std::string(kHeader) + kOtherCall + kOtherDay + kOtherMinute);
}

// The mode, the band and the call in other letter case, and a null time, each fail to match a
// record, so both records stay.
TEST_F(RemoveTest, RecordMatchesOnCallBandModeAndTimeExactly) {
  const OleDate t = At(2020, 3, 14, 14, 12);
  Qso otherMode = Station("DL1AB", "20m", "DL", "EU", t);
  otherMode.mode = "rtty";
  Remove(otherMode);
  Remove(Station("DL1AB", "20M", "DL", "EU", t));
  Remove(Station("dl1ab", "20m", "DL", "EU", t));
  Qso nullTime = Station("DL1AB", "20m", "DL", "EU", t);
  nullTime.time.status = DateStatus::kNull;
  Remove(nullTime);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 2u);
}

// The journal holds the call with blanks in place of its CR and LF. Removal compares against that
// written form, so the line it added is found and dropped.
TEST_F(RemoveTest, CallWithLineBreakMatchesItsJournalLine) {
  Reject("DL\r\n1AB", At(2020, 3, 14, 15, 0));
  const std::string before = Journal();
  ASSERT_NE(before.find("  DL  1AB  "), std::string::npos);
  Remove(Station("DL\r\n1AB", "160m", "DL", "EU", At(2020, 3, 14, 15, 0)));
  EXPECT_EQ(Journal(), std::string(kHeader) + kDupeLine + kOtherCall + kOtherDay + kOtherMinute);
}

// With a null call nothing matches: both records and every line stay, yet the return value is
// still 1.
TEST_F(RemoveTest, NullCallKeepsEveryLine) {
  const Qso q = Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12));
  QsoArgs args = q.Args();
  args.call = nullptr;
  EXPECT_EQ(contest->RemoveData(args), 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 2u);
  EXPECT_EQ(Journal(), std::string(kHeader) + kDupeLine + kOtherCall + kOtherDay + kOtherMinute);
}

// The journal is given without its header line. After the rewrite it begins with kHeader, and its
// first line, kOtherCall, is gone, even though the removal matches nothing.
TEST_F(RemoveTest, LostHeaderLineGoesAtTheRewrite) {
  WriteBytes(JournalPath(), std::string(kOtherCall) + kOtherDay);
  Remove(Station("K1XX", "20m", "K", "NA", At(2020, 3, 14, 9, 0)));
  EXPECT_EQ(Journal(), std::string(kHeader) + kOtherDay);
}

// Removal writes a missing journal afresh, holding only the header.
TEST_F(RemoveTest, MissingJournalIsWrittenWithHeaderAlone) {
  std::filesystem::remove(JournalPath());
  Remove(Station("K1XX", "20m", "K", "NA", At(2020, 3, 14, 9, 0)));
  EXPECT_EQ(Journal(), kHeader);
}

// The journal is only replaced once its new copy has been made, so a failed copy leaves the old
// file as it was.
TEST_F(RemoveTest, FailedRewriteLeavesTheOldJournalWhole) {
  const std::string before = Journal();
  // No new file can be made in a read-only folder.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  {
    ObeyPermissions obey;
    Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12)));
  }
  // The folder's rights come back before the checks, so the folder listing and the journal can be
  // read.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(Journal(), before);
  // The log loses its record even though the journal could not be rewritten. The folder holds only
  // the journal, with no partial file.
  EXPECT_EQ(contest->Tables().qsoLog.size(), 1u) << "the log changes all the same";
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"BadQSO_StatsKRVN_15_03_2020.txt"});
}

// Counts the calls to ResetMarks, so the test can tell which removals reset the area marks.
class FakeCallAreaView : public CallAreaView {
 public:
  void ResetMarks() override { ++resets; }
  int resets = 0;
};

// A removal that matches no record resets no marks. Each removal that takes a record resets them
// once, even while other records remain.
TEST_F(RemoveTest, LastRemovalEmptiesBandsAndWorkedListsAndResetsAreaMarks) {
  FakeCallAreaView view;
  display.SetCallAreaView(&view);
  ASSERT_EQ(Add(Station("K1XX", "40m", "K", "NA")), 1);
  Report();  // fills the worked lists
  // Slot 2 is the one K1XX on 40m filled, since DL1AB carries no K area.
  ASSERT_FALSE(contest->Tables().workedAreas[kAreaK][2].empty());

  Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 9, 0)));  // matches nothing
  EXPECT_EQ(view.resets, 0);
  Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12)));
  Remove(Station("DL1AB", "20m", "DL", "EU", At(2020, 3, 14, 14, 12, 30)));
  EXPECT_EQ(view.resets, 2);
  EXPECT_FALSE(contest->Tables().seenBands.empty()) << "K1XX is still logged";
  EXPECT_FALSE(contest->Tables().workedMults[2].empty());

  Remove(Station("K1XX", "40m", "K", "NA"));
  EXPECT_EQ(view.resets, 3);
  const ContestTables& t = contest->Tables();
  EXPECT_TRUE(t.qsoLog.empty());
  EXPECT_TRUE(t.seenBands.empty());
  for (int slot = 0; slot < kBandSlots; ++slot) {
    for (const BandLists* lists :
         {&t.workedMults, &t.workedAreas[kAreaK], &t.workedAreas[kAreaVE], &t.workedAreas[kAreaJA], &t.workedAreas[kAreaVK]}) {
      EXPECT_TRUE((*lists)[slot].empty()) << slot;
    }
  }
  // Unsets the view before it goes out of scope, so display keeps no pointer to it.
  display.SetCallAreaView(nullptr);
}

// The bad-QSO count of a results call is the journal's as it stands, however it changed since the
// last call: by this contest's appends, rewrites and session starts, or by hand.
TEST_F(EngineTest, BadQsoCountFollowsTheJournalFile) {
  // The new bytes are appended at the end of the file, as by hand. They change its size.
  const auto appendByHand = [this](const std::string& bytes) {
    WriteBytes(JournalPath(), Journal() + bytes);
  };
  // Same size, other content, a later time of change.
  const auto rewriteByHand = [this](const std::string& bytes) {
    // The bytes change but the size does not, and the write time moves 2 s later. So a count that
    // looked only at the size would miss this change.
    const auto changed = std::filesystem::last_write_time(JournalPath());
    ASSERT_EQ(Journal().size(), bytes.size());
    WriteBytes(JournalPath(), bytes);
    std::filesystem::last_write_time(JournalPath(), changed + std::chrono::seconds(2));
  };
  const Qso dupe = F5();
  Qso wrongMode = F5();
  wrongMode.mode = "CW";
  Qso wrongBand = F5();
  wrongBand.band = "17m";
  // Each step runs its change, then the count read from the file and the "Bad QSO" line of
  // GetResult must both give bad. Dupe lines do not count, so a duplicate leaves the count at 1.
  // Once edited to GONE the line counts, which gives 3. "cut" has no line end, so the next wrong
  // mode joins its line and the count stays at 5. The removal's rewrite brings the count down to
  // 1, and a new session clears it to 0.
  const struct {
    const char* step;
    std::function<void()> change;
    int bad;
  } steps[] = {
      {"session start", [&] { StartSession(); }, 0},
      {"a wrong mode", [&] { Add(wrongMode); }, 1},
      {"a stored QSO", [&] { Add(dupe); }, 1},
      {"its duplicate", [&] { Add(dupe); }, 1},
      {"a wrong band", [&] { Add(wrongBand); }, 2},
      {"a dupe line edited by hand", [&] {
         std::string bytes = Journal();
         bytes.replace(bytes.find("DUPE"), 4, "GONE");
         rewriteByHand(bytes);
       }, 3},
      {"a line by hand", [&] { appendByHand("by hand\r\n"); }, 4},
      {"a line by hand without a line end", [&] { appendByHand("cut"); }, 5},
      {"a wrong mode glued onto it", [&] { Add(wrongMode); }, 5},
      {"the removal's rewrite", [&] { Remove(wrongMode); }, 1},
      {"a new session", [&] { StartSession(); }, 0},
  };
  for (const auto& step : steps) {
    step.change();
    int flag = 0;
    const std::string report = contest->GetResult(&flag, nullptr);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(JournalPath(), &lines)) << step.step;
    EXPECT_EQ(CountBadQsoLines(lines), step.bad) << step.step;
    EXPECT_NE(report.find("Bad QSO\t " + std::to_string(step.bad) + "\r\n"), std::string::npos)
        << step.step << ":\n" << report;
  }
}

// Only the lines after the header that start with "QSO:" and end in a known reason are read, so 4
// entries come from these 6 lines. The values are split on double blanks. A line splits only if it
// gives nine values; otherwise text keeps the values unsplit.
TEST(ReadJournalLines, SplitsTheValuesAndKeepsTheReason) {
  const std::vector<JournalLineRead> entries = ReadJournalLines(
      "KORVANE Contest UBN file\r\n"
      "QSO:  14085  RTTY  2020-03-14 1200  DL1AAA  599  001  K1ABC  599  012   DUPE !!!\r\n"
      "QSO:  1810  RTTY  2020-03-14 1201  DL1AAA  599  002  OK1AB  599  013   WRONG BAND !!!\r\n"
      // An empty number received leaves four blanks: still nine values.
      "QSO:  7040  RTTY  2020-03-14 1202  DL1AAA  599  003  OK2XY  599     NO RX NUMBER !!!\r\n"
      // A call with two blanks in it shifts the columns.
      "QSO:  7040  PSK  2020-03-14 1203  DL1AAA  599  004  OK  3XY  599  014   WRONG MODE !!!\r\n"
      "QSO:  7040  RTTY  2020-03-14 1204  DL1AAA  599  005  OK4XY  599  015   SOMETHING ELSE\r\n"
      "not a QSO line   DUPE !!!\r\n");
  // The header, the SOMETHING ELSE line and the line without "QSO:" are all left out.
  ASSERT_EQ(entries.size(), 4U);
  EXPECT_EQ(entries[0].reason, "DUPE !!!");
  EXPECT_TRUE(entries[0].split);
  EXPECT_EQ(entries[0].kHz, "14085");
  EXPECT_EQ(entries[0].mode, "RTTY");
  EXPECT_EQ(entries[0].time, "2020-03-14 1200");
  EXPECT_EQ(entries[0].ownCall, "DL1AAA");
  EXPECT_EQ(entries[0].rstSent + "/" + entries[0].nrSent, "599/001");
  EXPECT_EQ(entries[0].call, "K1ABC");
  EXPECT_EQ(entries[0].rstRcvd + "/" + entries[0].nrRcvd, "599/012");
  EXPECT_EQ(entries[1].reason, "WRONG BAND !!!");
  EXPECT_EQ(entries[1].kHz, "1810");
  EXPECT_EQ(entries[2].reason, "NO RX NUMBER !!!");
  EXPECT_TRUE(entries[2].split);
  EXPECT_EQ(entries[2].call, "OK2XY");
  EXPECT_EQ(entries[2].nrRcvd, "");
  EXPECT_EQ(entries[3].reason, "WRONG MODE !!!");
  // "OK  3XY" adds a tenth value, so this line is not split.
  EXPECT_FALSE(entries[3].split);
  EXPECT_EQ(entries[3].text, "7040  PSK  2020-03-14 1203  DL1AAA  599  004  OK  3XY  599  014");
}

// What the journal writes, it reads back: each value in its place, the empty ones included (an
// empty call, as the host may log one, and an empty number received).
TEST(ReadJournalLines, ReadsBackEveryValueTheWriterWrote) {
  struct Case {
    const char* name;
    JournalValues values;
    const char* reason;
  };
  // "OK1\tAB" is the bad-call case, where the written call differs from the given one.
  const Case cases[] = {
      {"dupe", {14085, "RTTY", "2020-03-14 1200", "DL1AAA", "599", "001", "K1ABC", "599", "012"},
       kReasonDupe},
      {"empty call", {14085, "RTTY", "2020-03-14 1201", "DL1AAA", "599", "002", "", "599", "013"},
       kReasonDupe},
      {"no number", {7040, "RTTY", "2020-03-14 1202", "DL1AAA", "599", "003", "OK2XY", "599", ""},
       kReasonNoNumber},
      {"bad call", {7040, "RTTY", "2020-03-14 1203", "DL1AAA", "599", "004", "OK1\tAB", "599",
                    "014"},
       kReasonBadCall},
  };
  for (const Case& c : cases) {
    const std::vector<JournalLineRead> read =
        ReadJournalLines(std::string(kHeader) + JournalLine(c.values, c.reason) + "\r\n");
    ASSERT_EQ(read.size(), 1U) << c.name;
    const JournalLineRead& line = read[0];
    // The reader gives the reason without the blanks around it, so it is compared against the
    // trimmed constant.
    EXPECT_EQ(line.reason, Trim(c.reason)) << c.name;
    ASSERT_TRUE(line.split) << c.name;
    EXPECT_EQ(line.kHz, std::to_string(c.values.kHz)) << c.name;
    const std::vector<std::string> got = {line.mode,   line.time, line.ownCall,
                                          line.rstSent, line.nrSent, line.call,
                                          line.rstRcvd, line.nrRcvd};
    const std::vector<std::string> wrote = {
        c.values.mode,   c.values.time, c.values.ownCall, c.values.rstSent,
        c.values.nrSent, JournalText(c.values.call), c.values.rstRcvd, c.values.nrRcvd};
    EXPECT_EQ(got, wrote) << c.name;
  }
}

}  // namespace
}  // namespace korvane::testing
