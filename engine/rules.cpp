/*
 * Looks up the contest's band slots by exact name, by name in any letter case or by frequency, and
 * its call-area countries by prefix. Each scan runs in table order, returns the first match and
 * gives -1 when none matches.
 */
#include "engine/rules.h"

#include "platform/text.h"

namespace korvane {

int BandSlotExact(const ContestDefinition& contest, const std::string& band) {
  for (int slot = 0; slot < kBandSlots; ++slot) {
    if (band == contest.bands[slot].name) return slot;
  }
  return -1;
}

int BandSlotAnyCase(const ContestDefinition& contest, const std::string& band) {
  for (int slot = 0; slot < kBandSlots; ++slot) {
    if (EqualsIgnoringCase(band, contest.bands[slot].name)) return slot;
  }
  return -1;
}

int BandSlotOfKHz(const ContestDefinition& contest, unsigned kHz) {
  for (int slot = 0; slot < kBandSlots; ++slot) {
    // Both band edges are inclusive.
    if (kHz >= contest.bands[slot].lowKHz && kHz <= contest.bands[slot].highKHz) return slot;
  }
  return -1;
}

int AreaCountryOf(const ContestDefinition& contest, const std::string& prefix) {
  for (int country = 0; country < kAreaCountries; ++country) {
    if (prefix == contest.areaCountries[country]) return country;
  }
  return -1;
}

}  // namespace korvane
