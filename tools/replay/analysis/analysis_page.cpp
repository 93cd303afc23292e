/*
 * Closes a replayed log's analysis and writes its page: FinishAnalysis must succeed on the
 * recorder before anything is read from `analysis`, then it names the log and settles the day the
 * hours count from, and WriteAnalysisPage renders one log or a comparison.
 */
#include "tools/replay/analysis/analysis_page.h"

#include "platform/text_file.h"

namespace korvane::replay {
namespace {

// Splits on either slash or backslash; a path with neither comes back whole.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string GroupThousands(std::int64_t value) {
  // Unsigned arithmetic wraps, so even the most negative int64 value gets its digits without
  // overflow.
  const std::uint64_t magnitude = value < 0 ? 0ULL - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that leaves a multiple of three digits to its right:
    // 1234567 gets one before i = 1 (six left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += kThousands;
    text += digits[i];
  }
  return text;
}

bool FinishAnalysis(AnalysisRecorder& recorder, const std::string& finalReport,
                    const std::string& logPath, Seconds contestStart, Analysis* analysis,
                    std::string* error) {
  std::string why;
  if (!recorder.Finish(finalReport, analysis, &why)) {
    *error = "cannot analyse the log: " + why;
    return false;
  }
  analysis->logName = FileName(logPath);
  // A period far from the charted hours (a far-dated QSO set its first day) gives way to the
  // day the charted hours begin.
  const Seconds day = analysis->firstHour - ((analysis->firstHour % 86400) + 86400) % 86400;
  // `day` floors firstHour to 00:00 of its day; the double modulo keeps negative times on the
  // earlier day (-3600 gives 82800, so day is -86400). The given start is kept unless there are
  // charted hours beginning more than kChartedSpan after it.
  analysis->contestStart =
      analysis->hours > 0 && analysis->firstHour - contestStart > kChartedSpan ? day : contestStart;
  return true;
}

bool WriteAnalysisPage(const std::vector<const Analysis*>& logs, const std::string& pagePath,
                       std::string* error, const PageOptions& options) {
  if (logs.empty() || logs.size() > kMostLogs) {
    *error = "the analysis page takes 1 to " + std::to_string(kMostLogs) + " logs";
    return false;
  }
  // One log gets its own page; two to kMostLogs get the comparison.
  const std::string page = logs.size() == 1 ? RenderAnalysisPage(*logs[0])
                                            : RenderComparisonPage(logs, options);
  if (!ReplaceFileSafely(pagePath, page)) {
    *error = "cannot write the analysis page to " + pagePath;
    return false;
  }
  return true;
}

}  // namespace korvane::replay
