// A worker thread stopped from DllMain under the loader lock: no deadlock, and the thread is
// gone before the library is.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "backends/win32/unload_safe_thread.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

// While the body waits on the event, Join(50) fails and Started stays true. Once the event is set,
// Join succeeds and Started turns false, which lets Start run again.
TEST(UnloadSafeThread, JoinWaitsForTheBodyOnlyAsLongAsItIsAllowedTo) {
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  win32::UnloadSafeThread thread;
  ASSERT_TRUE(thread.Start([release] { WaitForSingleObject(release, INFINITE); }));
  EXPECT_FALSE(thread.Start([] {})) << "one thread at a time";
  EXPECT_FALSE(thread.Join(50));
  EXPECT_TRUE(thread.Started());
  SetEvent(release);
  EXPECT_TRUE(thread.Join(5000));
  EXPECT_FALSE(thread.Started());
  EXPECT_TRUE(thread.Start([] { throw 1; })) << "a new thread after a join";
  // A body that throws still lets Join return true.
  EXPECT_TRUE(thread.Join(5000)) << "an exception in the body still ends the thread";
  CloseHandle(release);
}

TEST(UnloadSafeThread, FreeLibraryStopsAWindowThreadFromDllMainWithoutDeadlock) {
  // The probe library starts its window thread, and DllMain joins that thread under the loader
  // lock at FreeLibrary.
  HMODULE probe = LoadLibraryA((ProgramFolder() + "unload_probe.dll").c_str());
  ASSERT_NE(probe, nullptr);
  const auto start = reinterpret_cast<DWORD (*)()>(
      reinterpret_cast<void*>(GetProcAddress(probe, "ProbeStart")));
  ASSERT_NE(start, nullptr);
  const DWORD threadId = start();
  ASSERT_NE(threadId, 0u);
  // A SYNCHRONIZE handle is enough to wait on the thread, and it stays valid after the library is
  // unloaded.
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
  ASSERT_NE(thread, nullptr);

  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(FreeLibrary(probe));
  // The four-second limit stays below the probe's 5000 ms join bound, so reaching that bound fails
  // the test.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4))
      << "the stop ran into its bound instead of seeing the thread finish";
  EXPECT_EQ(GetModuleHandleA("unload_probe.dll"), nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0) << "the window thread still runs";
  CloseHandle(thread);
}

}  // namespace
}  // namespace korvane::wintest
