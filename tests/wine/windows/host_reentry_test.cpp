// The host calls in from its own messages: a timer of its window, or any message its window
// procedure handles. Those run whenever this thread dispatches messages: inside the modal header
// form, inside the "Output" box, and while FreeLibrary waits for the display thread. Each case
// plays such a host: a thread timer whose procedure calls the entry points.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "resources/resource.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

constexpr double kNoon = kMarch14 + 0.5;

// What the host's timer does, once; a timer procedure takes no context of its own.
std::function<void()> g_onTimer;
std::atomic<bool> g_timerRan{false};

void CALLBACK HostTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_timerRan.exchange(true)) return;
  if (g_onTimer) g_onTimer();
}

// A host timer armed for the next dispatch of this thread's messages.
class HostTimerOnce {
 public:
  explicit HostTimerOnce(std::function<void()> action) {
    g_timerRan.store(false);
    g_onTimer = std::move(action);
    id_ = SetTimer(nullptr, 0, 10, HostTimer);
  }
  ~HostTimerOnce() {
    KillTimer(nullptr, id_);
    g_onTimer = nullptr;
  }
  HostTimerOnce(const HostTimerOnce&) = delete;
  HostTimerOnce& operator=(const HostTimerOnce&) = delete;
  bool Armed() const { return id_ != 0; }

 private:
  UINT_PTR id_ = 0;
};

// The robot closes a window only once the host's timer has run inside it (or after 10 s).
void AfterTheTimer() {
  for (int waited = 0; waited < 1000 && !g_timerRan.load(); ++waited) Sleep(10);
}

// The header form is up while the host's timer asks for the results: the form holds no lock the
// results call needs, and the session the timer sees is already the new one, not yet exporting.
TEST(HostReentry, AResultsCallFromTheHostWhileTheHeaderFormIsUpIsAnswered) {
  WorkFolder work;
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  std::string fromTimer;
  DialogRobot robot(
      [](HWND form) {
        AfterTheTimer();
        ClickButton(form, IDOK);
      },
      [](HWND) { AfterTheTimer(); });
  HostTimerOnce timer([&] {
    dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m");
    fromTimer = dll.Result();
  });
  ASSERT_TRUE(timer.Armed());
  EXPECT_EQ(dll.Reset("DL1AAA", 1), 1);
  ASSERT_TRUE(g_timerRan.load()) << "the timer never ran inside the form";
  EXPECT_NE(fromTimer.find("20m\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\n"), std::string::npos)
      << fromTimer;
  std::vector<SeenDialog> seen = robot.Seen();
  ASSERT_EQ(seen.size(), 1u) << "no Output box while the form is up";
  EXPECT_EQ(seen[0].caption, "KORVANE Contest ");

  // Confirmed: the export runs from the next results call, with the QSO logged in the form.
  const std::string report = dll.Result();
  EXPECT_NE(report.find("Total\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\n"), std::string::npos) << report;
  seen = robot.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, L"File produced: DL1AAA.log");
}

// The Output box is up while the host's timer logs a QSO and asks for the results again, which
// replaces the results text: the results call that showed the box hands back the text that
// stands when it returns, the one with that QSO, never the one it had before the box.
TEST(HostReentry, TheOutputBoxsResultsCallHandsBackTheTextThatStands) {
  WorkFolder work;
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  DialogRobot robot([](HWND form) { ClickButton(form, IDOK); }, [](HWND) { AfterTheTimer(); });
  ASSERT_EQ(dll.Reset("DL1AAA", 1), 1);
  ASSERT_EQ(dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
  const auto result = reinterpret_cast<KorvaneGetResultFn>(dll.Proc("GetResult0"));
  const char* innerText = nullptr;
  // Copied into room taken beforehand: the copy must not take the heap block the first call's
  // text may have been freed into.
  std::string fromTimer;
  fromTimer.reserve(1 << 16);
  HostTimerOnce timer([&] {
    dll.Add("DL1AAA", "JA1ABC", kNoon, 14086000, "002", "013", "JA", "AS", "20m");
    int innerFlag = 0;
    innerText = result(&innerFlag);
    fromTimer.assign(innerText != nullptr ? innerText : "<null>");
  });
  int flag = 0;
  const char* outerText = result(&flag);
  ASSERT_TRUE(g_timerRan.load()) << "the timer never ran inside the Output box";
  EXPECT_EQ(flag, -1);
  const std::string both = "20m\t 2\t 30\t 2\t 1\t 1\t 0\t 0\r\n";
  EXPECT_NE(fromTimer.find(both), std::string::npos) << fromTimer;
  EXPECT_EQ(outerText, innerText) << "the first call handed back a text replaced under it";
  ASSERT_NE(outerText, nullptr);
  EXPECT_EQ(std::string(outerText), fromTimer);
  const std::vector<SeenDialog> seen = robot.Seen();
  ASSERT_EQ(seen.size(), 3u) << "the form and both results calls' boxes";
  EXPECT_EQ(seen[1].caption, "Output");
  EXPECT_EQ(seen[2].caption, "Output");
}

// The host's window: a message posted to it runs `g_onPosted`, as a host's command does.
std::function<void()> g_onPosted;

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    if (g_onPosted) g_onPosted();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// FreeLibrary waits for the display thread with this thread's messages flowing (the host serves
// the display's automation calls on it); a host command dispatched then calls in. The call finds
// the session as it stands, no new one, and a session start made there starts no display
// thread that would outlive the library.
TEST(HostReentry, CallsFromTheHostDuringFreeLibraryFindTheSessionAndStartNothing) {
  WorkFolder work;
  WriteBytes(work.File("Plugins\\KORVANE.ini"), "[Settings]\r\nStart=0\r\n");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KorvaneReentryHost";
  RegisterClassW(&windowClass);
  const HWND host = CreateWindowExW(0, L"KorvaneReentryHost", L"Telk", WS_OVERLAPPED, 0, 0, 10, 10,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(GetModuleHandleA("Stats.dll"), nullptr) << "an earlier case left Stats.dll loaded";
  const long threadsBefore = OwnThreads();
  std::string fromUnload = "<not called>";
  int resetDuringUnload = 0;
  bool freed = false;
  {
    StatsDll dll;
    ASSERT_TRUE(dll.Loaded());
    ASSERT_EQ(dll.Reset("DL1AAA", 0), 1);
    ASSERT_EQ(dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
    const auto reset = reinterpret_cast<KorvaneResetStatsFn>(dll.Proc("ResetStats0"));
    const auto result = reinterpret_cast<KorvaneGetResultFn>(dll.Proc("GetResult0"));
    g_onPosted = [&] {
      if (freed) return;
      int flag = 0;
      const char* text = result(&flag);
      fromUnload = text != nullptr ? text : "<null>";
      KorvaneDate start{kMarch14, KORVANE_DATE_VALID, 0};
      KorvaneDate end{kMarch15, KORVANE_DATE_VALID, 0};
      // "Start" at 0 again: a session start that could start a display would start one.
      WritePrivateProfileStringA("Settings", "Start", "0",
                                 work.File("Plugins\\KORVANE.ini").c_str());
      resetDuringUnload = reset("", 0, "DL1AAA", &start, &end, "", "", "", "", "", "", "", "", "",
                                "DL", 0, 0, 0, 0.0, 0.0, "", "EU", "");
    };
    PostMessageW(host, WM_APP, 0, 0);
    dll.Free();
    freed = true;
  }
  // Had FreeLibrary not dispatched it, the message runs here, and calls nothing.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  g_onPosted = nullptr;
  DestroyWindow(host);
  EXPECT_EQ(GetModuleHandleA("Stats.dll"), nullptr);
  EXPECT_NE(fromUnload.find("20m\t 1\t 15\t 1\t 1\t 0\t 0\t 0\r\n"), std::string::npos)
      << "answered from the session as it stands\n"
      << fromUnload;
  EXPECT_EQ(resetDuringUnload, 1);
  for (int waited = 0; waited < 500 && OwnThreads() > threadsBefore; ++waited) Sleep(10);
  EXPECT_EQ(OwnThreads(), threadsBefore) << "a display thread outlives the library";

  // The next load starts afresh.
  StatsDll again;
  ASSERT_TRUE(again.Loaded());
  EXPECT_EQ(again.Result().find("20m\t"), std::string::npos) << "a fresh library has no QSO";
  again.Free();
}

}  // namespace
}  // namespace korvane::wintest
