#ifndef KORVANE_TESTS_REPLAY_ANALYSIS_FIXTURE_H
#define KORVANE_TESTS_REPLAY_ANALYSIS_FIXTURE_H

// A log replayed by hand into the analysis: each QSO with what the check and the add would have
// said of it, the results calls answered as the plug-in answers them, and the figures compared
// with rows the test counted by hand. The own station is DL1AAA in EU.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ole_date.h"
#include "engine/report.h"
#include "engine/tally.h"
#include "tools/replay/analysis/analysis.h"
#include "logs/contest_log.h"

namespace korvane::replay::fixture {

// One band row of a report: QSOs, points and multipliers.
struct Row {
  const char* band;
  int qsos;
  int points;
  int dxcc, k = 0, ja = 0, ve = 0, vk = 0;
};

// The session every fixture replays: DL1AAA in EU, 14 to 15 March 2020, no export.
inline SessionFacts FixtureSession() {
  SessionFacts session;
  session.ownCall = "DL1AAA";
  session.ownPrefix = "DL";
  session.ownContinent = "EU";
  session.start.value = MakeOleDate(2020, 3, 14);
  session.end.value = MakeOleDate(2020, 3, 15);
  return session;
}

// The figures as the report renders them, the rates left out (they are no figure of the page).
inline std::string RenderFigures(const ScoreTally& tally, const std::string& ownCall, bool html) {
  ContestTables tables;
  tables.ownCall = ownCall;
  tables.startDayMonth = "14.03";
  tables.endDate = "15.03.2020";
  tables.cabrilloExport = 1;
  return html ? RenderHtmlReport(tally, tables) : RenderTextReport(tally, tables);
}

// The report of rows counted by hand, their total and the score.
inline std::string EngineReport(const std::vector<Row>& rows, int dupes, int bad, bool html = false,
                                std::optional<int> score = std::nullopt) {
  ScoreTally tally;
  tally.total.band = "Total";
  for (const Row& r : rows) {
    BandTally row;
    row.band = r.band;
    row.qsos = r.qsos;
    row.points = r.points;
    row.Multipliers(MultiplierKind::kDxccPrefix) = r.dxcc;
    row.areas = {r.k, r.ve, r.ja, r.vk};  // by area country: K, VE, JA, VK
    row.Multipliers(MultiplierKind::kCallArea) = r.k + r.ja + r.ve + r.vk;
    tally.rows.push_back(row);
    tally.total.qsos += r.qsos;
    tally.total.points += r.points;
    for (std::size_t kind = 0; kind < row.multipliers.size(); ++kind) {
      tally.total.multipliers[kind] += row.multipliers[kind];
    }
    for (std::size_t country = 0; country < row.areas.size(); ++country) {
      tally.total.areas[country] += row.areas[country];
    }
  }
  // The report's order of bands: the lowest first.
  std::vector<std::string> order;
  for (const BandTally& row : tally.rows) order.push_back(row.band);
  SortBandsLowestFirst(order);
  std::stable_sort(tally.rows.begin(), tally.rows.end(), [&](const BandTally& a, const BandTally& b) {
    return std::find(order.begin(), order.end(), a.band) < std::find(order.begin(), order.end(), b.band);
  });
  tally.dupes = dupes;
  tally.badQsos = bad;
  const BandTally& t = tally.total;
  tally.score = score ? *score
                      : t.points * (t.Multipliers(MultiplierKind::kDxccPrefix) +
                                    t.Multipliers(MultiplierKind::kCallArea));
  return RenderFigures(tally, "DL1AAA", html);
}

// The analysis's figures rendered as EngineReport renders a hand count.
inline std::string FiguresReport(const ReportFigures& figures, bool html = false) {
  ScoreTally tally;
  tally.rows.assign(figures.bands.begin(), figures.bands.end());
  tally.total = figures.total;
  tally.dupes = figures.dupes;
  tally.badQsos = figures.badQsos;
  tally.score = static_cast<std::int32_t>(figures.score);
  return RenderFigures(tally, figures.ownCall, html);
}

// One QSO line of the log and what the session said of it.
struct Step {
  std::string line;       // a Cabrillo QSO line
  std::string prefix;     // what the country file resolved: "" for no entity
  std::string continent;
  int check;              // CheckCallFunc0's answer
  bool stored;            // AddData0's
  std::string journal;    // the journal line the add wrote, "" for none
};

// The journal line the engine writes for a QSO of the steps' form.
inline std::string JournalLine(const std::string& kHz, const std::string& time,
                               const std::string& call, const std::string& nr,
                               const char* reason) {
  return "QSO:  " + kHz + "  RTTY  2020-03-14 " + time + "  DL1AAA  599  001  " + call +
         "  599  " + nr + std::string(reason) + "\r\n";
}

struct Replayed {
  Analysis analysis;
  int samples = 0;      // results calls taken between QSOs
  bool finished = false;
  std::string error;
};

// What the plug-in answers a results call with, given the engine's report of the QSOs it
// stored; `final` for the last call. Null: the engine's report itself.
using PlugInAnswer = std::function<std::string(const std::string& engine, bool final)>;

// Replays the steps as the session would, on the contest given: each results call is answered
// with the engine's own report of the QSOs stored so far (between QSOs as text and HTML in turn),
// or with what `answer` makes of it.
inline Replayed Replay(const std::vector<Step>& steps, bool journalKnown = true,
                       const PlugInAnswer& answer = nullptr,
                       const ContestDefinition& contest = kKorvaneContest) {
  std::string text = "START-OF-LOG: 3.0\r\nCALLSIGN: DL1AAA\r\n";
  for (const Step& step : steps) text += step.line + "\r\n";
  const ContestLog log = ParseCabrillo(text);
  Replayed result;
  if (log.qsos.size() != steps.size()) {
    result.error = "the steps do not read as QSO lines";
    return result;
  }
  const auto results = [&](AnalysisRecorder& recorder, bool html, bool final) {
    const std::string engine = recorder.EngineReport(html);
    return answer ? answer(engine, final) : engine;
  };
  AnalysisRecorder recorder(log, FixtureSession(), contest);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    while (recorder.BoundaryDue(SecondsOf(log.qsos[i]))) {
      const int n = result.samples++;
      if (!recorder.Sample(results(recorder, n % 2 == 1, false), &result.error)) return result;
    }
    Resolution station;
    station.found = !steps[i].prefix.empty();
    station.prefix = steps[i].prefix;
    station.continent = steps[i].continent;
    station.area = log.qsos[i].call;
    QsoVerdict verdict;
    verdict.check = steps[i].check;
    verdict.stored = steps[i].stored;
    verdict.journalKnown = journalKnown;
    verdict.journalLine = steps[i].journal;
    recorder.Qso(log.qsos[i], station, steps[i].continent, verdict);
  }
  result.finished = recorder.Finish(results(recorder, false, true), &result.analysis, &result.error);
  return result;
}

// The same on the KORVANE contest; finished only when the analysis's figures also render as
// `expected`, the report of the rows a test counted by hand.
inline Replayed ReplaySteps(const std::vector<Step>& steps, const std::string& expected,
                            bool journalKnown = true, const PlugInAnswer& answer = nullptr) {
  Replayed result = Replay(steps, journalKnown, answer);
  if (!result.finished) return result;
  const std::string figures = FiguresReport(result.analysis.report);
  if (figures != expected) {
    result.finished = false;
    result.error = "the figures\n" + figures + "\ndiffer from the count by hand\n" + expected;
  }
  return result;
}

}  // namespace korvane::replay::fixture

#endif  // KORVANE_TESTS_REPLAY_ANALYSIS_FIXTURE_H
