#include "engine/contest.h"

#include <climits>
#include <utility>

#include "engine/format.h"
#include "engine/journal.h"
#include "engine/report.h"
#include "engine/settings_keys.h"
#include "engine/tally.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace korvane {
namespace {

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

const char* const kVersionsWithoutDisplay[] = {"2.18", "2.17", "2.16", "2.15", "2.14", "2.14R"};

// A step that may fail without stopping the call: when it throws, only that step is skipped
// (the session start always runs to its end; a stored QSO stays stored).
template <class Step>
void FinishingStep(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

bool HostVersionWithoutDisplay(const std::string& version) {
  for (const char* v : kVersionsWithoutDisplay) {
    if (version == v) return true;
  }
  return false;
}

int UsesRussianTexts(const ContestDefinition& contest, const std::string& prefix) {
  for (const char* p : contest.russianTextPrefixes) {
    if (prefix == p) return 1;
  }
  return 0;
}

long ParseLeadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

Contest::Contest(ContestServices services, LiveDisplay& display, std::string workDir,
                 const ContestDefinition& definition)
    : services_(services), display_(display), workDir_(std::move(workDir)), tables_(definition) {}

std::string Contest::JournalPath() const {
  return tables_.journalName.empty() ? std::string() : workDir_ + tables_.journalName;
}

// The journal grows with every rejected QSO and the host asks for the results after every QSO, so
// it is read again only when it has changed: in size or time of change, or written by this
// contest since.
int Contest::JournalBadQsos() {
  const std::string journal = JournalPath();
  if (journal.empty()) return 0;
  FileStamp stamp;
  const bool stamped = StampOf(journal, &stamp);
  if (stamped && journalCount_.known && journalCount_.path == journal &&
      journalCount_.stamp == stamp) {
    return journalCount_.count;
  }
  journalCount_.known = false;
  std::vector<std::string> lines;
  if (!ReadTextLines(journal, &lines)) return 0;
  const int count = CountBadQsoLines(lines);
  // A change while it was read gives another stamp next time: the stamp is taken first.
  if (stamped) {
    std::uintmax_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;
    journalCount_ = JournalCount{journal, stamp, count, true, bytes == stamp.size};
  }
  return count;
}

// Appends a line to the journal; when the count of the journal as last read still holds and
// the file grew by this line alone, the line's count is added to it.
void Contest::NoteInJournal(const std::string& journal, const std::string& line) {
  JournalCount& known = journalCount_;
  FileStamp before;
  const bool current = known.known && known.endsLine && known.path == journal &&
                       StampOf(journal, &before) && before == known.stamp;
  known.known = false;
  const std::string text = line + "\r\n";
  if (!AppendToFile(journal, text) || !current) return;
  FileStamp after;
  if (!StampOf(journal, &after) || after.size != before.size + text.size()) return;
  known.stamp = after;
  known.count += CountBadQsoLines(SplitLines(line));
  known.known = true;
}

// Hosts 2.19 and 2.20 take 1 for a rule breach, as the plug-in always answered them; intended.
Verdict Contest::RejectionCode() const {
  return (tables_.hostVersion == "2.19" || tables_.hostVersion == "2.20") ? kVerdictValid
                                                                          : kVerdictBreach;
}

void Contest::ClearWorkedLists() {
  for (auto& list : tables_.workedMults) list.clear();
  for (BandLists& lists : tables_.workedAreas) {
    for (auto& list : lists) list.clear();
  }
}

unsigned long Contest::SetVersion() {
  tables_.htmlResults = 1;
  return 0;
}

int Contest::IsValidExchange(const char* exchange) {
  if (exchange == nullptr) return 0;
  const std::string text(exchange);
  if (text == "599") return 0;
  if (text.empty() || text.size() > 4) return 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
  }
  return 1;
}

Verdict Contest::CheckCall(const CheckCallArgs& args) {
  display_.PostRefreshIfArmed();
  if (args.band != nullptr && args.band2 != nullptr &&
      !EqualsIgnoringCase(args.band, args.band2)) {
    return RejectionCode();
  }
  if (tables_.bandRules.Contains(args.band) == 0) return RejectionCode();
  if (tables_.modeRules.Contains(args.mode) == 0) return RejectionCode();
  // A blank, control character or no-break space would split the call's Cabrillo QSO line: such a call is
  // refused, as a QSO that breaks a rule is. An empty call (the entry field before the operator
  // types) is judged as any other; the Cabrillo file leaves a record without a call out.
  if (SplitsIntoWords(Text(args.call))) return RejectionCode();

  CInfo probe;
  probe.m_call = Text(args.call);
  probe.m_mode = Text(args.mode);
  probe.m_prefix = Text(args.prefix);
  probe.m_continent = Text(args.continent);
  probe.m_band = Text(args.band);
  // Without a prefix the host could not resolve the call: it counts as valid, not as a dupe, by
  // design.
  if (probe.m_prefix.empty()) return kVerdictValid;
  SetCallAreas(tables_.definition, probe, probe.m_prefix, Text(args.area));

  const QsoLog& log = tables_.qsoLog;
  // The check calls a same-band QSO a dupe in any mode; storing compares the mode too. Intended.
  if (log.HasCallOnBand(probe.m_call, probe.m_band)) return kVerdictDupe;
  if (!log.HasPrefixOnBand(probe.m_band, probe.m_prefix)) return kVerdictNewMultiplier;
  if (AreaCountryOf(tables_.definition, probe.m_prefix) < 0) return kVerdictValid;
  // A same-band record with an equal area field, of any country, makes the area a known one.
  return log.HasAreaOnBand(probe.m_band, probe) ? kVerdictValid : kVerdictNewCallArea;
}

JournalValues JournalValuesOf(const QsoArgs& args) {
  JournalValues values;
  values.kHz = args.freqHz / 1000;
  values.mode = Text(args.mode);
  values.time = FormatOleDate(args.time, kJournalTimeFormat);
  values.ownCall = Text(args.ownCall);
  values.rstSent = Text(args.rstSent);
  values.nrSent = Text(args.nrSent);
  values.call = Text(args.call);
  values.rstRcvd = Text(args.rstRcvd);
  values.nrRcvd = Text(args.nrRcvd);
  return values;
}

const char* RefusalOf(const ContestTables& tables, const QsoArgs& args) {
  if (tables.bandRules.Contains(args.band) == 0) return kReasonWrongBand;
  if (tables.modeRules.Contains(args.mode) == 0) return kReasonWrongMode;
  if (Text(args.nrRcvd).empty() || Text(args.nrSent).empty()) return kReasonNoNumber;
  if (SplitsIntoWords(Text(args.call))) return kReasonBadCall;
  return nullptr;
}

bool KeepQso(ContestTables& tables, const QsoArgs& args) {
  CInfo record;
  record.m_call = Text(args.call);
  record.m_band = Text(args.band);
  record.m_mode = Text(args.mode);
  record.m_continent = Text(args.continent);
  record.m_rstRcvd = Text(args.rstRcvd);
  record.m_rstSent = Text(args.rstSent);
  record.m_nrRcvd = Text(args.nrRcvd);
  record.m_nrSent = Text(args.nrSent);
  record.m_prefix = Text(args.prefix);
  record.m_freqKHz = args.freqHz / 1000;
  record.m_time = args.time;
  SetCallAreas(tables.definition, record, record.m_prefix, Text(args.area));

  bool seen = false;
  for (const std::string& band : tables.seenBands) seen = seen || band == record.m_band;
  if (!seen) tables.seenBands.push_back(record.m_band);

  const bool dupe = tables.qsoLog.HasCallOnBandInMode(record.m_call, record.m_band, record.m_mode);
  if (dupe) {
    record.m_dupe = 1;
    record.m_notCounted = 1;
  }
  tables.qsoLog.push_back(std::move(record));
  // A running tally that cannot keep up counts the whole log at the next results call; the QSO
  // is stored all the same.
  FinishingStep(
      [&] { tables.runningTally.Added(tables.qsoLog, tables.ownPrefix, tables.ownContinent); });
  return dupe;
}

StoreOutcome StoreQso(ContestTables& tables, const QsoArgs& args) {
  const char* refusal = RefusalOf(tables, args);
  if (refusal != nullptr) return {refusal, false};
  return {KeepQso(tables, args) ? kReasonDupe : nullptr, true};
}

int Contest::AddData(const QsoArgs& args) {
  const std::string journal = JournalPath();
  if (!journal.empty()) AppendToFile(journal, "");
  const StoreOutcome outcome = StoreQso(tables_, args);
  if (outcome.reason != nullptr && !journal.empty()) {
    NoteInJournal(journal, JournalLine(JournalValuesOf(args), outcome.reason));
  }
  return outcome.stored ? 1 : 0;
}

int Contest::RemoveData(const QsoArgs& args) {
  const std::string call = Text(args.call);
  const std::string band = Text(args.band);
  const std::string mode = Text(args.mode);
  QsoLog& log = tables_.qsoLog;
  const std::size_t match = log.Find(call, band, mode, args.time);
  if (match != QsoLog::kNoRecord) {
    display_.ResetCallAreaMarksIfOpen();
    const LogKeys removed = log.Keys()[match];
    const PaceQso gone = tables_.runningTally.PaceQsoOf(log, match);
    log.RemoveAt(match);
    FinishingStep([&] { tables_.runningTally.Removed(log, match, removed, gone); });
  }

  std::string journal = JournalPath();
  std::vector<std::string> survivors;
  const bool journalRead = !journal.empty() && ReadTextLines(journal, &survivors);
  // A journal that is there but cannot be read is left as it is: a rewrite would replace every
  // line it holds with the header alone. A missing one is written fresh.
  if (!journalRead && !journal.empty() && !FileIsMissing(journal)) journal.clear();
  if (journalRead && !survivors.empty()) {
    // The first line is the header, which the rewrite puts back, so it never survives.
    survivors.erase(survivors.begin());
    if (args.call != nullptr) {
      const std::string time = FormatOleDate(args.time, kJournalTimeFormat);
      std::vector<std::string> kept;
      for (std::string& line : survivors) {
        if (!JournalLineNamesQso(line, JournalText(call), time)) kept.push_back(std::move(line));
      }
      survivors.swap(kept);
    }
  } else {
    survivors.clear();
  }

  if (log.empty()) {
    tables_.seenBands.clear();
    ClearWorkedLists();
  }

  if (!journal.empty()) {
    journalCount_.known = false;
    std::string content = std::string(kJournalHeader) + "\r\n";
    for (const std::string& line : survivors) content += line + "\r\n";
    ReplaceFileSafely(journal, content);
  }
  display_.ArmAndPostRefresh();
  return 1;
}

int Contest::ResetStats(const ResetArgs& args) {
  const SessionStart start = BeginSession(args);
  const bool confirmed = start.wantsForm && RunHeaderForm(start);
  const int result = FinishSession(start, confirmed);
  StartDisplayIfAsked();
  return result;
}

SessionStart Contest::BeginSession(const ResetArgs& args) {
  const std::string mask = Text(args.hostFolder) + "*.ini";
  tables_.startDayMonth = FormatOleDate(args.start, "%d.%m");
  tables_.startYear = FormatOleDate(args.start, "%Y");
  tables_.endDate = FormatOleDate(args.end, "%d.%m.%Y");

  bool hostIniFound = false;
  if (services_.files != nullptr) {
    // A listing that breaks off finds no host settings file; the session starts all the same.
    std::vector<std::string> names;
    FinishingStep([&] { names = services_.files->Find(mask); });
    for (const std::string& name : names) {
      if (name.find("Telk2.ini") != std::string::npos) {
        hostIniFound = true;
        break;
      }
    }
  }
  if (!hostIniFound) {
    tables_.hostVersion = "Telk";
  } else {
    std::vector<std::string> lines;
    if (ReadTextLines(workDir_ + "Telk2.ini", &lines)) {
      for (const std::string& line : lines) {
        // The version is the line from its sixth character on, wherever "Telk=" stands in it: the
        // host writes the key at the start. Intended, not an off-by-one.
        if (line.find("Telk=") != std::string::npos) {
          tables_.hostVersion = line.substr(5);
          break;
        }
      }
    }
  }

  tables_.qsoLog.clear();
  PaceSeconds periodStart = 0;
  PaceSeconds periodEnd = 0;
  if (!PaceSecondsOf(args.start.value, &periodStart) || !PaceSecondsOf(args.end.value, &periodEnd)) {
    periodStart = periodEnd = 0;
  }
  tables_.runningTally.SetPacePeriod(periodStart, periodEnd);
  tables_.runningTally.Cleared(tables_.qsoLog);
  tables_.seenBands.clear();
  ClearWorkedLists();
  tables_.ownPrefix = Text(args.ownPrefix);
  tables_.ownContinent = Text(args.ownContinent);
  tables_.ownCall = Text(args.ownCall);
  // Once set, the Russian texts stay for the library's lifetime: a later session with another
  // prefix does not reset them. Intended.
  if (UsesRussianTexts(tables_.definition, tables_.ownPrefix) != 0) tables_.russianTexts = 1;

  // The journal is there before the form: a QSO the host logs while the form is up belongs to
  // this session and is journalled in its file.
  tables_.journalName = JournalFileName(args.end);
  journalCount_.known = false;
  WriteWholeFile(JournalPath(), std::string(kJournalHeader) + "\r\n");

  SessionStart start;
  start.generation = ++sessionGeneration_;
  start.ownCall = tables_.ownCall;
  // Off until the form is confirmed: a results call made meanwhile writes no Cabrillo file.
  tables_.cabrilloExport = 0;
  start.wantsForm = args.cabrilloExport != 0;
  start.exportFlag = args.cabrilloExport;
  return start;
}

bool Contest::RunHeaderForm(const SessionStart& start) {
  if (!start.wantsForm || services_.cabrillo == nullptr || closing_.load()) return false;
  if (formOpen_.exchange(true)) return false;
  bool confirmed = false;
  FinishingStep([&] { confirmed = services_.cabrillo->OpenForm(start.ownCall); });
  formOpen_.store(false);
  return confirmed;
}

int Contest::FinishSession(const SessionStart& start, bool formConfirmed) {
  if (start.generation != sessionGeneration_) return 1;
  Settings* settings = services_.settings;
  if (start.wantsForm) {
    tables_.cabrilloExport = formConfirmed ? start.exportFlag : 0;
    if (settings != nullptr) settings->Write(kSessionStartKey, "1");
  }

  // "Start" alternates between sessions: the display thread starts on those that find "0".
  const long startKey =
      settings != nullptr ? ParseLeadingInt(settings->Read(kSessionStartKey, "")) : 0;
  if (startKey != 0) {
    if (settings != nullptr) settings->Write(kSessionStartKey, "0");
  } else if (!display_.SetupAlive()) {
    if (!HostVersionWithoutDisplay(tables_.hostVersion) && services_.displayThread != nullptr &&
        !closing_.load()) {
      displayStartAsked_.store(true);
    }
    if (settings != nullptr) settings->Write(kSessionStartKey, "1");
  }
  return 1;
}

void Contest::StartDisplayIfAsked() {
  if (!displayStartAsked_.exchange(false) || closing_.load() ||
      services_.displayThread == nullptr) {
    return;
  }
  FinishingStep([&] { services_.displayThread->Start(); });
}

PaceFigures Contest::PaceAt(double now) {
  RunningTally& running = tables_.runningTally;
  running.CatchUp(tables_.qsoLog, tables_.ownPrefix, tables_.ownContinent);
  PaceSeconds moment = 0;
  if (!PaceSecondsOf(now, &moment)) return PaceFigures();
  return running.PaceOf(tables_.qsoLog).At(moment);
}

PaceFigures Contest::PaceNow(double clock) {
  RunningTally& running = tables_.runningTally;
  running.CatchUp(tables_.qsoLog, tables_.ownPrefix, tables_.ownContinent);
  const Pace& pace = running.PaceOf(tables_.qsoLog);
  PaceSeconds now = 0;
  if (!PaceSecondsOf(clock, &now) || now < pace.Start() || now > pace.End()) now = pace.Latest();
  return pace.At(now);
}

std::vector<BandMultiplier> Contest::WorkedMultipliers() {
  RunningTally& running = tables_.runningTally;
  running.CatchUp(tables_.qsoLog, tables_.ownPrefix, tables_.ownContinent);
  return running.WorkedMultipliers(tables_.qsoLog);
}

const char* Contest::GetResult(int* hostInt, std::optional<std::string>* exportMessage) {
  tables_.resultText.clear();
  const ScoreTally tally = CurrentTally(tables_, JournalBadQsos());
  tables_.resultText = tables_.htmlResults != 0 ? RenderHtmlReport(tally, tables_)
                                                : RenderTextReport(tally, tables_);
  tables_.claimedScore = tally.score;
  if (services_.settings != nullptr) {
    services_.settings->Write(kClaimedScoreKey, Format("%li", static_cast<long>(tally.score)));
  }
  if (tables_.cabrilloExport != 0 && services_.cabrillo != nullptr) {
    std::string message =
        services_.cabrillo->ExportLog(tables_.qsoLog.Records(), tables_.claimedScore);
    if (exportMessage != nullptr) *exportMessage = std::move(message);
  }
  if (hostInt != nullptr) *hostInt = -1;
  return tables_.resultText.c_str();
}

}  // namespace korvane
