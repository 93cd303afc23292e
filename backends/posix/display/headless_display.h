#ifndef KORVANE_BACKENDS_POSIX_DISPLAY_HEADLESS_DISPLAY_H
#define KORVANE_BACKENDS_POSIX_DISPLAY_HEADLESS_DISPLAY_H

// The display without windows: plain objects stand in for the three windows, the Setup dialog and
// the host's automation object, and the same Setup rules and live cycle run over them. A refresh
// request waits until Pump runs it; requests made while one waits become that one, as the Setup
// window's queue holds at most one refresh message. Print tells what the windows would show.

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "display/display_windows.h"
#include "display/host_link.h"
#include "display/recording_canvas.h"
#include "display/setup_rules.h"

namespace korvane::posix {

class CountingIndicator : public Indicator {
 public:
  void Redraw() override { ++redraws; }
  int redraws = 0;
};

// The grid control of a worked-bands window at its template size, in pixels.
constexpr Rect kHeadlessGridItem{0, 0, 400, 205};

// Paints once when it opens and again at each invalidation, from the display's values as they
// are then; `painted` keeps the last picture, as a window shows it between repaints.
class PlainGridWindow : public GridWindow {
 public:
  // Without a state nothing is painted.
  explicit PlainGridWindow(bool topmost, const DisplayState* state = nullptr);
  bool IsVisible() const override { return visible; }
  void SetTitle(const std::string& text) override { title = text; }
  void Close() override { visible = false; }
  void InvalidateGrid() override;

  bool onTop;
  bool visible = true;
  std::string title = "Multiplier";
  int invalidations = 0;
  RecordingCanvas painted;

 private:
  void Paint();
  const DisplayState* state_;
};

// Its boxes are the pages it was opened with, every box of them.
class PlainChecklistWindow : public ChecklistWindow {
 public:
  PlainChecklistWindow(bool topmost, const ChecklistPageSet& pages)
      : ChecklistWindow(pages), onTop(topmost), boxes(EmptyChecklistFlags(pages)) {}
  bool IsVisible() const override { return visible; }
  void SetTitle(const std::string& text) override { title = text; }
  void Close() override { visible = false; }
  // The boxes show what was last pushed; they start unchecked.
  void PushFlags() override { boxes = Flags(); }

  bool onTop;
  bool visible = true;
  std::string title = "Multiplier";
  ChecklistFlags boxes;
};

class PlainCallAreaWindow : public CallAreaWindow {
 public:
  explicit PlainCallAreaWindow(bool topmost);
  bool IsVisible() const override { return visible; }
  void SetTitle(const std::string& text) override { title = text; }
  void Close() override { visible = false; }
  CallAreaMarks& Marks() override { return marks_; }
  void PushMarks() override { ++pushes; }

  bool onTop;
  bool visible = true;
  std::string title = "Call_Area";
  int pushes = 0;
  std::array<CountingIndicator, kCallAreaCount> indicators;

 private:
  CallAreaMarks marks_;
};

// The pace window's figures area at its template size, in pixels.
constexpr Rect kHeadlessPaceItem{0, 0, 380, 330};

// Paints each view it is shown, as the window does; `painted` keeps the last picture and `shown`
// every view's lines in turn ("loading" before a target's figures).
class PlainPaceWindow : public PaceWindow {
 public:
  explicit PlainPaceWindow(bool topmost) : onTop(topmost) {}
  bool IsVisible() const override { return visible; }
  void SetTitle(const std::string& text) override { title = text; }
  void Close() override { visible = false; }
  void Show(const PaceView& view) override;

  bool onTop;
  bool visible = true;
  std::string title = "Pace";
  RecordingCanvas painted;
  std::vector<std::vector<std::string>> shown;
};

// A clock a script sets; 0 stands for the system's.
class ScriptedPaceClock : public PaceClock {
 public:
  double Now() const override { return now != 0.0 ? now : SystemPaceClock().Now(); }
  double now = 0.0;
};

class PlainWindowFactory : public WindowFactory {
 public:
  // The grid windows paint from `state`; none when it is null.
  explicit PlainWindowFactory(const DisplayState* state = nullptr) : state_(state) {}
  std::unique_ptr<GridWindow> OpenGrid(bool onTop) override;
  std::unique_ptr<ChecklistWindow> OpenChecklists(bool onTop,
                                                  const ChecklistPageSet& pages) override;
  std::unique_ptr<CallAreaWindow> OpenCallArea(bool onTop) override;
  std::unique_ptr<PaceWindow> OpenPace(bool onTop) override;
  int opened = 0;

 private:
  const DisplayState* state_;
};

// The host's automation object as a script sets it.
class ScriptedHostLink : public HostLink {
 public:
  bool Attach() override {
    attached = present;
    return attached;
  }
  bool Attached() const override { return attached; }
  bool GetEntryText(int selector, std::string* text) override;
  bool Frequency(double* hz) override;
  bool SendCommand(const std::string& command) override;

  bool present = true;  // whether a running host object is there to attach to
  bool attached = false;
  std::string call;
  double frequencyHz = 0.0;
  bool failing = false;  // every call fails as an automation error would
  std::vector<std::string> commands;
};

class PlainSetupView : public SetupView {
 public:
  explicit PlainSetupView(std::atomic<int>* queue) : queue_(queue) {}
  void MoveTo(WindowPos pos) override { position = pos; }
  void SetTexts(const SetupTexts& value) override { texts = value; }
  void PushStates(const SetupStates& states) override { boxes = states; }
  void PostRefreshToSelf() override { queue_->store(1); }

  WindowPos position;
  SetupTexts texts;
  SetupStates boxes;

 private:
  std::atomic<int>* queue_;
};

class HeadlessDisplay : public RefreshPoster {
 public:
  // `memory` outlives every display started here, as the cycle's values outlive Setup windows.
  HeadlessDisplay(Contest& contest, DisplayState& state, Settings& settings, CycleMemory& memory);
  ~HeadlessDisplay() override;
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

  // Builds the Setup window and initialises it, which queues the first refresh. False when one
  // is already running.
  bool Start();
  // Closes the windows and ends the Setup window. False when none is running.
  bool Stop();
  bool Running() const { return setup_ != nullptr; }

  void PostRefresh() override { queue_.store(1); }
  // Runs the cycle when a refresh is waiting as it begins; returns how many ran (0 or 1). A
  // refresh requested meanwhile waits for the next pump.
  int Pump();

  ScriptedHostLink& Host() { return host_; }
  ScriptedPaceClock& Clock() { return clock_; }
  // The country file the pace window reads when the user chose none.
  void SetShippedCountryFile(const std::string& path) { shippedCountryFile_ = path; }
  // Null when not running.
  SetupController* Setup() { return setup_.get(); }
  PlainSetupView* View() { return view_.get(); }
  // 1 while a refresh waits, else 0.
  int Queued() const { return queue_.load(); }

  // What the windows show, one line per item, "\n" line ends: the band names, call-area
  // countries and checklist pages are those of the contest shown.
  std::string Print();

 private:
  Contest& contest_;
  DisplayState& state_;
  Settings& settings_;
  CycleMemory& memory_;
  ScriptedHostLink host_;
  ScriptedPaceClock clock_;
  std::string shippedCountryFile_;
  PlainWindowFactory factory_{&state_};
  std::atomic<int> queue_{0};
  std::unique_ptr<PlainSetupView> view_;
  std::unique_ptr<SetupController> setup_;
};

}  // namespace korvane::posix

#endif  // KORVANE_BACKENDS_POSIX_DISPLAY_HEADLESS_DISPLAY_H
