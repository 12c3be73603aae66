/*
 * Ignores SIGXFSZ and SIGPIPE, so failed writes return errors instead of ending the process.
 */
#include "platform/process_signals.hpp"

#include <csignal>

namespace counttab::platform {

void ignore_write_failure_signals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace counttab::platform
