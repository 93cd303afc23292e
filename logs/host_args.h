#ifndef KORVANE_LOGS_HOST_ARGS_H
#define KORVANE_LOGS_HOST_ARGS_H

// A log's QSO as a host hands it to the add: the engine's arguments, pointing into the QSO and
// into what the country file said of its call (valid while both are).

#include <string>

#include "engine/contest.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"

namespace korvane {

// Every argument but the own call, which the caller sets (the QSO's, or the session's).
QsoArgs AddArgsOf(const LogQso& qso, const Resolution& station, const std::string& continent);

// The continent a host passes with a QSO: the log's own, else the country file's.
std::string ContinentOf(const LogQso& qso, const Resolution& station);

}  // namespace korvane

#endif  // KORVANE_LOGS_HOST_ARGS_H
