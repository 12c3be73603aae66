#pragma once

// Runs a program without a controlling terminal (in a new session), as
// run_piped does, but with standard input written by the test step by step,
// so that the test can look at the running process in between.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "piped_run.hpp"

namespace counttab::testing {

class SteppedRun {
 public:
  enum class Output {
    kCaptured,    // standard output a pipe the test reads at the end
    kReaderGone,  // standard output a pipe whose reader has already closed it
  };

  // argv[0] is a path. SIGPIPE has its default action in the program, as a
  // shell starts it.
  explicit SteppedRun(const std::vector<std::string>& argv, Output output = Output::kCaptured);
  // Kills the program if it still runs.
  ~SteppedRun();
  SteppedRun(const SteppedRun&) = delete;
  SteppedRun& operator=(const SteppedRun&) = delete;

  void feed(std::string_view bytes);
  // Reads standard output as the program writes it until what it wrote so
  // far satisfies `holds`, or a generous deadline passes; false then.
  bool output_eventually(const std::function<bool(std::string_view)>& holds);
  pid_t pid() const { return pid_; }
  // Ends the input, waits for the end (with a generous deadline) and collects
  // what the program wrote; the status is nullopt when it had to be killed.
  PipedResult finish();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int error_ = -1;
  std::string output_seen_;
};

// The descriptor numbers under which the process has `path` open.
std::vector<int> descriptors_of(pid_t pid, const std::string& path);

// Checks the condition every few milliseconds until it holds or a generous
// deadline passes.
bool eventually(const std::function<bool()>& condition);

}  // namespace counttab::testing
