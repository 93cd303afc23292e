// A value changed in a copy of the contest's table shows wherever the contest shows it: the
// checks, the journal and the report; the Cabrillo form and file; the command the display sends
// the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cabrillo/fakes.h"
#include "cabrillo/cabrillo_exporter.h"
#include "engine_support.h"
#include "backends/posix/display/headless_display.h"

using korvane::posix::HeadlessDisplay;

namespace korvane::testing {
namespace {

struct Shown {
  int addedInMode = -1;     // AddData0 of a QSO in the table's mode
  int addedOtherwise = -1;  // and of one in the other mode
  std::string journal;
  std::string report;
  std::string cabrilloFile;
  std::string formMode;
  std::vector<std::string> hostCommands;
};

// An export session of DL1AAA run on `contest`: F5AAA worked in `mode`, K1ABC in `otherMode`,
// the results asked for, then the display started over the same contest.
Shown RunSession(const ContestDefinition& contest, const std::string& mode,
                 const std::string& otherMode) {
  TempDir dir;
  FakeSettings settings;
  FakeFileSearch files;
  FakeProgramVersion versions;
  FakeForm form;
  FakeDisplayThread thread;
  DisplayState state;
  CabrilloFileExporter exporter({&settings, &files, &versions, &form}, dir.Slash(), contest);
  ContestServices services;
  services.settings = &settings;
  services.files = &files;
  services.cabrillo = &exporter;
  services.displayThread = &thread;
  Contest engine(services, state, dir.Slash(), contest);

  const std::string hostFolder = "C:\\Telk\\";
  ResetArgs reset;
  reset.hostFolder = hostFolder.c_str();
  reset.cabrilloExport = 1;
  reset.ownCall = "DL1AAA";
  reset.start = At(2020, 3, 14, 12, 0);
  reset.end = At(2020, 3, 15, 12, 0);
  reset.ownPrefix = "DL";
  reset.ownContinent = "EU";
  EXPECT_EQ(engine.ResetStats(reset), 1);

  Shown shown;
  Qso inMode = Station("F5AAA", "20m", "F", "EU");
  inMode.mode = mode;
  Qso other = Station("K1ABC", "20m", "K", "NA");
  other.mode = otherMode;
  shown.addedInMode = engine.AddData(inMode.Args());
  shown.addedOtherwise = engine.AddData(other.Args());
  int flag = 0;
  std::optional<std::string> message;
  shown.report = engine.GetResult(&flag, &message);
  shown.journal = ReadBytes(dir.Slash() + "BadQSO_StatsKRVN_15_03_2020.txt").value_or("<none>");
  shown.cabrilloFile = ReadBytes(dir.Slash() + "DL1AAA.log").value_or("<none>");
  if (!form.shown.empty()) shown.formMode = form.shown.front().categoryMode;

  CycleMemory memory;
  HeadlessDisplay display(engine, state, settings, memory);
  EXPECT_TRUE(display.Start());
  shown.hostCommands = display.Host().commands;
  display.Stop();
  return shown;
}

// The end of `text` as long as `want`, to compare with it.
std::string EndAs(const std::string& text, const std::string& want) {
  return text.size() >= want.size() ? text.substr(text.size() - want.size()) : text;
}

TEST(ContestDefinition, TheModeInACopyOfTheTableShowsEverywhere) {
  ContestDefinition psk = kKorvaneContest;
  psk.mode = "PSK31";
  const Shown rtty = RunSession(kKorvaneContest, "RTTY", "PSK31");
  const Shown other = RunSession(psk, "PSK31", "RTTY");

  struct Case {
    const char* name;
    const Shown& shown;
    const char* rejectedMode;
    const char* modeCommand;
    const char* formMode;
  };
  const Case cases[] = {
      {"table as shipped", rtty, "PSK31", "<MODE:RTTY>", "RTTY"},
      {"copy with PSK31", other, "RTTY", "<MODE:PSK31>", "PSK31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown.addedInMode, 1);
    EXPECT_EQ(c.shown.addedOtherwise, 0);
    const std::string rejected = std::string("QSO:  14085  ") + c.rejectedMode +
                                 "  2020-03-14 1200  DL1AAA  599  001  K1ABC  599  001   WRONG "
                                 "MODE !!!\r\n";
    EXPECT_EQ(EndAs(c.shown.journal, rejected), rejected);
    // Only the QSO in the contest's mode reaches the file, under the table's Cabrillo mode.
    const std::string qsos =
        "\r\nQSO: 14085 RY 2020-03-14 1200 DL1AAA        599 001    F5AAA         599 001\r\n"
        "END-OF-LOG:\r\n";
    EXPECT_EQ(EndAs(c.shown.cabrilloFile, qsos), qsos);
    EXPECT_EQ(c.shown.formMode, c.formMode);
    EXPECT_EQ(c.shown.hostCommands, (std::vector<std::string>{c.modeCommand, "<BAUDRATE:45.45>"}));
  }
  // The same QSO counted and the same one rejected: one report, byte for byte.
  EXPECT_FALSE(rtty.report.empty());
  EXPECT_EQ(other.report, rtty.report);
}

}  // namespace
}  // namespace korvane::testing
