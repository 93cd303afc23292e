#ifndef KORVANE_TESTS_SUPPORT_LITERAL_REFERENCE_H
#define KORVANE_TESTS_SUPPORT_LITERAL_REFERENCE_H

// The contest's log questions answered the slow, literal way: every check, add, removal, tally
// and display lookup walks the whole log record by record. The engine answers the same questions
// from indexes; the equivalence test and the benchmarks hold the two side by side.

#include <array>
#include <string>
#include <vector>

#include "engine/contest.h"
#include "engine/ole_date.h"
#include "engine/tally.h"

namespace korvane::testing {

struct LiteralRecord {
  std::string call;
  std::string prefix;
  std::string continent;
  std::string band;
  std::string mode;
  std::string rstRcvd;
  std::string rstSent;
  std::string nrRcvd;
  std::string nrSent;
  unsigned freqKHz = 0;
  int notCounted = 0;
  int dupe = 0;
  int areaJA = -1;
  int areaK = -1;
  int areaVE = -1;
  int areaVK = -1;
  OleDate time;
};

using LiteralLists = std::array<std::vector<std::string>, 6>;

// Texts 1 to 4 of the six grid rows for a typed call.
using LiteralRows = std::array<std::array<std::string, 4>, 6>;

class LiteralReference {
 public:
  // A session start: an empty log and lists, a journal with its header alone.
  void Reset(const std::string& ownPrefix, const std::string& ownContinent, int cabrilloExport);

  int CheckCall(const CheckCallArgs& args) const;
  int AddData(const QsoArgs& args);
  void RemoveData(const QsoArgs& args);
  // Recounts the log and rebuilds the worked lists, as each results call does.
  ScoreTally Tally();
  // What the live cycle shows for `call` with the display's band names.
  LiteralRows CallRows(const std::vector<std::string>& bands, const std::string& call) const;

  const std::vector<LiteralRecord>& Log() const { return log_; }
  const std::vector<std::string>& SeenBands() const { return seenBands_; }
  // The journal file's bytes.
  std::string Journal() const;

  // By band slot.
  LiteralLists mults;
  LiteralLists areasK;
  LiteralLists areasVE;
  LiteralLists areasJA;
  LiteralLists areasVK;
  int rejectionCode = 4;

 private:
  std::vector<LiteralRecord> log_;
  std::vector<std::string> seenBands_;
  std::vector<std::string> journalLines_;  // the header first
  std::string ownPrefix_;
  std::string ownContinent_;
  int cabrilloExport_ = 0;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_LITERAL_REFERENCE_H
