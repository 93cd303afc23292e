#ifndef KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H
#define KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H

#include "platform/text.h"

namespace korvane::replay {

using korvane::Lower;
using korvane::SplitLines;
using korvane::Trim;
using korvane::Upper;

// What a result of CheckCallFunc0 means to the operator.
inline const char* CheckMeaning(int code) {
  switch (code) {
    case 0: return "dupe";
    case 1: return "valid";
    case 2: return "new multiplier";
    case 3: return "new call area";
    case 4: return "breaks the rules";
    default: return "?";
  }
}

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_TEXT_UTIL_H
