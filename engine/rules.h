#ifndef KORVANE_ENGINE_RULES_H
#define KORVANE_ENGINE_RULES_H

// Lookups in the contest's table (engine/contest_definition.h) that the checks, the tally, the
// display and the replay tool share: its bands and the countries whose call areas count as
// multipliers.

#include <string>

#include "engine/contest_definition.h"

namespace korvane {

// The band slots are the contest's `bands`, which are also the display grid's rows; the call-area
// countries are its `areaCountries`, in the order of the call-area window's flags.

// The slot of a band name compared exactly, or -1.
int BandSlotExact(const ContestDefinition& contest, const std::string& band);
// The slot of a band name ignoring letter case, or -1.
int BandSlotAnyCase(const ContestDefinition& contest, const std::string& band);
// The slot whose edges hold `kHz`, or -1.
int BandSlotOfKHz(const ContestDefinition& contest, unsigned kHz);

// The country whose prefix is exactly `prefix`, or -1.
int AreaCountryOf(const ContestDefinition& contest, const std::string& prefix);

}  // namespace korvane

#endif  // KORVANE_ENGINE_RULES_H
