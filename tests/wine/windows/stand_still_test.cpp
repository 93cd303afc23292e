// A program that stands still for good, for the watch that ends Wine programs past their bound
// (scripts/wine-watch.sh): run only when asked (--gtest_also_run_disabled_tests).

#include <gtest/gtest.h>
#include <windows.h>

namespace {

DWORD WINAPI WaitForGood(LPVOID event) {
  WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
  return 0;
}

TEST(StandStill, DISABLED_TwoThreadsWaitForAnEventNobodySets) {
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(never, nullptr);
  HANDLE other = CreateThread(nullptr, 0, &WaitForGood, never, 0, nullptr);
  ASSERT_NE(other, nullptr);
  WaitForGood(never);
}

}  // namespace
