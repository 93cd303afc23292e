// The live display of Stats.dll under Wine: a stand-in host object, sessions, QSOs and typed
// calls through the entry points, and the windows read back through Win32. One program runs
// every case, so Wine starts once. Usage: korvane-display-wine-test STATS.DLL WORKDIR SHOTDIR
// Prints one line per check and "RESULT: n failed"; the exit code is the number of failures.

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "plugin/korvane_stats.h"
#include "resources/resource.h"
#include "stand_in_host.h"

namespace {

int g_failures = 0;
int g_checks = 0;
FILE* g_log = nullptr;

void Report(bool ok, const std::string& name, const std::string& detail = "") {
  ++g_checks;
  if (!ok) ++g_failures;
  const std::string line = std::string(ok ? "PASS " : "FAIL ") + name +
                           (detail.empty() ? "" : " (" + detail + ")") + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  if (g_log != nullptr) {
    std::fputs(line.c_str(), g_log);
    std::fflush(g_log);
  }
}

template <class T>
void Equal(const std::string& name, const T& actual, const T& expected);

std::string Show(const std::string& s) { return "\"" + s + "\""; }
std::string Show(int v) { return std::to_string(v); }

template <class T>
void Equal(const std::string& name, const T& actual, const T& expected) {
  Report(actual == expected, name, actual == expected ? "" : "got " + Show(actual) + ", want " + Show(expected));
}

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

Plugin g_plugin;
std::string g_workDir;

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

// ---- the windows ----

struct Windows {
  HWND setup = nullptr;
  HWND grid = nullptr;
  HWND areas = nullptr;
  HWND lists = nullptr;
  int count = 0;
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
         (w.areas ? " areas" : "") + (w.lists ? " lists" : "");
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

void EqualColor(const std::string& name, COLORREF actual, COLORREF expected) {
  Report(actual == expected, name, actual == expected ? "" : "got " + Hex(actual) + ", want " + Hex(expected));
}

// The cycle ends after the host's last answer: what it paints or ticks last may take a moment.
void EqualColorSoon(const std::string& name, const std::function<COLORREF()>& read, COLORREF expected) {
  WaitUntil([&] { return read() == expected; }, 2000);
  EqualColor(name, read(), expected);
}

void EqualSoon(const std::string& name, const std::function<int()>& read, int expected) {
  WaitUntil([&] { return read() == expected; }, 2000);
  Equal(name, read(), expected);
}

std::string Ini(const char* key) {
  char value[100] = {};
  const std::string path = g_workDir + "\\Plugins\\KORVANE.ini";
  GetPrivateProfileStringA("Settings", key, "<none>", value, sizeof(value), path.c_str());
  return value;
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

// Waits for one more live cycle that got as far as the frequency.
bool Cycle(StandInHost& host, const char* call = "G4ABC") {
  const int before = host.frequencyReads;
  Check(call);
  return WaitUntil([&] { return host.frequencyReads > before; }) && (Pump(150), true);
}

// A 24-bit BMP of the screen rectangle of `window`, caption and frame included.
void SaveShot(HWND window, const std::string& file) {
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
  Report(out != nullptr && w > 0 && h > 0, "screenshot " + file);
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
}

void Shots(const std::string& folder, const char* language) {
  // The repaints the last cycle asked for reach the screen first.
  Pump(500);
  const Windows w = Find();
  const std::string prefix = folder + "\\" + language + "-";
  SaveShot(w.setup, prefix + "setup.bmp");
  SaveShot(w.grid, prefix + "grid.bmp");
  SaveShot(w.areas, prefix + "call-area.bmp");
  SaveShot(w.lists, prefix + "checklists.bmp");
}

const Qso kQsos[] = {
    {"DL1ABC", "20m", 14080000, "DL", "EU", "012", 1},
    {"K1ABC", "20m", 14081000, "K", "NA", "013", 2},
    {"VE3XYZ", "20m", 14082000, "VE", "NA", "014", 3},
    {"UA2FAA", "20m", 14083000, "UA2/f", "EU", "015", 4},
    {"JA1XYZ", "40m", 7030000, "JA", "AS", "016", 5},
    {"DL1ABC", "40m", 7031000, "DL", "EU", "017", 6},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fputs("usage: korvane-display-wine-test STATS.DLL WORKDIR SHOTDIR\n", stderr);
    return 2;
  }
  g_workDir = Narrow(argv[2]);
  const std::string shots = Narrow(argv[3]);
  SetCurrentDirectoryW(argv[2]);
  CreateDirectoryW(L"Plugins", nullptr);
  g_log = std::fopen((shots + "\\results.txt").c_str(), "w");
  CoInitialize(nullptr);

  StandInHost host;
  if (!host.Register()) {
    Report(false, "stand-in host registered as Telk2.Application", host.lastError);
    return 1;
  }
  host.frequencyHz = 14080000.0;

  // First run: nothing chosen, so only the Setup window opens, at 10, 10.
  Report(g_plugin.Load(argv[1]), "Stats.dll loads and exports the entry points");
  if (g_plugin.module == nullptr) return 1;
  StartSession("DL1AAA", "DL", "EU");
  Report(WaitUntil([] { return Find().setup != nullptr; }), "session start opens the Setup window");
  Report(WaitUntil([&] { return host.frequencyReads > 0; }), "first refresh runs a cycle");
  {
    const Windows w = Find();
    RECT r{};
    GetWindowRect(w.setup, &r);
    Equal("no INI: Setup at x 10", static_cast<int>(r.left), 10);
    Equal("no INI: Setup at y 10", static_cast<int>(r.top), 10);
    Equal("no INI: no display window", w.count, 1);
    Equal("no INI: box DXCC unticked", SetupBox(w.setup, IDC_SETUP_DXCC), 0);
    Equal("Setup title", Narrow(Title(w.setup)), std::string("Setup KORVANE-2020"));
    Equal("label View", Narrow(Title(GetDlgItem(w.setup, IDC_SETUP_VIEW))), std::string("To display"));
    Equal("box Call Area text", Narrow(Title(GetDlgItem(w.setup, IDC_SETUP_CALL_AREA))), std::string("Area JA,W,VE,VK"));
    Report(Topmost(w.setup), "Setup window is topmost");
    const UINT close = GetMenuState(GetSystemMenu(w.setup, FALSE), SC_CLOSE, MF_BYCOMMAND);
    Report(close != 0xFFFFFFFF && (close & MF_DISABLED) != 0, "Setup's Close item is disabled");
  }
  // The host's calls reach it only while this thread pumps: the cycle's last command may still
  // be on its way when the frequency has been read.
  WaitUntil([&] { return host.commands.size() >= 3; }, 2000);
  Equal("commands after attach and first cycle", static_cast<int>(host.commands.size()), 3);
  if (host.commands.size() == 3) {
    Equal("command 1", host.commands[0], std::string("<MODE:RTTY>"));
    Equal("command 2", host.commands[1], std::string("<BAUDRATE:45.45>"));
    Equal("command 3 (frequency moved from 0)", host.commands[2], std::string("<SP1>"));
  }

  // Esc ends the Setup window; the next session that finds "Start" at 0 starts a new display,
  // which opens the three windows the INI file asks for.
  PostMessageW(Find().setup, WM_COMMAND, IDCANCEL, 0);
  Report(DisplayGone(), "Esc in the Setup window ends the display");
  WriteIni("DXCC", "1");
  WriteIni("setup_view_dxcc_extended", "1");
  WriteIni("Call_Area", "1");
  PlaceWindows();
  StartSession("DL1AAA", "DL", "EU");  // "Start" is 1 now: this session leaves the display off
  Pump(300);
  Equal("a session that finds Start=1 starts no display", Find().count, 0);
  StartSession("DL1AAA", "DL", "EU");
  Report(WaitUntil([] {
           const Windows w = Find();
           return w.setup && w.grid && w.areas && w.lists;
         }),
         "INI asking for all three windows opens them", Describe(Find()));
  for (const Qso& q : kQsos) Log(g_plugin.add, q);
  Results();
  host.call.clear();
  Report(Cycle(host), "a call check posts a refresh");
  Windows w = Find();
  {
    RECT r{};
    GetWindowRect(w.setup, &r);
    Equal("Setup restored at Setup_x", static_cast<int>(r.left), 20);
    GetWindowRect(w.areas, &r);
    Equal("call-area window at area_x", static_cast<int>(r.left), 520);
    Equal("Setup box DXCC ticked", SetupBox(w.setup, IDC_SETUP_DXCC), 1);
    Equal("Setup box Ext DXCC ticked", SetupBox(w.setup, IDC_SETUP_EXT_DXCC), 1);
    Equal("Setup box Call Area ticked", SetupBox(w.setup, IDC_SETUP_CALL_AREA), 1);
    Equal("Setup box on top unticked", SetupBox(w.setup, IDC_SETUP_ON_TOP), 0);
    Report(!Topmost(w.grid), "display windows not topmost by default");
  }
  Equal("checklist title", Narrow(Title(w.lists)), std::string("KORVANE-2020 worked DXCC 6 of 338 on 20m"));
  Equal("grid title with no call", Narrow(Title(w.grid)), std::string("KORVANE-2020 worked DXCC 6 of 338 on 20m"));
  Equal("call-area title", Narrow(Title(w.areas)), std::string("Area on 20m"));
  EqualSoon("EU box DL ticked on 20m", [&] { return Ticked(w.lists, L"DL"); }, 1);
  EqualSoon("EU box UA2 ticked by UA2/f", [&] { return Ticked(w.lists, L"UA2"); }, 1);
  EqualSoon("NA box K ticked", [&] { return Ticked(w.lists, L"K"); }, 1);
  EqualSoon("NA box VE ticked", [&] { return Ticked(w.lists, L"VE"); }, 1);
  EqualSoon("EU box 9A not ticked", [&] { return Ticked(w.lists, L"9A"); }, 0);
  EqualSoon("AS box JA not ticked on 20m", [&] { return Ticked(w.lists, L"JA"); }, 0);
  EqualColorSoon("K1 indicator worked", [&] { return IndicatorFace(w.areas, IDC_AREA_K1); }, 0xFF00FF);
  EqualColorSoon("K2 indicator not worked", [&] { return IndicatorFace(w.areas, IDC_AREA_K2); }, 0x00FF00);
  EqualColorSoon("VE3 indicator worked", [&] { return IndicatorFace(w.areas, IDC_AREA_VE1 + 2); }, 0xFF00FF);
  EqualColorSoon("JA1 indicator not worked on 20m", [&] { return IndicatorFace(w.areas, IDC_AREA_JA1); }, 0x00FF00);
  RECT gridRect{};
  GetWindowRect(GetDlgItem(w.grid, IDC_GRID), &gridRect);
  EqualColorSoon("grid list-mode background", [&] { return ScreenPixel(gridRect.left + 2, gridRect.top + 2); }, 0xC6FAFF);
  Shots(shots, "en-list");

  // The operator types a call worked on 20 m and 40 m.
  host.call = L"DL1ABC";
  Report(Cycle(host), "typed call refreshes");
  w = Find();
  Equal("grid title with the call", Narrow(Title(w.grid)), std::string("KORVANE-2020 worked with DL1ABC"));
  {
    const int h = (gridRect.bottom - gridRect.top) / 7;
    EqualColorSoon("grid info-mode background", [&] { return ScreenPixel(gridRect.left + 2, gridRect.top + 2); }, 0xC6FFFF);
    EqualColorSoon("grid highlights the 20 m row", [&] { return ScreenPixel(gridRect.left + 2, gridRect.top + 4 * h + 2); }, 0xFFFFC6);
    EqualColorSoon("grid 40 m row not highlighted", [&] { return ScreenPixel(gridRect.left + 2, gridRect.top + 3 * h + 2); }, 0xC6FFFF);
  }
  Shots(shots, "en");
  {
    // Every continent page, as a tab click shows it.
    HWND tabs = GetDlgItem(w.lists, IDC_TABS);
    const char* pages[] = {"eu", "af", "as", "na", "sa", "oc"};
    for (int p = 0; p < 6; ++p) {
      SendMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(p), 0);
      NMHDR header{tabs, IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
      SendMessageW(w.lists, WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
      Pump(200);
      SaveShot(w.lists, shots + "\\en-page-" + pages[p] + ".bmp");
    }
    Equal("a tab click shows its page", static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)), 5);
  }

  // "<SP1>" only once the frequency has moved by more than 300 Hz.
  size_t commands = host.commands.size();
  host.frequencyHz = 14080300.0;
  Cycle(host);
  Equal("300 Hz move sends nothing", static_cast<int>(host.commands.size()), static_cast<int>(commands));
  host.frequencyHz = 14080301.0;
  Cycle(host);
  WaitUntil([&] { return host.commands.size() >= commands + 1; }, 2000);
  Report(host.commands.size() == commands + 1 && host.commands.back() == "<SP1>", "301 Hz move sends <SP1>");

  // A band change resets the call areas and marks the new band's.
  host.frequencyHz = 7030000.0;
  host.call.clear();
  Cycle(host);
  w = Find();
  Equal("call-area title on 40m", Narrow(Title(w.areas)), std::string("Area on 40m"));
  EqualColorSoon("K1 reset on 40m", [&] { return IndicatorFace(w.areas, IDC_AREA_K1); }, 0x00FF00);
  EqualColorSoon("JA1 worked on 40m", [&] { return IndicatorFace(w.areas, IDC_AREA_JA1); }, 0xFF00FF);
  EqualSoon("AS box JA ticked on 40m", [&] { return Ticked(w.lists, L"JA"); }, 1);
  EqualSoon("NA box K not ticked on 40m", [&] { return Ticked(w.lists, L"K"); }, 0);

  // A removal resets the marks on the display thread; the refresh marks what the lists hold.
  host.frequencyHz = 14080000.0;
  Cycle(host);
  EqualColorSoon("K1 worked again on 20m", [&] { return IndicatorFace(w.areas, IDC_AREA_K1); }, 0xFF00FF);
  {
    const int before = host.frequencyReads;
    Log(g_plugin.remove, kQsos[1]);
    Results();
    Report(WaitUntil([&] { return host.frequencyReads > before; }), "a removal posts a refresh");
    Pump(150);
  }
  EqualColorSoon("K1 reset after its QSO is removed", [&] { return IndicatorFace(w.areas, IDC_AREA_K1); }, 0x00FF00);
  EqualColorSoon("VE3 marked again after the removal", [&] { return IndicatorFace(w.areas, IDC_AREA_VE1 + 2); }, 0xFF00FF);
  EqualSoon("NA box K cleared after the removal", [&] { return Ticked(w.lists, L"K"); }, 0);

  // Positions: a moved window writes its keys when the cursor passes over it.
  SetWindowPos(w.areas, nullptr, 530, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(w.areas, WM_SETCURSOR, reinterpret_cast<WPARAM>(w.areas), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  Equal("area_x written", Ini("area_x"), std::string("530"));
  Equal("area_y written", Ini("area_y"), std::string("40"));

  // Setup box DXCC: closes the grid window (destroyed) and writes 0; again opens it and writes 1.
  {
    const HWND oldGrid = w.grid;
    Click(w.setup, IDC_SETUP_DXCC);
    Report(WaitUntil([&] { return !IsWindow(oldGrid); }), "unticking DXCC destroys the grid window");
    WaitUntil([] { return Ini("DXCC") == "0"; }, 2000);
    Equal("DXCC written 0", Ini("DXCC"), std::string("0"));
    Click(w.setup, IDC_SETUP_DXCC);
    Report(WaitUntil([] { return Find().grid != nullptr; }), "ticking DXCC opens the grid window");
    // The key is written right after the window opens.
    WaitUntil([] { return Ini("DXCC") == "1"; }, 2000);
    Equal("DXCC written 1", Ini("DXCC"), std::string("1"));
  }

  // Window on top: the windows close and reopen topmost.
  {
    const HWND oldAreas = Find().areas;
    Click(w.setup, IDC_SETUP_ON_TOP);
    Report(WaitUntil([&] {
             const Windows now = Find();
             return !IsWindow(oldAreas) && now.grid && now.areas && now.lists && Topmost(now.grid) &&
                    Topmost(now.areas) && Topmost(now.lists);
           }),
           "Window on top reopens the three windows topmost");
    Equal("setup_window_on_top written", Ini("setup_window_on_top"), std::string("1"));
    Equal("Setup box on top ticked", SetupBox(w.setup, IDC_SETUP_ON_TOP), 1);
    Click(w.setup, IDC_SETUP_ON_TOP);
    Report(WaitUntil([] {
             const Windows now = Find();
             return now.grid && now.areas && now.lists && !Topmost(now.grid);
           }),
           "unticking Window on top reopens them as ordinary windows");
    Equal("setup_window_on_top written 0", Ini("setup_window_on_top"), std::string("0"));
  }

  // The user closes the call-area window: the next cycle forgets it, frees it, clears its box.
  {
    w = Find();
    const HWND areas = w.areas;
    PostMessageW(areas, WM_CLOSE, 0, 0);
    Report(WaitUntil([&] { return !IsWindowVisible(areas); }), "WM_CLOSE hides the call-area window");
    Cycle(host);
    Report(WaitUntil([&] { return !IsWindow(areas); }), "the cycle destroys the closed window");
    WaitUntil([] { return Ini("Call_Area") == "0"; }, 2000);
    Equal("Call_Area written 0", Ini("Call_Area"), std::string("0"));
    Equal("Setup box Call Area cleared", SetupBox(w.setup, IDC_SETUP_CALL_AREA), 0);
    Click(w.setup, IDC_SETUP_CALL_AREA);
    Report(WaitUntil([] { return Find().areas != nullptr; }), "ticking Call Area reopens it");
  }

  // A second session start while the windows are open keeps the display as it is.
  {
    w = Find();
    StartSession("DL1AAA", "DL", "EU");
    Pump(300);
    StartSession("DL1AAA", "DL", "EU");
    Pump(300);
    const Windows now = Find();
    Report(now.setup == w.setup && now.grid == w.grid && now.areas == w.areas && now.lists == w.lists,
           "session starts keep the running display and its windows");
  }

  // A host whose calls fail: the cycle ends early, titles stay, the next request still runs.
  {
    for (const Qso& q : kQsos) Log(g_plugin.add, q);
    Results();
    host.failing = true;
    Check("G4ABC");
    Pump(400);
    w = Find();
    const std::wstring title = Title(w.grid);
    host.failing = false;
    host.call = L"JA1XYZ";
    Report(Cycle(host), "after a failed call the next request runs a cycle");
    Equal("grid title follows again", Narrow(Title(w.grid)), std::string("KORVANE-2020 worked with JA1XYZ"));
    Report(title != Title(w.grid), "the failed cycle changed no title");
  }

  // No host object: the windows open, but nothing is asked and no title changes.
  {
    PostMessageW(Find().setup, WM_COMMAND, IDOK, 0);
    Report(DisplayGone(), "Enter in the Setup window ends the display and its windows");
    host.Revoke();
    const size_t before = host.commands.size();
    StartSession("DL1AAA", "DL", "EU");  // Start=1: off
    StartSession("DL1AAA", "DL", "EU");
    Report(WaitUntil([] {
             const Windows now = Find();
             return now.setup && now.grid && now.areas && now.lists;
           }),
           "without a host object the windows still open");
    Pump(400);
    w = Find();
    Equal("no host: grid keeps its template title", Narrow(Title(w.grid)), std::string("Multiplier"));
    Equal("no host: call areas keep their title", Narrow(Title(w.areas)), std::string("Call_Area"));
    Equal("no host: no command sent", static_cast<int>(host.commands.size()), static_cast<int>(before));
    PostMessageW(w.setup, WM_COMMAND, IDCANCEL, 0);
    Report(DisplayGone(), "Esc ends the display again");
    host.Register();
  }

  // Russian texts for a station with an own prefix of the list.
  {
    StartSession("UA1AAA", "UA", "EU");
    StartSession("UA1AAA", "UA", "EU");
    Report(WaitUntil([] {
             const Windows now = Find();
             return now.setup && now.grid && now.areas && now.lists;
           }),
           "Russian session opens the windows");
    for (const Qso& q : kQsos) Log(g_plugin.add, q);
    Results();
    host.call.clear();
    host.frequencyHz = 14080000.0;
    Cycle(host);
    w = Find();
    Report(Title(w.setup) == Wide("Установки KORVANE2020"), "Russian Setup title",
           Narrow(Title(w.setup)));
    Report(Title(GetDlgItem(w.setup, IDC_SETUP_ON_TOP)) == Wide("Поверх окон"), "Russian box on top");
    Report(Title(w.areas) == Wide("Районы на 20m"), "Russian call-area title");
    Report(Title(w.lists) == Wide("KORVANE-2020 отработано DXCC 6 из 338 на 20m"), "Russian count title");
    Shots(shots, "ru-list");
    host.call = L"DL1ABC";
    Cycle(host);
    Report(Title(w.grid) == Wide("KORVANE-2020 работал с DL1ABC"), "Russian call title");
    Shots(shots, "ru");
  }

  // Unloading with the windows open ends the display within the bound and leaves no window.
  {
    const DWORD begin = GetTickCount();
    FreeLibrary(g_plugin.module);
    const DWORD took = GetTickCount() - begin;
    Report(took < 5500, "FreeLibrary with windows open returns within the bound", std::to_string(took) + " ms");
    Equal("no window left after unloading", Find().count, 0);
  }
  host.Revoke();
  CoUninitialize();

  char line[64];
  std::snprintf(line, sizeof(line), "RESULT: %d of %d checks failed\n", g_failures, g_checks);
  std::fputs(line, stdout);
  if (g_log != nullptr) {
    std::fputs(line, g_log);
    std::fclose(g_log);
  }
  return g_failures;
}
