// The file names built from input: the Cabrillo file's from any own call sign, and the names
// PlainFileBase gives for any base and extension. Each must be a plain file name (no device,
// drive, stream, folder or line break, within the length limit), and a call that already gives
// one must keep it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cabrillo/cabrillo_data.h"
#include "fuzz/fuzz_input.h"
#include "platform/file_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::FuzzInput in(data, size);
  static const char* const kExtensions[] = {".log", ".txt", ".html", ""};
  const std::string extension = kExtensions[in.Between(0, 3)];
  const std::string text = in.Text(in.Bool() ? 255 : 16);

  const std::string base = korvane::CabrilloFileBaseName(text);
  if (!korvane::IsPlainFileName(base + ".log")) std::abort();
  const char* const kTrimmed = " \t\r\n\v\f";
  if (!text.empty() && korvane::IsPlainFileName(text + ".log") &&
      text.find_first_of(kTrimmed) != 0 && text.find_last_of(kTrimmed) != text.size() - 1 &&
      base != text) {
    std::abort();  // a plain name with nothing to trim is kept as it is
  }

  const std::string plain = korvane::PlainFileBase(text, extension, "fallback");
  if (!korvane::IsPlainFileName(plain + extension)) std::abort();
  if (!text.empty() && korvane::IsPlainFileName(text + extension) && plain != text) std::abort();
  return 0;
}
