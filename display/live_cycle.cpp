#include "display/live_cycle.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "display/display_texts.h"
#include "display/setup_rules.h"
#include "engine/format.h"

namespace korvane {

int BandRowOfFrequency(const ContestDefinition& contest, double hz) {
  if (!std::isfinite(hz)) return -1;
  const double mhz = std::trunc(hz / 1000000.0);
  // A band's whole megahertz is that of its lower edge (1.8 MHz: 1, 14.0 MHz: 14).
  for (int row = 0; row < kBandSlots; ++row) {
    if (mhz == contest.bands[row].lowKHz / 1000) return row;
  }
  return -1;
}

std::string CallTitle(int russianTexts, const std::string& startYear, const std::string& call) {
  return Format(DisplayTextOf(DisplayText::kCallTitle, russianTexts), startYear.c_str(),
                call.c_str());
}

std::string CountTitle(int russianTexts, const std::string& startYear, int worked,
                       const std::string& band) {
  return Format(DisplayTextOf(DisplayText::kCountTitle, russianTexts), startYear.c_str(), worked,
                band.c_str());
}

std::string AreaTitle(int russianTexts, const std::string& band) {
  return Format(DisplayTextOf(DisplayText::kAreaTitle, russianTexts), band.c_str());
}

void ResetCallRows(BandTexts& rows) {
  for (auto& row : rows) {
    if (row.size() < 5) row.resize(5);
    for (int text = 1; text <= 4; ++text) row[text] = kEmptyDetail;
  }
}

void FillCallRows(const QsoLog& log, const std::vector<std::string>& bands,
                  const std::string& call, BandTexts& rows) {
  if (call.empty()) return;
  // The call's records in log order: a later QSO on a band overwrites an earlier one.
  log.ForEachOfCall(call, [&](const CInfo& record) {
    for (size_t row = 0; row < kBandSlots && row < bands.size(); ++row) {
      if (record.m_band != bands[row]) continue;
      std::vector<std::string>& texts = rows[row];
      texts[1] = record.m_mode;
      texts[2] = FormatOleDate(record.m_time, "%H:%M");
      texts[3] = record.m_nrRcvd;
    }
  });
}

namespace {

// What the titles are written in, read from the contest with the call's rows.
struct TitleLanguage {
  int russian = 0;
  std::string year;
};

// The call's rows of the grid, filled from the log under the engine's lock, and its title. The
// grid rows are the display thread's own: only the log is read under the lock.
TitleLanguage ShowCallRows(Contest& contest, DisplayState& state, const std::string& call,
                           GridWindow* grid) {
  BandTexts& rows = state.gridRows;
  ResetCallRows(rows);
  TitleLanguage language;
  {
    std::lock_guard<Mutex> hold(contest.Mutex());
    const ContestTables& tables = contest.Tables();
    language.russian = tables.russianTexts;
    language.year = tables.startYear;
    FillCallRows(tables.qsoLog, state.displayBands, call, rows);
  }
  if (!call.empty() && grid != nullptr) {
    grid->SetTitle(CallTitle(language.russian, language.year, call));
  }
  return language;
}

// True once the side that stops the display asked for it: a running cycle ends at its next step,
// before each host call and after it, so a stop never waits for the rest of a cycle.
bool Stopping(const DisplayServices& services) {
  return services.stopping != nullptr && services.stopping->load();
}

// The rig's frequency: the host is told to follow it (SP1) when it moved more than 300 Hz since
// the last command; `row` is its band row. False when the host fails, no band holds it or a
// stop was asked for meanwhile.
bool FollowFrequency(const DisplayServices& services, int* row) {
  HostLink& link = *services.link;
  CycleMemory& memory = *services.memory;
  double hz = 0.0;
  if (Stopping(services) || !link.Frequency(&hz) || Stopping(services)) return false;
  if (std::fabs(hz - memory.lastCommandFrequency) > 300.0) {
    if (!link.SendCommand(kSp1Command)) return false;
    memory.lastCommandFrequency = hz;
    if (Stopping(services)) return false;
  }
  *row = BandRowOfFrequency(services.contest->Definition(), hz);
  return *row >= 0;
}

}  // namespace

void SetupController::OnDisplayRefresh() {
  RunCycle();
  // Every end, a failed host call included, accepts the next request: one failure must not
  // freeze the display for the rest of the contest.
  services_.state->refreshArmed.store(1);
}

// The windows follow the Setup window's boxes; one the user closed clears its box.
void SetupController::FollowChosenWindows() {
  for (WindowKind kind :
       {WindowKind::kGrid, WindowKind::kCallArea, WindowKind::kChecklists, WindowKind::kPace}) {
    int& chosen = StateOf(kind);
    if (chosen != 1) continue;
    if (!IsOpen(kind)) Open(kind);
    const DisplayWindow* window = WindowOf(kind);
    if (window == nullptr || window->IsVisible()) continue;
    // Closed by the user. The box is cleared too, so it never claims a window that is gone.
    Forget(kind);
    chosen = 0;
    services_.settings->Write(WindowStateKey(kind), "0");
    services_.view->PushStates(states_);
  }
  if (callArea_ != nullptr && callArea_->TakeResetRequest()) callArea_->Marks().Reset();
}

// The band's multipliers and call areas worked, read under the engine's lock, shown in the
// titles, the call-area map, the checklists and the grid.
void SetupController::ShowWorked(int row, const std::string& call, int russian,
                                 const std::string& year) {
  DisplayState& state = *services_.state;
  CycleMemory& memory = *services_.memory;
  Contest& contest = *services_.contest;
  const std::vector<std::string>& bands = state.displayBands;
  std::vector<std::string> mults;
  AreaLists areas;
  {
    std::lock_guard<Mutex> hold(contest.Mutex());
    const ContestTables& tables = contest.Tables();
    mults = tables.workedMults[row];
    for (int country = 0; country < kAreaCountries; ++country) {
      areas[country] = tables.workedAreas[country][row];
    }
  }
  const std::string band =
      static_cast<size_t>(row) < bands.size() ? bands[row] : std::string(contest.Definition().bands[row].name);
  const std::string countTitle = CountTitle(russian, year, static_cast<int>(mults.size()), band);
  if (call.empty() && grid_ != nullptr) grid_->SetTitle(countTitle);
  if (checklists_ != nullptr) checklists_->SetTitle(countTitle);

  if (callArea_ != nullptr) {
    if (row != memory.lastAreaBand) {
      memory.lastAreaBand = row;
      callArea_->Marks().Reset();
    }
    callArea_->SetTitle(AreaTitle(russian, band));
    callArea_->Marks().MarkWorked(contest.Definition(), areas);
    callArea_->PushMarks();
  }

  if (checklists_ != nullptr) {
    SetWorkedFlags(checklists_->Pages(), mults, &checklists_->Flags());
    checklists_->PushFlags();
  }

  state.gridMults = mults;
  if (grid_ != nullptr) grid_->InvalidateGrid();
}

// False when the cycle ended before its last step.
bool SetupController::RunCycle() {
  DisplayState& state = *services_.state;
  FollowChosenWindows();
  // The pace needs nothing of the host's link: it follows every refresh.
  ShowPace();

  HostLink& link = *services_.link;
  if (Stopping(services_) || !link.Attached()) return false;
  std::string call;
  if (!link.GetEntryText(kEntryCallSelector, &call) || Stopping(services_)) return false;
  state.currentCall = call;
  if (call.size() == 1 || call.size() == 2) return false;

  const TitleLanguage language = ShowCallRows(*services_.contest, state, call, grid_.get());
  int row = -1;
  if (!FollowFrequency(services_, &row)) return false;
  state.currentBand.store(row);
  ShowWorked(row, call, language.russian, language.year);
  return true;
}

}  // namespace korvane
