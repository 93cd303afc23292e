#ifndef KORVANE_TESTS_SUPPORT_REPLAY_RUNNER_H
#define KORVANE_TESTS_SUPPORT_REPLAY_RUNNER_H

// One run of the replay tool (korvane-replay) as a user runs it: from a fresh temporary folder of
// its own, its exit code, standard output and standard error captured, and the files it wrote
// read back from that folder.
//
//   ReplayRun run;
//   ASSERT_EQ(run.Run({"--out", run.Path("work"), "session.txt"}), 0) << run.Err();
//   EXPECT_EQ(run.File("work/Plugins/KORVANE.ini"), "...");

#include <string>
#include <vector>

#include "files.h"

namespace korvane::testing {

// Quoted for the shell.
inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class ReplayRun {
 public:
  // The Linux build's korvane-replay.
  ReplayRun();
  // Another program that takes the tool's arguments, as a shell command's start (its words
  // quoted): the Windows build's korvane-replay.exe under Wine.
  explicit ReplayRun(std::string command);
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  // Runs the tool with `args` (each one word, passed as it is) from the run's folder, or from
  // `From` when given; returns its exit code, -1 when it did not exit.
  int Run(const std::vector<std::string>& args);

  // Runs from `folder` instead of the run's own folder (relative names in the arguments).
  ReplayRun& From(std::string folder);
  // Sends standard output to `path` (e.g. /dev/full) instead of capturing it.
  ReplayRun& OutputTo(std::string path);

  // The run's own folder, where it starts and where `Path` names its files.
  const TempDir& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_.Slash() + name; }
  // The bytes of a file below the run's folder; empty when it cannot be read.
  std::string File(const std::string& name) const { return Slurp(Path(name)); }

  int ExitCode() const { return exitCode_; }
  // What the last run wrote to standard output and standard error.
  const std::string& Out() const { return out_; }
  const std::string& Err() const { return err_; }

 private:
  std::string command_;
  TempDir dir_;
  TempDir captured_;  // the streams, apart from the files the tool writes
  std::string folder_;
  std::string outputTo_;
  int exitCode_ = -1;
  std::string out_;
  std::string err_;
};


}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_REPLAY_RUNNER_H
