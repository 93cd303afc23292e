/*
 * Composes one shell line per run: change into the run's folder (or `From`), append each argument
 * quoted, and redirect standard error (and, unless `OutputTo` is set, standard output) into a
 * second temporary folder, which is read back after std::system returns.
 */
#include "replay_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <utility>

namespace korvane::testing {

ReplayRun::ReplayRun() : ReplayRun(Quote(KORVANE_REPLAY)) {}

ReplayRun::ReplayRun(std::string command) : command_(std::move(command)) {}

ReplayRun& ReplayRun::From(std::string folder) {
  folder_ = std::move(folder);
  return *this;
}

ReplayRun& ReplayRun::OutputTo(std::string path) {
  outputTo_ = std::move(path);
  return *this;
}

int ReplayRun::Run(const std::vector<std::string>& args) {
  const std::string out = captured_.Slash() + "stdout";
  const std::string err = captured_.Slash() + "stderr";
  std::string line = "cd " + Quote(folder_.empty() ? dir_.Path() : folder_) + " && " + command_;
  for (const std::string& arg : args) line += " " + Quote(arg);
  // Standard input comes from /dev/null, so a read by the tool ends at once instead of waiting on
  // the test's input.
  line += " >" + Quote(outputTo_.empty() ? out : outputTo_) + " 2>" + Quote(err) +
          " </dev/null";
  const int status = std::system(line.c_str());
  // std::system gives -1 when no shell could start; a child killed by a signal is not WIFEXITED;
  // both become -1.
  exitCode_ = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out_ = outputTo_.empty() ? Slurp(out) : "";
  err_ = Slurp(err);
  return exitCode_;
}

}  // namespace korvane::testing
