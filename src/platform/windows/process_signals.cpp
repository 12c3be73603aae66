#include "platform/process_signals.hpp"

#include <windows.h>

namespace counttab::platform {

// Windows has no signal for a failed write: what stands in its way is the
// system's own message box for a drive that is not ready, a write-protected
// disk and the like, which would stop the process until someone answers it.
// Without it such a write fails with its error code.
void ignore_write_failure_signals() {
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace counttab::platform
