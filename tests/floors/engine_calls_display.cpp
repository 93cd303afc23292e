// A file on the engine's floor that calls into the display's floor above it: linked with the
// engine's library alone it must fail, linked with the display's it builds.

#include "display/checklists.h"
#include "engine/rules.h"

int main() {
  return korvane::ChecklistPages().size() == korvane::kChecklistPageCount &&
                 korvane::BandSlotExact(korvane::kKorvaneContest, "20m") == 3
             ? 0
             : 1;
}
