/*
 * Ignores SIGXFSZ, so an over-limit write fails instead of killing the process.
 */
#include "platform/process_signals.hpp"

#include <csignal>

namespace counttab::platform {

void ignore_file_size_signal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace counttab::platform
