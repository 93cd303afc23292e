#ifndef KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H
#define KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H

#include "engine/verdict.h"
#include "platform/text.h"

namespace korvane::replay {

using korvane::Lower;
using korvane::SplitLines;
using korvane::Trim;
using korvane::Upper;

// What a result of CheckCallFunc0 means to the operator.
inline const char* CheckMeaning(int code) { return korvane::VerdictMeaning(code); }

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H
