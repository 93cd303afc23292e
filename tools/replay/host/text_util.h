#ifndef KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H
#define KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H

#include "engine/verdict.h"
#include "platform/text.h"

namespace korvane::replay {

using korvane::Lower;
using korvane::SplitLines;
using korvane::Trim;
using korvane::Upper;
using korvane::VerdictMeaning;

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H
