#ifndef KORVANE_ENGINE_TALLY_H
#define KORVANE_ENGINE_TALLY_H

// The score tally of a session: the report's rows, totals, rates and score, from the running
// sums of its tables.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/contest_tables.h"
#include "engine/running_tally.h"

namespace korvane {

struct ScoreTally {
  std::vector<BandTally> rows;
  BandTally total;
  int dupes = 0;
  int badQsos = 0;
  std::int32_t score = 0;
  int qsos60 = 0;
  int points60 = 0;
  int qsos10 = 0;
  int points10 = 0;
  int lastQsoPoints = 0;
};

// The multipliers of a row of the kinds the contest counts: score = total points x this.
std::int64_t CountedMultipliers(const ContestDefinition& contest, const BandTally& row);

// Recounts everything from the log: sorts `seenBands`, rebuilds the worked lists of every band
// in it and sets `badQsoCount` from the journal lines (`journalLines` null: no journal).
ScoreTally TallyScore(ContestTables& tables, const std::vector<std::string>* journalLines);

// The same tally, byte for byte, from the running sums, with `badQsos` counted from the
// journal: the results call's.
ScoreTally CurrentTally(ContestTables& tables, int badQsos);

}  // namespace korvane

#endif  // KORVANE_ENGINE_TALLY_H
