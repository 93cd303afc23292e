/*
 * Rebuilds and checks a replayed contest session. The caller creates an AnalysisRecorder for a
 * log, which collects the distinct clock hours that hold QSOs; it feeds each QSO with the
 * plug-in's verdict to Qso, which mirrors every stored QSO into the recorder's own tables, and
 * calls Sample whenever BoundaryDue reports that the next such hour has come. Finish requires one
 * sample per hour, compares the plug-in's final report byte for byte with the engine's rendering
 * of those tables, fills an Analysis with bands, charted hours, samples, counts and timing, and
 * then recounts the rows from the QSOs through ReportMatchesFacts. The free functions at the top
 * answer questions about a finished Analysis.
 */
#include "tools/replay/analysis/analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include "display/call_area.h"
#include "display/checklists.h"
#include "engine/contest.h"
#include "engine/info.h"
#include "engine/journal.h"
#include "engine/ole_date.h"
#include "engine/report.h"
#include "engine/rules.h"
#include "engine/tally.h"
#include "logs/host_args.h"
#include "platform/text.h"

namespace korvane::replay {

std::vector<JournalEntry> ParseJournal(const std::string& text) {
  std::vector<JournalEntry> entries;
  for (JournalLineRead& line : ReadJournalLines(text)) {
    JournalEntry entry;
    // Only the JournalLineRead base of each entry is filled from the parsed line; fields that
    // JournalEntry adds keep their defaults.
    static_cast<JournalLineRead&>(entry) = std::move(line);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FormatSeconds(Seconds time, const char* format) {
  OleDate date;
  // Seconds become the fraction of days that an OLE date holds, 86400 to a day: 43200 seconds
  // gives 0.5.
  date.value = static_cast<double>(time) / 86400.0;
  return FormatOleDate(date, format);
}

// Counts what the hour bars draw: the band counts and the dupes of each charted hour; QSOs and
// dupes outside the charted hours are not included.
int Analysis::StoredInBars() const {
  int sum = 0;
  for (std::size_t h = 0; h < perHour.size(); ++h) {
    for (int count : perHour[h]) sum += count;
    sum += dupesPerHour[h];
  }
  return sum;
}

std::vector<std::string> Analysis::WorkedOn(const std::string& band) const {
  std::vector<std::string> labels;
  // Labels come back in the order CountQsos recorded each first multiplier, so prefixes, call
  // areas and continents are mixed together.
  for (const FirstMultiplier& m : multipliers) {
    if (m.band == band) labels.push_back(m.label);
  }
  return labels;
}

std::vector<std::string> WorkedByNotBy(const Analysis& a, const Analysis& b,
                                       const std::string& band) {
  const std::vector<std::string> other = b.WorkedOn(band);
  // The set makes each lookup logarithmic; the result keeps a's order.
  const std::set<std::string> theirs(other.begin(), other.end());
  std::vector<std::string> missed;
  for (const std::string& label : a.WorkedOn(band)) {
    if (theirs.count(label) == 0) missed.push_back(label);
  }
  return missed;
}

// Marks the boxes of the contest's checklist pages that were worked on the band at the given index
// (at throws for an index past the bands). For each page that has a continent, it counts the
// visible boxes and lists the trimmed captions of those still open; with a country file present,
// boxes none of whose keys yield an entity are left out, and pages left with no boxes are dropped.
std::vector<OpenGroup> OpenDxcc(const Analysis& analysis, std::size_t band) {
  const ChecklistPageSet pages = BuildChecklistPages(*analysis.report.contest);
  ChecklistFlags flags = EmptyChecklistFlags(pages);
  SetWorkedFlags(pages, analysis.worked.at(band), &flags);
  std::vector<OpenGroup> groups;
  for (int p = 0; p < kChecklistPageCount; ++p) {
    const ChecklistPage& page = pages[p];
    if (page.continent.empty()) continue;
    OpenGroup group;
    group.name = page.continent;
    for (std::size_t k = 0; k < page.boxes.size(); ++k) {
      const ChecklistBox& box = page.boxes[k];
      if (box.hidden) continue;
      if (analysis.countries != nullptr &&
          std::none_of(box.keys.begin(), box.keys.end(), [&](const std::string& key) {
            return analysis.countries->YieldsEntity(key);
          })) {
        continue;
      }
      ++group.boxes;
      // A zero flag means the box's keys were not among what was worked on the band.
      if (flags[p][k] == 0) group.open.push_back(Trim(box.caption));
    }
    // A page the country file gives no entity of has nothing to work.
    if (group.boxes > 0 || analysis.countries == nullptr) groups.push_back(group);
  }
  return groups;
}

// Every country the contest lists gets exactly ten boxes, its area slots 0 to 9, whose keys come
// from CallAreaKey at index country * 10 + slot; country 1, slot 3 uses index 13. A key is open
// when it is missing from the band's worked list.
std::vector<OpenGroup> OpenCallAreas(const Analysis& analysis, std::size_t band) {
  const ContestDefinition& contest = *analysis.report.contest;
  const std::vector<std::string>& worked = analysis.worked.at(band);
  std::vector<OpenGroup> groups;
  for (int country = 0; country < kAreaCountries; ++country) {
    // A table without the country has none of its areas.
    if (contest.areaCountries[static_cast<std::size_t>(country)] == nullptr) continue;
    OpenGroup group;
    group.name = contest.areaCountries[static_cast<std::size_t>(country)];
    for (int slot = 0; slot < 10; ++slot) {
      const std::string key = CallAreaKey(contest, country * 10 + slot);
      ++group.boxes;
      if (std::find(worked.begin(), worked.end(), key) == worked.end()) group.open.push_back(key);
    }
    groups.push_back(group);
  }
  return groups;
}

namespace {

Seconds HourOf(Seconds time) {
  Seconds hour = time / kHour;
  // Division truncates toward zero, so a negative time that is not on an hour boundary is moved
  // down one more hour: for a kHour of 3600, 7300 gives 7200 and -1 gives -3600 rather than 0.
  if (time % kHour < 0) --hour;
  return hour * kHour;
}

HourSample SampleOf(const ReportFigures& figures, Seconds at) {
  HourSample sample;
  sample.at = at;
  sample.qsos = figures.total.qsos;
  sample.points = figures.total.points;
  sample.multipliers = figures.total.Multipliers();
  sample.score = figures.score;
  return sample;
}

// The report's bytes around `at`, for a message: a few before, some after, control characters
// shown as escapes.
std::string Excerpt(const std::string& text, std::size_t at) {
  const std::size_t from = at > 8 ? at - 8 : 0;
  std::string shown;
  // The excerpt starts up to 8 bytes before the given position and runs for at most 40 bytes; the
  // start never passes the end of the text, because the position is at most the text's length.
  for (const char c : text.substr(from, 40)) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      shown += '?';
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace


AnalysisRecorder::AnalysisRecorder(const ContestLog& log, const SessionFacts& session,
                                   const ContestDefinition& contest)
    : ownPrefix_(session.ownPrefix),
      ownContinent_(session.ownContinent),
      countries_(session.countries),
      contest_(contest),
      tables_(std::make_unique<ContestTables>(contest)) {
  ContestTables& t = *tables_;
  t.ownCall = session.ownCall;
  t.ownPrefix = session.ownPrefix;
  t.ownContinent = session.ownContinent;
  t.startDayMonth = FormatOleDate(session.start, "%d.%m");
  t.startYear = FormatOleDate(session.start, "%Y");
  t.endDate = FormatOleDate(session.end, "%d.%m.%Y");
  t.cabrilloExport = session.exportSession ? 1 : 0;
  // One hour start per QSO, sorted and made unique, gives the hours that each need a sample, in
  // order; Sample and BoundaryDue index this list by the number of samples taken so far.
  for (const LogQso& qso : log.qsos) qsoHours_.push_back(HourOf(SecondsOf(qso)));
  std::sort(qsoHours_.begin(), qsoHours_.end());
  qsoHours_.erase(std::unique(qsoHours_.begin(), qsoHours_.end()), qsoHours_.end());
  qsos_.reserve(log.qsos.size());
}

AnalysisRecorder::~AnalysisRecorder() = default;

bool AnalysisRecorder::BoundaryDue(Seconds time) const {
  // With hours {7200, 14400} and one sample taken, the next boundary becomes due once the time
  // reaches 14400; after the last hour it never becomes due again.
  return samples_.size() < qsoHours_.size() && qsoHours_[samples_.size()] <= time;
}

std::string AnalysisRecorder::EngineReport(bool html) {
  const ScoreTally tally = CurrentTally(*tables_, badQsos_);
  return html ? RenderHtmlReport(tally, *tables_) : RenderTextReport(tally, *tables_);
}

bool AnalysisRecorder::SameAsEngine(const std::string& report, const ScoreTally& tally,
                                    const char* when, std::string* error) {
  // A report that begins with "<html>" is compared with the engine's HTML rendering, and any other
  // with its text rendering.
  const bool html = report.rfind("<html>", 0) == 0;
  const std::string engine =
      html ? RenderHtmlReport(tally, *tables_) : RenderTextReport(tally, *tables_);
  if (report == engine) return true;
  std::size_t at = 0;
  while (at < report.size() && at < engine.size() && report[at] == engine[at]) ++at;
  *error = std::string("the plug-in's results ") + when +
           " differ from the engine's count of the QSOs it stored, from byte " +
           std::to_string(at) + ": \"" + Excerpt(report, at) + "\" where the engine has \"" +
           Excerpt(engine, at) + "\"";
  return false;
}

// Each tally row is copied into a ReportRow together with the number of multipliers the contest
// counts for it; the total row is relabelled "Total".
ReportFigures AnalysisRecorder::Figures(const ScoreTally& tally) const {
  ReportFigures figures;
  figures.contest = &contest_;
  figures.title = ReportTitle(*tables_);
  figures.ownCall = tables_->ownCall;
  const auto rowOf = [&](const BandTally& row) {
    ReportRow counted;
    static_cast<BandTally&>(counted) = row;
    counted.counted = static_cast<int>(CountedMultipliers(contest_, row));
    return counted;
  };
  for (const BandTally& row : tally.rows) figures.bands.push_back(rowOf(row));
  figures.total = rowOf(tally.total);
  figures.total.band = "Total";
  figures.dupes = tally.dupes;
  figures.badQsos = tally.badQsos;
  figures.score = tally.score;
  return figures;
}

// Call only while BoundaryDue is true, since the hour is read at index samples_.size(); the sample
// is stamped with the hour's start, not with the time of the call, and is kept only when the
// report matches the engine.
bool AnalysisRecorder::Sample(const std::string& report, std::string* error) {
  const ScoreTally tally = CurrentTally(*tables_, badQsos_);
  const std::string when = "at " + FormatSeconds(qsoHours_[samples_.size()], "%Y-%m-%d %H:%M");
  if (!SameAsEngine(report, tally, when.c_str(), error)) return false;
  samples_.push_back(SampleOf(Figures(tally), qsoHours_[samples_.size()]));
  return true;
}

// Records one QSO as the plug-in judged it: it takes points and the call-area label from a CInfo
// built the way the tally builds one, takes the dupe state and the bad-QSO count from the journal
// when the verdict has one, and mirrors stored QSOs into the tables that later samples and Finish
// render.
void AnalysisRecorder::Qso(const LogQso& qso, const Resolution& station,
                           const std::string& continent, const QsoVerdict& verdict) {
  AnalysedQso analysed;
  analysed.line = qso.line;
  analysed.time = SecondsOf(qso);
  analysed.call = qso.call;
  analysed.band = qso.band;
  analysed.mode = qso.mode;
  analysed.kHz = qso.freqKHz;
  analysed.nrSent = qso.nrSent;
  analysed.nrRcvd = qso.nrRcvd;
  analysed.prefix = station.prefix;
  analysed.continent = continent;
  // The call-area multiplier as the tally takes it: the country its prefix names exactly and the
  // last digit of its area text.
  CInfo record;
  record.m_prefix = station.prefix;
  record.m_continent = continent;
  SetCallAreas(contest_, record, station.prefix, station.area);
  const int country = AreaCountryOf(contest_, station.prefix);
  // A label exists only when the prefix names an area country and that country got an area; it is
  // the country's name followed by the area number.
  if (country >= 0 && record.m_area[country] >= 0) {
    analysed.areaCountry = country;
    analysed.areaLabel =
        contest_.areaCountries[country] + std::to_string(record.m_area[country]);
  }
  analysed.points = QsoPoints(contest_, record, ownPrefix_, ownContinent_);
  analysed.verdict = verdict.check;
  analysed.stored = verdict.stored;
  // A single QSO without a known journal clears the flag for the rest of the run, and Finish hands
  // this flag on as journalRead.
  journalKnown_ = journalKnown_ && verdict.journalKnown;
  if (verdict.journalKnown) {
    const std::vector<JournalEntry> written = ParseJournal(verdict.journalLine);
    if (!written.empty()) {
      analysed.journal = written.front();
      analysed.journal.logLine = qso.line;
    }
    // Only a stored QSO can be a dupe; refused QSOs keep their journal reason but never count as
    // dupes.
    analysed.dupe = verdict.stored && analysed.journal.reason == Trim(kReasonDupe);
  } else {
    // No journal to see: the add stores a duplicate when an earlier stored QSO has the same
    // call, band and mode.
    analysed.dupe = verdict.stored && tables_->qsoLog.HasCallOnBandInMode(
                                          qso.call, qso.band, qso.mode);
  }
  // The plug-in counts the journal's lines; without the journal, each refusal wrote one.
  badQsos_ += verdict.journalKnown ? CountBadQsoLines(SplitLines(verdict.journalLine))
                                   : (verdict.stored ? 0 : 1);
  // Store comes last so that the dupe check above does not find the QSO itself.
  if (verdict.stored) Store(qso, station, continent);
  qsos_.push_back(std::move(analysed));
}

// A QSO the plug-in stored, kept in the recorder's tables as the engine's add keeps it.
void AnalysisRecorder::Store(const LogQso& qso, const Resolution& station,
                             const std::string& continent) {
  KeepQso(*tables_, AddArgsOf(qso, station, continent));
}

namespace {

// The report's bands in its order, then the bands of counted QSOs it does not show.
void CollectBands(const std::vector<AnalysedQso>& qsos, Analysis* a) {
  // The report's own rows come first, so its bands keep their order; only counted QSOs add further
  // bands.
  for (const ReportRow& row : a->report.bands) a->bands.push_back(row.band);
  for (const AnalysedQso& qso : qsos) {
    if (qso.Counted() &&
        std::find(a->bands.begin(), a->bands.end(), qso.band) == a->bands.end()) {
      a->bands.push_back(qso.band);
    }
  }
}

// The clock hours the charts cover: every QSO's when the log spans at most kChartedSpan, else
// the busiest stretch of that length; the QSOs outside it are the outliers.
void ChartedHours(Analysis* a) {
  std::vector<Seconds> times;
  for (const AnalysedQso& qso : a->qsos) times.push_back(qso.time);
  std::sort(times.begin(), times.end());
  // With no QSOs, firstHour and hours keep the defaults that Finish reset them to.
  if (times.empty()) return;
  Seconds first = times.front(), last = times.back();
  if (last - first >= kChartedSpan) {
    const BestRate busiest = BestWindow(times, kChartedSpan);
    first = busiest.first;
    last = busiest.last;
  }
  a->firstHour = HourOf(first);
  // QSOs at 7300 and 18100 give a first hour of 7200 and (18000 - 7200) / 3600 + 1 = 4 hours, for
  // a kHour of 3600.
  a->hours = static_cast<int>((HourOf(last) - a->firstHour) / kHour) + 1;
  const Seconds end = a->firstHour + a->hours * kHour;
  for (std::size_t i = 0; i < a->qsos.size(); ++i) {
    if (a->qsos[i].time < a->firstHour || a->qsos[i].time >= end) a->outliers.push_back(i);
  }
  // A stable sort keeps QSOs with equal times in log order.
  std::stable_sort(a->outliers.begin(), a->outliers.end(), [&](std::size_t x, std::size_t y) {
    return a->qsos[x].time < a->qsos[y].time;
  });
}

// QSOs and dupes per charted hour and band, what was worked per band and the first QSO of each
// multiplier as the tally counts it; the journal's lines; the times of all QSOs and of those
// that count, sorted.
void CountQsos(Analysis* a, std::vector<Seconds>* counted, std::vector<Seconds>* all) {
  // Every per-hour vector has one element per charted hour and every per-band vector one element
  // per entry of a->bands, so CollectBands and ChartedHours must have run first.
  a->perHour.assign(a->hours, std::vector<int>(a->bands.size(), 0));
  a->dupesPerHour.assign(a->hours, 0);
  a->pointsPerHour.assign(a->hours, 0);
  a->multipliersPerHour.assign(a->hours, 0);
  a->outsideQsos.assign(a->bands.size(), 0);
  a->worked.assign(a->bands.size(), {});
  std::vector<std::set<std::string>> seen(a->bands.size()), continentsSeen(a->bands.size());
  const auto& kinds = a->report.contest->multipliers;
  const bool continents =
      std::find(kinds.begin(), kinds.end(), MultiplierKind::kContinent) != kinds.end();
  for (const AnalysedQso& qso : a->qsos) {
    ++a->qsosRead;
    all->push_back(qso.time);
    // Any QSO with a journal reason is listed as a dupe or as rejected, whether or not it was
    // stored.
    if (!qso.journal.reason.empty()) {
      (qso.dupe ? a->dupes : a->rejected).push_back(qso.journal);
    }
    if (!qso.stored) continue;
    ++a->qsosStored;
    const Seconds fromFirst = qso.time - a->firstHour;
    const bool charted = fromFirst >= 0 && fromFirst < a->hours * kHour;
    // For a QSO outside the charted hours the hour index is 0 and is not used; its counts go to
    // the outside totals.
    const auto hour = static_cast<std::size_t>(charted ? fromFirst / kHour : 0);
    if (!qso.Counted()) {
      if (qso.dupe) ++(charted ? a->dupesPerHour[hour] : a->outsideDupes);
      continue;
    }
    counted->push_back(qso.time);
    // The search always succeeds, because CollectBands added the band of every counted QSO.
    const auto band = static_cast<std::size_t>(
        std::find(a->bands.begin(), a->bands.end(), qso.band) - a->bands.begin());
    ++(charted ? a->perHour[hour][band] : a->outsideQsos[band]);
    (charted ? a->pointsPerHour[hour] : a->outsidePoints) += qso.points;
    const auto add = [&](const std::string& label, bool area, bool announced,
                         std::set<std::string>& labels) {
      // A label counts only the first time it is seen on a band; prefixes and area labels share
      // one set per band, and continents use their own.
      if (!labels.insert(label).second) return;
      ++(charted ? a->multipliersPerHour[hour] : a->outsideMultipliers);
      a->worked[band].push_back(label);
      a->multipliers.push_back(
          FirstMultiplier{qso.band, label, area, announced, qso.time, qso.call, qso.line});
    };
    add(qso.prefix, false, qso.verdict == 2, seen[band]);
    // A new DXCC prefix of a call-area country is also the first of its call areas there.
    if (!qso.areaLabel.empty()) {
      add(qso.areaLabel, true, qso.verdict == 2 || qso.verdict == 3, seen[band]);
    }
    // A contest that counts continents: a QSO without one adds none.
    if (continents && !qso.continent.empty()) {
      add(qso.continent, false, qso.verdict == 2, continentsSeen[band]);
    }
  }
  std::sort(counted->begin(), counted->end());
  std::sort(all->begin(), all->end());
}

// The best rates, the breaks, the first and last QSO and the time on the air.
void Timing(const std::vector<Seconds>& counted, const std::vector<Seconds>& all, Analysis* a) {
  a->best60 = BestWindow(counted, 60 * 60);
  a->best10 = BestWindow(counted, 10 * 60);
  a->offTimes = OffTimes(all);
  if (!all.empty()) {
    a->firstQso = all.front();
    a->lastQso = all.back();
    a->onTime = a->lastQso - a->firstQso;
  }
  // A first QSO at 0, a last at 7200 and one break from 1800 to 3600 give 5400 seconds on the air.
  for (const OffTime& off : a->offTimes) a->onTime -= off.to - off.from;
}

// The results at the start of each hour that holds QSOs, and the final report at the end of
// the last; where hours without QSOs lie between, the totals also stand at the end of the hour
// before them. Only what falls on the charted hours is drawn.
void Samples(const std::vector<HourSample>& taken, const ReportFigures& final, Analysis* a) {
  // Samples outside [from, to] are dropped, and so is any whose time is not later than the last
  // one kept, which keeps the times strictly increasing.
  const Seconds from = a->firstHour, to = a->firstHour + a->hours * kHour;
  const auto keep = [&](HourSample sample, Seconds at) {
    sample.at = at;
    if (at >= from && at <= to && (a->samples.empty() || a->samples.back().at < at)) {
      a->samples.push_back(sample);
    }
  };
  for (std::size_t i = 0; i < taken.size(); ++i) {
    // Samples at 7200 and 18000 leave a gap of more than an hour, so the later totals are also
    // stamped at 10800: nothing changed between the end of the 7200 hour and 18000.
    if (i > 0 && taken[i].at > taken[i - 1].at + kHour) keep(taken[i], taken[i - 1].at + kHour);
    keep(taken[i], taken[i].at);
  }
  // The final report is stamped one hour after the last sample; keep overwrites the 0 given here.
  if (!taken.empty()) keep(SampleOf(final, 0), taken.back().at + kHour);
}

}  // namespace

namespace {

// What the counted QSOs of one band show, kept apart by multiplier kind.
struct BandFacts {
  ReportRow row;
  std::set<std::string> prefixes, areas, continents;
};

// One counted QSO adds a QSO, its points and any new prefix, continent or call-area multiplier to
// the band's row; a new area also counts against its country.
void CountFacts(const AnalysedQso& qso, BandFacts& facts) {
  ReportRow& row = facts.row;
  ++row.qsos;
  row.points += qso.points;
  if (facts.prefixes.insert(qso.prefix).second) ++row.Multipliers(MultiplierKind::kDxccPrefix);
  // A QSO without a continent adds none.
  if (!qso.continent.empty() && facts.continents.insert(qso.continent).second) {
    ++row.Multipliers(MultiplierKind::kContinent);
  }
  if (!qso.areaLabel.empty() && facts.areas.insert(qso.areaLabel).second) {
    ++row.areas[static_cast<std::size_t>(qso.areaCountry)];
    ++row.Multipliers(MultiplierKind::kCallArea);
  }
}

}  // namespace

// Recounts each band, the total, the dupes and the bad QSOs straight from the recorded QSOs,
// without the engine's tally, and compares them with the report; the first difference found sets
// the error and returns false.
bool ReportMatchesFacts(const Analysis& a, std::string* error) {
  const std::vector<MultiplierColumn> columns = MultiplierColumns(*a.report.contest);
  std::vector<BandFacts> facts;
  ReportRow total;
  int dupes = 0, bad = 0;
  for (const AnalysedQso& qso : a.qsos) {
    // The bad-QSO count is compared only when every QSO's journal was known.
    if (!qso.stored && !qso.journal.reason.empty()) ++bad;
    // A dupe counts only when it has a call.
    if (qso.dupe && !qso.call.empty()) ++dupes;
    if (!qso.Counted()) continue;
    auto band = std::find_if(facts.begin(), facts.end(),
                             [&](const BandFacts& f) { return f.row.band == qso.band; });
    if (band == facts.end()) {
      facts.emplace_back();
      facts.back().row.band = qso.band;
      band = facts.end() - 1;
    }
    CountFacts(qso, *band);
  }
  const auto same = [&](const ReportRow& x, const ReportRow& y) {
    if (x.qsos != y.qsos || x.points != y.points) return false;
    for (const MultiplierColumn& column : columns) {
      if (ColumnValue(x, column) != ColumnValue(y, column)) return false;
    }
    return true;
  };
  const auto text = [&](const ReportRow& r) {
    std::string shown = std::to_string(r.qsos) + " QSOs, " + std::to_string(r.points) + " points";
    for (const MultiplierColumn& column : columns) {
      shown += ", " + column.heading + " " + std::to_string(ColumnValue(r, column));
    }
    return shown;
  };
  for (const BandFacts& band : facts) {
    total.qsos += band.row.qsos;
    total.points += band.row.points;
    for (std::size_t kind = 0; kind < total.multipliers.size(); ++kind) {
      total.multipliers[kind] += band.row.multipliers[kind];
    }
    for (std::size_t country = 0; country < total.areas.size(); ++country) {
      total.areas[country] += band.row.areas[country];
    }
  }
  // Report rows with no QSOs and no multipliers are dropped; each matched row is then removed, so
  // any row left over has no counted QSO.
  std::vector<ReportRow> shown = a.report.bands;
  shown.erase(std::remove_if(shown.begin(), shown.end(),
                             [](const ReportRow& r) { return r.qsos == 0 && r.Multipliers() == 0; }),
              shown.end());
  for (const BandFacts& band : facts) {
    const ReportRow& row = band.row;
    const auto it = std::find_if(shown.begin(), shown.end(),
                                 [&](const ReportRow& r) { return r.band == row.band; });
    ReportRow counted;
    counted.band = row.band;
    // A band the report lacks is compared as an empty row with only its band set, so the message
    // shows zeros for the report's side.
    if (it != shown.end()) counted = *it;
    if (!same(counted, row)) {
      *error = "the tally's " + row.band + " row (" + text(counted) + ") differs from the " +
               "QSOs' own (" + text(row) + ")";
      return false;
    }
    if (it != shown.end()) shown.erase(it);
  }
  if (!shown.empty()) {
    *error = "the tally shows a " + shown.front().band + " row (" + text(shown.front()) +
             ") that no counted QSO has";
    return false;
  }
  if (!same(a.report.total, total)) {
    *error = "the tally's total (" + text(a.report.total) + ") differs from the QSOs' own (" +
             text(total) + ")";
    return false;
  }
  if (a.report.dupes != dupes || (a.journalRead && a.report.badQsos != bad)) {
    *error = "the tally's " + std::to_string(a.report.dupes) + " duplicates and " +
             std::to_string(a.report.badQsos) + " bad QSOs differ from the QSOs' own " +
             std::to_string(dupes) + " and " + std::to_string(bad);
    return false;
  }
  return true;
}

bool AnalysisRecorder::Finish(const std::string& finalReport, Analysis* analysis,
                              std::string* error) {
  Analysis& a = *analysis;
  // The analysis is reset first, so a failing Finish leaves no data from an earlier run.
  a = Analysis();
  // Each hour holding QSOs must have had its Sample call during the replay.
  if (samples_.size() != qsoHours_.size()) {
    *error = "the replay left hours with QSOs without results";
    return false;
  }
  const ScoreTally tally = CurrentTally(*tables_, badQsos_);
  if (!SameAsEngine(finalReport, tally, "at the end", error)) return false;
  // The report figures are set before CollectBands, which reads their bands; ChartedHours sets the
  // hours that Samples and CountQsos use, and CountQsos produces the times that Timing needs.
  a.report = Figures(tally);
  a.qsos = qsos_;
  a.journalRead = journalKnown_;
  a.countries = countries_;
  CollectBands(a.qsos, &a);
  ChartedHours(&a);
  Samples(samples_, a.report, &a);
  std::vector<Seconds> counted, all;
  CountQsos(&a, &counted, &all);
  Timing(counted, all, &a);
  return ReportMatchesFacts(a, error);
}

}  // namespace korvane::replay
