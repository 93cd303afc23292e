#ifndef KORVANE_TESTS_ENGINE_CONTEST_SESSION_H
#define KORVANE_TESTS_ENGINE_CONTEST_SESSION_H

// A session run on a contest table of the test's choosing: the engine on that table with its
// fakes in a folder of its own, and tables that differ from the one shipped.

#include "../cabrillo/fakes.h"
#include "cabrillo/cabrillo_exporter.h"
#include "engine_support.h"

namespace korvane::testing {

// An engine on `contest`, with its fakes, in a folder of its own, and a session of DL1AAA (DL,
// EU) from 14 to 15 March 2020 started on it, for an export when `exportFlag` is 1.
struct SessionOn {
  SessionOn(const ContestDefinition& contest, int exportFlag)
      : exporter({&settings, &files, &versions, &form}, dir.Slash(), contest),
        engine(Services(), state, dir.Slash(), contest) {
    const std::string hostFolder = "C:\\Telk\\";
    ResetArgs reset;
    reset.hostFolder = hostFolder.c_str();
    reset.cabrilloExport = exportFlag;
    reset.ownCall = "DL1AAA";
    reset.start = At(2020, 3, 14, 12, 0);
    reset.end = At(2020, 3, 15, 12, 0);
    reset.ownPrefix = "DL";
    reset.ownContinent = "EU";
    EXPECT_EQ(engine.ResetStats(reset), 1);
  }
  SessionOn(const SessionOn&) = delete;
  SessionOn& operator=(const SessionOn&) = delete;
  ContestServices Services() {
    ContestServices services;
    services.settings = &settings;
    services.files = &files;
    services.cabrillo = &exporter;
    services.displayThread = &thread;
    return services;
  }

  TempDir dir;
  FakeSettings settings;
  FakeFileSearch files;
  FakeProgramVersion versions;
  FakeForm form;
  FakeDisplayThread thread;
  DisplayState state;
  CabrilloFileExporter exporter;
  Contest engine;
};

// The contest as shipped that also counts each continent worked on a band, a third multiplier
// kind: one more entry in its table.
inline ContestDefinition ContinentsContest() {
  ContestDefinition continents = kKorvaneContest;
  continents.multipliers = {MultiplierKind::kDxccPrefix, MultiplierKind::kCallArea,
                            MultiplierKind::kContinent};
  return continents;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_ENGINE_CONTEST_SESSION_H
