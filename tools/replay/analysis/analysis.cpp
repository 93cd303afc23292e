#include "tools/replay/analysis/analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include "display/call_area.h"
#include "display/checklists.h"
#include "engine/info.h"
#include "engine/journal.h"
#include "engine/ole_date.h"
#include "engine/rules.h"
#include "engine/tally.h"
#include "platform/text.h"

namespace korvane::replay {
namespace {

bool ParseNumber(const std::string& text, std::int64_t* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == text.size() || text.size() - i > 18) return false;
  std::int64_t number = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    number = number * 10 + (text[i] - '0');
  }
  *value = negative ? -number : number;
  return true;
}

bool ParseInt(const std::string& text, int* value) {
  std::int64_t number = 0;
  if (!ParseNumber(text, &number) || number < INT32_MIN || number > INT32_MAX) return false;
  *value = static_cast<int>(number);
  return true;
}

// Every whole number in the text; a minus sign counts only right before the digits.
std::vector<std::int64_t> NumbersIn(const std::string& text) {
  std::vector<std::int64_t> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    std::int64_t number = 0;
    if (ParseNumber(text.substr(start, i - start), &number)) numbers.push_back(number);
  }
  return numbers;
}

std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(Trim(line.substr(start, tab == std::string::npos ? std::string::npos
                                                                     : tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cells;
}

std::string StripTags(const std::string& html) {
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      text += c;
    }
  }
  return text;
}

// The text of HTML content: the report escapes what the host and the log wrote (the own call,
// band names), so its entities stand for characters.
std::string DecodeEntities(const std::string& html) {
  static const std::pair<const char*, const char*> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  std::string text;
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t semicolon = html[i] == '&' ? html.find(';', i) : std::string::npos;
    if (semicolon == std::string::npos || semicolon - i > 10) {
      text += html[i++];
      continue;
    }
    const std::string name = html.substr(i + 1, semicolon - i - 1);
    std::string decoded;
    for (const auto& entity : kNamed) {
      if (name == entity.first) decoded = entity.second;
    }
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits = name.substr(hex ? 2 : 1);
      unsigned long code = 0;
      bool ok = !digits.empty();
      for (char c : digits) {
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (value < 0) ok = false;
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(std::max(value, 0));
      }
      if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        if (code < 0x80) {
          decoded = std::string(1, static_cast<char>(code));
        } else if (code < 0x800) {
          decoded = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
          decoded = {static_cast<char>(0xE0 | (code >> 12)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        } else {
          decoded = {static_cast<char>(0xF0 | (code >> 18)),
                     static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        }
      }
    }
    if (decoded.empty()) {
      text += html[i++];
      continue;
    }
    text += decoded;
    i = semicolon + 1;
  }
  return text;
}

bool ParseRow(const std::vector<std::string>& cells, ReportRow* row) {
  if (cells.size() < 8) return false;
  row->band = cells[0];
  return ParseInt(cells[1], &row->qsos) && ParseNumber(cells[2], &row->points) &&
         ParseInt(cells[3], &row->dxcc) && ParseInt(cells[4], &row->k) &&
         ParseInt(cells[5], &row->ja) && ParseInt(cells[6], &row->ve) &&
         ParseInt(cells[7], &row->vk);
}

// Both forms of the report come down to rows of cells: the text form's lines split at tabs, the
// HTML form's table rows split at their cells.
bool ParseRows(const std::vector<std::vector<std::string>>& rows, ReportFigures* figures,
               std::string* error) {
  bool inBands = false, total = false, score = false, dupes = false, bad = false;
  for (const auto& cells : rows) {
    if (cells.empty()) continue;
    const std::string& label = cells[0];
    if (label == "Band") {
      inBands = true;
    } else if (label == "Total") {
      inBands = false;
      if (!ParseRow(cells, &figures->total)) {
        *error = "the total row does not read as numbers";
        return false;
      }
      total = true;
    } else if (inBands) {
      ReportRow row;
      if (!ParseRow(cells, &row)) {
        *error = "the band row '" + label + "' does not read as numbers";
        return false;
      }
      figures->bands.push_back(row);
    } else if (label == "Dupe" && cells.size() >= 2) {
      dupes = ParseInt(cells[1], &figures->dupes);
    } else if (label == "Bad QSO" && cells.size() >= 2) {
      bad = ParseInt(cells[1], &figures->badQsos);
    } else if (label.rfind("Score:", 0) == 0) {
      std::string joined;
      for (const std::string& cell : cells) joined += cell + " ";
      const std::vector<std::int64_t> numbers = NumbersIn(joined);
      // Points, the five multiplier counts, the score.
      if (numbers.size() != 7) {
        *error = "the score line does not read as points * (multipliers) = score";
        return false;
      }
      figures->score = numbers.back();
      score = true;
    }
  }
  if (!total || !score || !dupes || !bad) {
    *error = "no total, dupe, bad-QSO and score lines";
    return false;
  }
  return true;
}

}  // namespace

bool ParseReport(const std::string& report, ReportFigures* figures, std::string* error) {
  *figures = ReportFigures();
  std::vector<std::vector<std::string>> rows;
  const std::size_t table = report.find("<table>");
  if (report.rfind("<html>", 0) == 0 && table != std::string::npos) {
    const std::size_t bold = report.find("<b>");
    const std::size_t boldEnd = report.find("</b>", bold);
    if (bold < table && boldEnd < table) {
      figures->title = Trim(DecodeEntities(StripTags(report.substr(bold, boldEnd - bold))));
    }
    const std::size_t contestant = report.find("Contestant:");
    if (contestant < table) {
      figures->ownCall = Trim(DecodeEntities(
          StripTags(report.substr(contestant + 11, table - contestant - 11))));
    }
    std::string body = report.substr(table);
    body = ReplaceAll(ReplaceAll(body, "</th>", "\t"), "</td>", "\t");
    std::size_t start = 0;
    while (start < body.size()) {
      std::size_t end = body.find("<tr>", start + 1);
      if (end == std::string::npos) end = body.size();
      std::vector<std::string> cells = SplitCells(StripTags(body.substr(start, end - start)));
      while (!cells.empty() && cells.back().empty()) cells.pop_back();
      for (std::string& cell : cells) cell = DecodeEntities(cell);
      rows.push_back(cells);
      start = end;
    }
  } else {
    const std::vector<std::string> lines = SplitLines(report);
    if (lines.size() < 2) {
      *error = "too short for a results report";
      return false;
    }
    figures->title = Trim(lines[0]);
    const std::string second = Trim(lines[1]);
    if (second.rfind("Contestant:", 0) == 0) figures->ownCall = Trim(second.substr(11));
    for (std::size_t i = 2; i < lines.size(); ++i) rows.push_back(SplitCells(lines[i]));
  }
  if (!ParseRows(rows, figures, error)) {
    *error = "not a results report: " + *error;
    return false;
  }
  return true;
}

std::vector<JournalEntry> ParseJournal(const std::string& text) {
  std::vector<JournalEntry> entries;
  for (JournalLineRead& line : ReadJournalLines(text)) {
    JournalEntry entry;
    static_cast<JournalLineRead&>(entry) = std::move(line);
    entries.push_back(std::move(entry));
  }
  return entries;
}

Seconds SecondsOf(const LogQso& qso) {
  const auto days = static_cast<Seconds>(std::llround(MakeOleDate(qso.year, qso.month, qso.day)));
  return days * 86400 + qso.hour * 3600 + qso.minute * 60 + qso.second;
}

std::string FormatSeconds(Seconds time, const char* format) {
  OleDate date;
  date.value = static_cast<double>(time) / 86400.0;
  return FormatOleDate(date, format);
}

BestRate BestWindow(const std::vector<Seconds>& sortedTimes, Seconds window) {
  BestRate best;
  std::size_t end = 0;
  for (std::size_t start = 0; start < sortedTimes.size(); ++start) {
    if (end < start) end = start;
    while (end < sortedTimes.size() && sortedTimes[end] < sortedTimes[start] + window) ++end;
    const int count = static_cast<int>(end - start);
    if (count > best.qsos) {
      best.qsos = count;
      best.first = sortedTimes[start];
      best.last = sortedTimes[end - 1];
    }
  }
  return best;
}

std::vector<OffTime> OffTimes(const std::vector<Seconds>& sortedTimes) {
  std::vector<OffTime> gaps;
  for (std::size_t i = 1; i < sortedTimes.size(); ++i) {
    if (sortedTimes[i] - sortedTimes[i - 1] >= kOffTimeGap) {
      gaps.push_back(OffTime{sortedTimes[i - 1], sortedTimes[i]});
    }
  }
  return gaps;
}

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
  for (const FirstMultiplier& m : multipliers) {
    if (m.band == band) labels.push_back(m.label);
  }
  return labels;
}

std::vector<std::string> WorkedByNotBy(const Analysis& a, const Analysis& b,
                                       const std::string& band) {
  const std::vector<std::string> other = b.WorkedOn(band);
  const std::set<std::string> theirs(other.begin(), other.end());
  std::vector<std::string> missed;
  for (const std::string& label : a.WorkedOn(band)) {
    if (theirs.count(label) == 0) missed.push_back(label);
  }
  return missed;
}

std::vector<OpenGroup> OpenDxcc(const Analysis& analysis, std::size_t band) {
  ChecklistFlags flags = EmptyChecklistFlags();
  SetWorkedFlags(analysis.worked.at(band), &flags);
  std::vector<OpenGroup> groups;
  for (int p = 0; p < kChecklistPageCount; ++p) {
    const ChecklistPage& page = ChecklistPages()[p];
    OpenGroup group;
    group.name = page.continent;
    for (std::size_t k = 0; k < page.boxes.size(); ++k) {
      if (page.boxes[k].hidden) continue;
      ++group.boxes;
      if (flags[p][k] == 0) group.open.push_back(Trim(page.boxes[k].caption));
    }
    groups.push_back(group);
  }
  return groups;
}

std::vector<OpenGroup> OpenCallAreas(const Analysis& analysis, std::size_t band) {
  const std::vector<std::string>& worked = analysis.worked.at(band);
  std::vector<OpenGroup> groups(kAreaCountries);
  for (int index = 0; index < kCallAreaCount; ++index) {
    OpenGroup& group = groups[static_cast<std::size_t>(index / 10)];
    group.name = kKorvaneContest.areaCountries[index / 10];
    ++group.boxes;
    const std::string key = CallAreaKey(index);
    if (std::find(worked.begin(), worked.end(), key) == worked.end()) group.open.push_back(key);
  }
  return groups;
}

namespace {

Seconds HourOf(Seconds time) {
  Seconds hour = time / kHour;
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

}  // namespace


AnalysisRecorder::AnalysisRecorder(const ContestLog& log, std::string ownPrefix,
                                   std::string ownContinent, const ContestDefinition& contest)
    : ownPrefix_(std::move(ownPrefix)), ownContinent_(std::move(ownContinent)), contest_(contest) {
  for (const LogQso& qso : log.qsos) qsoHours_.push_back(HourOf(SecondsOf(qso)));
  std::sort(qsoHours_.begin(), qsoHours_.end());
  qsoHours_.erase(std::unique(qsoHours_.begin(), qsoHours_.end()), qsoHours_.end());
  qsos_.reserve(log.qsos.size());
}

bool AnalysisRecorder::BoundaryDue(Seconds time) const {
  return samples_.size() < qsoHours_.size() && qsoHours_[samples_.size()] <= time;
}

bool AnalysisRecorder::Sample(const std::string& report, std::string* error) {
  ReportFigures figures;
  if (!ParseReport(report, &figures, error)) return false;
  samples_.push_back(SampleOf(figures, qsoHours_[samples_.size()]));
  return true;
}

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
  if (country >= 0 && record.m_area[country] >= 0) {
    analysed.areaCountry = country;
    analysed.areaLabel =
        contest_.areaCountries[country] + std::to_string(record.m_area[country]);
  }
  analysed.points = QsoPoints(contest_, record, ownPrefix_, ownContinent_);
  analysed.verdict = verdict.check;
  analysed.stored = verdict.stored;
  journalKnown_ = journalKnown_ && verdict.journalKnown;
  if (verdict.journalKnown) {
    const std::vector<JournalEntry> written = ParseJournal(verdict.journalLine);
    if (!written.empty()) {
      analysed.journal = written.front();
      analysed.journal.logLine = qso.line;
    }
    analysed.dupe = verdict.stored && analysed.journal.reason == Trim(kReasonDupe);
  } else {
    // No journal to see: the add stores a duplicate when an earlier stored QSO has the same
    // call, band and mode.
    analysed.dupe = verdict.stored &&
                    std::any_of(qsos_.begin(), qsos_.end(), [&](const AnalysedQso& other) {
                      return other.stored && other.call == qso.call && other.band == qso.band &&
                             other.mode == qso.mode;
                    });
  }
  qsos_.push_back(std::move(analysed));
}

namespace {

// The report's bands in its order, then the bands of counted QSOs it does not show.
void CollectBands(const std::vector<AnalysedQso>& qsos, Analysis* a) {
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
  if (times.empty()) return;
  Seconds first = times.front(), last = times.back();
  if (last - first >= kChartedSpan) {
    const BestRate busiest = BestWindow(times, kChartedSpan);
    first = busiest.first;
    last = busiest.last;
  }
  a->firstHour = HourOf(first);
  a->hours = static_cast<int>((HourOf(last) - a->firstHour) / kHour) + 1;
  const Seconds end = a->firstHour + a->hours * kHour;
  for (std::size_t i = 0; i < a->qsos.size(); ++i) {
    if (a->qsos[i].time < a->firstHour || a->qsos[i].time >= end) a->outliers.push_back(i);
  }
  std::stable_sort(a->outliers.begin(), a->outliers.end(), [&](std::size_t x, std::size_t y) {
    return a->qsos[x].time < a->qsos[y].time;
  });
}

// QSOs and dupes per charted hour and band, what was worked per band and the first QSO of each
// multiplier as the tally counts it; the journal's lines; the times of all QSOs and of those
// that count, sorted.
void CountQsos(Analysis* a, std::vector<Seconds>* counted, std::vector<Seconds>* all) {
  a->perHour.assign(a->hours, std::vector<int>(a->bands.size(), 0));
  a->dupesPerHour.assign(a->hours, 0);
  a->pointsPerHour.assign(a->hours, 0);
  a->multipliersPerHour.assign(a->hours, 0);
  a->outsideQsos.assign(a->bands.size(), 0);
  a->worked.assign(a->bands.size(), {});
  std::vector<std::set<std::string>> seen(a->bands.size());
  for (const AnalysedQso& qso : a->qsos) {
    ++a->qsosRead;
    all->push_back(qso.time);
    if (!qso.journal.reason.empty()) {
      (qso.dupe ? a->dupes : a->rejected).push_back(qso.journal);
    }
    if (!qso.stored) continue;
    ++a->qsosStored;
    const Seconds fromFirst = qso.time - a->firstHour;
    const bool charted = fromFirst >= 0 && fromFirst < a->hours * kHour;
    const auto hour = static_cast<std::size_t>(charted ? fromFirst / kHour : 0);
    if (!qso.Counted()) {
      if (qso.dupe) ++(charted ? a->dupesPerHour[hour] : a->outsideDupes);
      continue;
    }
    counted->push_back(qso.time);
    const auto band = static_cast<std::size_t>(
        std::find(a->bands.begin(), a->bands.end(), qso.band) - a->bands.begin());
    ++(charted ? a->perHour[hour][band] : a->outsideQsos[band]);
    (charted ? a->pointsPerHour[hour] : a->outsidePoints) += qso.points;
    const auto add = [&](const std::string& label, bool area, bool announced) {
      if (!seen[band].insert(label).second) return;
      ++(charted ? a->multipliersPerHour[hour] : a->outsideMultipliers);
      a->worked[band].push_back(label);
      a->multipliers.push_back(
          FirstMultiplier{qso.band, label, area, announced, qso.time, qso.call, qso.line});
    };
    add(qso.prefix, false, qso.verdict == 2);
    // A new DXCC prefix of a call-area country is also the first of its call areas there.
    if (!qso.areaLabel.empty()) add(qso.areaLabel, true, qso.verdict == 2 || qso.verdict == 3);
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
  for (const OffTime& off : a->offTimes) a->onTime -= off.to - off.from;
}

// The results at the start of each hour that holds QSOs, and the final report at the end of
// the last; where hours without QSOs lie between, the totals also stand at the end of the hour
// before them. Only what falls on the charted hours is drawn.
void Samples(const std::vector<HourSample>& taken, const ReportFigures& final, Analysis* a) {
  const Seconds from = a->firstHour, to = a->firstHour + a->hours * kHour;
  const auto keep = [&](HourSample sample, Seconds at) {
    sample.at = at;
    if (at >= from && at <= to && (a->samples.empty() || a->samples.back().at < at)) {
      a->samples.push_back(sample);
    }
  };
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (i > 0 && taken[i].at > taken[i - 1].at + kHour) keep(taken[i], taken[i - 1].at + kHour);
    keep(taken[i], taken[i].at);
  }
  if (!taken.empty()) keep(SampleOf(final, 0), taken.back().at + kHour);
}

}  // namespace

bool ReportMatchesFacts(const Analysis& a, std::string* error) {
  std::vector<ReportRow> facts;
  ReportRow total;
  int dupes = 0, bad = 0;
  const bool journalKnown = a.journalRead;
  std::vector<std::set<std::string>> seen;
  for (const AnalysedQso& qso : a.qsos) {
    if (!qso.stored && !qso.journal.reason.empty()) ++bad;
    if (qso.dupe && !qso.call.empty()) ++dupes;
    if (!qso.Counted()) continue;
    auto row = std::find_if(facts.begin(), facts.end(),
                            [&](const ReportRow& r) { return r.band == qso.band; });
    if (row == facts.end()) {
      facts.push_back(ReportRow{qso.band});
      seen.emplace_back();
      row = facts.end() - 1;
    }
    std::set<std::string>& labels = seen[static_cast<std::size_t>(row - facts.begin())];
    ++row->qsos;
    row->points += qso.points;
    if (labels.insert(qso.prefix).second) ++row->dxcc;
    if (!qso.areaLabel.empty() && labels.insert(qso.areaLabel).second) {
      int ReportRow::*const counters[kAreaCountries] = {&ReportRow::k, &ReportRow::ve,
                                                         &ReportRow::ja, &ReportRow::vk};
      ++(*row.*counters[qso.areaCountry]);
    }
  }
  const auto same = [](const ReportRow& x, const ReportRow& y) {
    return x.qsos == y.qsos && x.points == y.points && x.dxcc == y.dxcc && x.k == y.k &&
           x.ja == y.ja && x.ve == y.ve && x.vk == y.vk;
  };
  const auto text = [](const ReportRow& r) {
    return std::to_string(r.qsos) + " QSOs, " + std::to_string(r.points) + " points, DXCC " +
           std::to_string(r.dxcc) + ", K " + std::to_string(r.k) + ", JA " + std::to_string(r.ja) +
           ", VE " + std::to_string(r.ve) + ", VK " + std::to_string(r.vk);
  };
  for (const ReportRow& row : facts) {
    total.qsos += row.qsos;
    total.points += row.points;
    for (int ReportRow::*c : {&ReportRow::dxcc, &ReportRow::k, &ReportRow::ja, &ReportRow::ve,
                              &ReportRow::vk}) {
      total.*c += row.*c;
    }
  }
  std::vector<ReportRow> shown = a.report.bands;
  shown.erase(std::remove_if(shown.begin(), shown.end(),
                             [](const ReportRow& r) { return r.qsos == 0 && r.Multipliers() == 0; }),
              shown.end());
  for (const ReportRow& row : facts) {
    const auto it = std::find_if(shown.begin(), shown.end(),
                                 [&](const ReportRow& r) { return r.band == row.band; });
    const ReportRow reported = it != shown.end() ? *it : ReportRow{row.band};
    if (!same(reported, row)) {
      *error = "the report's " + row.band + " row (" + text(reported) + ") differs from the " +
               "QSOs' own (" + text(row) + ")";
      return false;
    }
    if (it != shown.end()) shown.erase(it);
  }
  if (!shown.empty()) {
    *error = "the report shows a " + shown.front().band + " row (" + text(shown.front()) +
             ") that no counted QSO has";
    return false;
  }
  if (!same(a.report.total, total)) {
    *error = "the report's total (" + text(a.report.total) + ") differs from the QSOs' own (" +
             text(total) + ")";
    return false;
  }
  if (a.report.dupes != dupes || (journalKnown && a.report.badQsos != bad)) {
    *error = "the report's " + std::to_string(a.report.dupes) + " duplicates and " +
             std::to_string(a.report.badQsos) + " bad QSOs differ from the QSOs' own " +
             std::to_string(dupes) + " and " + std::to_string(bad);
    return false;
  }
  return true;
}

bool AnalysisRecorder::Finish(const std::string& finalReport, Analysis* analysis,
                              std::string* error) const {
  Analysis& a = *analysis;
  a = Analysis();
  if (!ParseReport(finalReport, &a.report, error)) return false;
  if (samples_.size() != qsoHours_.size()) {
    *error = "the replay left hours with QSOs without results";
    return false;
  }
  a.qsos = qsos_;
  a.journalRead = journalKnown_;
  CollectBands(a.qsos, &a);
  ChartedHours(&a);
  Samples(samples_, a.report, &a);
  std::vector<Seconds> counted, all;
  CountQsos(&a, &counted, &all);
  Timing(counted, all, &a);
  return ReportMatchesFacts(a, error);
}

}  // namespace korvane::replay
