#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_H

// The analysis as one self-contained HTML page: inline CSS and SVG, no scripts, nothing fetched,
// readable offline and printable.
//
// The charts carry their figures as data attributes, so a browser's document shows what was
// drawn: each clock hour of the bar chart is a <g class="hour" data-hour data-qsos data-dupes>
// holding one <rect data-band data-qsos> per band, and each point of a line is a
// <circle data-at data-value>.

#include <string>

#include "platform/text.h"

#include "tools/replay/analysis.h"

namespace korvane::replay {

std::string RenderAnalysisPage(const Analysis& analysis);

// Finishes the analysis with the final report and the journal at `journalPath`, and writes the
// page to `pagePath` through a new file that takes its place only once complete. False with a
// readable `error`; an existing page is then left as it was.
bool WriteAnalysisPage(const AnalysisRecorder& recorder, const std::string& finalReport,
                       const std::string& journalPath, const std::string& logPath,
                       const std::string& pagePath, std::string* error);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_H
