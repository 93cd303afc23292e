#ifndef KORVANE_ENGINE_CONTEST_H
#define KORVANE_ENGINE_CONTEST_H

// The contest's tables and the operations behind the host's entry points. One object holds
// everything a session knows; the plug-in layer owns one, tests make as many as they like.

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/info.h"
#include "engine/journal.h"
#include "engine/live_display.h"
#include "engine/ole_date.h"
#include "engine/pace.h"
#include "engine/qso_log.h"
#include "engine/contest_tables.h"
#include "engine/tally.h"
#include "engine/verdict.h"
#include "platform/lock.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace korvane {

// The Cabrillo export as the engine drives it.
class CabrilloExporter {
 public:
  virtual ~CabrilloExporter() = default;
  // Runs the header form for a session started for an export; false when the user cancelled.
  virtual bool OpenForm(const std::string& ownCall) = 0;
  // Writes the Cabrillo file from the whole log; returns the message shown to the user.
  virtual std::string ExportLog(const std::vector<CInfo>& log, int claimedScore) = 0;
};

struct ContestServices {
  Settings* settings = nullptr;
  FileSearch* files = nullptr;
  CabrilloExporter* cabrillo = nullptr;
  DisplayThread* displayThread = nullptr;
};

// Texts are the host's pointers, valid during the call; null counts as empty unless noted.
struct CheckCallArgs {
  const char* call = nullptr;
  const char* mode = nullptr;
  const char* area = nullptr;
  const char* prefix = nullptr;
  const char* continent = nullptr;
  const char* band = nullptr;
  const char* band2 = nullptr;  // null skips the band agreement test; empty does not
};

struct QsoArgs {
  const char* ownCall = nullptr;
  const char* call = nullptr;  // null keeps every journal line on removal
  OleDate time;
  unsigned freqHz = 0;
  const char* mode = nullptr;
  const char* rstSent = nullptr;
  const char* rstRcvd = nullptr;
  const char* nrSent = nullptr;
  const char* nrRcvd = nullptr;
  const char* area = nullptr;
  const char* prefix = nullptr;
  const char* continent = nullptr;
  const char* band = nullptr;
};

struct ResetArgs {
  const char* hostFolder = nullptr;
  int cabrilloExport = 0;
  const char* ownCall = nullptr;
  OleDate start;
  OleDate end;
  const char* ownPrefix = nullptr;
  const char* ownContinent = nullptr;
};

constexpr char kJournalHeader[] = "KORVANE Contest UBN file";

// What an add does with a QSO in the tables, and nothing else: no file is touched. `reason` is
// the journal's reason for the QSO (a rejection, or a duplicate that is stored all the same),
// null when it has none; `stored` when the log keeps it.
struct StoreOutcome {
  const char* reason;
  bool stored;
};
StoreOutcome StoreQso(ContestTables& tables, const QsoArgs& args);
// Its two steps: the journal's reason the add refuses the QSO with, null when it keeps it; and
// the keeping, true when the QSO is kept as a duplicate (stored, not counted).
const char* RefusalOf(const ContestTables& tables, const QsoArgs& args);
bool KeepQso(ContestTables& tables, const QsoArgs& args);
// The journal's values of a QSO, as the add writes its line.
JournalValues JournalValuesOf(const QsoArgs& args);

// A session start in its three steps, for a caller that must not hold the tables' lock while the
// header form runs (the host calls in from its own messages while the form is up).
struct SessionStart {
  unsigned long generation = 0;  // which start this is; a later one supersedes it
  bool wantsForm = false;        // run the header form (RunHeaderForm) before FinishSession
  int exportFlag = 0;            // the host's export flag, kept once the form is confirmed
  std::string ownCall;
};

class Contest {
 public:
  // `workDir` stands for the host's current directory: empty, or a folder ending in a separator.
  Contest(ContestServices services, LiveDisplay& display, std::string workDir = "",
          const ContestDefinition& definition = kKorvaneContest);
  Contest(const Contest&) = delete;
  Contest& operator=(const Contest&) = delete;

  // Guards the tables: held by each entry point for its call and by the display cycle while
  // it reads.
  korvane::Mutex& Mutex() { return mutex_; }
  ContestTables& Tables() { return tables_; }
  const ContestTables& Tables() const { return tables_; }
  const std::string& WorkDir() const { return workDir_; }
  // The contest's table; it never changes, so reading it needs no lock.
  const ContestDefinition& Definition() const { return tables_.definition; }

  unsigned long SetVersion();
  static int IsValidExchange(const char* exchange);
  Verdict CheckCall(const CheckCallArgs& args);
  int AddData(const QsoArgs& args);
  int RemoveData(const QsoArgs& args);
  // ResetStats is BeginSession, RunHeaderForm when asked for, and FinishSession in one call. A
  // caller holding the lock runs the form between the two halves with the lock released.
  int ResetStats(const ResetArgs& args);
  // Under the lock: empties the tables, takes the session's values, creates the journal. An
  // export session's Cabrillo export stays off until its form is confirmed.
  SessionStart BeginSession(const ResetArgs& args);
  // Without the lock: the header form; true when the user confirmed it. A start made while
  // another's form is up (from the host's messages) gets no second form.
  bool RunHeaderForm(const SessionStart& start);
  // Under the lock: the export as the form decided, the "Start" key and the display thread. A
  // start superseded by a later one while its form was up changes nothing any more.
  int FinishSession(const SessionStart& start, bool formConfirmed);
  // The display thread's start that FinishSession asked for, run by the caller without the lock
  // (a display thread still ending is waited for with the host's messages flowing).
  void StartDisplayIfAsked();
  // The library is unloading: no display thread, form or box starts any more.
  void Close() { closing_.store(true); }
  bool Closing() const { return closing_.load(); }
  // The session's pace at `now` (a host's date, at or after the last QSO), on the session's clock.
  // Under the lock, as the results call: it costs the QSOs logged since the last question.
  PaceFigures PaceAt(double now);
  // The pace at the wall clock's moment `clock` (a host's date); when the clock lies outside the
  // session's period (a log replayed, or looked at after the contest), at its latest QSO.
  PaceFigures PaceNow(double clock);
  // A session has started: its period is known.
  bool PaceSessionStarted() const { return !tables_.journalName.empty(); }
  // The multipliers the session's counted QSOs show, band by band (under the lock).
  std::vector<BandMultiplier> WorkedMultipliers();
  // Returns the report; stores -1 in *hostInt. In an export session `exportMessage` receives the
  // text the user is to be shown once the tables are released.
  const char* GetResult(int* hostInt, std::optional<std::string>* exportMessage);

 private:
  std::string JournalPath() const;
  int JournalBadQsos();
  void NoteInJournal(const std::string& journal, const std::string& line);
  Verdict RejectionCode() const;
  void ClearWorkedLists();

  ContestServices services_;
  LiveDisplay& display_;
  std::string workDir_;
  korvane::Mutex mutex_;
  ContestTables tables_;
  // The journal's bad-QSO count as a results call last read it, with the file's stamp then.
  struct JournalCount {
    std::string path;
    FileStamp stamp;
    int count = 0;
    bool known = false;
    bool endsLine = false;  // every line ends in CR LF, the last too: an append adds its lines
  };
  JournalCount journalCount_;
  unsigned long sessionGeneration_ = 0;
  std::atomic<bool> formOpen_{false};
  std::atomic<bool> displayStartAsked_{false};
  std::atomic<bool> closing_{false};
};

// "2.14" to "2.18" and "2.14R" never get the display thread.
bool HostVersionWithoutDisplay(const std::string& version);
// Own prefixes of stations that get the Russian texts (the contest table's).
int UsesRussianTexts(const ContestDefinition& contest, const std::string& prefix);
// Leading blanks, an optional sign and the digits up to the first other character; else 0.
long ParseLeadingInt(const std::string& text);

}  // namespace korvane

#endif  // KORVANE_ENGINE_CONTEST_H
