/*
 * Keeps the case-insensitive name lists that bands and modes are checked against, and fills in a
 * QSO record's call area for the call-area countries.
 */
#include "engine/info.h"

namespace korvane {

CContestRules::CContestRules(std::initializer_list<const char*> names) {
  for (const char* name : names) entries_.emplace_back(name);
}

// A null name is never contained. Matching ignores case, so "rtty" matches "RTTY".
int CContestRules::Contains(const char* name) const {
  if (name == nullptr) return 0;
  const std::string text(name);
  for (const std::string& entry : entries_) {
    if (EqualsIgnoringCase(entry, text)) return 1;
  }
  return 0;
}

void SetCallAreas(const ContestDefinition& contest, CInfo& record, const std::string& prefix,
                  const std::string& area) {
  const int country = AreaCountryOf(contest, prefix);
  if (country < 0) return;
  // Each digit overwrites the one before, so area "12" stores 2.
  for (char c : area) {
    if (c >= '0' && c <= '9') record.m_area[country] = c - '0';
  }
}

// The list is built from grid labels, so "80m" appears twice and "160m" is never accepted.
CContestRules AcceptedBands(const ContestDefinition& contest) {
  std::vector<std::string> names;
  for (const ContestBand& band : contest.bands) names.emplace_back(band.gridLabel);
  return CContestRules(std::move(names));
}

}  // namespace korvane
