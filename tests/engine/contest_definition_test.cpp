// A value changed in a copy of the contest's table shows wherever the contest shows it: the
// checks, the journal and the report; the Cabrillo form and file; the command the display sends
// the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest_session.h"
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
  SessionOn session(contest, 1);
  Contest& engine = session.engine;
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
  shown.journal =
      ReadBytes(session.dir.Slash() + "BadQSO_StatsKRVN_15_03_2020.txt").value_or("<none>");
  shown.cabrilloFile = ReadBytes(session.dir.Slash() + "DL1AAA.log").value_or("<none>");
  if (!session.form.shown.empty()) shown.formMode = session.form.shown.front().categoryMode;

  CycleMemory memory;
  HeadlessDisplay display(engine, session.state, session.settings, memory);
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

// The report of a session of DL1AAA (DL, EU) run on `contest`: F5AAA, K1ABC, JA1XYZ and K2XX on
// 20m, VK2AB on 40m; then, with `removeK2` set, K2XX removed again.
std::string ReportOf(const ContestDefinition& contest, bool html, bool removeK2 = false) {
  SessionOn session(contest, 0);
  Contest& engine = session.engine;
  engine.Tables().htmlResults = html ? 1 : 0;
  const Qso qsos[] = {Station("F5AAA", "20m", "F", "EU"), Station("K1ABC", "20m", "K", "NA"),
                      Station("JA1XYZ", "20m", "JA", "AS"), Station("K2XX", "20m", "K", "NA"),
                      Station("VK2AB", "40m", "VK", "OC")};
  for (const Qso& q : qsos) EXPECT_EQ(engine.AddData(q.Args()), 1) << q.call;
  if (removeK2) {
    EXPECT_EQ(engine.RemoveData(qsos[3].Args()), 1);
  }
  int flag = 0;
  std::optional<std::string> message;
  return engine.GetResult(&flag, &message);
}

// The part of a text report from its column heads to its score line.
std::string Figures(const std::string& report) {
  const std::size_t from = report.find("Band\t");
  const std::size_t to = report.find("\r\n", report.find("Score:"));
  return from == std::string::npos || to == std::string::npos ? report
                                                                : report.substr(from, to - from);
}

// A contest that also counts each continent worked on a band: one more entry in its table. The
// continents are counted, a column of their own is reported, and the score takes them; the
// contest as shipped reports what it always has.
TEST(ContestDefinition, AThirdMultiplierKindIsCountedReportedAndScored) {
  const ContestDefinition continents = ContinentsContest();
  EXPECT_EQ(Figures(ReportOf(kKorvaneContest, false)),
            "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\r\n"
            "40m\t 1\t 15\t 1\t 0\t 0\t 0\t 1\r\n"
            "20m\t 4\t 55\t 3\t 2\t 1\t 0\t 0\r\n"
            "Total\t 5\t 70\t 4\t 2\t 1\t 0\t 1\r\n"
            "Dupe\t 0\r\nBad QSO\t 0\r\n\r\n"
            "Score: 70*(4+2+1+0+1) = 560");
  EXPECT_EQ(Figures(ReportOf(continents, false)),
            "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\tCONT\r\n"
            "40m\t 1\t 15\t 1\t 0\t 0\t 0\t 1\t 1\r\n"
            "20m\t 4\t 55\t 3\t 2\t 1\t 0\t 0\t 3\r\n"
            "Total\t 5\t 70\t 4\t 2\t 1\t 0\t 1\t 4\r\n"
            "Dupe\t 0\r\nBad QSO\t 0\r\n\r\n"
            "Score: 70*(4+2+1+0+1+4) = 840");
  // K2XX gone: its call area goes, its continent stays with K1ABC.
  EXPECT_EQ(Figures(ReportOf(continents, false, true)),
            "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\tCONT\r\n"
            "40m\t 1\t 15\t 1\t 0\t 0\t 0\t 1\t 1\r\n"
            "20m\t 3\t 40\t 3\t 1\t 1\t 0\t 0\t 3\r\n"
            "Total\t 4\t 55\t 4\t 1\t 1\t 0\t 1\t 4\r\n"
            "Dupe\t 0\r\nBad QSO\t 0\r\n\r\n"
            "Score: 55*(4+1+1+0+1+4) = 605");
  // The HTML report: a column head more, its cells, and the spans one wider.
  const std::string html = ReportOf(continents, true);
  for (const char* part :
       {"<th> VK</th><th> CONT</th></tr>",
        "<tr><th> <center>Total</center></th><td><center>5</center></td><td><center>70</center>"
        "</td><td><center>4</center></td><td><center>2</center></td><td><center>1</center></td>"
        "<td><center>0</center></td><td><center>1</center></td><td><center>4</center></td></tr>",
        "<td colspan=9> </td>", "<td colspan=10><center>70 * (4 + 2 + 1 + 0 + 1 + 4 ) = 840",
        "<th colspan=11><center>Rate</center>"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
  }
  const std::string shipped = ReportOf(kKorvaneContest, true);
  EXPECT_NE(shipped.find("<td colspan=9><center>70 * (4 + 2 + 1 + 0 + 1 ) = 560"),
            std::string::npos)
      << shipped;
}

}  // namespace
}  // namespace korvane::testing
