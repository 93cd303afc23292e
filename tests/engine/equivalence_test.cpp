// The engine against the literal walks of the log: long random sessions of checks, adds,
// removals, results and display lookups must give the same answer at every step, the same report
// and the same journal, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/literal_reference.h"
#include "display/display_state.h"
#include "display/live_cycle.h"
#include "engine/report.h"
#include "engine/tally.h"
#include "engine_support.h"

namespace korvane::testing {
namespace {

using Text = std::optional<std::string>;  // nullopt: the host passes a null pointer

// The pointer aims into the optional's own string, so it stays valid only while that Text lives
// and is unchanged. Every Op outlives the Run call that passes these pointers to both sides.
const char* Ptr(const Text& text) { return text ? text->c_str() : nullptr; }

// One kind for each host call the run makes. A lookup stands for the display's call grid being
// filled for one call.
enum class Kind { kReset, kCheck, kAdd, kRemove, kResults, kLookup };

// One host call with every argument fixed, so that a failing run can be replayed and shortened.
struct Op {
  // An Op built with no further settings is a results call, which is how Next produces one.
  Kind kind = Kind::kResults;
  Text call;
  Text band;
  Text band2;
  Text mode;
  Text prefix;
  Text continent;
  Text area;
  Text nrSent;
  Text nrRcvd;
  // Only adds and removals read the time and frequency. Resets read only prefix, continent and
  // exportFlag.
  OleDate time;
  unsigned freqHz = 0;
  int exportFlag = 0;
};

// One generated caller. Prefix, continent and area are passed to the host calls exactly as stored,
// odd shapes included.
struct Station {
  std::string call;
  std::string prefix;
  std::string continent;
  std::string area;
};

// ---------------------------------------------------------------------------------------------
// Generating a session

struct Country {
  // The prefix may be empty or in small letters. The stems are call beginnings that get a digit
  // and a suffix appended.
  const char* prefix;
  const char* continent;
  std::vector<const char*> stems;
};

// The host's DXCC prefixes in the shapes a country file gives them, and some it should not:
// small letters, an empty prefix, prefixes that read like call-area labels.
const std::vector<Country> kCountries = {
    {"K", "NA", {"K", "W", "N", "AA", "KB"}}, {"VE", "NA", {"VE", "VA"}},
    {"JA", "AS", {"JA", "JH", "JR"}},         {"VK", "OC", {"VK"}},
    {"DL", "EU", {"DL", "DK", "DJ"}},         {"G", "EU", {"G", "M"}},
    {"UA9", "AS", {"UA9", "RA9"}},            {"OH", "EU", {"OH"}},
    {"LU", "SA", {"LU"}},                     {"ZS", "AF", {"ZS"}},
    {"", "EU", {"XX"}},                       {"k", "NA", {"w"}},
    {"JA1", "AS", {"JE"}},                    {"K1", "na", {"KC"}},
    {"VE", "eu", {"VY"}},
};

// Draws a station pool once from the seed, then yields weighted random operations. Check, Remove
// and Lookup consult the reference's current log so that they often hit logged records; the
// operations therefore depend on how the reference answered earlier ones.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {
    // The pool holds 8, 40 or 300 stations before small-letter twins and the empty-call station
    // are added.
    const int sizes[] = {8, 40, 300};
    const int stations = sizes[Pick(3)];
    for (int i = 0; i < stations; ++i) {
      const Country& c = kCountries[Pick(kCountries.size())];
      Station s;
      // Stem, digit and one to three letters. For example, stem "DK", digit 7 and letters "QX"
      // give "DK7QX".
      s.call = std::string(c.stems[Pick(c.stems.size())]) + std::to_string(Pick(10));
      for (int n = 1 + Pick(3); n > 0; --n) s.call += static_cast<char>('A' + Pick(26));
      s.prefix = c.prefix;
      s.continent = c.continent;
      // In 7 of 10 cases the area is the call itself, as hosts pass it. Otherwise it is empty,
      // "x1y4" or "ABC".
      const int areaShape = Pick(10);
      s.area = areaShape < 7 ? s.call : areaShape == 7 ? "" : areaShape == 8 ? "x1y4" : "ABC";
      stations_.push_back(s);
      // The twin keeps prefix, continent and area from the original; only the call is lowered.
      if (Pick(8) == 0) {  // the same station typed in small letters
        Station lower = s;
        for (char& ch : lower.call) ch = static_cast<char>(std::tolower(ch));
        stations_.push_back(lower);
      }
    }
    // Always present, so the pool is never empty and empty calls reach adds, checks and lookups.
    stations_.push_back(Station{"", "DL", "EU", ""});
    // Chosen once per seed, one time in five; every Reset op carries it.
    exportFlag_ = Pick(5) == 0 ? 1 : 0;
  }

  int exportFlag() const { return exportFlag_; }

  // Prefix and continent are paired by index, but one time in six the continent is forced to AS,
  // giving pairs such as DL with AS.
  Op Reset() {
    Op op;
    op.kind = Kind::kReset;
    const char* prefixes[] = {"DL", "K", "JA", "OH", "G"};
    const char* continents[] = {"EU", "NA", "AS", "EU", "EU"};
    const int i = Pick(5);
    op.prefix = prefixes[i];
    op.continent = Pick(6) == 0 ? "AS" : continents[i];
    op.exportFlag = exportFlag_;
    return op;
  }

  // A roll of 0–99 gives a 1% reset, 33% check, 36% add, 14% removal, 8% results call and 8%
  // lookup.
  Op Next(const LiteralReference& ref) {
    const int roll = Pick(100);
    if (roll < 1) return Reset();
    if (roll < 34) return Check(ref);
    if (roll < 70) return Add();
    if (roll < 84) return Remove(ref);
    if (roll < 92) {
      Op op;
      op.kind = Kind::kResults;
      return op;
    }
    return Lookup(ref);
  }

 private:
  // Returns 0 to n-1, so n must be above zero. The pool and every stem list are non-empty.
  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }

  const Station& AnyStation() { return stations_[Pick(stations_.size())]; }

  // Returns a shipped band name 80% of the time and a capitalised variant 10%. The remaining 10%
  // is a band outside the list, an empty text, null, or "20 m" with a space.
  Text Band() {
    const int roll = Pick(100);
    const char* bands[] = {"80m", "40m", "20m", "15m", "10m"};
    if (roll < 80) return std::string(bands[Pick(5)]);
    const char* variants[] = {"20M", "40M", "80M", "10M"};
    if (roll < 90) return std::string(variants[Pick(4)]);
    const Text odd[] = {std::string("160m"), std::string("30m"), std::string(""), std::nullopt,
                        std::string("20 m")};
    return odd[Pick(5)];
  }

  // Returns "RTTY" 85% of the time and another capitalisation 8%. The rest is CW, empty or null.
  Text Mode() {
    const int roll = Pick(100);
    if (roll < 85) return std::string("RTTY");
    if (roll < 93) return std::string(Pick(2) == 0 ? "rtty" : "Rtty");
    const Text odd[] = {std::string("CW"), std::string(""), std::nullopt};
    return odd[Pick(3)];
  }

  Text Number() {
    // One time in 40 the number is missing, split evenly between an empty text and null. Otherwise
    // it is 1 to 999 with no leading zeros.
    if (Pick(40) == 0) return Pick(2) == 0 ? Text(std::string()) : Text();
    return std::to_string(1 + Pick(999));
  }

  // 1% null and 1% invalid dates; the rest are valid.
  OleDate Time() {
    const int roll = Pick(100);
    if (roll == 0) return OleDate{0.0, DateStatus::kNull};
    if (roll == 1) return OleDate{0.0, DateStatus::kInvalid};
    // Covers 12:00–23:59 on both days. For example, minute 800 gives day 14+1, hour 12+80/60=13,
    // minute 20, so 15 March 13:20, which falls after the session's end at 12:00. One time in ten,
    // seconds are added too.
    const int minute = Pick(1440);
    return OleDate{MakeOleDate(2020, 3, 14 + minute / 720, 12 + (minute % 720) / 60, minute % 60,
                               Pick(10) == 0 ? Pick(60) : 0),
                   DateStatus::kValid};
  }

  // A third of checks (when the log is non-empty) repeat a logged record's station with the call
  // as area, keeping its band three times in four. The prefix, area, second band and mode are then
  // disturbed independently.
  Op Check(const LiteralReference& ref) {
    Op op;
    op.kind = Kind::kCheck;
    if (!ref.Log().empty() && Pick(3) == 0) {
      const LiteralRecord& r = ref.Log()[Pick(ref.Log().size())];
      op.call = r.call;
      op.prefix = r.prefix;
      op.continent = r.continent;
      op.area = r.call;
      op.band = Pick(4) == 0 ? Band() : Text(r.band);
    } else {
      const Station& s = AnyStation();
      op.call = s.call;
      op.prefix = s.prefix;
      op.continent = s.continent;
      op.area = s.area;
      op.band = Band();
    }
    const int prefixRoll = Pick(40);
    if (prefixRoll == 0) op.prefix = std::string();
    if (prefixRoll == 1) op.prefix.reset();
    if (Pick(30) == 0) op.area.reset();
    const int band2 = Pick(20);
    if (band2 == 0) op.band2 = op.band;
    // The upper-case copy is made only when a band is present; a null band leaves band2 unset.
    if (band2 == 1 && op.band) {
      std::string upper = *op.band;
      for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
      op.band2 = upper;
    }
    if (band2 == 2) op.band2 = Band();
    op.mode = Mode();
    return op;
  }

  // Frequency always lies in 14.000–14.349999 MHz, whatever band text is drawn.
  Op Add() {
    const Station& s = AnyStation();
    Op op;
    op.kind = Kind::kAdd;
    op.call = s.call;
    op.prefix = s.prefix;
    op.continent = s.continent;
    op.area = s.area;
    op.band = Band();
    op.mode = Mode();
    op.nrSent = Number();
    op.nrRcvd = Number();
    op.time = Time();
    op.freqHz = 14000000u + static_cast<unsigned>(Pick(350000));
    return op;
  }

  // 80% of removals, when the log is non-empty, target a logged record. Rolls 65–69 drop the call
  // and rolls 70–79 shift the time; the rest use a pool station with fresh values.
  Op Remove(const LiteralReference& ref) {
    Op op;
    op.kind = Kind::kRemove;
    const int roll = Pick(100);
    if (!ref.Log().empty() && roll < 80) {
      const LiteralRecord& r = ref.Log()[Pick(ref.Log().size())];
      op.call = r.call;
      op.band = r.band;
      op.mode = r.mode;
      op.time = r.time;
      // OLE dates count days, so 1/86400 is one second.
      if (roll >= 70) op.time.value += 1.0 / 86400.0;  // a second off: nothing goes
      if (roll >= 65 && roll < 70) op.call.reset();     // every journal line stays
    } else {
      const Station& s = AnyStation();
      op.call = s.call;
      op.band = Band();
      op.mode = Mode();
      op.time = Time();
    }
    return op;
  }

  // Run dereferences op.call for lookups, so every branch here must set it. One in ten uses an
  // empty call; rolls 1–5 pick a logged call when there is one.
  Op Lookup(const LiteralReference& ref) {
    Op op;
    op.kind = Kind::kLookup;
    const int roll = Pick(10);
    if (roll == 0) {
      op.call = std::string();
    } else if (roll < 6 && !ref.Log().empty()) {
      op.call = ref.Log()[Pick(ref.Log().size())].call;
    } else {
      op.call = AnyStation().call;
    }
    return op;
  }

  // The only source of randomness, so a seed fixes the whole session as long as both sides answer
  // the same way.
  std::mt19937 rng_;
  std::vector<Station> stations_;
  int exportFlag_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The reproduction: the operations as lines of a korvane-replay session file

std::string Value(const Text& text) {
  // A null text is written as @null.
  if (!text) return "@null";
  bool plain = !text->empty();
  for (char c : *text) plain = plain && c != ' ' && c != '"' && c != '\\';
  // Empty texts and texts holding a space, quote or backslash are written between quotes as they
  // stand. For example, 20 m becomes "20 m" and an empty band becomes "".
  return plain ? *text : "\"" + *text + "\"";
}

std::string TimeValue(const OleDate& time) {
  if (time.status == DateStatus::kNull) return "null";
  if (time.status == DateStatus::kInvalid) return "invalid";
  char buffer[40];
  // %.17g prints enough digits to give back the same double.
  std::snprintf(buffer, sizeof buffer, "ole:%.17g", time.value);
  return buffer;
}

// One replay line for each operation, except lookups.
std::string SessionLine(const Op& op) {
  switch (op.kind) {
    case Kind::kReset:
      return "reset call=DL1AAA prefix=" + Value(op.prefix) + " cont=" + Value(op.continent) +
             " start=2020-03-14T12:00 end=2020-03-15T12:00 export=" +
             std::to_string(op.exportFlag);
    case Kind::kCheck:
      return "check call=" + Value(op.call) + " band=" + Value(op.band) +
             (op.band2 ? " band2=" + Value(op.band2) : std::string()) + " mode=" +
             Value(op.mode) + " prefix=" + Value(op.prefix) + " cont=" + Value(op.continent) +
             " area=" + Value(op.area);
    case Kind::kAdd:
      return "add call=" + Value(op.call) + " time=" + TimeValue(op.time) +
             " freq=" + std::to_string(op.freqHz) + " band=" + Value(op.band) +
             " mode=" + Value(op.mode) + " nrs=" + Value(op.nrSent) + " nrr=" +
             Value(op.nrRcvd) + " prefix=" + Value(op.prefix) + " cont=" + Value(op.continent) +
             " area=" + Value(op.area);
    case Kind::kRemove:
      return "remove call=" + Value(op.call) + " time=" + TimeValue(op.time) +
             " band=" + Value(op.band) + " mode=" + Value(op.mode);
    case Kind::kResults:
      return "results";
    case Kind::kLookup:
      // A lookup is a host call followed by a refresh, so it takes two lines.
      return "display host call=" + Value(op.call) + "\ndisplay refresh";
  }
  // Reached only for a Kind value outside the enumeration.
  return "";
}

// ---------------------------------------------------------------------------------------------
// Running both sides

std::string Describe(const CInfo& r) {
  std::ostringstream out;
  // Fields are joined with '|'. The three flags are printed back to back, e.g. "010", so any field
  // difference changes the line.
  out << r.m_call << '|' << r.m_prefix << '|' << r.m_continent << '|' << r.m_band << '|'
      << r.m_mode << '|' << r.m_rstRcvd << '|' << r.m_rstSent << '|' << r.m_nrRcvd << '|'
      << r.m_nrSent << '|' << r.m_freqKHz << '|' << r.m_notCounted << r.m_dupe << r.m_bad << '|'
      << r.m_area[kAreaJA] << ',' << r.m_area[kAreaK] << ',' << r.m_area[kAreaVE] << ','
      << r.m_area[kAreaVK] << '|'
      << static_cast<int>(r.m_time.status) << ':' << r.m_time.value;
  return out.str();
}

std::string Describe(const LiteralRecord& r) {
  std::ostringstream out;
  // The literal record has no bad flag, so 0 stands in its place. The lines match only when the
  // engine's m_bad prints as 0.
  out << r.call << '|' << r.prefix << '|' << r.continent << '|' << r.band << '|' << r.mode << '|'
      << r.rstRcvd << '|' << r.rstSent << '|' << r.nrRcvd << '|' << r.nrSent << '|' << r.freqKHz
      << '|' << r.notCounted << r.dupe << 0 << '|' << r.areaJA << ',' << r.areaK << ','
      << r.areaVE << ',' << r.areaVK << '|' << static_cast<int>(r.time.status) << ':'
      << r.time.value;
  return out.str();
}

std::string Lines(const std::vector<std::string>& list) {
  std::string out;
  // Each text is bracketed so empty entries and boundaries show. For example, {"20m", ""} gives
  // "[20m][]".
  for (const std::string& text : list) out += "[" + text + "]";
  return out;
}

std::vector<std::string> DisplayBands() {
  std::vector<std::string> bands;
  // The shipped contest's band names in table order, built once when the program starts.
  for (const ContestBand& band : kKorvaneContest.bands) bands.emplace_back(band.name);
  return bands;
}
const std::vector<std::string> kDisplayBands = DisplayBands();

// A fresh engine and reference; Run carries out operations on both until they first disagree.
class Pair {
 public:
  Pair() {
    // The fake exporter reads the same settings the engine writes, so both share one view.
    cabrillo.settings = &settings;
    ContestServices services;
    services.settings = &settings;
    services.files = &files;
    services.cabrillo = &cabrillo;
    services.displayThread = &thread;
    contest = std::make_unique<Contest>(services, display, dir.Slash());
  }

  // The first difference, or nullopt.
  std::optional<std::string> Run(const Op& op, bool html) {
    Qso q;
    switch (op.kind) {
      // The reference is reset with the same pointers, so null prefixes reach both sides. The
      // journal path is read from the engine's tables after the reset. Lists are not compared
      // here, since only a results call rebuilds them.
      case Kind::kReset: {
        ResetArgs args;
        args.hostFolder = "C:\\Telk\\";
        args.cabrilloExport = op.exportFlag;
        args.ownCall = "DL1AAA";
        args.start = At(2020, 3, 14, 12, 0);
        args.end = At(2020, 3, 15, 12, 0);
        args.ownPrefix = Ptr(op.prefix);
        args.ownContinent = Ptr(op.continent);
        contest->ResetStats(args);
        // The engine is switched to HTML reports here, matching the renderer chosen under kResults
        // and the "version" line in a printed session.
        if (html) contest->SetVersion();
        ref.Reset(Ptr(op.prefix), Ptr(op.continent), op.exportFlag);
        journal = dir.Slash() + contest->Tables().journalName;
        return Compare(false);
      }
      // Only the return codes are compared; any state a check changes is compared by later
      // operations.
      case Kind::kCheck: {
        CheckCallArgs args;
        args.call = Ptr(op.call);
        args.mode = Ptr(op.mode);
        args.area = Ptr(op.area);
        args.prefix = Ptr(op.prefix);
        args.continent = Ptr(op.continent);
        args.band = Ptr(op.band);
        args.band2 = Ptr(op.band2);
        const int engine = contest->CheckCall(args);
        const int literal = ref.CheckCall(args);
        if (engine != literal) {
          return "check gave " + std::to_string(engine) + ", the walk " + std::to_string(literal);
        }
        return std::nullopt;
      }
      case Kind::kAdd:
      case Kind::kRemove: {
        QsoArgs args;
        args.ownCall = "DL1AAA";
        args.call = Ptr(op.call);
        args.time = op.time;
        args.freqHz = op.freqHz;
        args.mode = Ptr(op.mode);
        // Reports are fixed at 599 both ways; serial numbers come from the Op.
        args.rstSent = "599";
        args.rstRcvd = "599";
        args.nrSent = Ptr(op.nrSent);
        args.nrRcvd = Ptr(op.nrRcvd);
        args.area = Ptr(op.area);
        args.prefix = Ptr(op.prefix);
        args.continent = Ptr(op.continent);
        args.band = Ptr(op.band);
        if (op.kind == Kind::kAdd) {
          const int engine = contest->AddData(args);
          const int literal = ref.AddData(args);
          if (engine != literal) {
            return "add gave " + std::to_string(engine) + ", the walk " + std::to_string(literal);
          }
        } else {
          // Removal results are not compared directly. Their effect shows in the log size below,
          // and in the records and journal at the next results call, reset or final comparison.
          contest->RemoveData(args);
          ref.RemoveData(args);
        }
        // Each add or removal is followed only by a size check; records are compared in full by
        // Compare.
        if (contest->Tables().qsoLog.size() != ref.Log().size()) {
          return "the log holds " + std::to_string(contest->Tables().qsoLog.size()) +
                 " records, the walk's " + std::to_string(ref.Log().size());
        }
        return std::nullopt;
      }
      case Kind::kResults: {
        int flag = 0;
        const std::string report = contest->GetResult(&flag, nullptr);
        const ScoreTally tally = ref.Tally();
        const ContestTables& t = contest->Tables();
        // The expected report comes from the reference's tally rendered with the engine's own
        // tables, so only the counting is tested, not the tables' contents.
        const std::string expected =
            html ? RenderHtmlReport(tally, t) : RenderTextReport(tally, t);
        if (report != expected) return "report:\n" + report + "\nthe walk's:\n" + expected;
        // Pace is checked before the tables, so a pace difference is reported first.
        if (auto pace = ComparePace(tally)) return pace;
        return Compare(true);
      }
      case Kind::kLookup: {
        // The rows are cleared first so texts from the previous lookup cannot linger.
        ResetCallRows(gridRows);
        FillCallRows(contest->Tables().qsoLog, kDisplayBands, *op.call, gridRows);
        const LiteralRows rows = ref.CallRows(kDisplayBands, *op.call);
        for (int row = 0; row < kBandSlots; ++row) {
          for (int text = 0; text < 4; ++text) {
            // Engine columns 1–4 line up with the reference's columns 0–3; column 0 of the grid is
            // not compared.
            if (gridRows[row][text + 1] != rows[row][text]) {
              return "grid row " + std::to_string(row) + " text " + std::to_string(text + 1) +
                     " is [" + gridRows[row][text + 1] + "], the walk's [" +
                     rows[row][text] + "]";
            }
          }
        }
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // The pace kept as the host's calls came (adds, removals, new sessions, asked now and then)
  // is the pace of the log counted in one go, at the contest's end and after every QSO; the
  // latter's totals are the tally's.
  std::optional<std::string> ComparePace(const ScoreTally& tally) {
    const ContestTables& t = contest->Tables();
    // A tally built from scratch over the whole log, with the same pace period as the session.
    RunningTally fresh(t.definition);
    PaceSeconds start = 0, end = 0;
    PaceSecondsOf(At(2020, 3, 14, 12, 0).value, &start);
    PaceSecondsOf(At(2020, 3, 15, 12, 0).value, &end);
    fresh.SetPacePeriod(start, end);
    fresh.CatchUp(t.qsoLog, t.ownPrefix, t.ownContinent);
    const Pace& whole = fresh.PaceOf(t.qsoLog);
    // Compared at the session's end and five days later, when every QSO lies in the past.
    for (const OleDate& moment : {At(2020, 3, 15, 12, 0), At(2020, 3, 20)}) {
      PaceSeconds now = 0;
      PaceSecondsOf(moment.value, &now);
      const std::string kept = DescribePace(contest->PaceAt(moment.value));
      const std::string counted = DescribePace(whole.At(now));
      if (kept != counted) return "pace " + kept + ", counted in one go " + counted;
    }
    PaceSeconds later = 0;
    PaceSecondsOf(At(2020, 3, 20).value, &later);
    const PaceFigures all = whole.At(later);
    // The tally's multipliers are summed as the contest definition counts them, so the comparison
    // matches what pace reports.
    const std::int64_t multipliers = CountedMultipliers(t.definition, tally.total);
    if (all.points != tally.total.points || all.multipliers != multipliers) {
      return "pace totals " + std::to_string(all.points) + " x " + std::to_string(all.multipliers) +
             ", the tally's " + std::to_string(tally.total.points) + " x " +
             std::to_string(multipliers);
    }
    return std::nullopt;
  }

  static std::string DescribePace(const PaceFigures& f) {
    std::ostringstream out;
    // Every pace figure is printed in a fixed order, so any single difference changes the text.
    out << f.hour << '/' << f.hours << ' ' << f.left << ' ' << f.qsos << ' ' << f.points << 'x'
        << f.multipliers << ' ' << f.rateLast10 << ' ' << f.rateLast100 << ' ' << f.qsosLast60
        << ' ' << f.pointsLast60 << ' ' << f.multipliersLast60 << ' ' << f.qsosThisHour << ' '
        << f.run << '/' << f.search << '/' << f.unknown << ' ' << f.runThisHour << '/'
        << f.searchThisHour << '/' << f.unknownThisHour << ' ' << f.onTime << '/' << f.offTime
        << ' ' << f.projectedScore;
    return out.str();
  }

  // The tables a results call rebuilds, the whole log and the journal file.
  std::optional<std::string> Compare(bool lists) {
    const ContestTables& t = contest->Tables();
    if (lists) {
      if (t.seenBands != ref.SeenBands()) {
        return "bands " + Lines(t.seenBands) + ", the walk's " + Lines(ref.SeenBands());
      }
      // References into the engine's tables and the reference; the array lives only for the loop
      // below.
      const struct {
        const char* name;
        const BandLists& engine;
        const LiteralLists& literal;
      } families[] = {{"multipliers", t.workedMults, ref.mults},
                      {"K areas", t.workedAreas[kAreaK], ref.areasK},
                      {"VE areas", t.workedAreas[kAreaVE], ref.areasVE},
                      {"JA areas", t.workedAreas[kAreaJA], ref.areasJA},
                      {"VK areas", t.workedAreas[kAreaVK], ref.areasVK}};
      for (const auto& family : families) {
        for (int slot = 0; slot < kBandSlots; ++slot) {
          if (family.engine[slot] != family.literal[slot]) {
            return std::string(family.name) + " of slot " + std::to_string(slot) + ": " +
                   Lines(family.engine[slot]) + ", the walk's " + Lines(family.literal[slot]);
          }
        }
      }
    }
    // Checked first so the loop below never indexes past either log.
    if (t.qsoLog.size() != ref.Log().size()) return std::string("log sizes differ");
    for (std::size_t i = 0; i < ref.Log().size(); ++i) {
      const std::string engine = Describe(t.qsoLog[i]);
      const std::string literal = Describe(ref.Log()[i]);
      if (engine != literal) {
        return "record " + std::to_string(i) + ": " + engine + ", the walk's " + literal;
      }
    }
    // A missing file reads as "<missing>", so it fails unless the walk's journal text is the same.
    const std::string bytes = ReadBytes(journal).value_or("<missing>");
    if (bytes != ref.Journal()) return "journal:\n" + bytes + "\nthe walk's:\n" + ref.Journal();
    return std::nullopt;
  }

  TempDir dir;
  FakeSettings settings;
  FakeFileSearch files;
  FakeDisplayThread thread;
  FakeCabrillo cabrillo;
  DisplayState display;
  std::unique_ptr<Contest> contest;
  LiteralReference ref;
  BandTexts gridRows = InitialGridRows(kKorvaneContest);
  std::string journal;
};

struct Failure {
  // The index of the failing operation, or the operation count when only the final comparison
  // differed.
  std::size_t opIndex = 0;
  std::string what;
};

// Runs in a fresh pair each time. The closing comparison catches log or journal differences that
// no single operation's check reported.
std::optional<Failure> Replay(const std::vector<Op>& ops, bool html) {
  Pair pair;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (auto difference = pair.Run(ops[i], html)) return Failure{i, *difference};
  }
  if (auto difference = pair.Compare(false)) return Failure{ops.size(), *difference};
  return std::nullopt;
}

// Drops operations while the run still fails, so the reproduction stays short; the session
// start is always kept.
std::vector<Op> Shorten(std::vector<Op> ops, bool html) {
  // Replays are capped at 3000 so shortening a long session stays bounded.
  int budget = 3000;
  // Chunks halve from half the length down to one. Starting at 1 keeps the reset at index 0.
  for (std::size_t chunk = ops.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
    for (std::size_t start = 1; start < ops.size() && budget > 0;) {
      // For example, with 8 operations and chunk 4, start 1 tries ops 0, 5, 6 and 7. If that still
      // fails it is kept, and start 1 is tried again on the shorter list.
      std::vector<Op> shorter(ops.begin(), ops.begin() + static_cast<long>(start));
      const std::size_t end = std::min(ops.size(), start + chunk);
      shorter.insert(shorter.end(), ops.begin() + static_cast<long>(end), ops.end());
      --budget;
      // Any failure counts, not only the first difference found, so the shortened session may end
      // in another message; RunSeed prints which.
      if (Replay(shorter, html)) {
        ops.swap(shorter);
      } else {
        start += chunk;
      }
    }
  }
  return ops;
}

// The reset counts toward the 2000.
constexpr int kOpsPerSeed = 2000;

// Runs one seed's session; on a difference prints the shortest failing session found.
void RunSeed(unsigned seed) {
  Generator generator(seed);
  // Seeds 1, 4, 7 and so on run in HTML mode.
  const bool html = seed % 3 == 1;
  std::vector<Op> ops = {generator.Reset()};
  Pair pair;
  std::optional<Failure> failure;
  if (auto difference = pair.Run(ops[0], html)) failure = Failure{0, *difference};
  while (!failure && ops.size() < static_cast<std::size_t>(kOpsPerSeed)) {
    // The generator reads the reference after each step, so the same seed produces the same
    // session only while both sides have agreed.
    ops.push_back(generator.Next(pair.ref));
    if (auto difference = pair.Run(ops.back(), html)) {
      failure = Failure{ops.size() - 1, *difference};
    }
  }
  if (!failure) {
    if (auto difference = pair.Compare(false)) failure = Failure{ops.size(), *difference};
  }
  if (!failure) return;

  // For example, a failure at operation 57 keeps 58 operations. A final-comparison failure has
  // opIndex equal to the size, so all operations are kept.
  ops.resize(std::min(ops.size(), failure->opIndex + 1));
  const std::vector<Op> shortest = Shorten(ops, html);
  // Replayed once more to show what the shortened session ends in.
  const std::optional<Failure> last = Replay(shortest, html);
  std::string session = html ? "version\n" : "";
  for (const Op& op : shortest) session += SessionLine(op) + "\n";
  // opIndex is printed counting from one.
  ADD_FAILURE() << "seed " << seed << ": after operation " << failure->opIndex + 1 << ", "
                << failure->what << "\nShortest session found (" << shortest.size()
                << " lines; rerun with KORVANE_EQUIVALENCE_SEED=" << seed << "):\n"
                << session << "which ends in: " << (last ? last->what : std::string("(passes)"));
}

// The parameter is a group number; each group runs several seeds.
class EquivalenceTest : public ::testing::TestWithParam<int> {};

constexpr int kSeedsPerGroup = 6;

TEST_P(EquivalenceTest, EngineAnswersAsTheLiteralWalks) {
  // With the variable set, only group 0 runs that one seed and the other groups run nothing. Text
  // with no digits gives seed 0.
  if (const char* only = std::getenv("KORVANE_EQUIVALENCE_SEED")) {
    if (GetParam() == 0) RunSeed(static_cast<unsigned>(std::strtoul(only, nullptr, 10)));
    return;
  }
  for (int i = 0; i < kSeedsPerGroup; ++i) {
    // Group g runs seeds 6g+1 to 6g+6. For example, group 2 runs seeds 13 to 18.
    RunSeed(static_cast<unsigned>(GetParam() * kSeedsPerGroup + i + 1));
  }
}

// Four groups, 0 to 3, so seeds 1 to 24 run in all.
INSTANTIATE_TEST_SUITE_P(Seeds, EquivalenceTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace korvane::testing
