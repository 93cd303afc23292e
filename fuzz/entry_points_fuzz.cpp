// Sequences of the host's calls, and of the headless display's, with hostile arguments: null,
// empty and 8 KB texts, bytes of 128 and above, line breaks, format specifiers, and dates that
// are NaN, infinite, huge, negative or carry a status no host sends. Nothing may crash or leak,
// and no report may break its own invariants.

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>

#include "fuzz/fuzz_input.h"
#include "plugin/korvane_headless.h"
#include "plugin/korvane_stats.h"
#include "tests/support/host_calls.h"

namespace {

using korvane::fuzz::FuzzInput;
using korvane::testing::HostAdd;
using korvane::testing::HostCheck;
using korvane::testing::HostQso;
using korvane::testing::HostRemove;
using korvane::testing::HostReset;

std::string workDir;

// Texts a host could pass, the strange ones most of all. Pointers stay valid for the input.
class Texts {
 public:
  explicit Texts(FuzzInput& in) : in_(in) {}

  const char* Next() {
    static const char* const kUsual[] = {"DL1ABC", "K1ABC", "JA1XYZ", "VE3AA", "VK2AB", "20m",
                                         "40m", "80m", "160m", "RTTY", "rtty", "CW", "K", "VE",
                                         "JA", "VK", "DL", "UA9", "EU", "NA", "AS", "599", "001",
                                         "012", "x1y4", "DL1AAA/P", "15m", "10m", "OC"};
    switch (in_.Between(0, 9)) {
      case 0: return nullptr;
      case 1: return "";
      case 2: return Keep(std::string(8192, static_cast<char>(in_.Between(1, 255))));
      case 3: {
        std::string high = in_.Text(32);
        for (char& c : high) c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
        return Keep(high);
      }
      case 4: return Keep("DL1\r\nABC\r" + in_.Text(8) + "\n");
      case 5: return Keep("%s%n%x%p%99999d%" + in_.Text(8));
      case 6:
      case 7: return kUsual[in_.Between(0, static_cast<int>(std::size(kUsual)) - 1)];
      default: return Keep(in_.Text(64));
    }
  }

  KorvaneDate* Date() {
    static const double kOdd[] = {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  1e300, -1e300, 2958466.0, -657435.0, -1.5, 0.0, 43904.5,
                                  43905.999999, std::numeric_limits<double>::denorm_min()};
    if (in_.Between(0, 7) == 0) return nullptr;
    KorvaneDate& date = dates_.emplace_back();
    date.dt = in_.Bool() ? kOdd[in_.Between(0, static_cast<int>(std::size(kOdd)) - 1)]
                                : in_.Raw<double>();
    const int status = in_.Between(0, 4);
    date.status = status <= 2 ? status : in_.Raw<std::int32_t>();
    date.reserved = in_.Raw<std::int32_t>();
    return &date;
  }

  HostQso Qso() {
    HostQso q;
    q.ownCall = Next();
    q.call = Next();
    q.time = Date();
    q.freqHz = in_.Raw<unsigned>();
    q.mode = Next();
    q.rstSent = Next();
    q.rstRcvd = Next();
    q.nrSent = Next();
    q.nrRcvd = Next();
    q.area = Next();
    q.prefix = Next();
    q.continent = Next();
    q.band = Next();
    return q;
  }

 private:
  const char* Keep(std::string text) { return kept_.emplace_back(std::move(text)).c_str(); }

  FuzzInput& in_;
  std::deque<std::string> kept_;
  std::deque<KorvaneDate> dates_;
};

void CheckReport(const char* report, int flag) {
  // A report is always a text, and the host's flag always -1.
  if (report == nullptr || flag != -1) abort();
  (void)std::strlen(report);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The plug-in names its files relative to the current directory: give it one of its own, in
  // memory where there is such a folder (each input writes and removes a few files).
  char pattern[] = "/dev/shm/korvane-fuzz-XXXXXX";
  char fallback[] = "/tmp/korvane-fuzz-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) made = mkdtemp(fallback);
  if (made == nullptr || chdir(made) != 0) abort();
  workDir = made;
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Files of earlier inputs go, so that the folder does not fill up; the Plugins folder comes
  // and goes with the input.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  // Every input starts from an empty log with no display, whatever the one before left.
  KorvaneDisplayStop();
  KorvaneDate sessionStart{43904.0, KORVANE_DATE_VALID, 0};
  KorvaneDate sessionEnd{43905.0, KORVANE_DATE_VALID, 0};
  HostReset("", 0, "DL1AAA", &sessionStart, &sessionEnd, "DL", "EU");
  FuzzInput in(data, size);
  if (in.Bool()) std::filesystem::create_directory("Plugins", ignored);
  Texts texts(in);
  for (int step = 0; step < 64 && in.Remaining() > 0; ++step) {
    switch (in.Between(0, 17)) {
      case 0: setVersion(texts.Next()); break;
      case 1: GetSetName(in.Raw<int>()); break;
      case 2: StatsIsValidExchg0(texts.Next(), texts.Next(), nullptr, nullptr, 0, 0, 0); break;
      case 3: StatsGetExchgCount0(texts.Next(), nullptr, nullptr); break;
      case 4: {
        const HostQso q = texts.Qso();
        HostCheck(q, texts.Next());
        break;
      }
      case 5:
      case 6: HostAdd(texts.Qso()); break;
      case 7: HostRemove(texts.Qso()); break;
      case 8: {
        const char* folder = in.Bool() ? "" : texts.Next();
        const int cabrillo = in.Bool() ? 0 : in.Raw<int>();
        const char* call = texts.Next();
        KorvaneDate* start = texts.Date();
        KorvaneDate* end = texts.Date();
        HostReset(folder, cabrillo, call, start, end, texts.Next(), texts.Next());
        break;
      }
      case 9: {
        int flag = 0;
        const char* report = GetResult0(&flag);
        CheckReport(report, flag);
        break;
      }
      case 10: KorvaneDisplayStart(); break;
      case 11: KorvaneDisplayStop(); break;
      case 12: KorvaneDisplayPump(); break;
      case 13: KorvaneDisplayClick(in.Between(1013, 1018)); break;
      case 14: KorvaneDisplayUserClose(in.Between(1013, 1018)); break;
      case 15: {
        const int present = in.Between(0, 1);
        const int failing = in.Between(0, 1);
        const char* call = texts.Next();
        const double hz = in.Bool() ? 14080000.0 : in.Raw<double>();
        KorvaneDisplaySetHost(present, failing, call, hz);
        break;
      }
      case 16: KorvaneDisplayRequestRefresh(); break;
      default: (void)std::strlen(KorvaneDisplayPrint()); break;
    }
  }
  return 0;
}
