#ifndef KORVANE_PLUGIN_GUARD_H
#define KORVANE_PLUGIN_GUARD_H

// Every entry point runs its body through Guarded: whatever the body throws ends here and the
// caller gets `fallback` instead, so nothing throws to the host.

#include <mutex>
#include <type_traits>
#include <utility>

#include "plugin/plugin_context.h"

namespace korvane {

template <typename Body>
std::invoke_result_t<Body&> Guarded(std::invoke_result_t<Body&> fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

template <typename Body>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// `call` with the contest, holding its lock for the call; `fallback` if anything throws.
template <typename Call>
std::invoke_result_t<Call&, Contest&> WithContestLocked(
    std::invoke_result_t<Call&, Contest&> fallback, Call&& call) noexcept {
  return Guarded(fallback, [&call] {
    Contest& contest = Plugin().contest();
    std::lock_guard<Mutex> hold(contest.Mutex());
    return call(contest);
  });
}

}  // namespace korvane

#endif  // KORVANE_PLUGIN_GUARD_H
