// The live display shows the contest its session runs: a session on a table other than the one
// shipped shows that table's band labels, call-area countries and checklist boxes, and the one
// shipped shows what it always has.

#include <gtest/gtest.h>

#include <string>

#include "../../engine/contest_session.h"
#include "backends/posix/display/headless_display.h"

namespace korvane::testing {
namespace {

// What the three windows show after one cycle over a session of DL1AAA on `contest`, the host
// typing ZL2AB on 20 m: ZL2AB worked on 160 m and 20 m, F5AAA, 1B1AB, CU3AA and VK2AB on 20 m, the
// results asked for once.
std::string DisplayOf(const ContestDefinition& contest) {
  SessionOn session(contest, 0);
  Contest& engine = session.engine;
  Qso low = Station("ZL2AB", "160m", "ZL", "OC", At(2020, 3, 14, 12, 30));
  low.freqHz = 1830000;
  const Qso qsos[] = {low,
                      Station("ZL2AB", "20m", "ZL", "OC", At(2020, 3, 14, 13, 5)),
                      Station("F5AAA", "20m", "F", "EU"),
                      Station("1B1AB", "20m", "1B", "EU"),
                      Station("CU3AA", "20m", "CU", "EU"),
                      Station("VK2AB", "20m", "VK", "OC")};
  for (const Qso& q : qsos) engine.AddData(q.Args());
  int flag = 0;
  std::optional<std::string> message;
  engine.GetResult(&flag, &message);

  session.settings.values = {{"DXCC", "1"}, {"setup_view_dxcc_extended", "1"}, {"Call_Area", "1"}};
  CycleMemory memory;
  posix::HeadlessDisplay display(engine, session.state, session.settings, memory);
  display.Host().call = "ZL2AB";
  display.Host().frequencyHz = 14080000;
  EXPECT_TRUE(display.Start());
  EXPECT_EQ(display.Pump(), 1);
  return display.Print();
}

// The shipped contest counting continents too, whose 160 m row is labelled "160m" (and so is a
// band the checks accept), whose fourth call-area country is ZL and whose Europe page has a 1B box
// in CU's place.
ContestDefinition OtherContest() {
  ContestDefinition other = ContinentsContest();
  other.bands[0].gridLabel = "160m";
  other.areaCountries[kAreaVK] = "ZL";
  other.checklists[0].rows[0] = "1A0 3A 4O 4U1I 4U1V 9A 9H C3 CT 1B";
  return other;
}

TEST(DisplayOfTheSessionsContest, ShowsItsLabelsCountriesAndBoxes) {
  const ContestDefinition other = OtherContest();
  struct Case {
    const char* name;
    const ContestDefinition& contest;
    const char* shown;
  };
  const Case cases[] = {
      {"another table", other,
       "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 1, Call Area 1, on top 0\n"
       "call \"ZL2AB\", band 20m\n"
       "grid \"KORVANE-2020 worked with ZL2AB\"\n"
       "  ZL2AB\n"
       "  Band | Mode | Time | NR\n"
       "  160m | RTTY | 12:30 | 001\n"
       "  80m |    - |    - |    -\n"
       "  40m |    - |    - |    -\n"
       " >20m | RTTY | 13:05 | 001\n"
       "  15m |    - |    - |    -\n"
       "  10m |    - |    - |    -\n"
       "areas \"Area on 20m\"\n"
       "  K  . . . . . . . . . .\n"
       "  VE . . . . . . . . . .\n"
       "  JA . . . . . . . . . .\n"
       "  ZL . 2 . . . . . . . .\n"
       "checklists \"KORVANE-2020 worked DXCC 6 of 338 on 20m\"\n"
       "  EU: 1B F\n"
       "  AF: -\n"
       "  AS: -\n"
       "  NA: -\n"
       "  SA: -\n"
       "  OC: VK ZL\n"},
      // The 160 m QSO is refused ("160m" is no band of it), VK2AB gives the call area and the CU
      // box is ticked.
      {"the table shipped", kKorvaneContest,
       "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 1, Call Area 1, on top 0\n"
       "call \"ZL2AB\", band 20m\n"
       "grid \"KORVANE-2020 worked with ZL2AB\"\n"
       "  ZL2AB\n"
       "  Band | Mode | Time | NR\n"
       "  80m |    - |    - |    -\n"
       "  80m |    - |    - |    -\n"
       "  40m |    - |    - |    -\n"
       " >20m | RTTY | 13:05 | 001\n"
       "  15m |    - |    - |    -\n"
       "  10m |    - |    - |    -\n"
       "areas \"Area on 20m\"\n"
       "  K  . . . . . . . . . .\n"
       "  VE . . . . . . . . . .\n"
       "  JA . . . . . . . . . .\n"
       "  VK . 2 . . . . . . . .\n"
       "checklists \"KORVANE-2020 worked DXCC 6 of 338 on 20m\"\n"
       "  EU: CU F\n"
       "  AF: -\n"
       "  AS: -\n"
       "  NA: -\n"
       "  SA: -\n"
       "  OC: VK ZL\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayOf(c.contest), c.shown) << c.name;
}

}  // namespace
}  // namespace korvane::testing
