// The page's entry: one run of the program on the page's screen and keyboard
// (or on values pasted into the page), its settings from the page's address;
// the page gets the ending, P1 and the report when the run is over.
#include <emscripten.h>

#include <exception>
#include <optional>
#include <string>

#include "console/web/page_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "platform/web/page_file_system.hpp"
#include "process/program_start.hpp"
#include "process/web/query_environment.hpp"
#include "report/reported_run.hpp"

using namespace counttab;

namespace {

constexpr int kFailedStatus = 1;

// The listing's bytes are copied out; the texts are UTF-8.
EM_JS(void, page_run_ended,
      (int status, const char* notice, const char* listing, int listing_size, const char* report), {
        Module["page"]["ended"]({
          "status" : status,
          "notice" : UTF8ToString(notice),
          "listing" : listing ? HEAPU8.slice(listing, listing + listing_size) : null,
          "report" : UTF8ToString(report)
        });
      });

struct Outcome {
  int status = 0;
  std::string notice;
  std::string report;
};

Outcome run(const char* query, std::optional<std::string> values, platform::FileSystem& files) {
  const process::QueryEnvironment environment(query);
  Outcome outcome;
  const process::StartUp start_up{
      .environment = environment.entries(),
      .choose_arithmetic = extended::choose_arithmetic,
      .open_console = [&values] { return console::open_page_session(std::move(values)); }};
  try {
    const process::RunEnded ended =
        report::run_counttab_with_report(start_up, files, [&outcome](std::string_view text) {
          outcome.report = text;
          return 0;
        });
    outcome.status = ended.exit_status;
    outcome.notice = ended.notice;
  } catch (const std::exception& error) {
    outcome = {kFailedStatus, std::string("counttab: ") + error.what(), {}};
  }
  return outcome;
}

}  // namespace

// `values`: null for the keyboard, else the values to read as standard input.
extern "C" EMSCRIPTEN_KEEPALIVE int counttab_run(const char* query, const char* values) {
  platform::PageFileSystem files;
  const Outcome outcome =
      run(query, values != nullptr ? std::optional<std::string>(values) : std::nullopt, files);
  const auto listing = files.contents("P1");
  page_run_ended(outcome.status, outcome.notice.c_str(), listing ? listing->data() : nullptr,
                 listing ? static_cast<int>(listing->size()) : 0, outcome.report.c_str());
  return outcome.status;
}
