#ifndef KORVANE_ENGINE_INFO_H
#define KORVANE_ENGINE_INFO_H

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/ole_date.h"
#include "engine/rules.h"
#include "platform/text.h"

namespace korvane {

// One QSO as the host reported it.
struct CInfo {
  std::string m_call;
  std::string m_prefix;     // DXCC prefix as the host gave it; may be empty
  std::string m_continent;
  std::string m_band;       // letter case as the host wrote it
  std::string m_mode;
  std::string m_rstRcvd;
  std::string m_rstSent;
  std::string m_nrRcvd;
  std::string m_nrSent;
  std::uint32_t m_freqKHz = 0;
  int m_notCounted = 0;     // 1: takes no part in the score (a duplicate)
  int m_bad = 0;            // rejected QSOs are never stored, so 0 in the log
  int m_dupe = 0;
  // Call area 0..9 by area country (rules.h), set only for the country m_prefix names; else -1.
  std::array<int, kAreaCountries> m_area{-1, -1, -1, -1};
  OleDate m_time;
};

// A list of accepted band or mode names, looked up ignoring letter case.
class CContestRules {
 public:
  CContestRules(std::initializer_list<const char*> names);
  explicit CContestRules(std::vector<std::string> names) : entries_(std::move(names)) {}
  // 1 when some entry equals `name` ignoring letter case; a null name is never contained.
  int Contains(const char* name) const;
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// Stores the last digit of `area` in the area field of the area country `prefix` names exactly;
// any other prefix, or no digit, changes nothing.
void SetCallAreas(const ContestDefinition& contest, CInfo& record, const std::string& prefix,
                  const std::string& area);

// The band names the checks accept: the grid labels of the contest's bands.
CContestRules AcceptedBands(const ContestDefinition& contest);

}  // namespace korvane

#endif  // KORVANE_ENGINE_INFO_H
