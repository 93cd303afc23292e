#include "tools/replay/analysis/analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "display/call_area.h"
#include "display/checklists.h"
#include "engine/info.h"
#include "engine/journal.h"
#include "engine/ole_date.h"
#include "engine/rules.h"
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
  static const char* const kReasons[] = {kReasonWrongBand, kReasonWrongMode, kReasonNoNumber,
                                         kReasonBadCall, kReasonDupe};
  std::vector<JournalEntry> entries;
  for (const std::string& line : SplitLines(text)) {
    if (line.rfind("QSO:", 0) != 0) continue;
    const char* reason = nullptr;
    for (const char* candidate : kReasons) {
      const std::string ending = candidate;
      if (line.size() >= ending.size() + 4 &&
          line.compare(line.size() - ending.size(), ending.size(), ending) == 0) {
        reason = candidate;
      }
    }
    if (reason == nullptr) continue;
    JournalEntry entry;
    entry.reason = Trim(reason);
    const std::string body = line.substr(4, line.size() - 4 - std::string(reason).size());
    entry.text = Trim(body);
    // Each value follows two blanks; the time holds a single blank of its own.
    std::vector<std::string> values;
    if (body.rfind("  ", 0) == 0) {
      std::size_t start = 2;
      while (true) {
        const std::size_t next = body.find("  ", start);
        values.push_back(body.substr(start, next == std::string::npos ? std::string::npos
                                                                      : next - start));
        if (next == std::string::npos) break;
        start = next + 2;
      }
    }
    // An empty value leaves four blanks and still splits; a value with blanks at its ends or two
    // blanks inside does not.
    const bool clean = values.size() == 9 && std::all_of(values.begin(), values.end(),
                                                          [](const std::string& v) {
                                                            return v.empty() || (v.front() != ' ' &&
                                                                                 v.back() != ' ');
                                                          });
    if (clean) {
      entry.split = true;
      entry.kHz = values[0];
      entry.mode = values[1];
      entry.time = values[2];
      entry.ownCall = values[3];
      entry.rstSent = values[4];
      entry.nrSent = values[5];
      entry.call = values[6];
      entry.rstRcvd = values[7];
      entry.nrRcvd = values[8];
    }
    entries.push_back(entry);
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

std::vector<std::string> Analysis::AnnouncedOn(const std::string& band) const {
  std::vector<std::string> labels;
  for (const FirstMultiplier& m : multipliers) {
    if (m.band == band) labels.push_back(m.label);
  }
  return labels;
}

std::vector<std::string> WorkedByNotBy(const Analysis& a, const Analysis& b,
                                       const std::string& band) {
  const std::vector<std::string> other = b.AnnouncedOn(band);
  const std::set<std::string> theirs(other.begin(), other.end());
  std::vector<std::string> missed;
  for (const std::string& label : a.AnnouncedOn(band)) {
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
    group.name = kAreaCountryPrefixes[index / 10];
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

// The call-area multiplier a station can bring, as the tally takes it: the country its prefix
// names exactly and the last digit of its area text.
std::string AreaLabel(const Resolution& station) {
  const int country = AreaCountryOf(station.prefix);
  if (country < 0) return "";
  CInfo record;
  SetCallAreas(record, station.prefix, station.area);
  const int digit = record.m_area[country];
  return digit < 0 ? "" : kAreaCountryPrefixes[country] + std::to_string(digit);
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

AnalysisRecorder::AnalysisRecorder(const ContestLog& log) {
  if (log.qsos.empty()) return;
  Seconds first = SecondsOf(log.qsos.front());
  Seconds last = first;
  for (const LogQso& qso : log.qsos) {
    const Seconds time = SecondsOf(qso);
    first = std::min(first, time);
    last = std::max(last, time);
  }
  firstHour_ = HourOf(first);
  hours_ = static_cast<int>((HourOf(last) - firstHour_) / kHour) + 1;
}

bool AnalysisRecorder::BoundaryDue(Seconds time) const {
  const auto next = static_cast<int>(samples_.size());
  return next < hours_ && firstHour_ + next * kHour <= time;
}

bool AnalysisRecorder::Sample(const std::string& report, std::string* error) {
  ReportFigures figures;
  if (!ParseReport(report, &figures, error)) return false;
  samples_.push_back(SampleOf(figures, firstHour_ + static_cast<Seconds>(samples_.size()) * kHour));
  return true;
}

void AnalysisRecorder::Qso(const LogQso& qso, const Resolution& station, int verdict,
                           bool stored) {
  AnalysedQso analysed;
  analysed.line = qso.line;
  analysed.time = SecondsOf(qso);
  analysed.call = qso.call;
  analysed.band = qso.band;
  analysed.prefix = station.prefix;
  analysed.areaLabel = AreaLabel(station);
  analysed.verdict = verdict;
  analysed.stored = stored;
  qsos_.push_back(analysed);
}

namespace {

// Journal lines follow the adds in order: one per rejected QSO, one per duplicate stored. Each
// entry learns its log line, each QSO whether it was a dupe; without a journal, a stored QSO the
// check called a dupe is one.
void MatchJournal(const std::string* journal, std::vector<AnalysedQso>* qsos, Analysis* a) {
  std::vector<JournalEntry> entries;
  a->journalRead = journal != nullptr;
  if (journal != nullptr) entries = ParseJournal(*journal);
  std::size_t next = 0;
  for (AnalysedQso& qso : *qsos) {
    if (!a->journalRead) {
      qso.dupe = qso.stored && qso.verdict == 0;
      continue;
    }
    if (next >= entries.size()) break;
    JournalEntry& entry = entries[next];
    const bool same = !entry.split ||
                      (entry.call == qso.call &&
                       entry.time == FormatSeconds(qso.time, kJournalTimeFormat));
    if (!qso.stored && same && entry.reason != Trim(kReasonDupe)) {
      entry.logLine = qso.line;
      ++next;
    } else if (qso.stored && same && entry.reason == Trim(kReasonDupe)) {
      entry.logLine = qso.line;
      qso.dupe = true;
      ++next;
    }
  }
  for (const JournalEntry& entry : entries) {
    (entry.reason == Trim(kReasonDupe) ? a->dupes : a->rejected).push_back(entry);
  }
}

// The report's bands in its order, then the bands of counted QSOs it does not show.
void CollectBands(const std::vector<AnalysedQso>& qsos, Analysis* a) {
  for (const ReportRow& row : a->report.bands) a->bands.push_back(row.band);
  for (const AnalysedQso& qso : qsos) {
    if (qso.stored && !qso.dupe &&
        std::find(a->bands.begin(), a->bands.end(), qso.band) == a->bands.end()) {
      a->bands.push_back(qso.band);
    }
  }
}

// QSOs and dupes per clock hour and band, what was worked per band, the first multipliers; the
// times of all QSOs and of those that count, sorted.
void CountQsos(const std::vector<AnalysedQso>& qsos, Seconds firstHour, int hours, Analysis* a,
               std::vector<Seconds>* counted, std::vector<Seconds>* all) {
  a->perHour.assign(hours, std::vector<int>(a->bands.size(), 0));
  a->worked.assign(a->bands.size(), {});
  std::vector<std::set<std::string>> workedSeen(a->bands.size());
  a->dupesPerHour.assign(hours, 0);
  for (const AnalysedQso& qso : qsos) {
    ++a->qsosRead;
    all->push_back(qso.time);
    if (!qso.stored) continue;
    ++a->qsosStored;
    const auto hour = static_cast<std::size_t>((qso.time - firstHour) / kHour);
    if (qso.dupe) {
      ++a->dupesPerHour[hour];
      continue;
    }
    counted->push_back(qso.time);
    const auto band = std::find(a->bands.begin(), a->bands.end(), qso.band) - a->bands.begin();
    ++a->perHour[hour][band];
    for (const std::string& label : {qso.prefix, qso.areaLabel}) {
      if (!label.empty() && workedSeen[band].insert(label).second) {
        a->worked[band].push_back(label);
      }
    }
    const auto add = [&](const std::string& label, bool area) {
      a->multipliers.push_back(
          FirstMultiplier{qso.band, label, area, qso.time, qso.call, qso.line});
    };
    // A new DXCC prefix of a call-area country is also the first of its call areas there.
    if (qso.verdict == 2) add(qso.prefix, false);
    if ((qso.verdict == 2 || qso.verdict == 3) && !qso.areaLabel.empty()) add(qso.areaLabel, true);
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

}  // namespace

bool AnalysisRecorder::Finish(const std::string& finalReport, const std::string* journal,
                              Analysis* analysis, std::string* error) const {
  Analysis& a = *analysis;
  a = Analysis();
  if (!ParseReport(finalReport, &a.report, error)) return false;
  if (static_cast<int>(samples_.size()) != hours_) {
    *error = "the replay left clock hours without results";
    return false;
  }
  a.firstHour = firstHour_;
  a.hours = hours_;
  a.samples = samples_;
  if (hours_ > 0) a.samples.push_back(SampleOf(a.report, firstHour_ + hours_ * kHour));

  std::vector<AnalysedQso> qsos = qsos_;
  MatchJournal(journal, &qsos, &a);
  CollectBands(qsos, &a);
  std::vector<Seconds> counted, all;
  CountQsos(qsos, firstHour_, hours_, &a, &counted, &all);
  Timing(counted, all, &a);
  return true;
}

}  // namespace korvane::replay
