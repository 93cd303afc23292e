// The display session lines, run through libStats.so as the replay tool loads it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tools/replay/host/host_library.h"
#include "tools/replay/host/session_runner.h"
#include "tools/replay/readers/session.h"

namespace korvane::replay {
namespace {

// Loads libStats.so from the build folder and sends each line through ParseSessionLine and then
// the SessionRunner, returning what the runner printed. A line that fails to parse or run appends
// "number: reason" to errors, and the loop carries on. If loading fails, the result is "load: "
// plus the loader's message and errors is left untouched.
std::string RunSession(const std::string& text, std::string* errors) {
  HostLibrary library;
  std::string error;
  if (!library.Load(KORVANE_BINARY_DIR "/bin/libStats.so", &error)) return "load: " + error;
  std::ostringstream out;
  SessionRunner runner(library, out);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    SessionLine parsed;
    std::string why;
    // The || short-circuits, so Run is only reached for a line that parsed; why then carries
    // whichever reason failed.
    if (!ParseSessionLine(line, ++number, &parsed, &why) || !runner.Run(parsed, &why)) {
      *errors += std::to_string(number) + ": " + why + "\n";
    }
  }
  return out.str();
}

TEST(ReplayDisplay, SessionLinesDriveTheHeadlessDisplay) {
  // mkdtemp rewrites the XXXXXX part in place with a unique name. The test then changes into that
  // folder, with a Plugins subfolder, so relative paths resolve inside it.
  char folder[] = "/tmp/korvane-display-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::filesystem::create_directories(std::string(folder) + "/Plugins");
  ASSERT_EQ(chdir(folder), 0);

  std::string errors;
  const std::string out = RunSession(
      "display print\n"
      "reset call=DL1AAA prefix=DL cont=EU start=2020-03-14 end=2020-03-15\n"
      "add call=JA1ABC time=2020-03-14T12:00 freq=14085000 band=20m nrs=001 nrr=012 prefix=JA "
      "cont=AS\n"
      "results\n"
      "display host call=JA1ABC freq=14080000\n"
      "display start\n"
      "display click area\n"
      "display click dxcc\n"
      "display pump\n"
      "display print\n"
      "display host fail=1\n"
      "check call=G4ABC band=20m prefix=G cont=EU\n"
      "display pump\n"
      "display host fail=0 call=\"\" freq=7040000\n"
      "check call=G4ABC band=40m prefix=G cont=EU\n"
      "display pump\n"
      "display close dxcc\n"
      "display refresh\n"
      "display print\n"
      "display stop\n"
      "display click ontop\n"
      "display close ontop\n"
      "display host band=20m\n"
      "display pump now\n",
      &errors);
  // Only the head is compared byte for byte. The "results" line prints a report whose text is not
  // pinned here, so the comparison resumes at the first "display host call" line.
  const std::string expected =
      "display not running\n"
      "reset DL1AAA -> 1\n"
      "add JA1ABC 20m -> 1 (stored)\n";
  ASSERT_EQ(out.substr(0, expected.size()), expected);
  const std::string rest = out.substr(out.find("display host call"));
  // Traced: with JA1ABC on 14080000 the pump draws the 20m row marked ">" with the logged RTTY,
  // 12:00 and received 012, and the JA row of the area table gets one mark. The checks under
  // fail=1 and under an empty call each still pump one cycle. Closing the grid turns DXCC to 0, so
  // the next print shows no grid and only the 40m area table. After stop, clicking ontop returns
  // 0.
  EXPECT_EQ(rest,
            "display host call \"JA1ABC\" freq 14080000 present 1 fail 0\n"
            "display start -> 1\n"
            "display click area -> 1\n"
            "display click dxcc -> 1\n"
            "display pump -> 1 cycle\n"
            "setup \"Setup KORVANE-2020\": DXCC 1, Ext DXCC 0, Call Area 1, on top 0\n"
            "call \"JA1ABC\", band 20m\n"
            "grid \"KORVANE-2020 worked with JA1ABC\"\n"
            "  JA1ABC\n"
            "  Band | Mode | Time | NR\n"
            "  80m |    - |    - |    -\n"
            "  80m |    - |    - |    -\n"
            "  40m |    - |    - |    -\n"
            " >20m | RTTY | 12:00 | 012\n"
            "  15m |    - |    - |    -\n"
            "  10m |    - |    - |    -\n"
            "areas \"Area on 20m\"\n"
            "  K  . . . . . . . . . .\n"
            "  VE . . . . . . . . . .\n"
            "  JA 1 . . . . . . . . .\n"
            "  VK . . . . . . . . . .\n"
            "display host call \"JA1ABC\" freq 14080000 present 1 fail 1\n"
            "check G4ABC 20m -> 2 (new multiplier)\n"
            "display pump -> 1 cycle\n"
            "display host call \"\" freq 7040000 present 1 fail 0\n"
            "check G4ABC 40m -> 2 (new multiplier)\n"
            "display pump -> 1 cycle\n"
            "display close dxcc -> 1\n"
            "display refresh -> 1 cycle\n"
            "setup \"Setup KORVANE-2020\": DXCC 0, Ext DXCC 0, Call Area 1, on top 0\n"
            "call \"\", band 40m\n"
            "areas \"Area on 40m\"\n"
            "  K  . . . . . . . . . .\n"
            "  VE . . . . . . . . . .\n"
            "  JA . . . . . . . . . .\n"
            "  VK . . . . . . . . . .\n"
            "display stop -> 1\n"
            "display click ontop -> 0\n");
  EXPECT_EQ(errors,
            "22: unknown window ontop for display close\n"
            "23: unknown field band for display host\n"
            "24: display pump takes no further words\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace korvane::replay
