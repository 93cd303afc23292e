#ifndef KORVANE_ENGINE_CONTEST_TABLES_H
#define KORVANE_ENGINE_CONTEST_TABLES_H

// Everything a session knows: its log and the sums kept with it, the rules it runs, the own
// station and the session's settings. The contest (engine/contest.h) changes them; the tally,
// the report and the display read them.

#include <array>
#include <string>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/info.h"
#include "engine/qso_log.h"
#include "engine/running_tally.h"

namespace korvane {

using BandLists = std::array<std::vector<std::string>, kBandSlots>;

struct ContestTables {
  ContestTables() : ContestTables(kKorvaneContest) {}
  explicit ContestTables(const ContestDefinition& contest)
      : definition(contest),
        runningTally(contest),
        bandRules(AcceptedBands(contest)),
        modeRules{contest.mode} {}

  const ContestDefinition& definition;  // the contest these tables are kept for
  QsoLog qsoLog;
  RunningTally runningTally;  // told of every change of qsoLog
  std::vector<std::string> seenBands;  // distinct bands of stored QSOs; sorted by each tally
  const CContestRules bandRules;
  const CContestRules modeRules;
  // Rebuilt by each tally from the counted records of a band, by band slot.
  BandLists workedMults;
  std::array<BandLists, kAreaCountries> workedAreas;  // by area country
  std::string ownCall;
  std::string ownPrefix;
  std::string ownContinent;
  std::string startDayMonth;
  std::string startYear;
  std::string endDate;
  std::string hostVersion;
  std::string journalName;  // empty before the first session: nothing is written then
  int russianTexts = 0;
  int htmlResults = 0;
  int cabrilloExport = 0;
  int badQsoCount = 0;
  int claimedScore = 0;
  std::string resultText;
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_CONTEST_TABLES_H
