// The Cabrillo file from any header values and QSO texts, line breaks, blanks and control
// characters most of all: every line of the file must be one header line or one QSO line of
// "QSO:" and ten words, one QSO line per QSO that has one, between START-OF-LOG and END-OF-LOG.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cabrillo/cabrillo_header.h"
#include "cabrillo/cabrillo_writer.h"
#include "fuzz/fuzz_input.h"

namespace {

using korvane::fuzz::FuzzInput;

std::string Value(FuzzInput& in) {
  switch (in.Between(0, 5)) {
    case 0: return "";
    case 1: return "x\r\nEND-OF-LOG:\r\nQSO: 14000 RY 2020-03-14 1200 X 599 1 Y 599 1\r\n";
    case 2: return in.Text(8) + "\r\nSOAPBOX: " + in.Text(8);
    default: return in.Text(40);
  }
}

bool StartsWith(const std::string& line, const std::string& start) {
  return line.compare(0, start.size(), start) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  korvane::CCabrilloData record;
  for (const korvane::CabrilloBox* field : korvane::CabrilloHeaderLines()) {
    if (field->value != nullptr) record.*field->value = Value(in);
  }
  const int qsos = in.Between(0, 8);
  int added = 0;
  for (int i = 0; i < qsos; ++i) {
    const std::string call = Value(in);
    const std::string mode = in.Bool() ? "RY" : Value(in);
    const korvane::OleDate time{43904.5 + in.Between(0, 1000) / 100.0, korvane::DateStatus::kValid};
    const std::string nrSent = Value(in);
    const std::string nrRcvd = Value(in);
    if (korvane::AddCabrilloQso(record, call, in.Raw<int>(), mode, time, nrSent, nrRcvd)) ++added;
  }
  const std::string text =
      korvane::CabrilloLogText(record, in.Raw<int>(), in.Bool() ? std::optional<std::string>("2.20")
                                                              : std::nullopt);

  // Lines end with CR LF, and no other CR or LF is in the file.
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) std::abort();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  std::set<std::string> tags;
  for (const korvane::CabrilloBox* field : korvane::CabrilloHeaderLines()) tags.insert(field->tag);
  if (lines.size() < 2 || lines.front() != "START-OF-LOG: 3.0" || lines.back() != "END-OF-LOG:") {
    std::abort();
  }
  int qsoLines = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();
    }
    if (StartsWith(line, "QSO: ")) {
      std::istringstream words(line);
      std::string word;
      int count = 0;
      while (words >> word) ++count;
      if (count != 11) std::abort();
      ++qsoLines;
      continue;
    }
    if (qsoLines != 0) std::abort();  // a header line after the QSO lines
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos || tags.count(line.substr(0, colon)) == 0) std::abort();
  }
  if (qsoLines != added) std::abort();
  return 0;
}
