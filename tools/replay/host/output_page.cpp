#include "tools/replay/host/output_page.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "cabrillo/cabrillo_data.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "logs/contest_log.h"

namespace korvane::replay {
namespace {

constexpr const char* kLogEndings[] = {".log", ".adi", ".adif", ".cbr"};

// Enough of a file to tell a log by its content (DetectLogFormat).
constexpr std::size_t kFormatSample = 65536;

// The name's log ending as written ("mine.LOG" gives ".LOG"), or "".
std::string LogEnding(const std::string& path) {
  const std::string lower = Lower(path);
  for (const char* ending : kLogEndings) {
    const std::string e = ending;
    if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) {
      return path.substr(path.size() - e.size());
    }
  }
  return std::string();
}

// "a Cabrillo log" or "an ADIF log" when the file exists and reads as one; else "".
std::string ExistingLogKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::string sample(kFormatSample, '\0');
  in.read(&sample[0], static_cast<std::streamsize>(sample.size()));
  sample.resize(static_cast<std::size_t>(in.gcount()));
  switch (DetectLogFormat(sample)) {
    case LogFormat::kCabrillo: return "an existing Cabrillo log";
    case LogFormat::kAdif: return "an existing ADIF log";
    default: return std::string();
  }
}

// The name made absolute with its "." and ".." taken out as text. The system resolves
// "work/../mine.log" only once the tool has made the folder work, so the page's name is also
// looked at in this form.
std::string Normal(const std::string& path) {
  try {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
  } catch (const std::exception&) {
    // A name the path class cannot convert (Windows, bytes beyond the code page): as given.
    return path;
  }
}

bool SameTarget(const std::string& page, const std::string& read) {
  const std::string normal = Normal(page);
  return SameFile(page, read) || SameFile(normal, read) || normal == Normal(read);
}

std::string ProblemOf(const char* option, const std::string& path, bool joined,
                      const std::vector<std::string>& reads) {
  const std::string names = std::string(option) + " names " + path;
  for (const std::string& read : reads) {
    if (SameTarget(path, read)) {
      return names + ", a file this run reads: the page would replace it. Nothing was written; " +
             "name the page with " + option + " FILE";
    }
  }
  if (joined) return std::string();
  std::string kind = ExistingLogKind(Normal(path));
  const std::string ending = LogEnding(path);
  if (kind.empty() && !ending.empty()) kind = "a log's name (it ends in " + ending + ")";
  if (kind.empty()) return std::string();
  return names + ", " + kind + ": a page is written over a log only when told. Nothing was " +
         "written; to use that name all the same, give " + option + "=" + path;
}

}  // namespace

std::string PageTargetProblem(const LogOptions& options, const PageNaming& naming,
                              const std::vector<std::string>& reads) {
  if (!options.htmlPath.empty()) {
    const std::string problem = ProblemOf("--html", options.htmlPath, naming.htmlJoined, reads);
    if (!problem.empty()) return problem;
  }
  if (options.analysisPath.empty()) return std::string();
  return ProblemOf("--analysis", options.analysisPath, naming.analysisJoined, reads);
}

std::string CabrilloTargetProblem(const std::string& ownCall,
                                  const std::vector<std::string>& reads) {
  const std::string file = CabrilloFileBaseName(ownCall) + ".log";
  for (const std::string& read : reads) {
    if (SameTarget(file, read)) {
      return "the Cabrillo file " + file + " that the plug-in writes into the work folder would " +
             "replace " + read + ", which this run reads. Nothing was scored; give --out another " +
             "folder";
    }
  }
  return std::string();
}

}  // namespace korvane::replay
