#ifndef KORVANE_TESTS_REPLAY_ANALYSIS_FIXTURE_H
#define KORVANE_TESTS_REPLAY_ANALYSIS_FIXTURE_H

// A log replayed by hand into the analysis: each QSO with what the check and the add would have
// said of it, and a final report written out by the engine's own report code from rows the test
// states. The own station is DL1AAA in EU.

#include <optional>
#include <string>
#include <vector>

#include "engine/report.h"
#include "engine/tally.h"
#include "tools/replay/analysis/analysis.h"
#include "tools/replay/readers/contest_log.h"

namespace korvane::replay::fixture {

// One band row of a report: QSOs, points and multipliers.
struct Row {
  const char* band;
  int qsos;
  int points;
  int dxcc, k = 0, ja = 0, ve = 0, vk = 0;
};

// The report the engine renders for these rows, their total and the score.
inline std::string EngineReport(const std::vector<Row>& rows, int dupes, int bad, bool html = false,
                                std::optional<int> score = std::nullopt) {
  ContestTables tables;
  tables.ownCall = "DL1AAA";
  tables.startDayMonth = "14.03";
  tables.endDate = "15.03.2020";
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
  tally.dupes = dupes;
  tally.badQsos = bad;
  const BandTally& t = tally.total;
  tally.score = score ? *score
                      : t.points * (t.Multipliers(MultiplierKind::kDxccPrefix) +
                                    t.Multipliers(MultiplierKind::kCallArea));
  if (!rows.empty()) tables.qsoLog.push_back(CInfo());
  return html ? RenderHtmlReport(tally, tables) : RenderTextReport(tally, tables);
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

// Replays the steps; each results call between QSOs hands in a report of `sample` QSOs on 20m.
inline Replayed ReplaySteps(const std::vector<Step>& steps, const std::string& finalReport,
                            bool journalKnown = true) {
  std::string text = "START-OF-LOG: 3.0\r\nCALLSIGN: DL1AAA\r\n";
  for (const Step& step : steps) text += step.line + "\r\n";
  const ContestLog log = ParseCabrillo(text);
  Replayed result;
  if (log.qsos.size() != steps.size()) {
    result.error = "the steps do not read as QSO lines";
    return result;
  }
  AnalysisRecorder recorder(log, "DL", "EU");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    while (recorder.BoundaryDue(SecondsOf(log.qsos[i]))) {
      const int n = result.samples++;
      std::vector<Row> rows;
      if (n > 0) rows.push_back(Row{"20m", n, 10 * n, n});
      if (!recorder.Sample(EngineReport(rows, 0, 0, n % 2 == 1), &result.error)) return result;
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
  result.finished = recorder.Finish(finalReport, &result.analysis, &result.error);
  return result;
}

}  // namespace korvane::replay::fixture

#endif  // KORVANE_TESTS_REPLAY_ANALYSIS_FIXTURE_H
