#include "engine/rules.h"

#include "platform/text.h"

namespace korvane {

int BandSlotExact(const std::string& band) {
  for (int slot = 0; slot < kBandSlots; ++slot) {
    if (band == kContestBands[slot].name) return slot;
  }
  return -1;
}

int BandSlotAnyCase(const std::string& band) {
  for (int slot = 0; slot < kBandSlots; ++slot) {
    if (EqualsIgnoringCase(band, kContestBands[slot].name)) return slot;
  }
  return -1;
}

int BandSlotOfKHz(unsigned kHz) {
  for (int slot = 0; slot < kBandSlots; ++slot) {
    if (kHz >= kContestBands[slot].lowKHz && kHz <= kContestBands[slot].highKHz) return slot;
  }
  return -1;
}

int AreaCountryOf(const std::string& prefix) {
  for (int country = 0; country < kAreaCountries; ++country) {
    if (prefix == kAreaCountryPrefixes[country]) return country;
  }
  return -1;
}

}  // namespace korvane
