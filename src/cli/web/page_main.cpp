// The page's entry: one run of the program on the page's screen and keyboard
// (or on values pasted into the page), its settings from the page's address;
// the page gets the ending, P1, the report and the crystal table when the run
// is over.
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/web/page_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "platform/web/page_file_system.hpp"
#include "process/program_start.hpp"
#include "process/web/query_environment.hpp"
#include "report/crystal_list.hpp"
#include "report/crystal_table.hpp"
#include "report/crystal_table_text.hpp"
#include "report/report_text.hpp"
#include "report/run_record.hpp"
#include "report/run_with_report.hpp"

using namespace counttab;

namespace {

constexpr int kFailedStatus = 1;

// The listing's bytes are copied out; the texts are UTF-8. `typed_line` is
// the typed crystal's line in the table's text, from 0, or -1.
EM_JS(void, page_run_ended,
      (int status, const char* notice, const char* listing, int listing_size, const char* report,
       const char* crystals, int typed_line),
      {
        Module["page"]["ended"]({
          "status" : status,
          "notice" : UTF8ToString(notice),
          "listing" : listing ? HEAPU8.slice(listing, listing + listing_size) : null,
          "report" : UTF8ToString(report),
          "crystals" : UTF8ToString(crystals),
          "typedLine" : typed_line
        });
      });

// What a complete run shows below it: nothing for a run that did not complete.
struct RunTexts {
  std::string report;
  std::string crystals;
  int typed_line = -1;
};

struct Outcome {
  int status = 0;
  std::string notice;
  RunTexts after;
};

// The table's rows are the last lines of its text, in the same order.
int typed_line(std::string_view table_text, const std::vector<report::CrystalRow>& rows) {
  const auto typed = std::find_if(rows.begin(), rows.end(),
                                  [](const report::CrystalRow& row) { return row.typed; });
  if (typed == rows.end()) return -1;
  const auto lines = std::count(table_text.begin(), table_text.end(), '\n');
  return static_cast<int>(lines - std::ssize(rows) + (typed - rows.begin()));
}

// Worked out only once a run is complete, so that the first prompt comes at once.
RunTexts after_complete_run(const report::RunRecord& record, numeric::Arithmetic& arithmetic) {
  RunTexts after{.report = report::report_text(record), .crystals = {}, .typed_line = -1};
  const std::vector<report::CrystalRow> rows =
      report::crystal_table(record, report::standard_crystals(), arithmetic);
  after.crystals = report::crystal_table_text(rows);
  after.typed_line = typed_line(after.crystals, rows);
  return after;
}

Outcome run(const char* query, std::optional<std::string> values, platform::FileSystem& files) {
  const process::QueryEnvironment environment(query);
  Outcome outcome;
  const process::StartUp start_up{
      .environment = environment.entries(),
      .choose_arithmetic = extended::choose_arithmetic,
      .open_console = [&values] { return console::open_page_session(std::move(values)); },
      .language = process::DialogueLanguage::kRussian};
  try {
    const process::RunEnded ended = report::run_counttab_recorded(
        start_up, files,
        [&outcome](const report::RunRecord& record, numeric::Arithmetic& arithmetic) {
          outcome.after = after_complete_run(record, arithmetic);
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

// `values`: null for the keyboard, else `values_size` bytes to read as
// standard input (given with their length: they may hold NULs).
extern "C" EMSCRIPTEN_KEEPALIVE int counttab_run(const char* query, const char* values,
                                                 int values_size) {
  platform::PageFileSystem files;
  const Outcome outcome =
      run(query,
          values != nullptr ? std::optional<std::string>(std::in_place, values, values_size)
                            : std::nullopt,
          files);
  const auto listing = files.contents("P1");
  page_run_ended(outcome.status, outcome.notice.c_str(), listing ? listing->data() : nullptr,
                 listing ? static_cast<int>(listing->size()) : 0, outcome.after.report.c_str(),
                 outcome.after.crystals.c_str(), outcome.after.typed_line);
  return outcome.status;
}
