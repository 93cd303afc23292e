#ifndef KORVANE_TOOLS_REPLAY_HOST_PACE_AT_H
#define KORVANE_TOOLS_REPLAY_HOST_PACE_AT_H

// --pace-at: the pace of a log at one moment, scored by the contest's own rules in tables of its
// own, and held against a target log at the same minute of the target's own contest.

#include <ostream>
#include <string>

#include "tools/replay/host/log_session.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"

namespace korvane::replay {

// Prints the pace of `log` at `moment` ("YYYY-MM-DD HH:MM", UTC) to `out`, against `target`
// when it is not null. Exit code 0, or 1 with one message on `err`.
int PrintPaceAt(const ContestLog& log, const std::string& path, const ContestLog* target,
                const std::string& targetPath, const CountryFile& countries,
                const LogOptions& options, const std::string& moment, std::ostream& out,
                std::ostream& err);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_PACE_AT_H
