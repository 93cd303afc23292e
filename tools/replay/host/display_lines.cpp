/*
 * Carries out "display" session lines against the plug-in's headless display. Run checks a line's
 * shape, resolves the display's entry points from the loaded library, then dispatches on the verb
 * and echoes the result to `out` unless quiet. Host lines keep what the host shows in this object
 * and resend all of it each time, so a later line names only what changes.
 */
#include "tools/replay/host/display_lines.h"

#include <cerrno>
#include <cstdlib>
#include <set>

#include "plugin/entry_points.h"
#include "plugin/korvane_headless.h"

namespace korvane::replay {
namespace {

// Writes `error` only on a miss, naming the missing symbol.
template <typename Fn>
bool Find(const HostLibrary& library, HeadlessEntryPoint entry, Fn* out, std::string* error) {
  const char* name = NameOf(entry);
  *out = reinterpret_cast<Fn>(library.Symbol(name));
  if (*out == nullptr) *error = std::string("the library has no headless display (") + name + ")";
  return *out != nullptr;
}

// 0 means no such window; ontop counts only with withOnTop, so click takes it and close does not.
int BoxOf(const std::string& word, bool withOnTop) {
  if (word == "dxcc") return KORVANE_BOX_DXCC;
  if (word == "extdxcc") return KORVANE_BOX_EXT_DXCC;
  if (word == "area") return KORVANE_BOX_CALL_AREA;
  if (word == "pace") return KORVANE_BOX_PACE;
  if (word == "ontop" && withOnTop) return KORVANE_BOX_ON_TOP;
  return 0;
}

// Only exactly "0" or "1" pass; anything else, "01" or "true" included, fails and leaves *out as
// it was.
bool ParseFlag(const std::string& text, bool* out) {
  if (text != "0" && text != "1") return false;
  *out = text == "1";
  return true;
}

std::string Cycles(int n) { return std::to_string(n) + (n == 1 ? " cycle" : " cycles"); }

}  // namespace

bool DisplayLines::Resolve(std::string* error) {
  // Cached only on success; after a failure the next display line tries again and names the same
  // missing symbol.
  if (resolved_) return true;
  Api& api = api_;
  using Entry = HeadlessEntryPoint;
  resolved_ = Find(library_, Entry::KorvaneDisplayStart, &api.start, error) &&
              Find(library_, Entry::KorvaneDisplayStop, &api.stop, error) &&
              Find(library_, Entry::KorvaneDisplaySetHost, &api.setHost, error) &&
              Find(library_, Entry::KorvaneDisplayClick, &api.click, error) &&
              Find(library_, Entry::KorvaneDisplayUserClose, &api.userClose, error) &&
              Find(library_, Entry::KorvaneDisplayRequestRefresh, &api.requestRefresh, error) &&
              Find(library_, Entry::KorvaneDisplayPump, &api.pump, error) &&
              Find(library_, Entry::KorvaneDisplayPrint, &api.print, error);
  return resolved_;
}

namespace {

// The words and fields a display line takes: a verb, a window after click and close, key=value
// fields after host alone.
bool WellFormed(const SessionLine& line, std::string* error) {
  if (line.words.empty()) {
    *error = "display wants start, stop, host, click, close, refresh, pump or print";
    return false;
  }
  const std::string& what = line.words[0];
  if (what != "host" && !line.fields.empty()) {
    *error = "display " + what + " takes no key=value fields";
    return false;
  }
  const bool boxLine = what == "click" || what == "close";
  // click and close take exactly one window word, the other verbs none; the verb itself is not
  // checked here, so an unknown one reaches Run.
  if (line.words.size() != (boxLine ? 2u : 1u)) {
    *error = boxLine ? "display " + what + " wants one window: dxcc, extdxcc, area, pace" +
                           (what == "click" ? " or ontop" : "")
                     : "display " + what + " takes no further words";
    return false;
  }
  return true;
}

}  // namespace

bool DisplayLines::RunHost(const SessionLine& line, std::string* said, std::string* error) {
  static const std::set<std::string> kAllowed = {"call", "freq", "present", "fail"};
  for (const auto& field : line.fields) {
    if (kAllowed.count(field.first) == 0) {
      *error = "unknown field " + field.first + " for display host";
      return false;
    }
    if (!field.second) {
      *error = "display host takes no @null";
      return false;
    }
  }
  // Parsed into copies and committed only when every field is good, so a bad freq leaves present
  // and fail unchanged even if this same line set them.
  bool present = present_;
  bool failing = failing_;
  double hz = frequencyHz_;
  std::string hzText = frequencyText_;
  if (line.Has("present") && !ParseFlag(*line.Get("present"), &present)) {
    *error = "present wants 0 or 1";
    return false;
  }
  if (line.Has("fail") && !ParseFlag(*line.Get("fail"), &failing)) {
    *error = "fail wants 0 or 1";
    return false;
  }
  if (line.Has("freq")) {
    const std::string text = *line.Get("freq");
    char* end = nullptr;
    // Cleared because strtod sets errno only on a range error; "14080000" gives 1.408e7 Hz, while
    // "", "14.08MHz" or an out-of-range value fail.
    errno = 0;
    hz = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0) {
      *error = "freq wants the frequency in Hz";
      return false;
    }
    hzText = text;
  }
  present_ = present;
  failing_ = failing;
  frequencyHz_ = hz;
  frequencyText_ = hzText;
  if (line.Has("call")) call_ = *line.Get("call");
  // All four values go out on every host line, whether this line named them or not.
  api_.setHost(present_ ? 1 : 0, failing_ ? 1 : 0, call_.c_str(), frequencyHz_);
  *said = "display host call \"" + call_ + "\" freq " + frequencyText_ + " present " +
          (present_ ? "1" : "0") + " fail " + (failing_ ? "1" : "0");
  return true;
}

bool DisplayLines::Run(const SessionLine& line, std::ostream& out, bool quiet,
                       std::string* error) {
  // Shape is checked before resolution, so a malformed line reports its own fault even on a
  // library without the display.
  if (!WellFormed(line, error) || !Resolve(error)) return false;
  const std::string& what = line.words[0];
  const Api& api = api_;
  std::string said;

  if (what == "start") {
    said = "display start -> " + std::to_string(api.start());
  } else if (what == "stop") {
    said = "display stop -> " + std::to_string(api.stop());
  } else if (what == "host") {
    if (!RunHost(line, &said, error)) return false;
  } else if (what == "click" || what == "close") {
    const int box = BoxOf(line.words[1], what == "click");
    if (box == 0) {
      *error = "unknown window " + line.words[1] + " for display " + what;
      return false;
    }
    const int result = what == "click" ? api.click(box) : api.userClose(box);
    said = "display " + what + " " + line.words[1] + " -> " + std::to_string(result);
  } else if (what == "refresh") {
    // A negative refresh result means not running, and no pump follows; otherwise one pump runs
    // and its cycles are echoed.
    said = api.requestRefresh() < 0 ? "display refresh -> not running"
                                    : "display refresh -> " + Cycles(api.pump());
  } else if (what == "pump") {
    said = "display pump -> " + Cycles(api.pump());
  } else if (what == "print") {
    // Under quiet, print is not called at all, unlike the other verbs; its text goes out as
    // returned, with no newline added.
    if (!quiet) out << api.print();
    return true;
  } else {
    *error = "unknown display line " + what;
    return false;
  }
  if (!quiet) out << said << "\n";
  return true;
}

}  // namespace korvane::replay
