#pragma once

#include <string>
#include <utility>

namespace counttab::process {

// Thrown by the ending once everything is given back; main returns its status.
// Unwinding instead of calling exit() keeps the ending testable and runs every
// destructor on the way out.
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

  [[noreturn]] void program_end(RunEnded how) {
    close_and_give_back();
    throw how;
  }

 private:
  // Closes every file still open and gives the display back.
  virtual void close_and_give_back() = 0;
};

}  // namespace counttab::process
