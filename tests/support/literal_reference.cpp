/*
 * Models a contest scorer in plain code. Reset starts an empty log and a journal holding only the
 * header. AddData journals a refused QSO and keeps every accepted one, flagging duplicates.
 * RemoveData takes a QSO and its journal lines back out. CheckCall classifies a call against the
 * kept log without changing it. Tally sorts the bands seen and, band by band, counts QSOs, points,
 * multipliers and recent rates, refilling the public per-slot lists as it goes. CallRows and
 * Journal render the kept state.
 */
#include "literal_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/journal.h"
#include "platform/text.h"

namespace korvane::testing {
namespace {

// Always the journal's first line: Reset puts it there and RemoveData's filter starts at index 1,
// so it survives every removal.
constexpr char kHeader[] = "KORVANE Contest UBN file";
const char* const kBandNames[] = {"80m", "80m", "40m", "20m", "15m", "10m"};
// Maps a band name to one of six slots that index the public per-slot lists; slot 0 is 160m, which
// BandAccepted does not accept.
const char* const kSlotNames[] = {"160m", "80m", "40m", "20m", "15m", "10m"};

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Folds ASCII letters only, so any byte outside A to Z must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool BandAccepted(const char* band) {
  if (band == nullptr) return false;
  for (const char* name : kBandNames) {
    if (SameIgnoringCase(name, band)) return true;
  }
  return false;
}

// A byte that splits a word for a reader of the Cabrillo file: blank, control character, DEL,
// the no-break space 0xA0 and 0x85 (NEL in Latin-1).
bool SplitsAWord(const std::string& call) {
  for (char c : call) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes 0x85 and 0xA0 count only as raw single bytes; any UTF-8 sequence is judged byte by
    // byte.
    if (u <= 0x20 || u == 0x7F || u == 0x85 || u == 0xA0) return true;
  }
  return false;
}

bool ModeAccepted(const char* mode) { return mode != nullptr && SameIgnoringCase("RTTY", mode); }

// Sets the area only for K, VE, VK and JA; every digit in the text overwrites the field, so the
// last one wins ("W12" gives 2). Other prefixes leave the fields unchanged, and CheckCall reads -1
// as no area.
void SetAreas(LiteralRecord& record, const std::string& area) {
  int* field = nullptr;
  if (record.prefix == "K") {
    field = &record.areaK;
  } else if (record.prefix == "VE") {
    field = &record.areaVE;
  } else if (record.prefix == "VK") {
    field = &record.areaVK;
  } else if (record.prefix == "JA") {
    field = &record.areaJA;
  } else {
    return;
  }
  for (char c : area) {
    if (c >= '0' && c <= '9') *field = c - '0';
  }
}

bool Listed(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Left-pads with '0' to 20 characters, so longer names rank higher and equal lengths compare as
// text. For example, "160m" beats "80m" because its fifth-from-last character is '1' against '0'.
std::string Padded(const std::string& band) {
  return band.size() >= 20 ? band : std::string(20 - band.size(), '0') + band;
}

// Rate points per QSO, separate from band points: 5, 10 or 15 by own entity, own continent or
// elsewhere, with 3 more for DL in each case (8, 13, 20).
int Points(const LiteralRecord& r, const std::string& ownPrefix, const std::string& ownContinent) {
  const bool dl = r.prefix == "DL";
  if (r.prefix == ownPrefix) return dl ? 8 : 5;
  if (r.continent == ownContinent) return dl ? 13 : 10;
  return dl ? 20 : 15;
}

// What a counted QSO adds to its band's points, as the contest's scoring states it: 5 with the
// own entity, 10 with the own continent, 15 otherwise, and for a "DL" station a bonus of 3 when
// the own continent is "EU", else 5.
int BandPointsOf(const LiteralRecord& r, const std::string& ownPrefix,
                 const std::string& ownContinent) {
  // A DL station worked by an EU station with prefix DL gets 5 + 3 = 8; worked from NA it gets 15
  // + 5 = 20.
  int points = 15;
  if (r.prefix == ownPrefix) {
    points = 5;
  } else if (r.continent == ownContinent) {
    points = 10;
  }
  if (r.prefix == "DL") points += ownContinent == "EU" ? 3 : 5;
  return points;
}

// Whole minutes from time back to reference, in OLE days. Half a second is added away from zero
// before truncation, so 10 minutes that compute as 9.99999 still count as 10.
double Minutes(double time, double reference) {
  double days = reference - time;
  days += days >= 0 ? 0.5 / 86400.0 : -0.5 / 86400.0;
  return std::trunc(days * 1440.0);
}

}  // namespace

void LiteralReference::Reset(const std::string& ownPrefix, const std::string& ownContinent,
                             int cabrilloExport) {
  // The public lists are cleared here too; otherwise Tally would merge into entries left from the
  // last contest.
  log_.clear();
  seenBands_.clear();
  for (LiteralLists* lists : {&mults, &areasK, &areasVE, &areasJA, &areasVK}) {
    for (auto& list : *lists) list.clear();
  }
  journalLines_ = {kHeader};
  ownPrefix_ = ownPrefix;
  ownContinent_ = ownContinent;
  cabrilloExport_ = cabrilloExport;
}

// Returns rejectionCode for a band2 mismatch, a refused band or mode, or a call that splits a
// word. Otherwise it returns 1 for an empty prefix, 0 when the call is already on the band in any
// mode, and 2 when the prefix is new on the band. Beyond that it returns 1 outside K, VE, VK and
// JA, 1 when the call area is already worked there, and else 3. For example, with K1ABC on 20m, a
// K with area 2 gets 3 and one with area 1 gets 1.
int LiteralReference::CheckCall(const CheckCallArgs& args) const {
  if (args.band != nullptr && args.band2 != nullptr &&
      !SameIgnoringCase(args.band, args.band2)) {
    return rejectionCode;
  }
  if (!BandAccepted(args.band) || !ModeAccepted(args.mode)) return rejectionCode;
  // A call with a blank or control character is refused like a rule breach (the plug-in's own
  // rule); the empty call is judged as any other.
  if (SplitsAWord(Text(args.call))) return rejectionCode;
  LiteralRecord probe;
  probe.call = Text(args.call);
  probe.prefix = Text(args.prefix);
  probe.band = Text(args.band);
  // Tested before the duplicate search, so an empty prefix returns 1 even for a call already on
  // the band.
  if (probe.prefix.empty()) return 1;
  SetAreas(probe, Text(args.area));

  for (const LiteralRecord& r : log_) {
    if (r.call == probe.call && r.band == probe.band) return 0;
  }
  bool prefixOnBand = false;
  for (const LiteralRecord& r : log_) {
    if (r.band == probe.band && r.prefix == probe.prefix) prefixOnBand = true;
  }
  if (!prefixOnBand) return 2;
  if (probe.prefix != "K" && probe.prefix != "VE" && probe.prefix != "VK" && probe.prefix != "JA") {
    return 1;
  }
  for (const LiteralRecord& r : log_) {
    if (r.band != probe.band) continue;
    if ((probe.areaJA != -1 && probe.areaJA == r.areaJA) ||
        (probe.areaVE != -1 && probe.areaVE == r.areaVE) ||
        (probe.areaVK != -1 && probe.areaVK == r.areaVK) ||
        (probe.areaK != -1 && probe.areaK == r.areaK)) {
      return 1;
    }
  }
  return 3;
}

int LiteralReference::AddData(const QsoArgs& args) {
  JournalValues values;
  // Integer division truncates: 14085999 Hz journals as 14085 kHz.
  values.kHz = args.freqHz / 1000;
  values.mode = Text(args.mode);
  values.time = FormatOleDate(args.time, kJournalTimeFormat);
  values.ownCall = Text(args.ownCall);
  values.rstSent = Text(args.rstSent);
  values.nrSent = Text(args.nrSent);
  values.call = Text(args.call);
  values.rstRcvd = Text(args.rstRcvd);
  values.nrRcvd = Text(args.nrRcvd);

  const char* reason = nullptr;
  // Checks run in this order, so only the first failing reason is journaled; a refused QSO is
  // never stored and yields 0.
  if (!BandAccepted(args.band)) {
    reason = kReasonWrongBand;
  } else if (!ModeAccepted(args.mode)) {
    reason = kReasonWrongMode;
  } else if (values.nrRcvd.empty() || values.nrSent.empty()) {
    reason = kReasonNoNumber;
  } else if (SplitsAWord(values.call)) {
    reason = kReasonBadCall;
  }
  if (reason != nullptr) {
    journalLines_.push_back(JournalLine(values, reason));
    return 0;
  }

  LiteralRecord record;
  record.call = values.call;
  record.band = Text(args.band);
  record.mode = values.mode;
  record.continent = Text(args.continent);
  record.rstRcvd = values.rstRcvd;
  record.rstSent = values.rstSent;
  record.nrRcvd = values.nrRcvd;
  record.nrSent = values.nrSent;
  record.prefix = Text(args.prefix);
  record.freqKHz = values.kHz;
  record.time = args.time;
  SetAreas(record, Text(args.area));
  // seenBands_ keeps first-seen order; Tally sorts it in place.
  if (!Listed(seenBands_, record.band)) seenBands_.push_back(record.band);

  // A duplicate needs the same call, band and mode as an earlier record. It is still stored and
  // still returns 1, but flagged so Tally counts it only among dupes.
  for (const LiteralRecord& earlier : log_) {
    if (earlier.call == record.call && earlier.band == record.band &&
        earlier.mode == record.mode) {
      record.dupe = 1;
      record.notCounted = 1;
      journalLines_.push_back(JournalLine(values, kReasonDupe));
      break;
    }
  }
  log_.push_back(std::move(record));
  return 1;
}

// Erases only the first record matching call, band, mode and time.
void LiteralReference::RemoveData(const QsoArgs& args) {
  const std::string call = Text(args.call);
  const std::string band = Text(args.band);
  const std::string mode = Text(args.mode);
  for (auto it = log_.begin(); it != log_.end(); ++it) {
    if (it->call == call && it->band == band && it->mode == mode &&
        SameOleDate(it->time, args.time)) {
      log_.erase(it);
      break;
    }
  }

  std::vector<std::string> kept = {kHeader};
  const std::string time = FormatOleDate(args.time, kJournalTimeFormat);
  // Drops every line after the header that names this call and time, refused or dupe alike; with a
  // null call, every line is kept.
  for (std::size_t i = 1; i < journalLines_.size(); ++i) {
    const std::string& line = journalLines_[i];
    if (args.call == nullptr || !JournalLineNamesQso(line, JournalText(call), time)) {
      kept.push_back(line);
    }
  }
  journalLines_.swap(kept);

  // The bands and lists are cleared only when the log empties; otherwise they stand until the next
  // Tally refills them.
  if (log_.empty()) {
    seenBands_.clear();
    for (LiteralLists* lists : {&mults, &areasK, &areasVE, &areasJA, &areasVK}) {
      for (auto& list : *lists) list.clear();
    }
  }
}

ScoreTally LiteralReference::Tally() {
  ScoreTally tally;
  tally.badQsos = CountBadQsoLines(journalLines_);

  // Sorts descending by padded name, giving 160m, 80m, 40m, 20m, 15m, 10m.
  for (std::size_t i = 0; i + 1 < seenBands_.size(); ++i) {
    for (std::size_t j = i + 1; j < seenBands_.size(); ++j) {
      if (Padded(seenBands_[i]) < Padded(seenBands_[j])) std::swap(seenBands_[i], seenBands_[j]);
    }
  }

  const bool rates = cabrilloExport_ == 0;
  // The reference is the time of the last record in insertion order, which may differ from the
  // latest time in the log.
  const double reference = (rates && log_.size() >= 2) ? log_.back().time.value : 0.0;
  // lastQsoPoints ends as the rate points of the last counted record, in log order, on the last
  // record's band.
  const std::string lastBand = log_.empty() ? std::string("30m") : log_.back().band;

  // The first band mapped to a slot this call clears that slot's lists. A later name for the same
  // slot, such as "20M" after "20m" via the case-insensitive pass at 923, merges into them,
  // appending only entries not already there.
  bool rebuilt[6] = {};
  // Every distinct prefix and call area worked on a band is one multiplier.
  std::int64_t multipliers = 0;
  for (const std::string& band : seenBands_) {
    BandTally row;
    row.band = band;
    int slot = -1;
    for (int s = 0; s < 6 && slot < 0; ++s) {
      if (band == kSlotNames[s]) slot = s;
    }
    for (int s = 0; s < 6 && slot < 0; ++s) {
      if (SameIgnoringCase(band, kSlotNames[s])) slot = s;
    }
    const bool merging = slot >= 0 && rebuilt[slot];
    if (slot >= 0 && !merging) {
      rebuilt[slot] = true;
      for (LiteralLists* lists : {&mults, &areasK, &areasVE, &areasJA, &areasVK}) {
        (*lists)[slot].clear();
      }
    }
    const auto append = [&](LiteralLists& lists, const std::string& text) {
      if (slot < 0) return;
      if (!merging || !Listed(lists[slot], text)) lists[slot].push_back(text);
    };

    // The distinct lists are per band, so the same prefix on two bands counts as two multipliers.
    std::vector<std::string> prefixes;
    std::vector<std::string> continents;
    std::vector<std::string> digitsJA, digitsK, digitsVE, digitsVK;
    for (const LiteralRecord& r : log_) {
      if (r.band != band || r.call.empty()) continue;
      // Dupes are counted before the notCounted skip; only a record with an empty call escapes
      // both.
      tally.dupes += r.dupe;
      if (r.notCounted != 0) continue;
      ++row.qsos;
      if (r.prefix == "DL") ++row.dlQsos;
      if (r.prefix == ownPrefix_) {
        ++row.sameEntity;
      } else if (r.continent == ownContinent_) {
        ++row.sameContinent;
      } else {
        ++row.otherContinent;
      }
      row.points += BandPointsOf(r, ownPrefix_, ownContinent_);
      const int points = Points(r, ownPrefix_, ownContinent_);
      if (r.band == lastBand) tally.lastQsoPoints = points;
      if (rates) {
        const double minutes = Minutes(r.time.value, reference);
        if (minutes < 60) {
          ++tally.qsos60;
          tally.points60 += points;
        }
        if (minutes < 10) {
          ++tally.qsos10;
          tally.points10 += points;
        }
      }
      if (!Listed(prefixes, r.prefix)) {
        prefixes.push_back(r.prefix);
        append(mults, r.prefix);
        ++row.Multipliers(MultiplierKind::kDxccPrefix);
      }
      // Continents raise the row's continent count but are not part of the score's multiplier sum
      // at 1003.
      if (!r.continent.empty() && !Listed(continents, r.continent)) {
        continents.push_back(r.continent);
        ++row.Multipliers(MultiplierKind::kContinent);
      }
      struct Country {
        const char* label;
        int area;
        std::vector<std::string>* digits;
        LiteralLists* worked;
        int* counter;
      };
      const Country countries[] = {{"JA", r.areaJA, &digitsJA, &areasJA, &row.areas[kAreaJA]},
                                   {"K", r.areaK, &digitsK, &areasK, &row.areas[kAreaK]},
                                   {"VE", r.areaVE, &digitsVE, &areasVE, &row.areas[kAreaVE]},
                                   {"VK", r.areaVK, &digitsVK, &areasVK, &row.areas[kAreaVK]}};
      for (const Country& country : countries) {
        if (country.area == -1) continue;
        const std::string digit = std::to_string(country.area);
        if (!Listed(*country.digits, digit)) {
          country.digits->push_back(digit);
          const std::string label = country.label + digit;
          append(mults, label);
          append(*country.worked, label);
          ++*country.counter;
          ++row.Multipliers(MultiplierKind::kCallArea);
        }
        // The break after the first country with an area means each record adds at most one
        // call-area multiplier.
        break;
      }
    }

    // The score multiplier is distinct prefixes plus distinct call-area digits of the four
    // countries, summed over bands: DL and K plus K5 gives 3.
    multipliers += static_cast<std::int64_t>(prefixes.size() + digitsJA.size() + digitsK.size() +
                                             digitsVE.size() + digitsVK.size());
    tally.total.qsos += row.qsos;
    tally.total.points += row.points;
    for (std::size_t kind = 0; kind < row.multipliers.size(); ++kind) {
      tally.total.multipliers[kind] += row.multipliers[kind];
    }
    for (std::size_t country = 0; country < row.areas.size(); ++country) {
      tally.total.areas[country] += row.areas[country];
    }
    tally.rows.push_back(row);
  }
  // The product is taken in 64 bits and then kept to 32 bits through the unsigned cast, so 23
  // points x 3 multipliers gives 69 and anything beyond 32 bits wraps.
  tally.score = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int64_t>(tally.total.points) * multipliers));
  return tally;
}

LiteralRows LiteralReference::CallRows(const std::vector<std::string>& bands,
                                       const std::string& call) const {
  LiteralRows rows;
  // Rows with no match keep "   -" in every cell; an empty call returns all six that way.
  for (auto& row : rows) row.fill("   -");
  if (call.empty()) return rows;
  for (const LiteralRecord& r : log_) {
    // Only the first six bands are shown. A later record on the same band overwrites an earlier
    // one's mode, time and received number.
    for (std::size_t row = 0; row < 6 && row < bands.size(); ++row) {
      if (r.band != bands[row] || r.call != call) continue;
      rows[row][0] = r.mode;
      rows[row][1] = FormatOleDate(r.time, "%H:%M");
      rows[row][2] = r.nrRcvd;
    }
  }
  return rows;
}

std::string LiteralReference::Journal() const {
  std::string bytes;
  // Every line, the last included, ends in CRLF, with the header first.
  for (const std::string& line : journalLines_) bytes += line + "\r\n";
  return bytes;
}

}  // namespace korvane::testing
