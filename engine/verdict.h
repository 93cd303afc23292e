#ifndef KORVANE_ENGINE_VERDICT_H
#define KORVANE_ENGINE_VERDICT_H

// The check's answer about a call before it is logged. The host receives the number; the public
// header (plugin/korvane_stats.h) names the same numbers for host programs, tied to these.

namespace korvane {

enum Verdict : int {
  kVerdictDupe = 0,           // worked on this band before
  kVerdictValid = 1,          // counts, and adds no multiplier
  kVerdictNewMultiplier = 2,  // a DXCC prefix not yet worked on this band
  kVerdictNewCallArea = 3,    // a call area of a call-area country not yet worked on this band
  kVerdictBreach = 4,         // breaks the contest's rules (band, mode, a call that is no word)
};

// What a verdict means to the operator; "?" for a number that is none.
inline const char* VerdictMeaning(int verdict) {
  switch (verdict) {
    case kVerdictDupe: return "dupe";
    case kVerdictValid: return "valid";
    case kVerdictNewMultiplier: return "new multiplier";
    case kVerdictNewCallArea: return "new call area";
    case kVerdictBreach: return "breaks the rules";
    default: return "?";
  }
}

}  // namespace korvane

#endif  // KORVANE_ENGINE_VERDICT_H
