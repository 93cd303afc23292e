#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_H

// The contest analysis: what the replay saw, QSO by QSO and hour by hour, gathered into the
// figures the analysis page draws. The score, the totals and the hourly score are the engine's
// tally of the QSOs the plug-in stored, and each report the plug-in gave is checked to be that
// tally's, byte for byte, so the page and the report always agree; only what the plug-in does
// not report (rates over any hour, off-times) is worked out here from the QSO times.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/contest_definition.h"
#include "engine/contest_tables.h"
#include "engine/journal.h"
#include "engine/ole_date.h"
#include "engine/tally.h"
#include "engine/pace_rules.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"

namespace korvane::replay {

// One band row, or the total row, of the results: the tally's row, with the sum of the
// multipliers of the kinds the contest counts.
struct ReportRow : BandTally {
  int counted = 0;
  using BandTally::Multipliers;
  int Multipliers() const { return counted; }
};

// The figures of the results, as the engine's tally counts them from the QSOs the plug-in
// stored; the plug-in's own report is checked against them byte for byte.
struct ReportFigures {
  const ContestDefinition* contest = &kKorvaneContest;  // whose multipliers the rows count
  std::string title;    // "KORVANE Contest 14.03-15.03.2026"
  std::string ownCall;
  std::vector<ReportRow> bands;
  ReportRow total;
  int dupes = 0;
  int badQsos = 0;
  std::int64_t score = 0;
};

// What the session was started with, as the host passed it.
struct SessionFacts {
  std::string ownCall;
  std::string ownPrefix;
  std::string ownContinent;
  OleDate start;
  OleDate end;
  bool exportSession = false;  // the Cabrillo export is on: the text results carry no rates
  // The country file the calls were resolved with; null when unknown (every entity counts as
  // one it can give).
  const CountryFile* countries = nullptr;
};

// One line of the bad-QSO journal after its header.
// A journal line the replay saw written, with the log line of its QSO.
struct JournalEntry : JournalLineRead {
  int logLine = 0;  // the line of the QSO in the log, when the replay could tell; else 0
};

// The QSO lines of a journal text (ReadJournalLines); the header and lines of no known reason
// are left out.
std::vector<JournalEntry> ParseJournal(const std::string& text);

// Times in the analysis are whole seconds since the host's date origin (30 December 1899).
using Seconds = PaceSeconds;
constexpr Seconds kHour = 3600;
// "%Y-%m-%d %H:%M" and the like for a time in seconds.
std::string FormatSeconds(Seconds time, const char* format);

// What the session's two calls for one QSO gave: the check's answer, whether the add stored it
// and the journal line that add wrote (a rejection or a duplicate).
struct QsoVerdict {
  int check = 1;             // CheckCallFunc0's answer before the QSO was added
  bool stored = false;       // AddData0 took it (duplicates included)
  bool journalKnown = false; // the journal could be read around the add
  std::string journalLine;   // what the add appended to the journal, without its line end
};

// One QSO as the session saw it: the facts every figure of the page is counted from.
struct AnalysedQso {
  int line = 0;
  Seconds time = 0;
  std::string call;
  std::string band;
  std::string mode;
  unsigned kHz = 0;
  std::string nrSent, nrRcvd;  // the exchange's numbers
  std::string prefix;     // DXCC prefix the host passed; "" when the country file knows none
  std::string continent;  // the continent the host passed
  int areaCountry = -1;   // kAreaK..kAreaVK of the call-area multiplier the QSO can bring
  std::string areaLabel;  // "K5", "JA1": that multiplier; else ""
  int verdict = 1;        // CheckCallFunc0's answer before the QSO was added
  bool stored = false;    // AddData0 took it (duplicates included)
  bool dupe = false;      // stored as a duplicate: the add wrote a duplicate's journal line
  int points = 0;         // what the QSO scores when counted
  JournalEntry journal;   // the journal line the add wrote; its reason is "" when none

  // Counted in the score: stored, no duplicate, and with a call (the tally skips empty ones).
  bool Counted() const { return stored && !dupe && !call.empty(); }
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
  std::string label;  // the DXCC prefix, or a call area such as "K5"; "" for no entity
  bool area = false;
  bool announced = false;  // the call check said "new multiplier" or "new call area"
  Seconds time = 0;
  std::string call;
  int line = 0;
};

// The longest stretch the charts cover: a two-day contest and a day of margin. The QSOs of a log
// that spans more are charted over its busiest stretch of this length; the rest are named.
constexpr Seconds kChartedSpan = 72 * kHour;


struct Analysis {
  ReportFigures report;            // the final report
  Seconds contestStart = 0;        // 00:00 UTC of the period's first day: the contest's own clock
  Seconds contestEnd = 0;          // 00:00 UTC of the day after the period's last day
  std::vector<std::string> bands;  // bands of the bars, in the report's order, then others
  Seconds firstHour = 0;           // the clock hour of the earliest QSO
  int hours = 0;                   // clock hours from it to the hour of the latest QSO, inclusive
  // perHour[h][b]: counted QSOs in hour h on bands[b]; dupesPerHour[h]: stored duplicates.
  std::vector<std::vector<int>> perHour;
  std::vector<int> dupesPerHour;
  std::vector<std::int64_t> pointsPerHour;  // the counted QSOs' points per hour
  std::vector<int> multipliersPerHour;      // multipliers first worked in the hour
  // The same of the outliers, outside the charted hours.
  std::vector<int> outsideQsos;             // by band
  int outsideDupes = 0;
  std::int64_t outsidePoints = 0;
  int outsideMultipliers = 0;
  std::vector<HourSample> samples;  // hours + 1 boundaries: the first before any QSO, the last
                                    // the final report
  BestRate best60, best10;
  std::vector<OffTime> offTimes;
  Seconds firstQso = 0, lastQso = 0;  // of every QSO read
  Seconds onTime = 0;               // first to last QSO, less the off-times
  std::vector<FirstMultiplier> multipliers;  // in the order they came, as the tally counts them
  // worked[b]: what the counted QSOs on bands[b] worked, as the tally and the live display list
  // it: DXCC prefixes and call areas ("K5"), in the order they came.
  std::vector<std::vector<std::string>> worked;
  std::vector<JournalEntry> rejected;  // in journal order
  std::vector<JournalEntry> dupes;
  std::vector<AnalysedQso> qsos;       // every QSO in log order, with what the session said
  // QSOs outside the charted hours (a far date in a log that spans more than kChartedSpan),
  // as indices into `qsos`, in time order.
  std::vector<std::size_t> outliers;
  int qsosRead = 0;
  int qsosStored = 0;
  bool journalRead = false;
  std::string logName;  // the log's file name, for the page's heading
  const CountryFile* countries = nullptr;  // SessionFacts::countries: what its calls resolve to

  int StoredInBars() const;  // the sum of every bar
  // The multipliers the counted QSOs on `band` brought (DXCC prefixes, call areas).
  std::vector<std::string> WorkedOn(const std::string& band) const;
};

// The multipliers `a` worked on `band` and `b` did not, in `a`'s order.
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
// QSO on the band ticks. A box no call can tick, as the analysis's country file resolves calls
// (an entity it folds into another, or leaves out), is no box of the page here.
std::vector<OpenGroup> OpenDxcc(const Analysis& analysis, std::size_t band);
std::vector<OpenGroup> OpenCallAreas(const Analysis& analysis, std::size_t band);

// Gathers the analysis while a log is replayed: the caller asks before each QSO whether an hour
// that holds QSOs begins and then hands in the results report taken there, and hands in each
// QSO with what the session's calls said of it. Only hours with QSOs cost a results call.
//
// The recorder keeps the tables of the plug-in's session a second time, from the QSOs the
// plug-in stored: the figures of the page are that tally's, and each report the plug-in gives
// must be the one the engine renders from it, byte for byte.
class AnalysisRecorder {
 public:
  AnalysisRecorder(const ContestLog& log, const SessionFacts& session,
                   const ContestDefinition& contest = kKorvaneContest);
  ~AnalysisRecorder();
  AnalysisRecorder(const AnalysisRecorder&) = delete;
  AnalysisRecorder& operator=(const AnalysisRecorder&) = delete;

  // True while the start of an hour holding QSOs, at or before `time`, has no sample yet; the
  // caller then takes a results report and gives it to Sample. Boundaries come in order.
  bool BoundaryDue(Seconds time) const;
  bool Sample(const std::string& report, std::string* error);

  void Qso(const LogQso& qso, const Resolution& station, const std::string& continent,
           const QsoVerdict& verdict);

  // The report the engine renders for the QSOs stored so far, as text or HTML: what the
  // plug-in's results call answers.
  std::string EngineReport(bool html);

  // The final report is checked and the analysis completed from the tally and the QSOs' facts.
  bool Finish(const std::string& finalReport, Analysis* analysis, std::string* error);

 private:
  // False with `error` when `report` is not the engine's report of the same QSOs.
  bool SameAsEngine(const std::string& report, const ScoreTally& tally, const char* when,
                    std::string* error);
  ReportFigures Figures(const ScoreTally& tally) const;
  void Store(const LogQso& qso, const Resolution& station, const std::string& continent);

  std::string ownPrefix_, ownContinent_;
  const CountryFile* countries_;
  const ContestDefinition& contest_;
  std::unique_ptr<ContestTables> tables_;  // the session's tables, as the plug-in keeps them
  int badQsos_ = 0;                        // the journal's bad-QSO lines so far
  std::vector<Seconds> qsoHours_;  // the clock hours that hold QSOs, in order
  std::vector<HourSample> samples_;
  std::vector<AnalysedQso> qsos_;
  bool journalKnown_ = true;
};

// False with `error` naming the first figure of the tally that the QSOs' facts do not give.
bool ReportMatchesFacts(const Analysis& analysis, std::string* error);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_H
