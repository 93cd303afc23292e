#ifndef KORVANE_ENGINE_SETTINGS_KEYS_H
#define KORVANE_ENGINE_SETTINGS_KEYS_H

// The INI keys of the engine's own values (Plugins/KORVANE.ini, section [Settings]). The header
// form's keys stand in its table (cabrillo/cabrillo_header.h), the display windows' in theirs
// (display/setup_rules.h).

namespace korvane {

// The score of the last results call; the header form shows it.
constexpr char kClaimedScoreKey[] = "Claimed";
// Alternates between sessions: the display thread starts on those that find "0".
constexpr char kSessionStartKey[] = "Start";

}  // namespace korvane

#endif  // KORVANE_ENGINE_SETTINGS_KEYS_H
