#pragma once

#include <string>
#include <utility>

namespace counttab::process {

// How a run ended; main returns its status. A fault or an early end of the
// input throws it from deep in the run once everything is given back:
// unwinding instead of calling exit() keeps the ending testable and runs every
// destructor on the way out. The normal end returns it, so that a complete
// run never unwinds (the unwinder and its tables stay out of memory).
struct RunEnded {
  RunEnded(int status, std::string line = {}, int error = 0)
      : exit_status(status), notice(std::move(line)), notice_error(error) {}

  int exit_status;
  // A line for standard error, shown once the terminal is given back (the
  // failure message of a fault goes to the console before the ending instead).
  std::string notice;
  // The errno whose text follows the notice; 0 for none.
  int notice_error;
  // The errno of the first write of the dialogue to standard output that
  // failed; 0 when it all went. Reported on standard error after the notice.
  int output_error = 0;
};

// The ending shared by the normal end and the fault exit.
class Ending {
 public:
  virtual ~Ending() = default;

  // The end statement, reached by returning to the run's top.
  RunEnded normal_end() {
    close_and_give_back();
    return {0};
  }

  [[noreturn]] void program_end(RunEnded how) {
    close_and_give_back();
    throw how;
  }

 private:
  // Closes every file still open and gives the display back.
  virtual void close_and_give_back() = 0;
};

}  // namespace counttab::process
