// libStats.so as a host drives it: loaded with dlopen, called through its exported names, in a
// fresh current directory per test (the plug-in names its files relative to it).

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/files.h"
#include "engine/ole_date.h"
#include "plugin/korvane_stats.h"

namespace korvane::testing {
namespace {

// The built plug-in, at a path that the build defines.
constexpr char kLibrary[] = KORVANE_BINARY_DIR "/bin/libStats.so";

// Positions the plug-in does not read get values it could not survive reading.
const char* const kJunk = reinterpret_cast<const char*>(std::uintptr_t{1});
// Like kJunk, an address that cannot be read, for the date positions the plug-in should leave
// alone.
KorvaneDate* const kJunkDate = reinterpret_cast<KorvaneDate*>(std::uintptr_t{1});
// NaN fills the double positions for the same purpose.
const double kNaN = std::nan("");

// A valid host date; the hour and minute default to midnight.
KorvaneDate HostDate(int y, int mo, int d, int h = 0, int mi = 0) {
  return KorvaneDate{MakeOleDate(y, mo, d, h, mi), KORVANE_DATE_VALID, 0};
}

class PluginTest : public ::testing::Test {
 protected:
  // Changes into the fresh folder before dlopen. RTLD_NOW resolves all symbols at load, so a
  // broken library fails here and not in the middle of a test.
  void SetUp() override {
    previousDir_ = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    handle_ = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    setVersion = Sym<KorvaneSetVersionFn>("setVersion");
    GetNumberOfSets = Sym<KorvaneGetNumberOfSetsFn>("GetNumberOfSets");
    GetSetName = Sym<KorvaneGetSetNameFn>("GetSetName");
    SetupSet0 = Sym<KorvaneSetupSetFn>("SetupSet0");
    GetExchgCount0 = Sym<KorvaneGetExchgCountFn>("GetExchgCount0");
    IsValidExchg0 = Sym<KorvaneIsValidExchgFn>("IsValidExchg0");
    CheckCall0 = Sym<KorvaneCheckCallFn>("CheckCall0");
    AddData0 = Sym<KorvaneQsoFn>("AddData0");
    RemoveData0 = Sym<KorvaneQsoFn>("RemoveData0");
    ResetStats0 = Sym<KorvaneResetStatsFn>("ResetStats0");
    GetResult0 = Sym<KorvaneGetResultFn>("GetResult0");
  }

  void TearDown() override {
    // Closes the library so the next test's dlopen can start from load state, which
    // EachLoadStartsFromLoadState checks.
    if (handle_ != nullptr) dlclose(handle_);
    std::filesystem::current_path(previousDir_);
  }

  template <class Fn>
  Fn Sym(const char* name) {
    void* symbol = dlsym(handle_, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<Fn>(symbol);
  }

  // The bare address, used to compare an export with its alias.
  void* Raw(const char* name) { return dlsym(handle_, name); }

  // Calls ResetStats0 with junk, -7 or NaN in every position other than the seven parameters, so
  // the plug-in may read only those seven.
  int Reset(const char* hostFolder, int cabrillo, const char* ownCall, KorvaneDate* start,
            KorvaneDate* end, const char* ownPrefix, const char* ownContinent) {
    return ResetStats0(hostFolder, cabrillo, ownCall, start, end, kJunk, kJunk, kJunk, kJunk, kJunk,
                       kJunk, kJunk, kJunk, kJunk, ownPrefix, -7, -7, -7, kNaN, kNaN, kJunk,
                       ownContinent, kJunk);
  }

  // A 24-hour session for DL1AAA in DL, EU; its end date names the journal.
  int StartSession() {
    KorvaneDate start = HostDate(2020, 3, 14, 12, 0);
    KorvaneDate end = HostDate(2020, 3, 15, 12, 0);
    return Reset("", 0, "DL1AAA", &start, &end, "DL", "EU");
  }

  // A QSO as the tests build it; the defaults are an RTTY contact logged by DL1AAA with 001 sent
  // and received.
  struct Qso {
    const char* call;
    KorvaneDate time;
    unsigned freqHz;
    const char* band;
    const char* prefix;
    const char* continent;
    const char* mode = "RTTY";
    const char* nrSent = "001";
    const char* nrRcvd = "001";
    const char* ownCall = "DL1AAA";
    const char* area = nullptr;  // the call when null
  };

  // Passes a Qso to AddData0 or RemoveData0 with junk pointers and 0xDEADBEEF in the positions the
  // plug-in should not read; a null area sends the call in its place.
  int Send(KorvaneQsoFn fn, Qso q) {
    return fn(q.ownCall, q.call, &q.time, kJunkDate, kJunkDate, kJunkDate, 0xDEADBEEF, q.freqHz,
              q.mode, "599", "599", q.nrSent, q.nrRcvd, kJunk, kJunk, kJunk, kJunk, kJunk, kJunk,
              kJunk, kJunk, q.area != nullptr ? q.area : q.call, q.prefix, -7, -7, -7, kNaN, kNaN,
              kJunk, q.continent, kJunk, q.band, kJunk);
  }
  int Add(const Qso& q) { return Send(AddData0, q); }
  int Remove(const Qso& q) { return Send(RemoveData0, q); }

  // Calls CheckCall0 with the call in both the call and the area positions; out27 and out28 stay
  // null unless a test passes buffers.
  int Check(const char* call, const char* band, const char* prefix, const char* continent,
            const char* mode = "RTTY", const char* band2 = nullptr, char* out27 = nullptr,
            char* out28 = nullptr) {
    return CheckCall0(call, 0xDEADBEEF, 0xDEADBEEF, mode, kJunk, kJunk, kJunk, kJunk, kJunk, kJunk,
                      kJunk, kJunk, call, prefix, -7, -7, -7, kNaN, kNaN, kJunk, continent, kJunk,
                      kJunk, kJunk, band, band2, out27, out28);
  }

  // Reads the report and expects the flag -1; a null text becomes "<null>" so the comparison fails
  // readably.
  std::string Result() {
    int flag = 0;
    const char* text = GetResult0(&flag);
    EXPECT_EQ(flag, -1);
    return text != nullptr ? text : "<null>";
  }

  TempDir dir;
  KorvaneSetVersionFn setVersion = nullptr;
  KorvaneGetNumberOfSetsFn GetNumberOfSets = nullptr;
  KorvaneGetSetNameFn GetSetName = nullptr;
  KorvaneSetupSetFn SetupSet0 = nullptr;
  KorvaneGetExchgCountFn GetExchgCount0 = nullptr;
  KorvaneIsValidExchgFn IsValidExchg0 = nullptr;
  KorvaneCheckCallFn CheckCall0 = nullptr;
  KorvaneQsoFn AddData0 = nullptr;
  KorvaneQsoFn RemoveData0 = nullptr;
  KorvaneResetStatsFn ResetStats0 = nullptr;
  KorvaneGetResultFn GetResult0 = nullptr;

 private:
  std::filesystem::path previousDir_;
  void* handle_ = nullptr;
};

TEST_F(PluginTest, ExportsEveryFunctionUnderBothNames) {
  // A name and its alias. Three entry points have a second spelling, and the rest are paired with
  // themselves.
  const char* const pairs[][2] = {
      {"setVersion", "setVersion"},         {"GetNumberOfSets", "GetNumberOfSets"},
      {"GetSetName", "GetSetName"},         {"SetupSet0", "SetupSet0"},
      {"GetExchgCount0", "StatsGetExchgCount0"}, {"IsValidExchg0", "StatsIsValidExchg0"},
      {"CheckCall0", "CheckCallFunc0"},     {"AddData0", "AddData0"},
      {"RemoveData0", "RemoveData0"},       {"ResetStats0", "ResetStats0"},
      {"GetResult0", "GetResult0"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    ASSERT_NE(Raw(pair[0]), nullptr);
    // Both names must resolve to the same address.
    EXPECT_EQ(Raw(pair[0]), Raw(pair[1]));
  }
  EXPECT_EQ(Raw("_ZN7korvane6PluginEv"), nullptr) << "only the entry points leave the library";
}

TEST_F(PluginTest, TrivialEntryPoints) {
  // Set 0 is the only set; out-of-range indexes give an empty name.
  EXPECT_EQ(GetNumberOfSets(), 1);
  EXPECT_STREQ(GetSetName(0), "KORVANE (C)");
  EXPECT_STREQ(GetSetName(1), "");
  EXPECT_STREQ(GetSetName(-1), "");
  // The exchange count ignores its arguments, even junk pointers.
  EXPECT_EQ(GetExchgCount0(nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(GetExchgCount0(kJunk, kJunk, kJunk), 1);
  EXPECT_EQ(IsValidExchg0("0599", kJunk, kJunk, kJunk, -1, -1, -1), 1);
  EXPECT_EQ(IsValidExchg0("599", nullptr, nullptr, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(IsValidExchg0(nullptr, kJunk, kJunk, kJunk, 0, 0, 0), 0);
  ::testing::internal::CaptureStderr();
  SetupSet0();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[] No additional setup for this plugin\n");
  EXPECT_TRUE(FolderEntries(dir.Path()).empty()) << "nothing written by these";
}

// Before setVersion the report is plain text that starts with a tab and blanks. Any setVersion
// call, even with null, returns 0 and switches the report to HTML.
TEST_F(PluginTest, SetVersionSwitchesToHtmlForAnyText) {
  StartSession();
  EXPECT_EQ(Result().substr(0, 4), "\t   ");
  EXPECT_EQ(setVersion(nullptr), 0u);
  EXPECT_EQ(Result().substr(0, 12), "<html><head>");
  EXPECT_EQ(setVersion("2.20"), 0u);
  StartSession();
  EXPECT_EQ(Result().substr(0, 12), "<html><head>") << "a new session keeps HTML";
}

TEST_F(PluginTest, EachLoadStartsFromLoadState) {
  // The fixture loads the library afresh per test; HTML from an earlier load must not remain.
  StartSession();
  EXPECT_EQ(Result().substr(0, 4), "\t   ");
}

TEST_F(PluginTest, SessionEndToEnd) {
  std::filesystem::create_directory("Plugins");
  // Telk2.ini in the current folder gives host version 2.19, which turns a rule breach's check
  // result into 1, as the check below shows.
  WriteBytes("Telk2.ini", "[Telk]\r\nTelk=2.19\r\n");
  ASSERT_EQ(StartSession(), 1);
  EXPECT_EQ(Check("K1ABC", "20m", "K", "NA"), 2);
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_EQ(Check("K1ABC", "20m", "K", "NA"), 0);
  EXPECT_EQ(Check("K2ABC", "20m", "K", "NA"), 3);
  EXPECT_EQ(Check("K2ABC", "160m", "K", "NA"), 1) << "host 2.19 gets 1 for a rule breach";
  EXPECT_EQ(Add({"JA1ZZ", HostDate(2020, 3, 14, 12, 5), 14086000, "20m", "JA", "AS"}), 1);
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 10), 14087000, "20m", "K", "NA"}), 1);
  // F5AAA on 160m is a wrong band: the add returns 0 and the QSO gets a journal line.
  EXPECT_EQ(Add({"F5AAA", HostDate(2020, 3, 14, 12, 20), 1836500, "160m", "F", "EU"}), 0);
  EXPECT_EQ(Add({"VE3AA", HostDate(2020, 3, 14, 12, 30), 7040000, "40m", "VE", "NA"}), 1);
  // JA1ZZ had no journal line; removing it only takes it out of the counts.
  EXPECT_EQ(Remove({"JA1ZZ", HostDate(2020, 3, 14, 12, 5), 14086000, "20m", "JA", "AS"}), 1);

  // Score is total points times the sum of the DXCC and the four prefix columns: 30*(2+1+0+1+0) =
  // 120.
  EXPECT_EQ(Result(),
            "\t   KORVANE Contest 14.03-15.03.2020 \r\n\t       Contestant: DL1AAA\r\n"
            "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\r\n"
            "40m\t 1\t 15\t 1\t 0\t 0\t 1\t 0\r\n"
            "20m\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\n"
            "Total\t 2\t 30\t 2\t 1\t 0\t 1\t 0\r\n"
            "Dupe\t 1\r\nBad QSO\t 1\r\n\r\n"
            "Score: 30*(2+1+0+1+0) = 120\r\n\r\n"
            "Hourly (10min) QSO rate:     2 (6) QSOs/hour\r\n"
            "Hourly (10min) pts rate:    30 (90) points/hour\r\n\r\n"
            "Last QSO: 15 points\r\n\r\n"
            "KORVANE statistics plug-in");
  // Only the dupe and the wrong band are journalled. Frequencies print in whole kHz, so 1836500 Hz
  // becomes 1836.
  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_15_03_2020.txt"),
            "KORVANE Contest UBN file\r\n"
            "QSO:  14087  RTTY  2020-03-14 1210  DL1AAA  599  001  K1ABC  599  001   DUPE !!!\r\n"
            "QSO:  1836  RTTY  2020-03-14 1220  DL1AAA  599  001  F5AAA  599  001   WRONG BAND !!!\r\n");
  // The INI records Start=1 and the claimed score, 120.
  EXPECT_EQ(ReadBytes("Plugins/KORVANE.ini"), "[Settings]\r\nStart=1\r\nClaimed=120\r\n");
  EXPECT_EQ(FolderEntries("."),
            (std::vector<std::string>{"BadQSO_StatsKRVN_15_03_2020.txt", "Plugins", "Telk2.ini"}));
}

// The plug-in must write no byte into either output buffer, for a valid call or a wrong band; the
// fill patterns would show any change.
TEST_F(PluginTest, OutputBuffersOfTheCallCheckStayUntouched) {
  StartSession();
  char out27[64];
  char out28[64];
  std::memset(out27, 0xAA, sizeof out27);
  std::memset(out28, 0x55, sizeof out28);
  for (const char* band : {"20m", "160m"}) {
    Check("K1ABC", band, "K", "NA", "RTTY", nullptr, out27, out28);
  }
  for (unsigned char c : out27) ASSERT_EQ(c, 0xAA);
  for (unsigned char c : out28) ASSERT_EQ(c, 0x55);
}

// Every pointer null and every number zero: the reset gives 1, the check 4, the add 0 and the
// remove 1.
TEST_F(PluginTest, NullInEveryTextPosition) {
  EXPECT_EQ(ResetStats0(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr,
                        nullptr, nullptr),
            1);
  EXPECT_EQ(CheckCall0(nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            4);
  EXPECT_EQ(AddData0(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                     nullptr, nullptr),
            0);
  EXPECT_EQ(RemoveData0(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0,
                        nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(Check("K1ABC", "20m", nullptr, nullptr), 1) << "a null prefix counts as empty";
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA", "RTTY", "001",
                 nullptr}),
            0)
      << "a null number counts as missing";
  const std::string report = Result();
  EXPECT_NE(report.find("Bad QSO\t 2\r\n"), std::string::npos) << report;
  // A null flag pointer must be tolerated as well.
  GetResult0(nullptr);
  // A null end date names the journal after the empty text; null times print as nothing.
  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_.txt"),
            "KORVANE Contest UBN file\r\nQSO:  0" + std::string(16, ' ') +
                "   WRONG BAND !!!\r\n"
            "QSO:  14085  RTTY  2020-03-14 1200  DL1AAA  599  001  K1ABC  599     NO RX NUMBER !!!\r\n");
}

TEST_F(PluginTest, EmptyTexts) {
  KorvaneDate start = HostDate(2020, 3, 14);
  KorvaneDate end = HostDate(2020, 3, 15);
  EXPECT_EQ(Reset("", 0, "", &start, &end, "", ""), 1);
  // With the band empty too, the check gives 4.
  EXPECT_EQ(Check("", "", "", ""), 4);
  // The empty entry field, the call a host checks most, is judged like any other call: without a
  // prefix it is valid, with one it meets the duplicate walk, and null counts as empty.
  EXPECT_EQ(Check("", "20m", "", ""), 1);
  EXPECT_EQ(Check(nullptr, "20m", "DL", "EU"), 2);
  EXPECT_EQ(Check("", "20m", "DL", "EU"), 2);
  // The host may log a QSO without a call: it is stored (a second one is its duplicate), and
  // the report counts it neither as a QSO nor as a bad QSO.
  EXPECT_EQ(Add({"", HostDate(2020, 3, 14, 12, 0), 0, "20m", "", "", "RTTY", "1", "1", "", ""}), 1);
  EXPECT_EQ(Add({"", HostDate(2020, 3, 14, 12, 0), 0, "20m", "", "", "RTTY", "1", "1", "", ""}), 1);
  // The null call on 160m is a wrong band and is journalled with an empty call.
  EXPECT_EQ(Add({nullptr, HostDate(2020, 3, 14, 12, 1), 0, "160m", "", "", "RTTY", "1", "1", "", ""}),
            0);
  EXPECT_EQ(Check("", "20m", "", ""), 1);
  EXPECT_EQ(Check("", "20m", "DL", "EU"), 0) << "the empty call is logged on 20m now";
  EXPECT_EQ(Check("", "40m", "DL", "EU"), 2);
  // The call and own call print as nothing, which leaves double blanks, and frequency 0 prints as
  // 0.
  const std::string dupe = "QSO:  0  RTTY  2020-03-14 1200    599  1    599  1   DUPE !!!\r\n";
  const std::string band = "QSO:  0  RTTY  2020-03-14 1201    599  1    599  1   WRONG BAND !!!\r\n";
  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_15_03_2020.txt"), "KORVANE Contest UBN file\r\n" + dupe + band);
  EXPECT_NE(Result().find("Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\r\n"
                          "20m\t 0\t 0\t 0\t 0\t 0\t 0\t 0\r\n"
                          "Total\t 0\t 0\t 0\t 0\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 1\r\n"),
            std::string::npos)
      << "call-less QSOs count for nothing\n" << Result();
  // The removal of the empty call at that minute takes the journal's lines of it.
  EXPECT_EQ(Remove({"", HostDate(2020, 3, 14, 12, 0), 0, "20m", "", "", "RTTY", "1", "1", "", ""}), 1);
  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_15_03_2020.txt"), "KORVANE Contest UBN file\r\n" + band);
}

TEST_F(PluginTest, LongTextsAndHighBytes) {
  StartSession();
  const std::string longCall(8192, 'W');
  const std::string high = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80\xFF";
  // An 8192-byte call and bytes above 0x7F are judged like ordinary calls, and IsValidExchg0
  // refuses both as exchanges.
  EXPECT_EQ(Check(longCall.c_str(), "20m", "K", "NA"), 2);
  EXPECT_EQ(Add({longCall.c_str(), HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_EQ(Add({longCall.c_str(), HostDate(2020, 3, 14, 12, 1), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_EQ(Add({high.c_str(), HostDate(2020, 3, 14, 12, 2), 14085000, "20m", high.c_str(), "EU"}), 1);
  EXPECT_EQ(Check(high.c_str(), "20m", high.c_str(), "EU"), 0);
  EXPECT_EQ(IsValidExchg0(high.c_str(), kJunk, kJunk, kJunk, 0, 0, 0), 0);
  EXPECT_EQ(IsValidExchg0(longCall.c_str(), kJunk, kJunk, kJunk, 0, 0, 0), 0);
  const std::string longMode(5000, 'R');
  // A 5000-byte mode is a wrong mode, and the journal prints it whole.
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 3), 14085000, "20m", "K", "NA", longMode.c_str()}), 0);

  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_15_03_2020.txt"),
            "KORVANE Contest UBN file\r\n"
            "QSO:  14085  RTTY  2020-03-14 1201  DL1AAA  599  001  " + longCall + "  599  001   DUPE !!!\r\n"
            "QSO:  14085  " + longMode + "  2020-03-14 1203  DL1AAA  599  001  K1ABC  599  001   WRONG MODE !!!\r\n");
  // Removing the long call's dupe deletes its journal line and leaves the wrong-mode line.
  EXPECT_EQ(Remove({longCall.c_str(), HostDate(2020, 3, 14, 12, 1), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_15_03_2020.txt"),
            "KORVANE Contest UBN file\r\n"
            "QSO:  14085  " + longMode + "  2020-03-14 1203  DL1AAA  599  001  K1ABC  599  001   WRONG MODE !!!\r\n");
  const std::string report = Result();
  // The long call and the high-byte call are the two counted QSOs, with two DXCC.
  EXPECT_NE(report.find("Total\t 2\t 25\t 2\t 0\t 0\t 0\t 0\r\n"), std::string::npos) << report;
}

TEST_F(PluginTest, MissingFoldersOnlySkipTheWrites) {
  // No Plugins folder: the INI reads as empty and no write creates anything.
  StartSession();
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA"}), 1);
  Result();
  EXPECT_FALSE(std::filesystem::exists("Plugins"));

  // A journal that cannot be opened: every result as before, nothing written.
  std::filesystem::remove("BadQSO_StatsKRVN_15_03_2020.txt");
  // A directory under the journal's name means the journal cannot be opened.
  std::filesystem::create_directory("BadQSO_StatsKRVN_15_03_2020.txt");
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 1), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 2), 14085000, "160m", "K", "NA"}), 0);
  EXPECT_EQ(Remove({"K1ABC", HostDate(2020, 3, 14, 12, 1), 14085000, "20m", "K", "NA"}), 1);
  const std::string report = Result();
  // One QSO remains: the 12:01 dupe was removed, and the wrong band adds no count here.
  EXPECT_NE(report.find("Total\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 0\r\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"BadQSO_StatsKRVN_15_03_2020.txt"});
}

TEST_F(PluginTest, IniThatCannotBeWritten) {
  std::filesystem::create_directories("Plugins/KORVANE.ini");  // a folder where the file belongs
  EXPECT_EQ(StartSession(), 1);
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA"}), 1);
  // Scoring is unaffected: one QSO from K scores 15*(1+1+0+0+0) = 30.
  EXPECT_NE(Result().find("Score: 15*(1+1+0+0+0) = 30\r\n"), std::string::npos);
  EXPECT_EQ(FolderEntries("Plugins"), std::vector<std::string>{"KORVANE.ini"});
  EXPECT_TRUE(std::filesystem::is_directory("Plugins/KORVANE.ini"));
}

// A blank, any control character or a no-break space in a call would split its Cabrillo QSO line
// (a reader takes the call's second half as the signal report; one that decodes the file as
// Latin-1 takes 0x85 for a line break). The check refuses such a call as it refuses a rule
// breach; the add does not store it and writes it to the journal, its ASCII control characters as
// blanks.
TEST_F(PluginTest, CallsThatAreNotOneWordAreRefusedByTheCheckAndTheAdd) {
  struct Case {
    const char* name;
    std::string call;
    std::string inJournal;
  };
  // inJournal is the call as its journal line must show it: ASCII control characters and DEL
  // become a blank, while 0xA0 and 0x85 stay as they are.
  const Case cases[] = {
      {"blank", "DL1 ABC", "DL1 ABC"},       {"tab", "DL1\tABC", "DL1 ABC"},
      {"vertical tab", "DL1\vABC", "DL1 ABC"}, {"form feed", "DL1\fABC", "DL1 ABC"},
      {"escape", "DL1\x1b" "ABC", "DL1 ABC"}, {"delete", "DL1\x7f" "ABC", "DL1 ABC"},
      {"carriage return", "DL1\rABC", "DL1 ABC"}, {"line feed", "DL1\nABC", "DL1 ABC"},
      {"end of file", "DL1\x1a" "ABC", "DL1 ABC"}, {"leading blank", " DL1ABC", " DL1ABC"},
      {"trailing tab", "DL1ABC\t", "DL1ABC "},
      {"no-break space", "DL1ABC\xA0", "DL1ABC\xA0"},
      {"Latin-1 line break", "DL1\x85" "ABC", "DL1\x85" "ABC"},
  };
  StartSession();
  std::string journal = "KORVANE Contest UBN file\r\n";
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.call.c_str(), "20m", "DL", "EU"), 4) << c.name;
    EXPECT_EQ(Add({c.call.c_str(), HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "DL", "EU"}), 0)
        << c.name;
    journal += "QSO:  14085  RTTY  2020-03-14 1200  DL1AAA  599  001  " + c.inJournal +
               "  599  001   BAD CALL !!!\r\n";
  }
  EXPECT_EQ(ReadBytes("BadQSO_StatsKRVN_15_03_2020.txt"), journal);
  // None was stored: the same call as one word is new, and the log scores nothing.
  EXPECT_EQ(Check("DL1ABC", "20m", "DL", "EU"), 2);
  const std::string report = Result();
  // Bad QSO counts all 13 refused adds, and nothing is scored.
  EXPECT_NE(report.find("Total\t 0\t 0\t 0\t 0\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 13\r\n"),
            std::string::npos)
      << report;
}

TEST_F(PluginTest, CallsBeforeAnySessionWriteNothing) {
  // Before any ResetStats0, the adds and the check answer as in a session (wrong band 0, then a
  // stored 20m QSO that the check sees as a dupe), but no file is written.
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "160m", "K", "NA"}), 0);
  EXPECT_EQ(Add({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_EQ(Check("K1ABC", "20m", "K", "NA"), 0);
  EXPECT_EQ(Remove({"K1ABC", HostDate(2020, 3, 14, 12, 0), 14085000, "20m", "K", "NA"}), 1);
  EXPECT_TRUE(FolderEntries(".").empty());
}

}  // namespace
}  // namespace korvane::testing
