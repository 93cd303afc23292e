// The live display of Stats.dll under Wine: a stand-in host object, sessions, QSOs and typed
// calls through the entry points, and the windows read back through Win32. One program runs
// every case, so Wine starts once.
//   korvane-display-wine-test [GTEST FLAGS] STATS.DLL WORKDIR SHOTDIR
//
// The cases are the steps of one session with the plug-in: each starts from where the one before
// left the display (its windows, its INI file, the host's state), so they run in the order
// written and not on their own (no shuffling, no filter that leaves out an earlier step).

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "plugin/korvane_stats.h"
#include "resources/resource.h"
#include "stand_in_host.h"

namespace {

// Lets COM deliver the display thread's calls to the stand-in host meanwhile.
void Pump(DWORD ms) {
  const DWORD begin = GetTickCount();
  for (;;) {
    const DWORD elapsed = GetTickCount() - begin;
    if (elapsed >= ms) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
  const DWORD begin = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - begin > timeoutMs) return false;
    Pump(20);
  }
  return true;
}

std::string Narrow(const std::wstring& wide) {
  std::string out;
  for (wchar_t c : wide) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

std::wstring Title(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

std::string NarrowTitle(HWND window) { return Narrow(Title(window)); }

std::wstring Wide(const char* utf8) {
  wchar_t out[512] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out, 512);
  return out;
}

// ---- the plug-in ----

struct Plugin {
  HMODULE module = nullptr;
  KorvaneResetStatsFn reset = nullptr;
  KorvaneQsoFn add = nullptr;
  KorvaneQsoFn remove = nullptr;
  KorvaneCheckCallFn check = nullptr;
  KorvaneGetResultFn result = nullptr;

  template <class Fn>
  Fn Lookup(const char* name) {
    // Through a plain pointer: the exports' types are known from the header, not from FARPROC.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }

  bool Load(const std::wstring& path) {
    module = LoadLibraryW(path.c_str());
    if (module == nullptr) return false;
    reset = Lookup<KorvaneResetStatsFn>("ResetStats0");
    add = Lookup<KorvaneQsoFn>("AddData0");
    remove = Lookup<KorvaneQsoFn>("RemoveData0");
    check = Lookup<KorvaneCheckCallFn>("CheckCall0");
    result = Lookup<KorvaneGetResultFn>("GetResult0");
    return reset && add && remove && check && result;
  }
};

// What the command line gives: Stats.dll, the work folder (current while the cases run) and the
// folder for the screenshots.
std::wstring g_dllPath;
std::wstring g_workDirWide;
std::string g_workDir;
std::string g_shotDir;

Plugin g_plugin;
StandInHost* g_host = nullptr;

// 2020-03-14 to 2020-03-15.
void StartSession(const char* ownCall, const char* prefix, const char* continent) {
  KorvaneDate start{43904.0, KORVANE_DATE_VALID, 0};
  KorvaneDate end{43905.0, KORVANE_DATE_VALID, 0};
  const std::string folder = g_workDir + "\\";
  g_plugin.reset(folder.c_str(), 0, ownCall, &start, &end, "", "", "", "", "", "", "", "", "",
                 prefix, 0, 0, 0, 0.0, 0.0, "", continent, "");
}

struct Qso {
  const char* call;
  const char* band;
  unsigned freq;
  const char* prefix;
  const char* continent;
  const char* nrRcvd;
  double minute;
};

int Log(KorvaneQsoFn fn, const Qso& q) {
  KorvaneDate time{43904.5 + q.minute / 1440.0, KORVANE_DATE_VALID, 0};
  return fn("DL1AAA", q.call, &time, nullptr, nullptr, nullptr, 0, q.freq, "RTTY", "599", "599",
            "001", q.nrRcvd, "", "", "", "", "", "", "", "", q.call, q.prefix, 0, 0, 0, 0.0, 0.0,
            "", q.continent, "", q.band, "");
}

void Results() {
  int flag = 0;
  g_plugin.result(&flag);
}

// The call check posts a refresh when none is pending, as the host's typing does.
void Check(const char* call) {
  char out1[256] = {};
  char out2[256] = {};
  g_plugin.check(call, 0, 0, "RTTY", "", "", "", "", "", "", "", "", call, "G", 0, 0, 0, 0.0, 0.0,
                 "", "EU", "", "", "", "20m", "20m", out1, out2);
}

const Qso kQsos[] = {
    {"DL1ABC", "20m", 14080000, "DL", "EU", "012", 1},
    {"K1ABC", "20m", 14081000, "K", "NA", "013", 2},
    {"VE3XYZ", "20m", 14082000, "VE", "NA", "014", 3},
    {"UA2FAA", "20m", 14083000, "UA2/f", "EU", "015", 4},
    {"JA1XYZ", "40m", 7030000, "JA", "AS", "016", 5},
    {"DL1ABC", "40m", 7031000, "DL", "EU", "017", 6},
};

void LogAll() {
  for (const Qso& q : kQsos) Log(g_plugin.add, q);
  Results();
}

// ---- the windows ----

struct Windows {
  HWND setup = nullptr;
  HWND grid = nullptr;
  HWND areas = nullptr;
  HWND lists = nullptr;
  HWND pace = nullptr;
  int count = 0;

  bool AllOpen() const { return setup && grid && areas && lists; }
};

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Windows*>(param);
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || thread == GetCurrentThreadId()) return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  if (std::wstring(cls) != L"#32770") return TRUE;
  ++found->count;
  if (GetDlgItem(window, IDC_SETUP_VIEW) != nullptr) {
    found->setup = window;
  } else if (GetDlgItem(window, IDC_TABS) != nullptr) {
    found->lists = window;
  } else if (GetDlgItem(window, IDC_AREA_K2) != nullptr) {
    found->areas = window;
  } else if (GetDlgItem(window, IDC_GRID) != nullptr) {
    found->grid = window;
  } else if (GetDlgItem(window, IDC_PACE_VIEW) != nullptr) {
    found->pace = window;
  }
  return TRUE;
}

// The display thread's dialogs, visible or not.
Windows Find() {
  Windows found;
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string Describe(const Windows& w) {
  return std::to_string(w.count) + " dialogs:" + (w.setup ? " setup" : "") + (w.grid ? " grid" : "") +
         (w.areas ? " areas" : "") + (w.lists ? " lists" : "") + (w.pace ? " pace" : "");
}

bool AllOpenSoon() {
  return WaitUntil([] { return Find().AllOpen(); });
}

struct FindText {
  std::wstring text;
  HWND found;
};

BOOL CALLBACK MatchText(HWND window, LPARAM param) {
  auto* want = reinterpret_cast<FindText*>(param);
  if (Title(window) == want->text) {
    want->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND ChildWithText(HWND parent, const wchar_t* text) {
  FindText want{text, nullptr};
  EnumChildWindows(parent, &MatchText, reinterpret_cast<LPARAM>(&want));
  return want.found;
}

// Checklist box by caption: 1 ticked, 0 not, -1 missing.
int Ticked(HWND lists, const wchar_t* caption) {
  HWND box = ChildWithText(lists, caption);
  if (box == nullptr) return -1;
  return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return color;
}

// A point inside the ellipse of an indicator, clear of its centred digit.
COLORREF IndicatorFace(HWND areas, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(areas, id), &r);
  return ScreenPixel(r.left + (r.right - r.left) / 4 + 1, (r.top + r.bottom) / 2);
}

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%06lX", static_cast<unsigned long>(c));
  return text;
}

// The cycle ends after the host's last answer: what it paints or ticks last may take a moment.
// The value read once it shows `expected` or the wait has run out.
template <class T>
T Soon(const std::function<T()>& read, T expected) {
  WaitUntil([&] { return read() == expected; }, 2000);
  return read();
}

// A checklist box's tick, once the cycle has had its moment.
int TickedSoon(HWND lists, const wchar_t* caption, int expected) {
  return Soon<int>([&] { return Ticked(lists, caption); }, expected);
}

// An indicator's face (as text, so that a failure shows it in hex), once painted.
std::string FaceSoon(HWND areas, int id, COLORREF expected) {
  return Hex(Soon<COLORREF>([&] { return IndicatorFace(areas, id); }, expected));
}

std::string PixelSoon(int x, int y, COLORREF expected) {
  return Hex(Soon<COLORREF>([&] { return ScreenPixel(x, y); }, expected));
}

std::string Ini(const char* key) {
  char value[100] = {};
  const std::string path = g_workDir + "\\Plugins\\KORVANE.ini";
  GetPrivateProfileStringA("Settings", key, "<none>", value, sizeof(value), path.c_str());
  return value;
}

// The key's value once it reads `expected` or the wait has run out.
std::string IniSoon(const char* key, const std::string& expected) {
  WaitUntil([&] { return Ini(key) == expected; }, 2000);
  return Ini(key);
}

void WriteIni(const char* key, const char* value) {
  const std::string path = g_workDir + "\\Plugins\\KORVANE.ini";
  WritePrivateProfileStringA("Settings", key, value, path.c_str());
}

bool Topmost(HWND window) {
  return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void Click(HWND setup, int id) { PostMessageW(GetDlgItem(setup, id), BM_CLICK, 0, 0); }

int SetupBox(HWND setup, int id) {
  return SendMessageW(GetDlgItem(setup, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

int Left(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return static_cast<int>(r.left);
}

int CommandCount() { return static_cast<int>(g_host->commands.size()); }

// Waits for one more live cycle that got as far as the frequency.
bool Cycle(const char* call = "G4ABC") {
  const int before = g_host->frequencyReads;
  Check(call);
  return WaitUntil([&] { return g_host->frequencyReads > before; }) && (Pump(150), true);
}

// A 24-bit BMP of the screen rectangle of `window`, caption and frame included; false when
// the window has no area or the file cannot be written.
bool SaveShot(HWND window, const std::string& file) {
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const int stride = (w * 3 + 3) & ~3;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
  header.bfSize = header.bfOffBits + stride * h;
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out != nullptr) {
    std::fwrite(&header, sizeof(header), 1, out);
    std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
    std::fwrite(bits, 1, static_cast<size_t>(stride) * h, out);
    std::fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return out != nullptr && w > 0 && h > 0;
}

void ExpectShot(HWND window, const std::string& file) {
  EXPECT_TRUE(SaveShot(window, file)) << "screenshot " << file;
}

bool DisplayGone() {
  return WaitUntil([] { return Find().count == 0; }, 6000);
}

// The windows sit apart, so that the screen shows each of them whole.
void PlaceWindows() {
  WriteIni("Setup_x", "20");
  WriteIni("Setup_y", "12");
  WriteIni("dxcc_x", "20");
  WriteIni("dxcc_y", "150");
  WriteIni("area_x", "520");
  WriteIni("area_y", "12");
  WriteIni("dxcc_extended_x", "20");
  WriteIni("dxcc_extended_y", "430");
  WriteIni("pace_x", "600");
  WriteIni("pace_y", "300");
}

// The four windows as LANGUAGE-setup.bmp, -grid, -call-area and -checklists.
void Shots(const char* language) {
  // The repaints the last cycle asked for reach the screen first.
  Pump(500);
  const Windows w = Find();
  const std::string prefix = g_shotDir + "\\" + language + "-";
  ExpectShot(w.setup, prefix + "setup.bmp");
  ExpectShot(w.grid, prefix + "grid.bmp");
  ExpectShot(w.areas, prefix + "call-area.bmp");
  ExpectShot(w.lists, prefix + "checklists.bmp");
}

// ---- the pace window ----

// The lines the pace window painted last: its view control's text, one line per painted row.
std::vector<std::wstring> PaceText(HWND pace) {
  HWND view = GetDlgItem(pace, IDC_PACE_VIEW);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(view)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(view, &text[0], static_cast<int>(text.size()))));
  std::vector<std::wstring> lines;
  size_t at = 0;
  for (size_t end; (end = text.find(L"\r\n", at)) != std::wstring::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  lines.push_back(text.substr(at));
  return lines;
}

std::string Joined(const std::vector<std::wstring>& lines, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < lines.size(); ++i) out += (i > from ? "\n" : "") + Narrow(lines[i]);
  return out;
}

// The part of the English window below the session's figures: the target's standing or why
// there is none, its wrapped lines joined again (they are cut at blanks).
std::string TargetPart(HWND pace) {
  const std::vector<std::wstring> lines = PaceText(pace);
  std::string out;
  bool below = false;
  for (const std::wstring& line : lines) {
    if (below) out += (out.empty() ? "" : " ") + Narrow(line);
    below = below || line.rfind(L"Projection", 0) == 0;
  }
  return out;
}

// A file chosen for the target or the country file as the open-file dialog hands it on: the
// Setup window takes it from WM_COPYDATA and carries it out before answering.
void ChooseFile(HWND setup, int button, const std::wstring& path) {
  COPYDATASTRUCT data{static_cast<ULONG_PTR>(button), static_cast<DWORD>(path.size() * sizeof(wchar_t)),
                      const_cast<wchar_t*>(path.data())};
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(setup, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 20000,
                      &answer);
}

std::wstring WorkPath(const char* name) { return g_workDirWide + L"\\" + Wide(name); }
std::string WorkPathNarrow(const char* name) { return g_workDir + "\\" + name; }

void WriteWorkFile(const char* name, const std::string& bytes) {
  FILE* out = _wfopen(WorkPath(name).c_str(), L"wb");
  ASSERT_NE(out, nullptr) << name;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

// A Cabrillo log of DL2KRV on 16 March 2019: `early` QSOs from 08:00 on (before the session's
// 12:06), then ten in the afternoon, then the `extra` lines.
std::string TargetLog(int early, const char* extra = "") {
  static const char* const kCalls[] = {"K1AA", "VE3AA", "JA1AA", "OK1AA", "F5AA",
                                       "I2AA", "UA3AA", "VK2AA", "ZS6AA", "DL3AA"};
  std::string log = "START-OF-LOG: 3.0\r\nCONTEST: KORVANE\r\nCALLSIGN: DL2KRV\r\n";
  char line[128];
  for (int i = 0; i < early + 10; ++i) {
    const int minutes = i < early ? 8 * 60 + i * 10 : 14 * 60 + (i - early) * 5;
    std::snprintf(line, sizeof(line), "QSO: %d RY 2019-03-16 %02d%02d DL2KRV 599 %03d %s 599 %03d\r\n",
                  i % 2 == 0 ? 14085 : 7035, minutes / 60, minutes % 60, i + 1, kCalls[i % 10],
                  100 + i);
    log += line;
  }
  return log + extra + "END-OF-LOG:\r\n";
}

struct Owned {
  HWND owner;
  HWND found;
};

BOOL CALLBACK MatchOwner(HWND window, LPARAM param) {
  auto* want = reinterpret_cast<Owned*>(param);
  if (GetWindow(window, GW_OWNER) == want->owner && IsWindowVisible(window)) want->found = window;
  return TRUE;
}

// A visible window that `owner` owns (the open-file dialog), or null.
HWND OwnedWindow(HWND owner) {
  Owned want{owner, nullptr};
  EnumWindows(&MatchOwner, reinterpret_cast<LPARAM>(&want));
  return want.found;
}

// The pace window's picture as LANGUAGE-pace[-WHAT].bmp.
void PaceShot(HWND pace, const std::string& name) {
  Pump(300);
  ExpectShot(pace, g_shotDir + "\\" + name + ".bmp");
}

constexpr COLORREF kWorked = 0xFF00FF;
constexpr COLORREF kNotWorked = 0x00FF00;

// ---- the cases ----

// The work folder made current with its Plugins folder, COM, and the stand-in host registered
// as the running "Telk2.Application" for the whole run.
class StandInHostEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetCurrentDirectoryW(g_workDirWide.c_str());
    CreateDirectoryW(L"Plugins", nullptr);
    CoInitialize(nullptr);
    g_host = &host_;
    ASSERT_TRUE(host_.Register()) << "stand-in host registered as Telk2.Application: "
                                  << host_.lastError;
    host_.frequencyHz = 14080000.0;
  }
  void TearDown() override {
    host_.Revoke();
    CoUninitialize();
  }

 private:
  StandInHost host_;
};

// The display's windows as the last step found them, and the grid's place on the screen.
class LiveDisplay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(g_plugin.module, nullptr) << "Stats.dll is not loaded"; }

  static Windows w;
  static RECT gridRect;
};

Windows LiveDisplay::w;
RECT LiveDisplay::gridRect{};

TEST(StatsDll, LoadsAndExportsTheEntryPoints) { ASSERT_TRUE(g_plugin.Load(g_dllPath)); }

// The first session: nothing chosen yet, so only the Setup window opens, at 10, 10.
class FirstSession : public LiveDisplay {};

TEST_F(FirstSession, OpensOnlyTheSetupWindowAtTenTen) {
  StartSession("DL1AAA", "DL", "EU");
  ASSERT_TRUE(WaitUntil([] { return Find().setup != nullptr; })) << "session start opens Setup";
  EXPECT_TRUE(WaitUntil([] { return g_host->frequencyReads > 0; })) << "first refresh runs a cycle";
  w = Find();
  RECT r{};
  GetWindowRect(w.setup, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(w.count, 1) << "no display window";
  EXPECT_EQ(SetupBox(w.setup, IDC_SETUP_DXCC), 0) << "box DXCC unticked";
}

TEST_F(FirstSession, SetupWindowHasItsTextsStaysOnTopAndCannotBeClosed) {
  EXPECT_EQ(NarrowTitle(w.setup), "Setup KORVANE-2020");
  EXPECT_EQ(NarrowTitle(GetDlgItem(w.setup, IDC_SETUP_VIEW)), "To display");
  EXPECT_EQ(NarrowTitle(GetDlgItem(w.setup, IDC_SETUP_CALL_AREA)), "Area JA,W,VE,VK");
  EXPECT_TRUE(Topmost(w.setup));
  const UINT close = GetMenuState(GetSystemMenu(w.setup, FALSE), SC_CLOSE, MF_BYCOMMAND);
  EXPECT_TRUE(close != 0xFFFFFFFF && (close & MF_DISABLED) != 0) << "Setup's Close item disabled";
}

TEST_F(FirstSession, AttachAndFirstCycleSendModeBaudRateAndSp1) {
  // The host's calls reach it only while this thread pumps: the cycle's last command may still
  // be on its way when the frequency has been read.
  WaitUntil([] { return g_host->commands.size() >= 3; }, 2000);
  // The frequency moved from 0: <SP1>.
  EXPECT_EQ(g_host->commands,
            (std::vector<std::string>{"<MODE:RTTY>", "<BAUDRATE:45.45>", "<SP1>"}));
}

// Esc ends the Setup window; the next session that finds "Start" at 0 starts a new display,
// which opens the three windows the INI file asks for.
class DisplayWindows : public LiveDisplay {};

TEST_F(DisplayWindows, EscEndsTheDisplayAndTheIniOpensAllThreeWindowsAfterTheNextStart) {
  PostMessageW(Find().setup, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(DisplayGone()) << "Esc in the Setup window ends the display";
  WriteIni("DXCC", "1");
  WriteIni("setup_view_dxcc_extended", "1");
  WriteIni("Call_Area", "1");
  PlaceWindows();
  StartSession("DL1AAA", "DL", "EU");  // "Start" is 1 now: this session leaves the display off
  Pump(300);
  EXPECT_EQ(Find().count, 0) << "a session that finds Start=1 starts no display";
  StartSession("DL1AAA", "DL", "EU");
  EXPECT_TRUE(AllOpenSoon()) << Describe(Find());
}

TEST_F(DisplayWindows, OpenWhereTheIniPlacesThemWithTheirBoxesTicked) {
  LogAll();
  g_host->call.clear();
  EXPECT_TRUE(Cycle()) << "a call check posts a refresh";
  w = Find();
  EXPECT_EQ(Left(w.setup), 20) << "Setup restored at Setup_x";
  EXPECT_EQ(Left(w.areas), 520) << "call-area window at area_x";
  const struct {
    int id;
    int ticked;
  } kBoxes[] = {{IDC_SETUP_DXCC, 1}, {IDC_SETUP_EXT_DXCC, 1}, {IDC_SETUP_CALL_AREA, 1},
                {IDC_SETUP_ON_TOP, 0}};
  for (const auto& box : kBoxes) EXPECT_EQ(SetupBox(w.setup, box.id), box.ticked) << box.id;
  EXPECT_FALSE(Topmost(w.grid)) << "display windows not topmost by default";
}

TEST_F(DisplayWindows, TitlesTicksAndIndicatorsShowWhatTwentyMetresWorked) {
  EXPECT_EQ(NarrowTitle(w.lists), "KORVANE-2020 worked DXCC 6 of 338 on 20m");
  EXPECT_EQ(NarrowTitle(w.grid), "KORVANE-2020 worked DXCC 6 of 338 on 20m") << "no call typed";
  EXPECT_EQ(NarrowTitle(w.areas), "Area on 20m");
  const struct {
    const wchar_t* box;
    int ticked;
  } kTicks[] = {{L"DL", 1}, {L"UA2", 1} /* by UA2/f */, {L"K", 1}, {L"VE", 1}, {L"9A", 0},
                {L"JA", 0} /* worked on 40m only */};
  for (const auto& tick : kTicks) {
    EXPECT_EQ(TickedSoon(w.lists, tick.box, tick.ticked), tick.ticked) << Narrow(tick.box);
  }
  const struct {
    const char* name;
    int id;
    COLORREF face;
  } kFaces[] = {{"K1", IDC_AREA_K1, kWorked},
                {"K2", IDC_AREA_K2, kNotWorked},
                {"VE3", IDC_AREA_VE1 + 2, kWorked},
                {"JA1", IDC_AREA_JA1, kNotWorked}};
  for (const auto& face : kFaces) {
    EXPECT_EQ(FaceSoon(w.areas, face.id, face.face), Hex(face.face)) << face.name;
  }
  GetWindowRect(GetDlgItem(w.grid, IDC_GRID), &gridRect);
  EXPECT_EQ(PixelSoon(gridRect.left + 2, gridRect.top + 2, 0xC6FAFF), Hex(0xC6FAFF))
      << "grid list-mode background";
  Shots("en-list");
}

// The operator types a call worked on 20 m and 40 m.
TEST_F(DisplayWindows, TypedCallShowsTheBandsItWasWorkedOn) {
  g_host->call = L"DL1ABC";
  EXPECT_TRUE(Cycle()) << "typed call refreshes";
  w = Find();
  EXPECT_EQ(NarrowTitle(w.grid), "KORVANE-2020 worked with DL1ABC");
  const int h = (gridRect.bottom - gridRect.top) / 7;
  const struct {
    const char* name;
    int row;  // in rows of h from the top; 0: the background above the rows
    COLORREF color;
  } kRows[] = {{"info-mode background", 0, 0xC6FFFF},
               {"20 m row highlighted", 4, 0xFFFFC6},
               {"40 m row not highlighted", 3, 0xC6FFFF}};
  for (const auto& row : kRows) {
    EXPECT_EQ(PixelSoon(gridRect.left + 2, gridRect.top + row.row * h + 2, row.color),
              Hex(row.color))
        << row.name;
  }
  Shots("en");
}

TEST_F(DisplayWindows, TabClickShowsEachContinentPage) {
  HWND tabs = GetDlgItem(w.lists, IDC_TABS);
  const char* pages[] = {"eu", "af", "as", "na", "sa", "oc"};
  for (int p = 0; p < 6; ++p) {
    SendMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(p), 0);
    NMHDR header{tabs, IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(w.lists, WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
    Pump(200);
    ExpectShot(w.lists, g_shotDir + "\\en-page-" + pages[p] + ".bmp");
  }
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 5);
}

// "<SP1>" only once the frequency has moved by more than 300 Hz.
TEST_F(DisplayWindows, FrequencyMovedByMoreThan300HzSendsSp1) {
  const int commands = CommandCount();
  g_host->frequencyHz = 14080300.0;
  Cycle();
  EXPECT_EQ(CommandCount(), commands) << "300 Hz move sends nothing";
  g_host->frequencyHz = 14080301.0;
  Cycle();
  WaitUntil([&] { return CommandCount() >= commands + 1; }, 2000);
  EXPECT_TRUE(CommandCount() == commands + 1 && g_host->commands.back() == "<SP1>")
      << "301 Hz move sends <SP1>";
}

// A band change resets the call areas and marks the new band's.
TEST_F(DisplayWindows, BandChangeResetsTheCallAreasAndMarksTheNewBands) {
  g_host->frequencyHz = 7030000.0;
  g_host->call.clear();
  Cycle();
  w = Find();
  EXPECT_EQ(NarrowTitle(w.areas), "Area on 40m");
  EXPECT_EQ(FaceSoon(w.areas, IDC_AREA_K1, kNotWorked), Hex(kNotWorked)) << "K1 reset on 40m";
  EXPECT_EQ(FaceSoon(w.areas, IDC_AREA_JA1, kWorked), Hex(kWorked)) << "JA1 worked on 40m";
  EXPECT_EQ(TickedSoon(w.lists, L"JA", 1), 1) << "AS box JA ticked on 40m";
  EXPECT_EQ(TickedSoon(w.lists, L"K", 0), 0) << "NA box K not ticked on 40m";
}

// A removal resets the marks on the display thread; the refresh marks what the lists hold.
TEST_F(DisplayWindows, RemovalResetsTheMarksAndTheRefreshMarksWhatIsLeft) {
  g_host->frequencyHz = 14080000.0;
  Cycle();
  EXPECT_EQ(FaceSoon(w.areas, IDC_AREA_K1, kWorked), Hex(kWorked)) << "K1 worked again on 20m";
  const int before = g_host->frequencyReads;
  Log(g_plugin.remove, kQsos[1]);
  Results();
  EXPECT_TRUE(WaitUntil([&] { return g_host->frequencyReads > before; }))
      << "a removal posts a refresh";
  Pump(150);
  EXPECT_EQ(FaceSoon(w.areas, IDC_AREA_K1, kNotWorked), Hex(kNotWorked))
      << "K1 reset after its QSO is removed";
  EXPECT_EQ(FaceSoon(w.areas, IDC_AREA_VE1 + 2, kWorked), Hex(kWorked))
      << "VE3 marked again after the removal";
  EXPECT_EQ(TickedSoon(w.lists, L"K", 0), 0) << "NA box K cleared after the removal";
}

// A moved window writes its keys when the cursor passes over it.
TEST_F(DisplayWindows, MovedWindowWritesItsPlaceWhenTheCursorPasses) {
  SetWindowPos(w.areas, nullptr, 530, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(w.areas, WM_SETCURSOR, reinterpret_cast<WPARAM>(w.areas),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(Ini("area_x"), "530");
  EXPECT_EQ(Ini("area_y"), "40");
}

// Setup box DXCC: closes the grid window (destroyed) and writes 0; again opens it and writes 1.
TEST_F(DisplayWindows, SetupBoxDxccClosesAndReopensTheGrid) {
  const HWND oldGrid = w.grid;
  Click(w.setup, IDC_SETUP_DXCC);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(oldGrid); })) << "unticking destroys the grid";
  EXPECT_EQ(IniSoon("DXCC", "0"), "0");
  Click(w.setup, IDC_SETUP_DXCC);
  EXPECT_TRUE(WaitUntil([] { return Find().grid != nullptr; })) << "ticking opens the grid";
  // The key is written right after the window opens.
  EXPECT_EQ(IniSoon("DXCC", "1"), "1");
}

// Window on top: the windows close and reopen topmost.
TEST_F(DisplayWindows, WindowOnTopReopensTheWindowsTopmostAndBack) {
  const HWND oldAreas = Find().areas;
  Click(w.setup, IDC_SETUP_ON_TOP);
  EXPECT_TRUE(WaitUntil([&] {
    const Windows now = Find();
    return !IsWindow(oldAreas) && now.AllOpen() && Topmost(now.grid) && Topmost(now.areas) &&
           Topmost(now.lists);
  })) << "Window on top reopens the three windows topmost";
  EXPECT_EQ(Ini("setup_window_on_top"), "1");
  EXPECT_EQ(SetupBox(w.setup, IDC_SETUP_ON_TOP), 1);
  Click(w.setup, IDC_SETUP_ON_TOP);
  EXPECT_TRUE(WaitUntil([] {
    const Windows now = Find();
    return now.AllOpen() && !Topmost(now.grid);
  })) << "unticking Window on top reopens them as ordinary windows";
  EXPECT_EQ(Ini("setup_window_on_top"), "0");
}

// The user closes the call-area window: the next cycle forgets it, frees it, clears its box.
TEST_F(DisplayWindows, ClosedCallAreaWindowIsForgottenAndTickingReopensIt) {
  w = Find();
  const HWND areas = w.areas;
  PostMessageW(areas, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(areas); })) << "WM_CLOSE hides it";
  Cycle();
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(areas); })) << "the cycle destroys it";
  EXPECT_EQ(IniSoon("Call_Area", "0"), "0");
  EXPECT_EQ(SetupBox(w.setup, IDC_SETUP_CALL_AREA), 0) << "Setup box Call Area cleared";
  Click(w.setup, IDC_SETUP_CALL_AREA);
  EXPECT_TRUE(WaitUntil([] { return Find().areas != nullptr; })) << "ticking Call Area reopens it";
}

// A second session start while the windows are open keeps the display as it is.
TEST_F(DisplayWindows, SessionStartsKeepTheRunningDisplayAndItsWindows) {
  w = Find();
  StartSession("DL1AAA", "DL", "EU");
  Pump(300);
  StartSession("DL1AAA", "DL", "EU");
  Pump(300);
  const Windows now = Find();
  EXPECT_TRUE(now.setup == w.setup && now.grid == w.grid && now.areas == w.areas &&
              now.lists == w.lists);
}

// A host whose calls fail: the cycle ends early, titles stay, the next request still runs.
TEST_F(DisplayWindows, FailingHostEndsTheCycleEarlyAndTheNextRequestStillRuns) {
  LogAll();
  g_host->failing = true;
  Check("G4ABC");
  Pump(400);
  w = Find();
  const std::wstring title = Title(w.grid);
  g_host->failing = false;
  g_host->call = L"JA1XYZ";
  EXPECT_TRUE(Cycle()) << "after a failed call the next request runs a cycle";
  EXPECT_EQ(NarrowTitle(w.grid), "KORVANE-2020 worked with JA1XYZ");
  EXPECT_TRUE(title != Title(w.grid)) << "the failed cycle changed no title: " << Narrow(title);
}

// The pace window: opened by its Setup box, it shows the session at its last QSO (the clock is
// years past the session), and a target log chosen for it.
class PaceWindow : public LiveDisplay {};

TEST_F(PaceWindow, SetupBoxOpensItWithoutATarget) {
  w = Find();
  EXPECT_EQ(NarrowTitle(GetDlgItem(w.setup, IDC_SETUP_PACE)), "Pace");
  Click(w.setup, IDC_SETUP_PACE);
  ASSERT_TRUE(WaitUntil([] { return Find().pace != nullptr; })) << Describe(Find());
  w = Find();
  EXPECT_EQ(IniSoon("setup_view_pace", "1"), "1");
  EXPECT_EQ(SetupBox(w.setup, IDC_SETUP_PACE), 1);
  EXPECT_EQ(Left(w.pace), 600) << "placed at pace_x";
  EXPECT_TRUE(WaitUntil([] { return NarrowTitle(Find().pace) == "Pace KORVANE-2020"; }))
      << NarrowTitle(Find().pace);
  // The session at its last QSO, 12:06 on its first day.
  const std::string kSession =
      "Contest hour 13 of 24, 11 h 54 min left\n"
      "QSOs | Mults | Score\n"
      "6 | 9 | 639\n"
      "Rate: last 10 0.0/h, last 100 0.0/h; last 60 min 6 QSOs\n"
      "Last 60 min: 71 points, 9 new mults; this hour 6 QSOs\n"
      "Run 0, S&P 4, unknown 2; this hour 0, 4, 2\n"
      "On the air 0 h 05 min, off 0 h 00 min\n"
      "Projection if the last hour holds: 915 x 116 = 106 140\n";
  EXPECT_TRUE(WaitUntil([&kSession] {
    return Joined(PaceText(Find().pace)) == kSession + "No target log: choose one with Target...";
  })) << Joined(PaceText(w.pace));
  EXPECT_EQ(NarrowTitle(GetDlgItem(w.pace, IDC_PACE_TARGET)), "Target...");
  EXPECT_EQ(NarrowTitle(GetDlgItem(w.pace, IDC_PACE_COUNTRIES)), "Country file...");
  EXPECT_EQ(NarrowTitle(GetDlgItem(w.pace, IDC_PACE_NO_TARGET)), "No target");
  PaceShot(w.pace, "en-pace");
}

TEST_F(PaceWindow, ATargetBehindAndOneAheadOfTheSession) {
  WriteWorkFile("target-behind.log", TargetLog(25));
  WriteWorkFile("target-ahead.log", TargetLog(2));
  ChooseFile(w.setup, IDC_PACE_TARGET, WorkPath("target-behind.log"));
  EXPECT_EQ(Ini("pace_target"), WorkPathNarrow("target-behind.log")) << "the choice is kept";
  // Below the session's lines (8 of them), the target at the same minute of its contest.
  EXPECT_EQ(Joined(PaceText(w.pace), 8),
            "Target DL2KRV at 2019-03-16 12:06 UTC: behind\n"
            "-4 | -5 | -1 083\n"
            "Target then: 10 QSOs, 14 mults, score 1 722; its next hour 0 QSOs\n"
            "Mults the target had that you lack: 11\n"
            "  40m (6): VE VE3 OK I VK VK2\n"
            "  20m (5): JA JA1 F UA ZS");
  PaceShot(w.pace, "en-pace-behind");
  ChooseFile(w.setup, IDC_PACE_TARGET, WorkPath("target-ahead.log"));
  EXPECT_EQ(Joined(PaceText(w.pace), 8),
            "Target DL2KRV at 2019-03-16 12:06 UTC: ahead\n"
            "+4 | +5 | +519\n"
            "Target then: 2 QSOs, 4 mults, score 120; its next hour 0 QSOs\n"
            "Mults the target had that you lack: 2\n"
            "  40m (2): VE VE3");
  PaceShot(w.pace, "en-pace-ahead");
}

// Whatever the chosen file holds, the window says in one message why it is no target.
TEST_F(PaceWindow, HostileTargetsEachGiveTheirMessage) {
  WriteWorkFile("empty.log", "");
  WriteWorkFile("binary.log", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\xFF\xFE", 14));
  WriteWorkFile("far.log", TargetLog(2, "QSO: 14085 RY 2024-03-16 0800 DL2KRV 599 099 K1AA 599 001\r\n"));
  WriteWorkFile("controls.log", "START-OF-LOG: 3.0\r\nCALLSIGN: D\x01L\x02\r\n"
                                "QSO: 14085 RY 2019-03-16 0800 DL2KRV 599 001 K\x01\x02\x1B\x7F 599 001\r\n"
                                "END-OF-LOG:\r\n");
  {
    HANDLE big = CreateFileW(WorkPath("big.log").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(big, INVALID_HANDLE_VALUE);
    DWORD ignored = 0;
    DeviceIoControl(big, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER size;
    size.QuadPart = 500LL * 1024 * 1024;
    SetFilePointerEx(big, size, nullptr, FILE_BEGIN);
    SetEndOfFile(big);
    CloseHandle(big);
  }
  const struct {
    std::wstring path;
    std::string message;
  } kCases[] = {
      {WorkPath("empty.log"), "target: " + WorkPathNarrow("empty.log") + " is empty: nothing to score"},
      {WorkPath("binary.log"), "target: " + WorkPathNarrow("binary.log") +
                                   " is no text file (binary bytes): neither a Cabrillo nor an ADIF log"},
      {WorkPath("big.log"), "target: cannot read " + WorkPathNarrow("big.log") +
                                ": 524288000 bytes, more than 268435456, far more than any log"},
      {WorkPath("far.log"), "target: " + WorkPathNarrow("far.log") +
                                ": its QSOs run from 2019-03-16 to 2024-03-16, longer than any "
                                "contest (7 days): is a QSO's date wrong?"},
      // Control characters make it no text.
      {WorkPath("controls.log"), "target: " + WorkPathNarrow("controls.log") +
                                     " is no text file (binary bytes): neither a Cabrillo nor an ADIF log"},
      {L"CON", "target: cannot read CON: not a plain file"},
      {L"\\\\.\\PhysicalDrive0", "target: cannot read \\\\.\\PhysicalDrive0: not a plain file"},
      {WorkPath("missing.log"), "target: cannot read " + WorkPathNarrow("missing.log") + ": not a plain file"},
      {g_workDirWide, "target: cannot read " + g_workDir + ": not a plain file"},
      // What no file name holds, and what this system's code page cannot name: refused before
      // anything is read.
      {WorkPath("a\nb.log"), "target: the file's name holds control characters"},
      {WorkPath("target-ahead.log") + L"\x4E2D", "target: the file's name has characters outside this "
                                                 "system's code page: rename the file or its folder"},
  };
  for (const auto& c : kCases) {
    ChooseFile(w.setup, IDC_PACE_TARGET, c.path);
    EXPECT_EQ(TargetPart(w.pace), c.message) << Narrow(c.path);
    ASSERT_TRUE(IsWindow(w.pace) && IsWindowVisible(w.pace)) << "the window stays";
  }
  ChooseFile(w.setup, IDC_PACE_TARGET, WorkPath("big.log"));
  PaceShot(w.pace, "en-pace-refused");
  // A file that is no target is still the choice kept; a name that could not be passed on
  // changed nothing.
  EXPECT_EQ(Ini("pace_target"), WorkPathNarrow("big.log"));
  ChooseFile(w.setup, IDC_PACE_TARGET, L"bad\x4E2D.log");
  EXPECT_EQ(Ini("pace_target"), WorkPathNarrow("big.log"));
}

// A country file that is none: the target cannot be scored, the window says why; the shipped
// one beside Stats.dll serves again once the choice is cleared.
TEST_F(PaceWindow, ChosenCountryFileThatIsNoneIsNamed) {
  ChooseFile(w.setup, IDC_PACE_TARGET, WorkPath("target-ahead.log"));
  ChooseFile(w.setup, IDC_PACE_COUNTRIES, WorkPath("empty.log"));
  EXPECT_EQ(Ini("pace_country_file"), WorkPathNarrow("empty.log"));
  EXPECT_EQ(TargetPart(w.pace), "country file " + WorkPathNarrow("empty.log") + ": no entities");
  ChooseFile(w.setup, IDC_PACE_COUNTRIES, L"");
  EXPECT_EQ(TargetPart(w.pace).rfind("Target DL2KRV at 2019-03-16 12:06 UTC: ", 0), 0u)
      << TargetPart(w.pace);
}

// "No target" posts its request to the Setup window, which clears the choice.
TEST_F(PaceWindow, NoTargetButtonClearsTheChoice) {
  Click(w.pace, IDC_PACE_NO_TARGET);
  EXPECT_EQ(IniSoon("pace_target", ""), "");
  EXPECT_TRUE(WaitUntil([] { return TargetPart(Find().pace) == "No target log: choose one with Target..."; }))
      << TargetPart(w.pace);
}

// No host object: the windows open, but nothing is asked and no title changes.
TEST(DisplayWithoutHost, WindowsOpenButNothingIsAskedAndNoTitleChanges) {
  ASSERT_NE(g_plugin.module, nullptr) << "Stats.dll is not loaded";
  PostMessageW(Find().setup, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(DisplayGone()) << "Enter in the Setup window ends the display and its windows";
  g_host->Revoke();
  const int before = CommandCount();
  StartSession("DL1AAA", "DL", "EU");  // Start=1: off
  StartSession("DL1AAA", "DL", "EU");
  EXPECT_TRUE(AllOpenSoon()) << "without a host object the windows still open";
  Pump(400);
  const Windows w = Find();
  EXPECT_EQ(NarrowTitle(w.grid), "Multiplier") << "the grid keeps its template title";
  EXPECT_EQ(NarrowTitle(w.areas), "Call_Area") << "the call areas keep their title";
  EXPECT_EQ(CommandCount(), before) << "no command sent";
  PostMessageW(w.setup, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(DisplayGone()) << "Esc ends the display again";
  g_host->Register();
}

// Russian texts for a station with an own prefix of the list.
TEST(DisplayInRussian, StationWithARussianPrefixGetsRussianTexts) {
  ASSERT_NE(g_plugin.module, nullptr) << "Stats.dll is not loaded";
  StartSession("UA1AAA", "UA", "EU");
  StartSession("UA1AAA", "UA", "EU");
  EXPECT_TRUE(AllOpenSoon()) << "Russian session opens the windows";
  LogAll();
  g_host->call.clear();
  g_host->frequencyHz = 14080000.0;
  Cycle();
  const Windows w = Find();
  // Compared as wide text, shown narrowed ('?' for each Cyrillic letter) when they differ.
  const struct {
    const char* name;
    HWND window;
    const char* utf8;
  } kTitles[] = {{"Setup title", w.setup, "Установки KORVANE2020"},
                 {"box on top", GetDlgItem(w.setup, IDC_SETUP_ON_TOP), "Поверх окон"},
                 {"call-area title", w.areas, "Районы на 20m"},
                 {"count title", w.lists, "KORVANE-2020 отработано DXCC 6 из 338 на 20m"}};
  // The cycle sets the titles after it has read the frequency: on a loaded machine a moment later.
  for (const auto& t : kTitles) {
    EXPECT_TRUE(WaitUntil([&t] { return Title(t.window) == Wide(t.utf8); }))
        << t.name << ": " << NarrowTitle(t.window);
  }
  Shots("ru-list");
  g_host->call = L"DL1ABC";
  Cycle();
  EXPECT_TRUE(WaitUntil([&w] { return Title(w.grid) == Wide("KORVANE-2020 работал с DL1ABC"); }))
      << NarrowTitle(w.grid);
  Shots("ru");
}

// The pace window in Russian: its title, buttons and lines, without and with a target.
TEST(DisplayInRussian, PaceWindowShowsTheSessionAndTheTargetInRussian) {
  ASSERT_NE(g_plugin.module, nullptr) << "Stats.dll is not loaded";
  ASSERT_TRUE(WaitUntil([] { return Find().pace != nullptr; })) << "the pace box stays ticked";
  const Windows w = Find();
  EXPECT_TRUE(WaitUntil([&w] { return Title(w.pace) == Wide("Темп KORVANE-2020"); }))
      << NarrowTitle(w.pace);
  EXPECT_TRUE(Title(GetDlgItem(w.pace, IDC_PACE_TARGET)) == Wide("Цель...") &&
              Title(GetDlgItem(w.pace, IDC_PACE_COUNTRIES)) == Wide("Файл стран...") &&
              Title(GetDlgItem(w.pace, IDC_PACE_NO_TARGET)) == Wide("Без цели"))
      << "the buttons' texts in Russian";
  EXPECT_TRUE(WaitUntil([&w] { return PaceText(w.pace).back().rfind(Wide("Нет целевого лога"), 0) == 0; }))
      << Joined(PaceText(w.pace));
  PaceShot(w.pace, "ru-pace");
  ChooseFile(w.setup, IDC_PACE_TARGET, WorkPath("target-behind.log"));
  const std::vector<std::wstring> lines = PaceText(w.pace);
  EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                        Wide("Цель DL2KRV на 2019-03-16 12:06 UTC: позади")) != lines.end())
      << Joined(lines);
  PaceShot(w.pace, "ru-pace-behind");
  ChooseFile(w.setup, IDC_PACE_TARGET, WorkPath("target-ahead.log"));
  PaceShot(w.pace, "ru-pace-ahead");
}

// A stop while the open-file dialog is up (the stop posts WM_CLOSE to the Setup window): the
// dialog is cancelled and the display ends; a choice made meanwhile would be dropped.
TEST(DisplayInRussian, StopWhileTheOpenFileDialogIsUpEndsTheDisplay) {
  ASSERT_NE(g_plugin.module, nullptr) << "Stats.dll is not loaded";
  const Windows open = Find();
  ASSERT_NE(open.pace, nullptr);
  Click(open.pace, IDC_PACE_COUNTRIES);
  ASSERT_TRUE(WaitUntil([&open] { return OwnedWindow(open.setup) != nullptr; }))
      << "the open-file dialog is up, owned by the Setup window";
  Pump(500);
  ExpectShot(OwnedWindow(open.setup), g_shotDir + "\\ru-country-dialog.bmp");
  EXPECT_EQ(Title(OwnedWindow(open.setup)), Wide("Файл стран")) << "the dialog's title";
  Click(open.pace, IDC_PACE_TARGET);  // a second dialog never opens over the first
  Pump(300);
  PostMessageW(open.setup, WM_CLOSE, 0, 0);
  EXPECT_TRUE(DisplayGone()) << Describe(Find());
  EXPECT_EQ(Ini("pace_country_file"), "") << "nothing chosen";
  StartSession("UA1AAA", "UA", "EU");
  if (!WaitUntil([] { return Find().setup != nullptr; }, 1000)) StartSession("UA1AAA", "UA", "EU");
  EXPECT_TRUE(WaitUntil([] { return Find().pace != nullptr; })) << "a new display opens again";
}

// Unloading with the windows open ends the display within the bound and leaves no window.
TEST(DisplayUnload, FreeLibraryWithWindowsOpenReturnsWithinTheBoundAndLeavesNoWindow) {
  ASSERT_NE(g_plugin.module, nullptr) << "Stats.dll is not loaded";
  const DWORD begin = GetTickCount();
  FreeLibrary(g_plugin.module);
  g_plugin.module = nullptr;
  const DWORD took = GetTickCount() - begin;
  EXPECT_LT(took, 5500u) << "ms";
  EXPECT_EQ(Find().count, 0) << "no window left after unloading";
}

// Unloading while the pace window's open-file dialog is up: the dialog is cancelled, but its
// teardown waits for the loader lock that the unload holds, so the unload's bound runs out, the
// library stays mapped, and the display thread ends once the unload has returned.
TEST(DisplayUnload, FreeLibraryWithTheOpenFileDialogUpEndsTheDisplayThread) {
  ASSERT_TRUE(g_plugin.Load(g_dllPath));
  StartSession("DL1AAA", "DL", "EU");
  if (!WaitUntil([] { return Find().setup != nullptr; }, 1000)) StartSession("DL1AAA", "DL", "EU");
  ASSERT_TRUE(WaitUntil([] { return Find().pace != nullptr; })) << Describe(Find());
  const Windows open = Find();
  Click(open.pace, IDC_PACE_TARGET);
  ASSERT_TRUE(WaitUntil([&open] { return OwnedWindow(open.setup) != nullptr; }))
      << "the open-file dialog is up";
  Pump(500);
  const DWORD begin = GetTickCount();
  FreeLibrary(g_plugin.module);
  g_plugin.module = nullptr;
  const DWORD took = GetTickCount() - begin;
  std::printf("FreeLibrary with the open-file dialog up took %lu ms\n", static_cast<unsigned long>(took));
  EXPECT_LT(took, 5500u) << "ms";
  EXPECT_TRUE(WaitUntil([] { return Find().count == 0; }, 5000))
      << "the display thread ends after the unload: " << Describe(Find());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 4) {
    std::fputs("usage: korvane-display-wine-test [GTEST FLAGS] STATS.DLL WORKDIR SHOTDIR\n",
               stderr);
    return 2;
  }
  g_dllPath = argv[1];
  g_workDirWide = argv[2];
  g_workDir = Narrow(argv[2]);
  g_shotDir = Narrow(argv[3]);
  ::testing::AddGlobalTestEnvironment(new StandInHostEnvironment);
  return RUN_ALL_TESTS();
}
