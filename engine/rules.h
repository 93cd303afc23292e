#ifndef KORVANE_ENGINE_RULES_H
#define KORVANE_ENGINE_RULES_H

// The contest's own facts that the checks, the tally, the display and the replay tool share:
// its bands and the countries whose call areas count as multipliers.

#include <string>

namespace korvane {

struct ContestBand {
  const char* name;       // as the host names the band
  const char* gridLabel;  // the display grid row's label, and a band name the checks accept
  unsigned lowKHz;        // the band's edges, both inside it
  unsigned highKHz;
};

constexpr int kBandSlots = 6;

// Indexed by band slot, which is also the display grid's row. The 160 m row is labelled "80m",
// so "80m" stands twice among the labels, and "160m" is no band the checks accept: that is how
// the plug-in has always behaved, not a typing error.
constexpr ContestBand kContestBands[kBandSlots] = {
    {"160m", "80m", 1800, 2000},   {"80m", "80m", 3500, 4000},    {"40m", "40m", 7000, 7300},
    {"20m", "20m", 14000, 14350},  {"15m", "15m", 21000, 21450},  {"10m", "10m", 28000, 29700},
};

// The slot of a band name compared exactly, or -1.
int BandSlotExact(const std::string& band);
// The slot of a band name ignoring letter case, or -1.
int BandSlotAnyCase(const std::string& band);
// The slot whose edges hold `kHz`, or -1.
int BandSlotOfKHz(unsigned kHz);

// The call-area countries, indexed in the order of the call-area window's flags.
enum AreaCountryIndex : int { kAreaK = 0, kAreaVE = 1, kAreaJA = 2, kAreaVK = 3 };
constexpr int kAreaCountries = 4;
constexpr const char* kAreaCountryPrefixes[kAreaCountries] = {"K", "VE", "JA", "VK"};

// The country whose prefix is exactly `prefix`, or -1.
int AreaCountryOf(const std::string& prefix);

}  // namespace korvane

#endif  // KORVANE_ENGINE_RULES_H
