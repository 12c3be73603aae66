#include <cerrno>
#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/program.hpp"
#include "cli/arguments.hpp"
#include "cli/bounded_file.hpp"
#include "console/console_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "platform/descriptors.hpp"
#include "platform/process.hpp"
#include "process/program_start.hpp"
#include "report/crystal_list.hpp"
#include "report/run_with_report.hpp"

using namespace counttab;

namespace {

// --help and --version: the text on standard output, nothing else touched.
int show(const std::string& text) {
  if (platform::write_all(platform::kStandardOutput, text)) return 0;
  platform::write_error_line(app::kOutputFailedNotice, errno);
  return app::kOutputFailedStatus;
}

// The largest crystal list read: far above any real list (a million crystals
// take some 10 MB), and the most a wrong file (/dev/zero) costs.
constexpr std::size_t kCrystalListLimitMiB = 64;
constexpr std::size_t kCrystalListLimit = kCrystalListLimitMiB << 20U;

// The crystals --crystals ranks: the standard ones, or those of its FILE.
// A file that cannot be read, or a line that is no frequency, refuses the
// command line before anything is asked: nullopt, the cause shown.
std::optional<std::vector<float>> listed_crystals(const cli::Arguments& arguments) {
  if (!arguments.crystal_list) return report::standard_crystals();
  const std::string name(*arguments.crystal_list);
  const auto text = cli::bounded_file_text(name, kCrystalListLimit);
  if (const auto* unread = std::get_if<cli::FileUnread>(&text)) {
    if (unread->too_large) {
      platform::write_error_line("counttab: the crystal list '" + name + "' is larger than " +
                                 std::to_string(kCrystalListLimitMiB) + " MiB");
    } else {
      platform::write_error_line("counttab: cannot read the crystal list '" + name + "'",
                                 unread->error);
    }
    return std::nullopt;
  }
  auto parsed = report::parse_crystal_list(std::get<std::string>(text));
  if (const auto* error = std::get_if<report::CrystalLineError>(&parsed)) {
    platform::write_error_line("counttab: " + name + ", " +
                               report::crystal_line_error_text(*error));
    return std::nullopt;
  }
  return std::get<std::vector<float>>(std::move(parsed));
}

// The program on the machine's own seams; with --report, --crystals or
// --json, what they ask follows on standard output.
process::RunEnded run_on_this_machine(const report::ReportRequest& request,
                                      process::DialogueLanguage language) {
  const process::StartUp start_up{.environment = platform::process_environment(),
                                  .choose_arithmetic = extended::choose_arithmetic,
                                  .open_console = console::ConsoleSession::open,
                                  .language = language};
  if (!request.report && !request.crystals && !request.json) {
    return app::run_counttab(start_up, platform::process_file_system());
  }
  return report::run_counttab_with_report(
      start_up, platform::process_file_system(), request, [](std::string_view text) {
        return platform::write_all(platform::kStandardOutput, text) ? 0 : errno;
      });
}

// The table goes into P1 alone: a standard stream that writes into P1 (`> P1`,
// `2> P1`) would mix the dialogue or the report into it, or the run would cut
// the stream's own bytes away. Refused before anything is written, the reason
// on the other stream, so that a P1 written before keeps every byte.
bool standard_stream_writes_into_listing() {
  const std::string listing = app::listing_file_name();
  const bool output = platform::writes_into_file(platform::kStandardOutput, listing);
  const bool error = platform::writes_into_file(platform::kStandardError, listing);
  if (!output && !error) return false;
  const std::string text = "counttab: standard " + std::string(output ? "output" : "error") +
                           " is the file " + listing +
                           ", where the run writes its table; send it elsewhere";
  if (!error) platform::write_error_line(text);
  if (!output) platform::write_all(platform::kStandardOutput, text + "\n");
  return true;
}

int run(const report::ReportRequest& request, process::DialogueLanguage language) {
  const process::RunEnded ended = run_on_this_machine(request, language);
  if (!ended.notice.empty()) platform::write_error_line(ended.notice, ended.notice_error);
  if (ended.output_error != 0) {
    platform::write_error_line(app::kOutputFailedNotice, ended.output_error);
  }
  return ended.exit_status;
}

// The status of a failure thrown to the top: memory that ran out, or an
// error of the library.
constexpr int kThrownStatus = 1;
constexpr std::string_view kOutOfMemoryNotice = "counttab: out of memory";

// Tells what was thrown (called in a handler); allocates nothing for memory
// that ran out, and falls back to that when telling allocates too much.
int thrown_failure() noexcept {
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      platform::write_error_line(kOutOfMemoryNotice);
    } catch (const std::exception& error) {
      platform::write_error_line(std::string("counttab: ") + error.what());
    } catch (...) {
      platform::write_error_line("counttab: stopped by an unexpected failure");
    }
  } catch (...) {
    platform::write_error_line(kOutOfMemoryNotice);
  }
  return kThrownStatus;
}

// The command line, then the run and what follows it.
int counttab_main(std::span<const char* const> argv) {
  const cli::Arguments arguments = cli::parse_arguments(argv.subspan(argv.empty() ? 0 : 1));
  if (arguments.unknown) {
    platform::write_error_line(cli::unknown_argument_text(*arguments.unknown));
    return cli::kUsageStatus;
  }
  if (arguments.repeated) {
    platform::write_error_line(cli::repeated_option_text(*arguments.repeated));
    return cli::kUsageStatus;
  }
  if (arguments.unfit) {
    platform::write_error_line(cli::unfit_value_text(*arguments.unfit));
    return cli::kUsageStatus;
  }
  if (arguments.help) return show(cli::help_text());
  if (arguments.version) return show(cli::version_text());
  if (standard_stream_writes_into_listing()) return cli::kUsageStatus;
  report::ReportRequest request{.report = arguments.report, .crystals = {}, .json = arguments.json};
  if (arguments.crystals) {
    request.crystals = listed_crystals(arguments);
    if (!request.crystals) return cli::kUsageStatus;
  }
  return run(request, cli::dialogue_language(arguments));
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that no file of the program can take one of those numbers.
  if (!platform::open_closed_standard_descriptors()) return process::kRefusedStartStatus;
  // Before any output: a write that fails is told and ends with its status,
  // --help into a closed pipe too, rather than killing the program.
  platform::ignore_write_failure_signals();
  try {
    return counttab_main(std::span<const char* const>(argv, argc));
  } catch (...) {
    // Thrown before the run, in it or after it: unwinding to here has given
    // the terminal back, should the run have taken it.
    return thrown_failure();
  }
}
