// Stats.dll of each Windows build (i686, the product, and x86_64): exactly the 22 entry-point
// names leave it, its export directory is named Stats.dll, it needs no MinGW runtime DLL, and it
// carries the project version in its version resource.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "backends/posix/pe_version.h"
#include "wine_support.h"

using korvane::posix::ReadPeFileVersion;

namespace korvane::testing {
namespace {

std::string ObjdumpOf(const std::string& file) {
  std::string out;
  const std::string command = std::string(KORVANE_OBJDUMP) + " -p " + Quote(file) + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The names of the "[Ordinal/Name Pointer] Table" and the "DLL Name:" lines.
void Parse(const std::string& dump, std::set<std::string>* exports, std::set<std::string>* dlls,
           std::string* directoryName) {
  std::istringstream lines(dump);
  std::string line;
  bool inNames = false;
  while (std::getline(lines, line)) {
    if (line.rfind("[Ordinal/Name Pointer] Table", 0) == 0) {
      inNames = true;
      continue;
    }
    if (inNames) {
      const std::size_t close = line.find("] ");
      if (line.empty() || line[0] != '\t' || close == std::string::npos) {
        inNames = false;
      } else {
        exports->insert(line.substr(close + 2));
        continue;
      }
    }
    const std::size_t dll = line.find("DLL Name: ");
    if (dll != std::string::npos) dlls->insert(line.substr(dll + 10));
    if (line.rfind("Name ", 0) == 0) *directoryName = line.substr(line.find_last_of(" \t") + 1);
  }
}

TEST(StatsDll, ExportsExactlyTheEntryPointsUnderBothNamesAndImportsOnlySystemDlls) {
  const std::string dump = ObjdumpOf(KORVANE_WIN_DIR "/bin/Stats.dll");
  const std::string format = std::string(KORVANE_WIN_ARCH) == "i686" ? "pei-i386" : "pei-x86-64";
  ASSERT_NE(dump.find("file format " + format), std::string::npos) << dump.substr(0, 400);
  std::set<std::string> exports;
  std::set<std::string> dlls;
  std::string directoryName;
  Parse(dump, &exports, &dlls, &directoryName);
  const std::set<std::string> expected = {
      "setVersion",
      "?setVersion@@YAKPBD@Z",
      "GetNumberOfSets",
      "?GetNumberOfSets@@YAHXZ",
      "GetSetName",
      "?GetSetName@@YAPBDH@Z",
      "SetupSet0",
      "?SetupSet0@@YAXXZ",
      "GetExchgCount0",
      "?StatsGetExchgCount0@@YAHPBD00@Z",
      "IsValidExchg0",
      "?StatsIsValidExchg0@@YAHPBD000HHH@Z",
      "CheckCall0",
      "?CheckCallFunc0@@YAHPBDII00000000000HHHNN0000000PAD1@Z",
      "AddData0",
      "?AddData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z",
      "RemoveData0",
      "?RemoveData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z",
      "ResetStats0",
      "?ResetStats0@@YAHPBDH0PAVCOleDateTime@ATL@@10000000000HHHNN000@Z",
      "GetResult0",
      "?GetResult0@@YAPBDPAH@Z",
  };
  EXPECT_EQ(exports, expected);
  EXPECT_EQ(directoryName, "Stats.dll");
  ASSERT_FALSE(dlls.empty());
  for (const std::string& dll : dlls) {
    std::string lower;
    for (char c : dll) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* runtime : {"libwinpthread", "libstdc++", "libgcc"}) {
      EXPECT_EQ(lower.find(runtime), std::string::npos) << dll;
    }
  }
}

// The file version that the file's Properties show on Windows: the project version of the top
// CMakeLists.txt, MAJOR.MINOR.PATCH.0.
TEST(StatsDll, CarriesTheProjectVersionInItsVersionResource) {
  const auto image = ReadBytes(KORVANE_WIN_DIR "/bin/Stats.dll");
  ASSERT_TRUE(image.has_value());
  const auto version = ReadPeFileVersion(*image);
  ASSERT_TRUE(version.has_value());
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(KORVANE_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
  EXPECT_EQ(version->ms, major << 16 | minor);
  EXPECT_EQ(version->ls, patch << 16);
  // The texts of the Details tab, in UTF-16 as the resource holds them.
  for (const std::string& text : {std::string("KORVANE statistics plug-in"),
                                 std::string("KORVANE RTTY contest statistics plug-in"),
                                 std::string(KORVANE_VERSION)}) {
    std::string wide;
    for (char c : text) wide += std::string(1, c) + '\0';
    EXPECT_NE(image->find(wide + '\0'), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace korvane::testing
