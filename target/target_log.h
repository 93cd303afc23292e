#ifndef KORVANE_TARGET_TARGET_LOG_H
#define KORVANE_TARGET_TARGET_LOG_H

// A target log (last year's, a rival's published log) read from its file, scored by the
// contest's own rules for its own station, and held against a session at the same minute of its
// own contest. Reading is bounded: a file over kLargestLogFile is refused by its size before a
// byte is read, and a log whose QSOs span more than kLongestContestDays is no contest's.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/pace.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"
#include "target/scored_log.h"

namespace korvane {

// A log spans this many days at most: a contest's period, not a clock set wrong.
constexpr int kLongestContestDays = 7;
// Per band, the target's multipliers a session lacks named up to this many.
constexpr std::size_t kLackingNamedPerBand = 20;

// A path a user chose and a settings file kept: read only when it names a plain file (a regular
// file whose name is plain on every system: no device such as CON or \\.\PhysicalDrive0, no
// pipe, no folder); false with why not.
bool IsReadableFilePath(const std::string& path, std::string* why);

// Reads and parses the log at `path`, of either format; false with one line naming the path and
// what is wrong ("PATH is empty: nothing to score").
bool ReadContestLog(const std::string& path, ContestLog* log, std::string* error);

// The contest's clock of a log: 00:00 of its first QSO's day to 24:00 of its last one's. False
// (`why` says it) when its QSOs span more than kLongestContestDays; the clock is set all the same.
bool ContestPeriodOf(const ContestLog& log, PaceSeconds* start, PaceSeconds* end,
                     std::string* why);

// Why a log's QSOs are no contest's: "its QSOs run from ... to ..., longer than any contest".
std::string LongSpanMessage(const ContestLog& log);

// The log's own station: its CALLSIGN, else the first QSO's own call.
std::string OwnCallOfLog(const ContestLog& log);

// Text from a log or a file's name as it may be shown: control characters become '?'; and
// ShownText also cuts a long text.
std::string WithoutControls(const std::string& text);
std::string ShownText(const std::string& text);

// The target at one minute of its contest, and against a session then.
struct TargetStanding {
  PaceSeconds moment = 0;  // on the target's clock
  ScoredPoint totals;      // the target's then
  int nextHourQsos = 0;    // its counted QSOs in the 60 minutes after
  // The multipliers the target had by then that the session lacks, band by band in the order
  // the target first worked them; each band's labels in that order.
  struct Band {
    std::string band;
    std::vector<std::string> labels;
  };
  std::vector<Band> lacking;
  std::size_t lackingTotal = 0;
};

class TargetLog {
 public:
  // Reads, checks and scores the log at `path` for its own station; null with one line in
  // `error` when it cannot be a target.
  static std::unique_ptr<TargetLog> Load(const std::string& path, const CountryFile& countries,
                                         const ContestDefinition& contest, std::string* error);
  // Scores a log already read; null with `error` (naming `path`) when it cannot be a target.
  static std::unique_ptr<TargetLog> Score(const ContestLog& log, const std::string& path,
                                          const CountryFile& countries,
                                          const ContestDefinition& contest, std::string* error);

  const std::string& Call() const { return call_; }
  PaceSeconds Start() const { return scored_->Start(); }
  const ScoredLog& Scored() const { return *scored_; }

  // The target `elapsed` seconds into its contest, against the multipliers a session has worked.
  TargetStanding At(PaceSeconds elapsed, const std::vector<BandMultiplier>& worked) const;

 private:
  TargetLog() = default;
  std::string call_;
  std::unique_ptr<ScoredLog> scored_;
};

// The log's QSOs up to `upTo`, in time order (a tie in the log's order).
std::vector<const LogQso*> QsosInTimeOrder(const ContestLog& log, PaceSeconds upTo);

// Scores the log's QSOs up to `upTo`, in time order (a tie in the log's order).
void ScoreLogUpTo(const ContestLog& log, const CountryFile& countries, PaceSeconds upTo,
                  ScoredLog* scored);

}  // namespace korvane

#endif  // KORVANE_TARGET_TARGET_LOG_H
