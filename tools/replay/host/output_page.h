#ifndef KORVANE_TOOLS_REPLAY_HOST_OUTPUT_PAGE_H
#define KORVANE_TOOLS_REPLAY_HOST_OUTPUT_PAGE_H

// Where the pages (--html, --analysis) may be written. A forgotten page name makes the first log
// the page's name (`--analysis mine.log rival.adi`), so a page never replaces a file the run
// reads, and takes a log's name only when told so by the joined form, --analysis=FILE.

#include <string>
#include <vector>

#include "tools/replay/host/log_session.h"

namespace korvane::replay {

// Which page names were given in the joined form (the command line's table sets them).
struct PageNaming {
  bool htmlJoined = false;
  bool analysisJoined = false;
};

// Why a page may not be written where the options say, or "" when every page may: a page named
// like a file of `reads` (the same file however spelled, links included) never; one with a log's
// name (ending in .log, .adi, .adif or .cbr, any case) or naming an existing Cabrillo or ADIF log
// only in the joined form.
std::string PageTargetProblem(const LogOptions& options, const PageNaming& naming,
                              const std::vector<std::string>& reads);

// Why an export session may not run, or "" when it may: the plug-in writes its Cabrillo file,
// named after the own call, into the current folder (the work folder), and that file must not be
// one the run reads (`--out` naming the log's own folder).
std::string CabrilloTargetProblem(const std::string& ownCall, const std::vector<std::string>& reads);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_OUTPUT_PAGE_H
