#include <cerrno>
#include <exception>
#include <span>
#include <string>

#include "app/program.hpp"
#include "cli/arguments.hpp"
#include "console/console_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "platform/descriptors.hpp"
#include "platform/process_environment.hpp"
#include "platform/process_error_stream.hpp"
#include "platform/process_file_system.hpp"
#include "platform/process_signals.hpp"
#include "platform/standard_descriptors.hpp"
#include "process/program_start.hpp"
#include "report/reported_run.hpp"

using namespace counttab;

namespace {

// --help and --version: the text on standard output, nothing else touched.
int show(const std::string& text) {
  if (platform::write_all(platform::kStandardOutput, text)) return 0;
  platform::write_error_line(app::kOutputFailedNotice, errno);
  return app::kOutputFailedStatus;
}

// The program on the machine's own seams; with --report, its report follows
// on standard output.
process::RunEnded run_on_this_machine(bool report) {
  const process::StartUp start_up{.environment = platform::process_environment(),
                                  .choose_arithmetic = extended::choose_arithmetic,
                                  .open_console = console::ConsoleSession::open};
  if (!report) return app::run_counttab(start_up, platform::process_file_system());
  return report::run_counttab_with_report(
      start_up, platform::process_file_system(), [](std::string_view text) {
        return platform::write_all(platform::kStandardOutput, text) ? 0 : errno;
      });
}

int run(bool report) {
  try {
    const process::RunEnded ended = run_on_this_machine(report);
    if (!ended.notice.empty()) platform::write_error_line(ended.notice, ended.notice_error);
    if (ended.output_error != 0) {
      platform::write_error_line(app::kOutputFailedNotice, ended.output_error);
    }
    return ended.exit_status;
  } catch (const std::exception& error) {
    // Caught so that unwinding gives the terminal back before the report.
    platform::write_error_line(std::string("counttab: ") + error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that no file of the program can take one of those numbers.
  if (!platform::open_closed_standard_descriptors()) return process::kRefusedStartStatus;
  const cli::Arguments arguments =
      cli::parse_arguments(std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0));
  if (arguments.unknown) {
    platform::write_error_line(cli::unknown_argument_text(*arguments.unknown));
    return cli::kUsageStatus;
  }
  if (arguments.help) return show(cli::help_text());
  if (arguments.version) return show(cli::version_text());
  platform::ignore_write_failure_signals();
  return run(arguments.report);
}
