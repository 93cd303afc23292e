#include "backends/posix/display/headless_display.h"

#include <map>
#include <mutex>

#include "display/grid_painter.h"
#include "display/pace_view.h"
#include "display/recording_canvas.h"
#include "engine/format.h"
#include "platform/text.h"

namespace korvane::posix {
namespace {

// Gives the marks the indicators' addresses in call-area order, so index i of the marks is
// indicators[i].
std::array<Indicator*, kCallAreaCount> Pointers(std::array<CountingIndicator, kCallAreaCount>& all) {
  std::array<Indicator*, kCallAreaCount> pointers{};
  for (int i = 0; i < kCallAreaCount; ++i) pointers[i] = &all[i];
  return pointers;
}

}  // namespace

PlainCallAreaWindow::PlainCallAreaWindow(bool topmost)
    : onTop(topmost), marks_(Pointers(indicators)) {
  for (CountingIndicator& indicator : indicators) {
    BindCallAreaIndicator(indicator);
    // Zeroed after binding, so redraws counts only the redraws made once the window exists.
    indicator.redraws = 0;
  }
}

PlainGridWindow::PlainGridWindow(bool topmost, const DisplayState* state)
    : onTop(topmost), state_(state) {
  Paint();
}

void PlainGridWindow::InvalidateGrid() {
  ++invalidations;
  Paint();
}

void PlainGridWindow::Paint() {
  if (state_ == nullptr) return;
  // Starts from a fresh canvas, so painted keeps only the latest picture and not every paint in a
  // row.
  painted = RecordingCanvas();
  PaintGrid(painted, kHeadlessGridItem, *state_);
}

std::unique_ptr<GridWindow> PlainWindowFactory::OpenGrid(bool onTop) {
  ++opened;
  return std::make_unique<PlainGridWindow>(onTop, state_);
}

std::unique_ptr<ChecklistWindow> PlainWindowFactory::OpenChecklists(
    bool onTop, const ChecklistPageSet& pages) {
  ++opened;
  return std::make_unique<PlainChecklistWindow>(onTop, pages);
}

std::unique_ptr<CallAreaWindow> PlainWindowFactory::OpenCallArea(bool onTop) {
  ++opened;
  return std::make_unique<PlainCallAreaWindow>(onTop);
}

void PlainPaceWindow::Show(const PaceView& view) {
  painted = RecordingCanvas();
  PaintPace(painted, kHeadlessPaceItem, view);
  shown.push_back(PaceLines(view));
}

std::unique_ptr<PaceWindow> PlainWindowFactory::OpenPace(bool onTop) {
  ++opened;
  return std::make_unique<PlainPaceWindow>(onTop);
}

bool ScriptedHostLink::GetEntryText(int selector, std::string* text) {
  // Only the call selector is answered. Any other selector, like a detached or failing link,
  // reports failure and leaves text as it was.
  if (!attached || failing || selector != kEntryCallSelector) return false;
  *text = call;
  return true;
}

bool ScriptedHostLink::Frequency(double* hz) {
  if (!attached || failing) return false;
  *hz = frequencyHz;
  return true;
}

bool ScriptedHostLink::SendCommand(const std::string& command) {
  if (!attached || failing) return false;
  commands.push_back(command);
  return true;
}

HeadlessDisplay::HeadlessDisplay(Contest& contest, DisplayState& state, Settings& settings,
                                 CycleMemory& memory)
    : contest_(contest), state_(state), settings_(settings), memory_(memory) {}

HeadlessDisplay::~HeadlessDisplay() { Stop(); }

bool HeadlessDisplay::Start() {
  if (setup_ != nullptr) return false;
  // The view shares queue_, so its PostRefreshToSelf and this object's PostRefresh set the same
  // flag.
  view_ = std::make_unique<PlainSetupView>(&queue_);
  DisplayServices services;
  services.contest = &contest_;
  services.state = &state_;
  services.settings = &settings_;
  services.link = &host_;
  services.factory = &factory_;
  services.view = view_.get();
  services.memory = &memory_;
  services.clock = &clock_;
  services.shippedCountryFile = shippedCountryFile_;
  setup_ = std::make_unique<SetupController>(services);
  // Registered before Initialize runs, so refresh requests the state makes from then on reach
  // queue_.
  state_.SetPoster(this);
  state_.setupAlive.store(true);
  setup_->Initialize();
  return true;
}

bool HeadlessDisplay::Stop() {
  if (setup_ == nullptr) return false;
  // Windows close while the controller still exists. The state is unhooked before the controller
  // and view are freed, so no refresh is posted into a stopped display.
  setup_->CloseWindows();
  state_.setupAlive.store(false);
  state_.SetPoster(nullptr);
  setup_.reset();
  view_.reset();
  host_.attached = false;
  // A refresh left waiting is dropped, so a later Start begins with an empty queue.
  queue_.store(0);
  return true;
}

int HeadlessDisplay::Pump() {
  if (setup_ == nullptr) return 0;
  // Taken before the cycle reads anything, so a request made while it runs is not lost: it
  // waits for the next pump. The cycle shows the state as it is when it runs, so one cycle
  // answers every request made before it.
  if (queue_.exchange(0) == 0) return 0;
  setup_->OnDisplayRefresh();
  return 1;
}

namespace {
// Rebuilds the painted text row by row. Pieces drawn at the same y join with " | ", and the map
// yields rows by rising y. For example, "20m" and "12" drawn at y 40 give the single row "20m |
// 12". A row gets ">" when its y lies within the last band-highlight fill.
std::string PaintedRows(const RecordingCanvas& canvas) {
  Rect highlight;
  std::map<int, std::string> rows;  // by height on the grid
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommand::Kind::kFillRect && command.color == kBandHighlight) {
      highlight = command.rect;
    }
    if (command.kind != CanvasCommand::Kind::kTextAt) continue;
    std::string& row = rows[command.y];
    row += (row.empty() ? "" : " | ") + command.text;
  }
  std::string out;
  for (const auto& [y, row] : rows) {
    out += (y >= highlight.top && y < highlight.bottom ? " >" : "  ") + row + "\n";
  }
  // A picture with no text still prints one line.
  return out.empty() ? "  background only\n" : out;
}
}  // namespace

std::string HeadlessDisplay::Print() {
  if (setup_ == nullptr) return "display not running\n";
  const SetupStates& boxes = view_->boxes;
  std::string out = Format("setup \"%s\": DXCC %d, Ext DXCC %d, Call Area %d, on top %d\n",
                           view_->texts.title.c_str(), boxes.dxcc, boxes.extDxcc, boxes.callArea,
                           boxes.onTop);
  // The pace box is named only once it is ticked: a display without it prints as it always has.
  if (boxes.pace != 0) AppendFormat(out, "setup pace box %d\n", boxes.pace);
  const ContestDefinition& contest = contest_.Definition();
  const int band = state_.currentBand.load();
  // A band index outside the contest's slots, or a slot without a name, prints as "none".
  const char* bandName = band >= 0 && band < kBandSlots ? contest.bands[band].name : nullptr;
  if (bandName == nullptr) bandName = "none";
  AppendFormat(out, "call \"%s\", band %s\n", state_.currentCall.c_str(), bandName);

  if (auto* grid = static_cast<PlainGridWindow*>(setup_->Grid())) {
    AppendFormat(out, "grid \"%s\"\n", grid->title.c_str());
    // The grid as last painted, one line per painted row, the tuned band's row marked with ">".
    out += PaintedRows(grid->painted);
  }

  if (auto* areas = static_cast<PlainCallAreaWindow*>(setup_->CallArea())) {
    AppendFormat(out, "areas \"%s\"\n", areas->title.c_str());
    for (int country = 0; country < kAreaCountries; ++country) {
      const char* name = contest.areaCountries[country];
      std::string line = Format("  %-2s", name != nullptr ? name : "");
      for (int slot = 0; slot < 10; ++slot) {
        // There are ten slots per country, so country 2, slot 3 is index 23. A marked slot shows
        // the last character of its key. An unmarked slot, or one with an empty key, shows ".".
        const int index = country * 10 + slot;
        const std::string key = CallAreaKey(contest, index);
        line += ' ';
        line += areas->Marks().Flag(index) != 0 && !key.empty() ? key.back() : '.';
      }
      out += line + "\n";
    }
  }

  if (auto* pace = static_cast<PlainPaceWindow*>(setup_->Pace())) {
    AppendFormat(out, "pace \"%s\"\n", pace->title.c_str());
    // The window as last painted, one line per painted row.
    out += PaintedRows(pace->painted);
  }

  if (auto* lists = static_cast<PlainChecklistWindow*>(setup_->Checklists())) {
    AppendFormat(out, "checklists \"%s\"\n", lists->title.c_str());
    const ChecklistPageSet& pages = lists->Pages();
    for (int p = 0; p < kChecklistPageCount; ++p) {
      std::string line = "  " + pages[p].continent + ":";
      bool any = false;
      // Bounded by both the page's boxes and the window's flags, so neither is indexed past its
      // end. Only boxes whose flag is exactly 1 are listed, and a page with none prints "-".
      for (size_t b = 0; b < pages[p].boxes.size() && b < lists->boxes[p].size(); ++b) {
        if (lists->boxes[p][b] != 1) continue;
        line += " " + Trim(pages[p].boxes[b].caption, " ");
        any = true;
      }
      if (!any) line += " -";
      out += line + "\n";
    }
  }
  return out;
}

}  // namespace korvane::posix
