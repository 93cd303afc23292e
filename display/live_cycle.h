#ifndef KORVANE_DISPLAY_LIVE_CYCLE_H
#define KORVANE_DISPLAY_LIVE_CYCLE_H

// Pieces of the live cycle (SetupController::OnDisplayRefresh) that stand on their own.

#include <string>
#include <vector>

#include "display/display_state.h"
#include "engine/qso_log.h"

namespace korvane {

// What a grid row shows in a column the call has no QSO for.
constexpr char kEmptyDetail[] = "   -";

// The band row of a frequency in Hz by its whole megahertz, or -1.
int BandRowOfFrequency(const ContestDefinition& contest, double hz);

// Texts 1 to 4 of every grid row back to "   -".
void ResetCallRows(BandTexts& rows);
// Texts 1 to 3 of the grid rows of the bands the call has QSOs on (`bands` names the rows): the
// mode, "%H:%M" time and number received of its last QSO there. An empty call fills none.
void FillCallRows(const QsoLog& log, const std::vector<std::string>& bands,
                  const std::string& call, BandTexts& rows);

// Window titles in the session's language (Russian in code page 1251).
std::string CallTitle(int russianTexts, const std::string& startYear, const std::string& call);
std::string CountTitle(int russianTexts, const std::string& startYear, int worked,
                       const std::string& band);
std::string AreaTitle(int russianTexts, const std::string& band);

}  // namespace korvane

#endif  // KORVANE_DISPLAY_LIVE_CYCLE_H
