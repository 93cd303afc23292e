#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_H

// The contest analysis: what the replay saw, QSO by QSO and hour by hour, gathered into the
// figures the analysis page draws. The score, the totals and the hourly score come from the
// plug-in's own reports and journal, so the page and the report always agree; only what the
// plug-in does not report (rates over any hour, off-times) is worked out here from the QSO times.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/replay/readers/contest_log.h"
#include "tools/replay/readers/country_file.h"

namespace korvane::replay {

// One band row, or the total row, of a results report.
struct ReportRow {
  std::string band;
  int qsos = 0;
  std::int64_t points = 0;
  int dxcc = 0, k = 0, ja = 0, ve = 0, vk = 0;

  int Multipliers() const { return dxcc + k + ja + ve + vk; }
};

// The figures of one results report.
struct ReportFigures {
  std::string title;    // "KORVANE Contest 14.03-15.03.2026"
  std::string ownCall;
  std::vector<ReportRow> bands;
  ReportRow total;
  int dupes = 0;
  int badQsos = 0;
  std::int64_t score = 0;
};

// Reads the text or the HTML form of a results report; false with `error` when the text is
// neither.
bool ParseReport(const std::string& report, ReportFigures* figures, std::string* error);

// One line of the bad-QSO journal after its header.
struct JournalEntry {
  std::string reason;  // "WRONG BAND !!!", "WRONG MODE !!!", "NO RX NUMBER !!!", "DUPE !!!"
  // The values, when the line splits into its nine (a value with two blanks in it, or blanks at
  // its ends, shifts the columns; then only `text` is known).
  bool split = false;
  std::string kHz, mode, time, ownCall, rstSent, nrSent, call, rstRcvd, nrRcvd;
  std::string text;    // the line without "QSO:" and the reason
  int logLine = 0;     // the line of the QSO in the log, when the replay could tell; else 0
};

// The QSO lines of a journal text; the header and lines of no known reason are left out.
std::vector<JournalEntry> ParseJournal(const std::string& text);

// Times in the analysis are whole seconds since the host's date origin (30 December 1899).
using Seconds = std::int64_t;
constexpr Seconds kHour = 3600;
Seconds SecondsOf(const LogQso& qso);
// "%Y-%m-%d %H:%M" and the like for a time in seconds.
std::string FormatSeconds(Seconds time, const char* format);

struct AnalysedQso {
  int line = 0;
  Seconds time = 0;
  std::string call;
  std::string band;
  std::string prefix;     // DXCC prefix the host passed
  std::string areaLabel;  // "K5", "JA1": the call area multiplier the QSO can bring; else ""
  int verdict = 1;        // CheckCallFunc0's answer before the QSO was added
  bool stored = false;    // AddData0 took it (duplicates included)
  bool dupe = false;      // stored as a duplicate, as the journal says
};

// The plug-in's totals at one clock-hour boundary.
struct HourSample {
  Seconds at = 0;
  int qsos = 0;
  std::int64_t points = 0;
  int multipliers = 0;
  std::int64_t score = 0;
};

// The first QSO of one multiplier on one band.
struct FirstMultiplier {
  std::string band;
  std::string label;  // the DXCC prefix, or a call area such as "K5"
  bool area = false;
  Seconds time = 0;
  std::string call;
  int line = 0;
};

struct BestRate {
  int qsos = 0;        // counted QSOs in the window
  Seconds first = 0;   // the first and the last of them
  Seconds last = 0;
};

struct OffTime {
  Seconds from = 0;  // the QSO before the gap
  Seconds to = 0;    // the QSO after it
};

constexpr Seconds kOffTimeGap = 30 * 60;

// The best window of `window` seconds over sorted times: the most times t with
// first <= t < first + window; the earliest such window on a tie.
BestRate BestWindow(const std::vector<Seconds>& sortedTimes, Seconds window);
// Gaps of kOffTimeGap or more between consecutive sorted times.
std::vector<OffTime> OffTimes(const std::vector<Seconds>& sortedTimes);

struct Analysis {
  ReportFigures report;            // the final report
  Seconds contestStart = 0;        // 00:00 UTC of the period's first day: the contest's own clock
  std::vector<std::string> bands;  // bands of the bars, in the report's order, then others
  Seconds firstHour = 0;           // the clock hour of the earliest QSO
  int hours = 0;                   // clock hours from it to the hour of the latest QSO, inclusive
  // perHour[h][b]: counted QSOs in hour h on bands[b]; dupesPerHour[h]: stored duplicates.
  std::vector<std::vector<int>> perHour;
  std::vector<int> dupesPerHour;
  std::vector<HourSample> samples;  // hours + 1 boundaries: the first before any QSO, the last
                                    // the final report
  BestRate best60, best10;
  std::vector<OffTime> offTimes;
  Seconds firstQso = 0, lastQso = 0;  // of every QSO read
  Seconds onTime = 0;               // first to last QSO, less the off-times
  std::vector<FirstMultiplier> multipliers;  // in the order they came
  // worked[b]: what the counted QSOs on bands[b] worked, as the tally and the live display list
  // it: DXCC prefixes and call areas ("K5"), in the order they came.
  std::vector<std::vector<std::string>> worked;
  std::vector<JournalEntry> rejected;  // in journal order
  std::vector<JournalEntry> dupes;
  int qsosRead = 0;
  int qsosStored = 0;
  bool journalRead = false;
  std::string logName;  // the log's file name, for the page's heading

  int StoredInBars() const;  // the sum of every bar
  // The multipliers the call check announced on `band` (new DXCC prefix, new call area).
  std::vector<std::string> AnnouncedOn(const std::string& band) const;
};

// The multipliers `a` was announced on `band` and `b` was not, in `a`'s order.
std::vector<std::string> WorkedByNotBy(const Analysis& a, const Analysis& b,
                                       const std::string& band);

// The boxes of a checklist page, or the call areas of a country, not yet worked on a band.
struct OpenGroup {
  std::string name;  // "EU", or the call-area country "K"
  int boxes = 0;     // of the page or the country
  std::vector<std::string> open;
};

// What is still to work on bands[band]: the DXCC boxes of the live display's checklist pages,
// page by page, and the call areas of the call-area window, country by country, that no counted
// QSO on the band ticks.
std::vector<OpenGroup> OpenDxcc(const Analysis& analysis, std::size_t band);
std::vector<OpenGroup> OpenCallAreas(const Analysis& analysis, std::size_t band);

// Gathers the analysis while a log is replayed: the caller asks before each QSO whether a clock
// hour boundary has been passed and then hands in the results report taken there, and hands in
// each QSO with the check's verdict and whether it was stored.
class AnalysisRecorder {
 public:
  explicit AnalysisRecorder(const ContestLog& log);

  // True while a boundary at or before `time` has no sample yet; the caller then takes a
  // results report and gives it to Sample. Boundaries come in order.
  bool BoundaryDue(Seconds time) const;
  bool Sample(const std::string& report, std::string* error);

  void Qso(const LogQso& qso, const Resolution& station, int verdict, bool stored);

  // The last boundary's sample is the final report. `journal` is the journal's text, null when
  // it could not be read.
  bool Finish(const std::string& finalReport, const std::string* journal, Analysis* analysis,
              std::string* error) const;

 private:
  Seconds firstHour_ = 0;
  int hours_ = 0;
  std::vector<HourSample> samples_;
  std::vector<AnalysedQso> qsos_;
};

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_H
