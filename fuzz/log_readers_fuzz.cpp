// The log readers on any bytes: contest logs (Cabrillo, ADIF), session files and the
// country file. Nothing may crash, hang or read out of bounds, whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "logs/contest_log.h"
#include "logs/country_file.h"
#include "platform/text.h"
#include "tools/replay/readers/session.h"

using namespace korvane;
using namespace korvane::replay;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DetectLogFormat(text);
  for (const ContestLog& log : {ParseCabrillo(text), ParseAdif(text)}) {
    for (const LogQso& qso : log.qsos) {
      qso.Time();
      BandOfKHz(qso.freqKHz);
    }
    log.Header("CALLSIGN");
  }

  int number = 0;
  for (const std::string& raw : korvane::SplitLines(text)) {
    SessionLine line;
    std::string error;
    if (!ParseSessionLine(raw, ++number, &line, &error)) continue;
    for (const auto& field : line.fields) {
      korvane::OleDate date;
      if (field.second) ParseDate(*field.second, &date);
    }
  }

  CountryFile countries;
  std::string error;
  if (countries.Parse(text, true, &error)) {
    countries.Resolve("DL1ABC");
    countries.Resolve(text.substr(0, 16));
  }
  return 0;
}
