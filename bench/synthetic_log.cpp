/*
 * Builds a repeatable synthetic contest log from one seeded Mersenne Twister. CallMaker turns the
 * entity table into a weighted list of entity indexes, builds calls from an entity's stems, and
 * remembers every call so none comes back. MakeLog draws every choice from the same CallMaker, so
 * the same seed and QSO count give the same log. Each QSO is a new call, an earlier call on a
 * newly drawn band, or an exact copy of an earlier QSO.
 */
#include "synthetic_log.h"

namespace korvane::bench {
namespace {

// DXCC prefixes with a continent and the stems calls begin with, in the shapes of a
// master call file: stem, one digit, one to three letters (a stem ending in a digit takes none).
struct Entity {
  const char* prefix;
  const char* continent;
  std::vector<const char*> stems;
  // How many times the entity's index goes into weighted_. The weights sum to 110, so "K" is drawn
  // 14 times in 110.
  int weight;
};
const std::vector<Entity> kEntities = {
    {"K", "NA", {"K", "W", "N", "AA", "AB", "KB", "KC", "KD"}, 14},
    {"JA", "AS", {"JA", "JH", "JR", "JE", "JF", "JI"}, 10},
    {"DL", "EU", {"DL", "DK", "DJ", "DG", "DO"}, 8},
    {"UA", "EU", {"UA", "RA", "RK", "RN", "RW"}, 6},
    {"UA9", "AS", {"UA9", "RA9", "RK9", "RW0"}, 4},
    {"VE", "NA", {"VE", "VA"}, 3},
    {"VK", "OC", {"VK"}, 2},
    {"I", "EU", {"I", "IK", "IZ"}, 4},
    {"SP", "EU", {"SP", "SQ", "SO"}, 4},
    {"OK", "EU", {"OK", "OL"}, 3},
    {"UR", "EU", {"UR", "UT", "UX"}, 3},
    {"F", "EU", {"F"}, 3},
    {"G", "EU", {"G", "M"}, 3},
    {"EA", "EU", {"EA", "EB"}, 3},
    {"YU", "EU", {"YU", "YT"}, 2},
    {"LZ", "EU", {"LZ"}, 2},
    {"YO", "EU", {"YO"}, 2},
    {"HA", "EU", {"HA", "HG"}, 2},
    {"OH", "EU", {"OH"}, 2},
    {"SM", "EU", {"SM", "SA"}, 2},
    {"LY", "EU", {"LY"}, 1},
    {"YL", "EU", {"YL"}, 1},
    {"ES", "EU", {"ES"}, 1},
    {"S5", "EU", {"S5"}, 1},
    {"9A", "EU", {"9A"}, 1},
    {"OE", "EU", {"OE"}, 1},
    {"HB", "EU", {"HB9"}, 1},
    {"ON", "EU", {"ON", "OO"}, 1},
    {"PA", "EU", {"PA", "PD"}, 1},
    {"OZ", "EU", {"OZ"}, 1},
    {"LA", "EU", {"LA"}, 1},
    {"CT", "EU", {"CT"}, 1},
    {"4X", "AS", {"4X", "4Z"}, 1},
    {"HL", "AS", {"HL", "DS"}, 1},
    {"BY", "AS", {"BY", "BG", "BH"}, 1},
    {"VU", "AS", {"VU"}, 1},
    {"BV", "AS", {"BV", "BX"}, 1},
    {"ZL", "OC", {"ZL"}, 1},
    {"KH6", "OC", {"KH6", "NH6"}, 1},
    {"PY", "SA", {"PY", "PU"}, 2},
    {"LU", "SA", {"LU", "LW"}, 1},
    {"CE", "SA", {"CE", "XQ"}, 1},
    {"ZS", "AF", {"ZS", "ZR"}, 1},
    {"CN", "AF", {"CN"}, 1},
    {"EA8", "AF", {"EA8", "EC8"}, 1},
    {"XE", "NA", {"XE"}, 1},
    {"KP4", "NA", {"KP4", "NP4"}, 1},
};
}  // namespace

// Roll(8) picks one slot, so 20m comes up 3 times in 8 and 15m 2 times in 8.
const char* const kBands[8] = {"80m", "40m", "20m", "20m", "20m", "15m", "15m", "10m"};

CallMaker::CallMaker(unsigned seed) : rng_(seed) {
  for (std::size_t e = 0; e < kEntities.size(); ++e) {
    for (int w = 0; w < kEntities[e].weight; ++w) weighted_.push_back(e);
  }
}

PlannedQso CallMaker::Fresh() {
  for (;;) {
    const Entity& e = kEntities[weighted_[rng_() % weighted_.size()]];
    std::string call = e.stems[rng_() % e.stems.size()];
    const char last = call.back();
    // A stem ending in a digit takes no second digit. "UA9" plus "AB" gives "UA9AB", while "DL"
    // takes a digit first, as in "DL3XYZ".
    if (last < '0' || last > '9') call += static_cast<char>('0' + rng_() % 10);
    for (unsigned n = 1 + rng_() % 3; n > 0; --n) call += static_cast<char>('A' + rng_() % 26);
    // A call made before draws entity, stem, digit and letters again, so one maker never returns
    // the same call twice.
    if (!made_.insert(call).second) continue;
    PlannedQso q;
    q.call = call;
    q.prefix = e.prefix;
    q.continent = e.continent;
    return q;
  }
}

std::vector<PlannedQso> MakeLog(int qsos, CallMaker& maker) {
  std::vector<PlannedQso> log;
  log.reserve(static_cast<std::size_t>(qsos));
  for (int i = 0; i < qsos; ++i) {
    PlannedQso q;
    const unsigned roll = maker.Roll(100);
    // The first QSO is always new, because the log is still empty and Roll(log.size()) needs a
    // size above zero. Rolls 0-27 rework an earlier call on a band drawn anew, which can be its
    // old band.
    if (i > 0 && roll < 28) {
      q = log[maker.Roll(static_cast<unsigned>(log.size()))];
      q.band = kBands[maker.Roll(8)];
    } else if (i > 0 && roll < 30) {
      q = log[maker.Roll(static_cast<unsigned>(log.size()))];  // a duplicate
    } else {
      q = maker.Fresh();
      q.band = kBands[maker.Roll(8)];
    }
    // Serial numbers run 1 to 9999 and then start again. At i = 9999 the number is "1".
    q.nr = std::to_string(1 + i % 9999);
    // OLE dates count days, so QSO i comes i/qsos of a day after the start. With 1000 QSOs they
    // are 86.4 seconds apart and the last falls just short of 24 hours.
    q.time = {korvane::MakeOleDate(2020, 3, 14, 12) + i * (1.0 / qsos),
              korvane::DateStatus::kValid};
    log.push_back(q);
  }
  return log;
}


}  // namespace korvane::bench
