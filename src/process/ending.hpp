#pragma once

namespace counttab::process {

// Thrown by the ending once everything is given back; main returns its status.
// Unwinding instead of calling exit() keeps the ending testable and runs every
// destructor on the way out.
struct RunEnded {
  int exit_status = 0;
};

// The ending shared by the normal end and the fault exit.
class Ending {
 public:
  virtual ~Ending() = default;
  [[noreturn]] virtual void program_end(int exit_status) = 0;
};

}  // namespace counttab::process
