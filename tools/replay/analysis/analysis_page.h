#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_PAGE_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_PAGE_H

// The analysis as one self-contained HTML page: inline CSS and SVG, no scripts, nothing fetched,
// readable offline and printable. The page of one log is written in log_page.cpp, the comparison
// of several in comparison_page.cpp; both draw their charts with svg.h, write their tables'
// elements through markup.h (text escaped unless it is markup the page built), share
// page_parts.h and take their style sheet from page_style.h.
//
// The charts and tables carry their figures as data attributes, so a browser's document shows
// what was drawn (svg.h names the charts'); each rate-sheet row is a <tr data-hour data-total
// data-running>. Numbers people read are grouped in thousands by a thin space (kThousands).

#include <string>
#include <vector>

#include "platform/text.h"

#include "tools/replay/analysis/analysis.h"

namespace korvane::replay {

// The most logs one page compares, each in its own colour.
constexpr std::size_t kMostLogs = 8;

// The one thousands separator of the page: a thin space.
constexpr char kThousands[] = "&#8201;";

// 61835355 as "61&#8201;835&#8201;355".
std::string GroupThousands(std::int64_t value);

// What the page shows on request.
struct PageOptions {
  bool bandRates = false;  // the comparison's rate sheet also band by band
  int matchMinutes = 5;    // the logs checked against each other: the most minutes apart
};

// The page of one log.
std::string RenderAnalysisPage(const Analysis& analysis);
// The page that sets several logs side by side (two or more).
std::string RenderComparisonPage(const std::vector<const Analysis*>& logs,
                                 const PageOptions& options = {});

// Finishes the analysis with the final report; `logPath` names the log on the page. False with a
// readable `error`.
bool FinishAnalysis(AnalysisRecorder& recorder, const std::string& finalReport,
                    const std::string& logPath, Seconds contestStart, Analysis* analysis,
                    std::string* error);

// Writes the page of one log, or the comparison of several, to `pagePath` through a new file that
// takes its place only once complete. False with a readable `error`; an existing page is then
// left as it was.
bool WriteAnalysisPage(const std::vector<const Analysis*>& logs, const std::string& pagePath,
                       std::string* error, const PageOptions& options = {});

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_ANALYSIS_PAGE_H
