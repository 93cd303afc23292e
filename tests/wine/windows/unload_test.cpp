// Unloading Stats.dll with the live display on, as a host does it: after a flood of removals it
// never pumped messages for, with a host slow to answer, and round after round. The process
// lives on, FreeLibrary returns well within the stop's bound, and nothing is left behind:
// kernel handles, threads, window and GDI objects, private memory. A display thread ended at
// unload goes through the system's thread exit, which frees what the system keeps for it.
//
// Under an emulator (KORVANE_EMULATED set: qemu's user mode runs the i686 programs where the
// kernel refuses them) every step is many times slower: the rounds are fewer, the figures held
// per round the same.
//
// Handles are counted through NtQuerySystemInformation, which Wine answers (its
// GetProcessHandleCount always gives 0).

#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../display/stand_in_host.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

constexpr double kNoon = kMarch14 + 0.5;

bool Emulated() { return std::getenv("KORVANE_EMULATED") != nullptr; }
int Rounds() { return Emulated() ? 20 : 200; }

// What this process holds at one moment.
struct Resources {
  std::vector<HANDLE> handleList;
  long handles = 0;
  long threads = 0;
  long gdi = 0;
  long user = 0;
  long long privateBytes = 0;
  // Committed private regions by base address, with their sizes.
  std::map<const void*, size_t> regions;
};

struct SystemHandle {
  ULONG process;
  UCHAR type;
  UCHAR flags;
  USHORT value;
  PVOID object;
  ACCESS_MASK access;
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// This process's open handles, by value.
std::vector<HANDLE> OpenHandles() {
  std::vector<HANDLE> mine;
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return mine;
  constexpr ULONG kSystemHandleInformation = 16;
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    ULONG needed = 0;
    const LONG status = query(kSystemHandleInformation, buffer.data(),
                              static_cast<ULONG>(buffer.size()), &needed);
    if (status == kInfoLengthMismatch) {
      buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
      continue;
    }
    if (status != 0) return mine;
    break;
  }
  const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
  // The entries follow the count, aligned as a pointer is.
  const auto* entries = reinterpret_cast<const SystemHandle*>(buffer.data() + sizeof(void*));
  for (ULONG i = 0; i < count; ++i) {
    if (entries[i].process == GetCurrentProcessId()) {
      mine.push_back(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(entries[i].value)));
    }
  }
  return mine;
}

using QueryObject = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

// The kind of kernel object a handle of this process stands for ("Event", "Thread", ...).
std::string HandleType(HANDLE handle) {
  const auto query = reinterpret_cast<QueryObject>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
  if (query == nullptr) return "?";
  constexpr ULONG kObjectTypeInformation = 2;
  alignas(8) char buffer[1024] = {};
  if (query(handle, kObjectTypeInformation, buffer, sizeof(buffer), nullptr) != 0) return "?";
  // OBJECT_TYPE_INFORMATION starts with the type's name, a UNICODE_STRING.
  const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer);
  std::string text;
  for (USHORT i = 0; i < name->Length / sizeof(WCHAR); ++i) {
    text += static_cast<char>(name->Buffer[i] < 128 ? name->Buffer[i] : '?');
  }
  return text;
}

// Committed private memory: what VirtualQuery finds in the process's address space. (Wine's
// GetProcessMemoryInfo reports PrivateUsage as the swap use, 0 here.)
long long PrivateCommitted(std::map<const void*, size_t>* regions) {
  long long total = 0;
  MEMORY_BASIC_INFORMATION info{};
  for (const char* at = nullptr;
       VirtualQuery(at, &info, sizeof(info)) == sizeof(info);
       at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
      total += static_cast<long long>(info.RegionSize);
      (*regions)[info.BaseAddress] = info.RegionSize;
    }
    if (info.RegionSize == 0) break;
  }
  return total;
}

Resources Measure() {
  Resources now;
  now.handleList = OpenHandles();
  now.handles = static_cast<long>(now.handleList.size());
  now.threads = OwnThreads();
  now.gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  now.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  now.privateBytes = PrivateCommitted(&now.regions);
  return now;
}

// Serves the display thread's automation calls, which COM delivers through this thread's
// messages, until `done` or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

BOOL CALLBACK FindSetup(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() &&
      WindowText(window).rfind("Setup KORVANE-", 0) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

HWND SetupWindow() {
  HWND found = nullptr;
  EnumWindows(FindSetup, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The host: its automation object registered on this thread, a work folder whose settings turn
// the display on at the next session start, with the worked-bands window open.
class UnloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    host_.call = L"K1ABC";
    host_.frequencyHz = 14080000;
    ASSERT_TRUE(host_.Register()) << host_.lastError;
  }
  void TearDown() override {
    host_.Revoke();
    CoUninitialize();
  }

  void TurnDisplayOnAtNextStart() {
    WriteBytes(work_.File("Plugins\\KORVANE.ini"), "[Settings]\r\nStart=0\r\nDXCC=1\r\n");
  }

  // A session start that starts the display, then QSOs and a removal.
  static void Session(const StatsDll& dll) {
    ASSERT_EQ(dll.Reset("DL1AAA", 0), 1);
    ASSERT_NE(SetupWindow(), nullptr) << "the session start opens the Setup window";
    EXPECT_EQ(dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
    EXPECT_EQ(dll.Add("DL1AAA", "JA1ABC", kNoon, 14086000, "002", "013", "JA", "AS", "20m"), 1);
    EXPECT_EQ(Remove(dll, "JA1ABC", 14086000), 1);
  }

  static int Remove(const StatsDll& dll, const char* call, unsigned freqHz) {
    const auto remove = reinterpret_cast<KorvaneQsoFn>(dll.Proc("RemoveData0"));
    KorvaneDate when{};
    when.dt = kNoon;
    KorvaneDate unused{};
    return remove("DL1AAA", call, &when, &unused, &unused, &unused, 0, freqHz, "RTTY", "599",
                  "599", "001", "012", "", "", "", "", "", "", "", "", call, "K", 0, 0, 0, 0.0,
                  0.0, "", "NA", "", "20m", "");
  }

  // Back to the threads there were: an ended thread leaves the list once it has exited.
  static void WaitForThreads(long expected) {
    PumpUntil([expected] { return OwnThreads() <= expected; }, std::chrono::seconds(5));
  }

  static void Report(const char* what, const Resources& before, const Resources& after,
                     int rounds) {
    std::printf("%d %s: handles %+ld, threads %+ld, GDI %+ld, USER %+ld, private %+lld KiB"
                " (%+.1f KiB per round)\n",
                rounds, what, after.handles - before.handles, after.threads - before.threads,
                after.gdi - before.gdi, after.user - before.user,
                (after.privateBytes - before.privateBytes) / 1024,
                static_cast<double>(after.privateBytes - before.privateBytes) / 1024 / rounds);
    // The kinds of the handles that are new.
    std::map<std::string, int> kinds;
    for (HANDLE handle : after.handleList) {
      if (std::find(before.handleList.begin(), before.handleList.end(), handle) ==
          before.handleList.end()) {
        ++kinds[HandleType(handle)];
      }
    }
    for (const auto& [kind, count] : kinds) {
      std::printf("  new handles of kind \"%s\": %d\n", kind.c_str(), count);
    }
    // The committed private regions that are new, counted by size.
    std::map<size_t, int> sizes;
    for (const auto& [base, size] : after.regions) {
      const auto was = before.regions.find(base);
      if (was == before.regions.end() || was->second != size) ++sizes[size];
    }
    for (const auto& [size, count] : sizes) {
      if (count > 1) std::printf("  new private regions of %zu KiB: %d\n", size / 1024, count);
    }
    std::fflush(stdout);
  }

  // What a number of rounds may leave behind, measured once the first rounds brought in what
  // stays for the process (system libraries, fonts, COM): no thread, window or GDI object, at
  // most `handlesPerRound` handles and under `kibPerRound` KiB of private memory per round. A
  // couple of handles and objects of slack for the system's own caches, which no round adds to.
  static void ExpectNothingLeft(const Resources& before, const Resources& after, int rounds,
                                long handlesPerRound = 0, long long kibPerRound = 64) {
    ASSERT_GT(before.handles, 0) << "open handles cannot be counted";
    ASSERT_GT(before.privateBytes, 0) << "private memory cannot be measured";
    EXPECT_LE(after.handles - before.handles, handlesPerRound * rounds + 2);
    EXPECT_LE(after.threads - before.threads, 0);
    EXPECT_LE(after.gdi - before.gdi, 2);
    EXPECT_LE(after.user - before.user, 2);
    EXPECT_LT(after.privateBytes - before.privateBytes, (kibPerRound << 10) * rounds);
  }

  WorkFolder work_;
  StandInHost host_;
};

// Every removal asks for a refresh. A host that removes many QSOs without pumping messages
// leaves them all waiting; the stop at unload serves the display's host calls meanwhile, and
// must neither run a cycle per request nor leave a running thread behind an unmapped library.
TEST_F(UnloadTest, FreeLibraryAfterTwentyThousandRemovalsWithoutPumpingReturnsPromptly) {
  const long threadsBefore = OwnThreads();
  TurnDisplayOnAtNextStart();
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  ASSERT_EQ(dll.Reset("DL1AAA", 0), 1);
  ASSERT_NE(SetupWindow(), nullptr);
  ASSERT_EQ(dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(Remove(dll, "K1ABC", 14085000), 1);

  const int readsBefore = host_.frequencyReads;
  const auto begin = std::chrono::steady_clock::now();
  dll.Free();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - begin);
  std::printf("FreeLibrary after 20000 removals: %lld ms, %d cycles reached the host\n",
              static_cast<long long>(took.count()), host_.frequencyReads - readsBefore);
  EXPECT_LT(took, std::chrono::milliseconds(2500)) << "the stop ran into its 5 s bound";
  EXPECT_LE(host_.frequencyReads - readsBefore, 2) << "one cycle answers every waiting request";
  EXPECT_EQ(GetModuleHandleA("Stats.dll"), nullptr);
  EXPECT_EQ(SetupWindow(), nullptr);
  WaitForThreads(threadsBefore);
  EXPECT_EQ(OwnThreads(), threadsBefore) << "the display thread still runs";
}

// Load, session, unload, with the display on and with it off: the display thread ends through
// the system's thread exit, and the host's thread keeps nothing of the library's.
TEST_F(UnloadTest, LoadSessionUnloadRoundsLeaveNothingBehind) {
  for (const bool display : {true, false}) {
    SCOPED_TRACE(display ? "display on" : "display off");
    const auto round = [this, display] {
      if (display) {
        TurnDisplayOnAtNextStart();
      } else {
        // "Start" alternates: a session start that finds 1 starts no display.
        WriteBytes(work_.File("Plugins\\KORVANE.ini"), "[Settings]\r\nStart=1\r\n");
      }
      StatsDll dll;
      ASSERT_TRUE(dll.Loaded());
      if (display) {
        Session(dll);
      } else {
        ASSERT_EQ(dll.Reset("DL1AAA", 0), 1);
        ASSERT_EQ(SetupWindow(), nullptr);
        EXPECT_EQ(dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
        EXPECT_EQ(Remove(dll, "K1ABC", 14085000), 1);
      }
      dll.Free();
      ASSERT_EQ(GetModuleHandleA("Stats.dll"), nullptr);
    };
    const long threads = OwnThreads();
    for (int i = 0; i < 3; ++i) round();
    WaitForThreads(threads);
    const Resources before = Measure();
    const int rounds = Rounds();
    for (int i = 0; i < rounds && !HasFatalFailure(); ++i) round();
    WaitForThreads(before.threads);
    const Resources after = Measure();
    Report(display ? "load/session/unload rounds, display on"
                   : "load/session/unload rounds, display off",
           before, after, rounds);
    // Measured: no handle, thread or object; under wine64 0.0 KiB of private memory per round
    // with the display off, 1.3 KiB with it on (the heap's growth); 0.0 KiB for i686. The C++
    // runtime's exception pool, left at each unload, was 73 KiB per round on x86_64.
    ExpectNothingLeft(before, after, rounds);
  }
}

// The display thread is inside a host call that the host answers only after seconds, while it
// unloads the library: past the stop's bound, or nearly. The thread ends by itself once the
// call returns, and the next load of the library works from a fresh start, its own display
// thread included. An unload whose bound ran out leaves the library pinned for the process (a
// later FreeLibrary leaves it loaded, its display open): each case loads a copy of its own.
TEST_F(UnloadTest, ReloadAfterAnUnloadWhoseDisplayWaitedOnASlowHostWorks) {
  for (const DWORD slowMs : {4000u, 6000u}) {
    SCOPED_TRACE(slowMs);
    const std::string copy = work_.File("Stats-" + std::to_string(slowMs) + ".dll");
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "Stats.dll").c_str(), copy.c_str(), FALSE));
    const long threadsBefore = OwnThreads();
    TurnDisplayOnAtNextStart();
    {
      StatsDll dll(copy);
      ASSERT_TRUE(dll.Loaded());
      Session(dll);
      ASSERT_TRUE(PumpUntil([this] { return host_.frequencyReads > 0; }, std::chrono::seconds(20)));
      host_.slowOnceMs = slowMs;
      // A refresh whose cycle calls the host, which does not serve it before it unloads.
      EXPECT_EQ(Remove(dll, "K1ABC", 14085000), 1);
      Sleep(Emulated() ? 3000 : 500);
      const auto begin = std::chrono::steady_clock::now();
      dll.Free();
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - begin);
      std::printf("host answering in %lu ms: FreeLibrary took %lld ms, library %s\n", slowMs,
                  static_cast<long long>(took.count()),
                  GetModuleHandleA(copy.c_str()) != nullptr ? "pinned" : "unloaded");
      EXPECT_EQ(host_.slowOnceMs, 0u) << "the display's call reached the host during the unload";
    }
    WaitForThreads(threadsBefore);
    EXPECT_EQ(OwnThreads(), threadsBefore) << "the display thread still runs";

    TurnDisplayOnAtNextStart();
    StatsDll dll(copy);
    ASSERT_TRUE(dll.Loaded());
    Session(dll);
    EXPECT_EQ(dll.Add("DL1AAA", "W1AW", kNoon, 14087000, "003", "014", "K", "NA", "20m"), 1);
    const int reads = host_.frequencyReads;
    EXPECT_TRUE(PumpUntil([this, reads] { return host_.frequencyReads > reads; },
                          std::chrono::seconds(20)))
        << "the new load's display reaches the host";
    EXPECT_EQ(dll.Reset("DL1AAA", 0), 1);
    const HWND setup = SetupWindow();
    ASSERT_NE(setup, nullptr);
    dll.Free();
    if (GetModuleHandleA(copy.c_str()) != nullptr) {
      // Pinned: the library and its display stay; Esc ends the display.
      PostMessageW(setup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    WaitForThreads(threadsBefore);
    EXPECT_EQ(OwnThreads(), threadsBefore);
  }
}

// Within one load: the session start starts the display, Esc in the Setup window ends it, and
// the next start joins the ended thread before it starts the next one.
TEST_F(UnloadTest, DisplayStartsAndStopsInOneLoadLeaveNothingBehind) {
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  const auto cycle = [&] {
    TurnDisplayOnAtNextStart();
    ASSERT_EQ(dll.Reset("DL1AAA", 0), 1);
    const HWND setup = SetupWindow();
    ASSERT_NE(setup, nullptr);
    PostMessageW(setup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([setup] { return !IsWindow(setup); }, std::chrono::seconds(5)))
        << "Esc ends the Setup window";
  };
  for (int i = 0; i < 3; ++i) cycle();
  const Resources before = Measure();
  const int rounds = Rounds();
  for (int i = 0; i < rounds && !HasFatalFailure(); ++i) cycle();
  WaitForThreads(before.threads);
  const Resources after = Measure();
  Report("display start/stop cycles in one load", before, after, rounds);
  // Each of these threads ends normally and is joined: nothing stays.
  ExpectNothingLeft(before, after, rounds);
  dll.Free();
  EXPECT_EQ(GetModuleHandleA("Stats.dll"), nullptr);
}

}  // namespace
}  // namespace korvane::wintest
