/*
 * Checks what a session start (ResetStats) sets up. The host version is read from a settings file
 * the folder search must find, and decides, with the Start key and the display's state, whether
 * the display thread starts; the Start key flips at every start. A nonzero export flag opens a
 * modal header form, during which the host may call back in, even with a nested start. Further
 * cases cover session values and journal, odd dates, the Russian-texts flag and services that
 * throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "engine_support.h"

namespace korvane::testing {
namespace {

// A listing and the settings file's content against the version the session keeps.
struct HostVersionCase {
  const char* name;
  std::vector<std::string> found;        // names the search returns
  std::optional<std::string> telk2Ini;   // the host's settings file in the current directory
  const char* expected;
};
void PrintTo(const HostVersionCase& row, std::ostream* os) { *os << row.name; }

class HostVersionTest : public EngineTest,
                        public ::testing::WithParamInterface<HostVersionCase> {};

TEST_P(HostVersionTest, ComesFromHostSettingsFile) {
  // The fake search returns these names whatever the mask; the file itself is read from the test
  // folder.
  files.names = GetParam().found;
  if (GetParam().telk2Ini) WriteBytes(dir.Slash() + "Telk2.ini", *GetParam().telk2Ini);
  StartSession();
  EXPECT_EQ(contest->Tables().hostVersion, GetParam().expected);
  // The mask is the host folder StartSession passes, followed by *.ini.
  EXPECT_EQ(files.masks, std::vector<std::string>{"C:\\Telk\\*.ini"});
}

// Traced from the rows: a listed name containing Telk2.ini in that case leads to the file, whose
// first line holding Telk= loses its first five characters, so "Telk=2.19" gives 2.19 and
// "xTelk=2.20" gives =2.20. No such name gives "Telk"; a found file that lacks the line, or is
// missing, leaves the version as it was, empty in a fresh fixture.
INSTANTIATE_TEST_SUITE_P(
    Versions, HostVersionTest,
    ::testing::Values(
        HostVersionCase{"NoIniFiles", {}, std::string("Telk=2.19\r\n"), "Telk"},
        HostVersionCase{"OtherIniFilesOnly", {"Stats.ini", "Telk.ini"}, std::string("Telk=2.19\r\n"), "Telk"},
        HostVersionCase{"Found", {"Other.ini", "Telk2.ini"}, std::string("[Telk]\r\nTelk=2.19\r\nTelk=2.20\r\n"), "2.19"},
        HostVersionCase{"FoundInLongerName", {"OldTelk2.ini"}, std::string("Telk=2.20\r\n"), "2.20"},
        HostVersionCase{"NameInOtherCase", {"TELK2.INI"}, std::string("Telk=2.19\r\n"), "Telk"},
        HostVersionCase{"LineWithoutCrLf", {"Telk2.ini"}, std::string("Telk=2.14R"), "2.14R"},
        HostVersionCase{"FirstFiveCharactersGo", {"Telk2.ini"}, std::string("xTelk=2.20\r\n"), "=2.20"},
        HostVersionCase{"KeyInOtherCase", {"Telk2.ini"}, std::string("TELK=2.19\r\n"), ""},
        HostVersionCase{"FoundButMissingHere", {"Telk2.ini"}, std::nullopt, ""}),
    CaseName<HostVersionCase>);

TEST_F(EngineTest, UnreadableHostSettingsKeepThePreviousVersion) {
  files.names = {"Telk2.ini"};
  WriteBytes(dir.Slash() + "Telk2.ini", "Telk=2.19\r\n");
  StartSession();
  // The file now has no Telk= line, so this start keeps 2.19; only a search that finds nothing
  // brings back "Telk".
  WriteBytes(dir.Slash() + "Telk2.ini", "[Telk]\r\nPath=C:\\\r\n");
  StartSession();
  EXPECT_EQ(contest->Tables().hostVersion, "2.19");
  files.names.clear();
  StartSession();
  EXPECT_EQ(contest->Tables().hostVersion, "Telk");
}

TEST_F(EngineTest, NullHostFolderSearchesTheCurrentDirectory) {
  // With a null host folder the mask is plain *.ini; date 0.0 gives the end date 30.12.1899, and
  // the journal name takes it with underscores for dots.
  ResetArgs args;  // every text null, dates valid 0.0
  EXPECT_EQ(contest->ResetStats(args), 1);
  EXPECT_EQ(files.masks, std::vector<std::string>{"*.ini"});
  const ContestTables& t = contest->Tables();
  EXPECT_EQ(t.ownCall, "");
  EXPECT_EQ(t.ownPrefix, "");
  EXPECT_EQ(t.ownContinent, "");
  EXPECT_EQ(t.endDate, "30.12.1899");
  EXPECT_EQ(t.journalName, "BadQSO_StatsKRVN_30_12_1899.txt");
}

// The Start value before the call, whether the display is up, the host version in the file and the
// export flag, against thread starts and settings writes.
struct StartCase {
  const char* name;
  std::optional<std::string> start;  // "Start" before the call; nullopt: no key
  bool setupAlive;
  const char* hostVersion;
  int exportFlag;
  int threadStarts;
  std::vector<std::string> writes;
};
void PrintTo(const StartCase& row, std::ostream* os) { *os << row.name; }

class StartToggleTest : public EngineTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartToggleTest, StartsDisplayOnAlternateSessions) {
  const StartCase& c = GetParam();
  if (c.start) settings.values["Start"] = *c.start;
  display.setupAlive = c.setupAlive;
  files.names = {"Telk2.ini"};
  WriteBytes(dir.Slash() + "Telk2.ini", std::string("Telk=") + c.hostVersion + "\r\n");
  StartSession("DL", "EU", c.exportFlag);
  EXPECT_EQ(thread.starts, c.threadStarts);
  EXPECT_EQ(settings.writes, c.writes);
}

INSTANTIATE_TEST_SUITE_P(
    Toggle, StartToggleTest,
    ::testing::Values(
        StartCase{"NoKeyStartsThread", std::nullopt, false, "2.21", 0, 1, {"Start=1"}},
        StartCase{"ZeroStartsThread", std::string("0"), false, "2.21", 0, 1, {"Start=1"}},
        StartCase{"OneWritesZero", std::string("1"), false, "2.21", 0, 0, {"Start=0"}},
        StartCase{"LeadingDigitsCount", std::string(" +12abc"), false, "2.21", 0, 0, {"Start=0"}},
        StartCase{"NegativeIsNonzero", std::string("-1"), false, "2.21", 0, 0, {"Start=0"}},
        StartCase{"NoDigitsIsZero", std::string("yes"), false, "2.21", 0, 1, {"Start=1"}},
        StartCase{"RunningThreadLeftAlone", std::string("0"), true, "2.21", 0, 0, {}},
        StartCase{"OldHostGetsNoThread", std::string("0"), false, "2.14R", 0, 0, {"Start=1"}},
        StartCase{"Host214", std::string("0"), false, "2.14", 0, 0, {"Start=1"}},
        StartCase{"Host218", std::string("0"), false, "2.18", 0, 0, {"Start=1"}},
        StartCase{"Host219", std::string("0"), false, "2.19", 0, 1, {"Start=1"}},
        StartCase{"Host213", std::string("0"), false, "2.13", 0, 1, {"Start=1"}},
        StartCase{"ExportNeverStartsThread", std::string("0"), false, "2.21", 1, 0,
                  {"Start=1", "Start=0"}}),
    CaseName<StartCase>);

TEST_F(EngineTest, StartAlternatesFromSessionToSession) {
  settings.values["Start"] = "1";
  StartSession();
  EXPECT_EQ(settings.values["Start"], "0");
  EXPECT_EQ(thread.starts, 0);
  // The second start reads the 0 the first wrote, so it flips Start back to 1 and starts the
  // thread.
  StartSession();
  EXPECT_EQ(settings.values["Start"], "1");
  EXPECT_EQ(thread.starts, 1);
}

TEST_F(EngineTest, ExportSessionRunsTheFormBeforeWritingStart) {
  settings.values["Start"] = "0";
  StartSession("DL", "EU", 1);
  // The form opens with the own call while Start still has its old value: the toggle is written
  // after the form.
  EXPECT_EQ(cabrillo.forms, std::vector<std::string>{"DL1AAA"});
  EXPECT_EQ(cabrillo.startWhenFormOpened, "0");
  EXPECT_EQ(contest->Tables().cabrilloExport, 1);

  cabrillo.confirm = false;
  // Any nonzero flag opens the form; declining it leaves the export off.
  StartSession("DL", "EU", 7);
  EXPECT_EQ(cabrillo.forms.size(), 2u);
  EXPECT_EQ(contest->Tables().cabrilloExport, 0) << "a cancelled form ends the export";
  StartSession();
  EXPECT_EQ(cabrillo.forms.size(), 2u) << "no form without the export flag";
}

// The host's own messages run while the modal form is up, and a host timer may log a QSO or ask
// for the results there. The session is already this one: its log and journal take the QSO, and
// no Cabrillo file is written before the form is confirmed.
TEST_F(EngineTest, TheHostCallsInWhileTheHeaderFormIsUp) {
  // This QSO belongs to the session before, and the new start drops it.
  Add(Station("K1OLD", "20m", "K", "NA"));
  std::string resultDuringForm;
  int exportDuringForm = -1;
  // While the form is up the export is still off; both adds land in the new session, the second as
  // a duplicate.
  cabrillo.whileOpen = [&] {
    exportDuringForm = contest->Tables().cabrilloExport;
    Add(Station("DL2AAA", "20m", "DL", "EU"));
    Add(Station("DL2AAA", "20m", "DL", "EU"));
    resultDuringForm = contest->GetResult(nullptr, nullptr);
  };
  StartSession("DL", "EU", 1);
  EXPECT_EQ(exportDuringForm, 0);
  EXPECT_EQ(cabrillo.loggedQsos, 0u) << "no Cabrillo file from the unconfirmed form";
  // The results call made during the form counts only the new session's one valid QSO.
  EXPECT_NE(resultDuringForm.find("Total\t 1\t"), std::string::npos) << resultDuringForm;
  EXPECT_EQ(contest->Tables().cabrilloExport, 1);
  EXPECT_EQ(contest->Tables().qsoLog.size(), 2u);
  EXPECT_EQ(Journal(),
            "KORVANE Contest UBN file\r\n"
            "QSO:  14085  RTTY  2020-03-14 1200  DL1AAA  599  001  DL2AAA  599  001   DUPE !!!\r\n");
  // The first results call after confirmation writes the Cabrillo file with both QSOs, the
  // duplicate included.
  contest->GetResult(nullptr, nullptr);
  EXPECT_EQ(cabrillo.loggedQsos, 2u);
}

// A session start from the host's messages while the form is up starts its own session without a
// second form, and the first start, once its form is closed, changes nothing of it.
TEST_F(EngineTest, ASessionStartWhileTheFormIsUpSupersedesTheFirst) {
  settings.values["Start"] = "1";
  ResetArgs nested;
  nested.ownCall = "DL9ZZZ";
  nested.cabrilloExport = 1;
  nested.start = At(2021, 3, 14);
  nested.end = At(2021, 3, 15);
  int nestedResult = 0;
  bool nestedStarted = false;
  // The flag lets the callback run the nested start once only.
  cabrillo.whileOpen = [&] {
    if (nestedStarted) return;
    nestedStarted = true;
    nestedResult = contest->ResetStats(nested);
  };
  StartSession("DL", "EU", 1);
  EXPECT_EQ(nestedResult, 1);
  EXPECT_EQ(cabrillo.forms, std::vector<std::string>{"DL1AAA"});
  // After the outer form closes, the nested start's values stand: its own call, its end date in
  // the journal name, and a single Start toggle from 1 to 0.
  EXPECT_EQ(contest->Tables().ownCall, "DL9ZZZ");
  EXPECT_EQ(contest->Tables().cabrilloExport, 0) << "the nested start's form never ran";
  EXPECT_EQ(contest->Tables().journalName, "BadQSO_StatsKRVN_15_03_2021.txt");
  EXPECT_EQ(settings.values["Start"], "0") << "one toggle, the nested start's";
  EXPECT_EQ(thread.starts, 0);
}

TEST_F(EngineTest, SessionValuesAndJournal) {
  StartSession("DL", "EU");
  const ContestTables& t = contest->Tables();
  EXPECT_EQ(t.ownCall, "DL1AAA");
  EXPECT_EQ(t.ownPrefix, "DL");
  EXPECT_EQ(t.ownContinent, "EU");
  EXPECT_EQ(t.startDayMonth, "14.03");
  EXPECT_EQ(t.startYear, "2020");
  EXPECT_EQ(t.endDate, "15.03.2020");
  EXPECT_EQ(t.journalName, "BadQSO_StatsKRVN_15_03_2020.txt");
  // A new journal holds just its header line.
  EXPECT_EQ(Journal(), "KORVANE Contest UBN file\r\n");
}

TEST_F(EngineTest, SecondSessionStartsOverWithAnEmptyJournal) {
  StartSession();
  Qso bad = Station("F5AAA", "160m", "F", "EU");
  // 160m is refused with 0; the duplicate below is still taken with 1.
  ASSERT_EQ(Add(bad), 0);
  ASSERT_EQ(Add(Station("K1AA", "20m", "K", "NA")), 1);
  ASSERT_EQ(Add(Station("K1AA", "20m", "K", "NA")), 1);
  // The results call fills the worked lists, so the next start has something to clear.
  Report();
  ASSERT_FALSE(contest->Tables().workedMults[3].empty());

  StartSession();
  const ContestTables& t = contest->Tables();
  EXPECT_EQ(Journal(), "KORVANE Contest UBN file\r\n");
  EXPECT_TRUE(t.qsoLog.empty());
  EXPECT_TRUE(t.seenBands.empty());
  for (const BandLists* lists :
       {&t.workedMults, &t.workedAreas[kAreaK], &t.workedAreas[kAreaVE], &t.workedAreas[kAreaJA], &t.workedAreas[kAreaVK]}) {
    for (const auto& list : *lists) EXPECT_TRUE(list.empty());
  }
}

TEST_F(EngineTest, UnusualContestDates) {
  ResetArgs args;
  args.start.status = DateStatus::kNull;
  args.end.status = DateStatus::kInvalid;
  // A null start date leaves day-month and year empty; an invalid end date is written as "Invalid
  // DateTime", and the journal name takes it as it stands, space included.
  contest->ResetStats(args);
  EXPECT_EQ(contest->Tables().startDayMonth, "");
  EXPECT_EQ(contest->Tables().startYear, "");
  EXPECT_EQ(contest->Tables().endDate, "Invalid DateTime");
  EXPECT_EQ(ReadBytes(dir.Slash() + "BadQSO_StatsKRVN_Invalid DateTime.txt"),
            "KORVANE Contest UBN file\r\n");

  args.end.status = DateStatus::kNull;
  contest->ResetStats(args);
  EXPECT_EQ(contest->Tables().endDate, "");
  EXPECT_EQ(ReadBytes(dir.Slash() + "BadQSO_StatsKRVN_.txt"), "KORVANE Contest UBN file\r\n");
}

struct RussianCase {
  const char* name;
  const char* prefix;
  int expected;
};
void PrintTo(const RussianCase& row, std::ostream* os) { *os << row.name; }

class RussianTextsTest : public EngineTest, public ::testing::WithParamInterface<RussianCase> {};

TEST_P(RussianTextsTest, FollowsOwnPrefixAndStays) {
  StartSession(GetParam().prefix);
  EXPECT_EQ(contest->Tables().russianTexts, GetParam().expected);
  // Once set, a later start with DL leaves the flag as it is.
  StartSession("DL");
  EXPECT_EQ(contest->Tables().russianTexts, GetParam().expected) << "never set back";
}

// UA, UA2, UA2/f, UA9, UN, UR and EU set the flag; lower-case ua, UA3, DL and an empty prefix do
// not.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, RussianTextsTest,
    ::testing::Values(RussianCase{"UA", "UA", 1}, RussianCase{"UA2", "UA2", 1},
                      RussianCase{"UA2f", "UA2/f", 1}, RussianCase{"UA9", "UA9", 1},
                      RussianCase{"UN", "UN", 1}, RussianCase{"UR", "UR", 1},
                      RussianCase{"EU", "EU", 1}, RussianCase{"SmallLetters", "ua", 0},
                      RussianCase{"UA3", "UA3", 0}, RussianCase{"DL", "DL", 0},
                      RussianCase{"Empty", "", 0}),
    CaseName<RussianCase>);

}  // namespace
}  // namespace korvane::testing

namespace korvane::testing {
namespace {

// Services that fail the way the system's do: a folder listing that breaks off part-way, a
// thread that cannot be created.
class BrokenListing : public FileSearch {
 public:
  std::vector<std::string> Find(const std::string&) override {
    // Fails as a directory iteration does on an I/O error.
    throw std::filesystem::filesystem_error("directory iterator", std::make_error_code(std::errc::io_error));
  }
};
class ThreadThatCannotStart : public DisplayThread {
 public:
  // Fails as thread creation does when resources run out.
  void Start() override { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }
  void Stop() override {}
};

struct FailingServiceCase {
  const char* name;
  bool brokenListing;
  bool threadFails;
};
void PrintTo(const FailingServiceCase& row, std::ostream* os) { *os << row.name; }

class FailingServiceTest : public EngineTest, public ::testing::WithParamInterface<FailingServiceCase> {};

TEST_P(FailingServiceTest, SessionStartStillFinishes) {
  BrokenListing listing;
  ThreadThatCannotStart failingThread;
  ContestServices services;
  services.settings = &settings;
  services.files = GetParam().brokenListing ? static_cast<FileSearch*>(&listing) : &files;
  services.displayThread = GetParam().threadFails ? static_cast<DisplayThread*>(&failingThread) : &thread;
  // A fresh contest on these services replaces the fixture's, sharing its settings, display and
  // folder.
  contest = std::make_unique<Contest>(services, display, dir.Slash());
  // Logged before any session, so the start has to clear it.
  ASSERT_EQ(Add(Station("F5AAA", "20m", "F", "EU")), 1);  // left over from before

  // With either failure the start still completes: log cleared, own values and Russian flag set,
  // the default host version, Start=1 written and the journal begun.
  StartSession("UA9", "AS");
  const ContestTables& t = contest->Tables();
  EXPECT_TRUE(t.qsoLog.empty());
  EXPECT_EQ(t.ownCall, "DL1AAA");
  EXPECT_EQ(t.ownPrefix, "UA9");
  EXPECT_EQ(t.russianTexts, 1);
  EXPECT_EQ(t.hostVersion, "Telk");
  EXPECT_EQ(settings.writes, std::vector<std::string>{"Start=1"});
  EXPECT_EQ(Journal(), "KORVANE Contest UBN file\r\n");
}

INSTANTIATE_TEST_SUITE_P(Services, FailingServiceTest,
                         ::testing::Values(FailingServiceCase{"BrokenFolderListing", true, false},
                                           FailingServiceCase{"DisplayThreadCannotStart", false, true}),
                         CaseName<FailingServiceCase>);

}  // namespace
}  // namespace korvane::testing
