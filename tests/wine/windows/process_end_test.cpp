// The library left loaded when the process ends. This case runs after every other of the
// program (tests/wine/CMakeLists.txt puts it so), which need Stats.dll unloaded when they start.

#include <gtest/gtest.h>
#include <windows.h>

#include "win_support.h"

namespace korvane::wintest {
namespace {

TEST(ProcessEnd, WithStatsDllLeftLoadedAfterASessionStartIsClean) {
  // Not freed on purpose: the library unloads as the process ends, which must end cleanly (the
  // runner of this program checks its exit code).
  static WorkFolder work;
  WriteBytes(work.File("Plugins\\KORVANE.ini"), "[Settings]\r\nStart=0\r\n");
  HMODULE module = LoadLibraryA((ProgramFolder() + "Stats.dll").c_str());
  ASSERT_NE(module, nullptr);
  const auto reset = reinterpret_cast<KorvaneResetStatsFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "ResetStats0")));
  ASSERT_NE(reset, nullptr);
  KorvaneDate start{kMarch14, KORVANE_DATE_VALID, 0};
  KorvaneDate end{kMarch15, KORVANE_DATE_VALID, 0};
  EXPECT_EQ(reset("", 0, "DL1AAA", &start, &end, "", "", "", "", "", "", "", "", "", "DL", 0, 0, 0,
                  0.0, 0.0, "", "EU", ""),
            1);
  EXPECT_EQ(work.Ini("Start"), "1");
}

}  // namespace
}  // namespace korvane::wintest
