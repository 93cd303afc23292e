/*
 * Maps each index of the call-area window to its label, a country prefix plus a caption digit, and
 * keeps the worked marks. Reset clears every flag and recolours every indicator; MarkWorked then
 * sets the flag and colours of each label that a band's lists name.
 */
#include "display/call_area.h"

namespace korvane {

namespace {
// Each group's captions run 1 to 9, then 0.
char DigitOf(int slot) { return slot == 9 ? '0' : static_cast<char>('1' + slot); }
}  // namespace

void BindCallAreaIndicator(Indicator& indicator) {
  indicator.SetBoundColors(kAreaFaceOpen, kAreaTextOpen, kAreaTextDisabled);
  indicator.SetShape(IndicatorShape::kEllipse);
  indicator.Redraw();
}

std::string CallAreaKey(const ContestDefinition& contest, int index) {
  if (index < 0 || index >= kCallAreaCount) return std::string();
  // The country comes from the index divided by ten and the digit from the remainder: for index
  // 19, country 1 and slot 9 give that country's prefix plus "0".
  const char* country = contest.areaCountries[index / 10];
  if (country == nullptr) return std::string();
  return std::string(country) + DigitOf(index % 10);
}

std::string CallAreaKey(int index) { return CallAreaKey(kKorvaneContest, index); }

void CallAreaMarks::Reset() {
  flags_.fill(0);
  for (Indicator* indicator : indicators_) {
    indicator->SetFaceColor(kAreaFaceOpen);
    indicator->SetTextColor(kAreaTextOpen);
  }
}

void CallAreaMarks::MarkWorked(const ContestDefinition& contest, const AreaLists& lists) {
  for (int country = 0; country < kAreaCountries; ++country) {
    if (contest.areaCountries[country] == nullptr) continue;
    for (const std::string& entry : lists[country]) {
      for (int slot = 0; slot < 10; ++slot) {
        const int index = country * 10 + slot;
        // A flag already set is skipped, so a label named by several entries is marked and
        // repainted only once.
        if (flags_[index] != 0 || entry != CallAreaKey(contest, index)) continue;
        flags_[index] = 1;
        indicators_[index]->SetFaceColor(kAreaFaceWorked);
        indicators_[index]->SetTextColor(kAreaTextWorked);
      }
    }
  }
}

}  // namespace korvane
