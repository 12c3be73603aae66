/*
 * Runs the program against the POSIX file system and the process environment, after first ignoring
 * the file-size signal. It writes any ending notice to the error stream and exits with the run's
 * status. A standard exception leaving the run is reported with the program's prefix and gives
 * status 1.
 */
#include <exception>
#include <string>

#include "app/program.hpp"
#include "console/console_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/process_environment.hpp"
#include "platform/process_error_stream.hpp"
#include "platform/process_signals.hpp"

using namespace counttab;

int main() {
  platform::ignore_file_size_signal();
  platform::PosixFileSystem file_system;
  try {
    const process::RunEnded ended =
        app::run_counttab({.environment = platform::process_environment(),
                           .choose_arithmetic = extended::choose_arithmetic,
                           .open_console = console::ConsoleSession::open},
                          file_system);
    // Only a nonempty notice is written; the status is returned either way, so the exit code
    // always follows the run.
    if (!ended.notice.empty()) platform::write_error_line(ended.notice);
    return ended.exit_status;
  } catch (const std::exception& error) {
    // Caught so that unwinding gives the terminal back before the report.
    platform::write_error_line(std::string("counttab: ") + error.what());
    return 1;
  }
}
