// The page's entry: one run of the program on the page's screen and keyboard
// (or on values given by the page: the console's values box, or the form's
// thirteen fields), its settings from the page's address. The page gets how
// the run ended, P1, and for a complete run the report and the crystal table,
// as texts and as rows.
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program.hpp"
#include "console/web/page_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "numeric/scan_number.hpp"
#include "platform/web/page_file_system.hpp"
#include "process/dialogue_language.hpp"
#include "process/program_start.hpp"
#include "process/web/query_environment.hpp"
#include "report/crystal_list.hpp"
#include "report/crystal_table.hpp"
#include "report/crystal_table_text.hpp"
#include "report/exact_decimal.hpp"
#include "report/fault_value.hpp"
#include "report/json_text.hpp"
#include "report/report_text.hpp"
#include "report/run_json.hpp"
#include "report/run_record.hpp"

using namespace counttab;

namespace {

constexpr int kFailedStatus = 1;

// The result as one JSON text, P1's bytes beside it.
EM_JS(void, page_run_ended, (const char* result, const char* listing, int listing_size), {
  Module["page"]["ended"](JSON.parse(UTF8ToString(result)),
                          listing ? HEAPU8.slice(listing, listing + listing_size) : null);
});

// What a complete run shows below it: nothing for a run that did not complete.
struct RunTexts {
  std::string report;
  std::string crystals;
  int typed_line = -1;
  std::string run_json;
};

struct Outcome {
  process::RunEnded ended{0};
  std::optional<RunTexts> after;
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
RunTexts after_complete_run(const report::RunRecord& record, numeric::Arithmetic& arithmetic,
                            const platform::PageFileSystem& files) {
  const std::vector<report::CrystalRow> rows =
      report::crystal_table(record, report::standard_crystals(), arithmetic);
  RunTexts after{.report = report::report_text(record),
                 .crystals = report::crystal_table_text(rows),
                 .typed_line = -1,
                 .run_json = {}};
  after.typed_line = typed_line(after.crystals, rows);
  after.run_json = report::run_json(record, files.contents("P1").value_or(std::string()), rows);
  return after;
}

// The address's lang=en asks the dialogue in English, as --lang=en does.
process::DialogueLanguage page_language(std::span<const char* const> parameters) {
  const bool english = std::any_of(parameters.begin(), parameters.end(), [](const char* parameter) {
    return std::string_view(parameter) == "lang=en";
  });
  return english ? process::DialogueLanguage::kEnglish : process::DialogueLanguage::kRussian;
}

Outcome run(const char* query, std::optional<std::string> values, platform::PageFileSystem& files,
            report::RunRecorder& recorder) {
  const process::QueryEnvironment environment(query);
  Outcome outcome;
  const process::StartUp start_up{
      .environment = environment.entries(),
      .choose_arithmetic = extended::choose_arithmetic,
      .open_console = [&values] { return console::open_page_session(std::move(values)); },
      .language = page_language(environment.entries())};
  try {
    outcome.ended =
        app::run_counttab(start_up, files, recorder, [&](numeric::Arithmetic& arithmetic) {
          outcome.after = after_complete_run(recorder.record(), arithmetic, files);
          return 0;
        });
  } catch (const std::exception& error) {
    outcome = {.ended = {kFailedStatus, std::string("counttab: ") + error.what()}, .after = {}};
  }
  return outcome;
}

// Each value taken, as typed and as stored, and whether it held a number at
// all (text that holds none reads as 0).
void append_entries(report::JsonText& json, const report::RunRecord& record) {
  json.key("entries").begin_array();
  for (const report::EnteredValue& entry : record.entries) {
    const numeric::ScannedNumber scanned = numeric::scan_number(entry.typed);
    json.begin_object()
        .key("typed")
        .string(entry.typed)
        .key("stored")
        .string(report::exact_decimal(entry.stored))
        .key("number")
        .boolean(!scanned.malformed && scanned.length > 0)
        .end_object();
  }
  json.end_array();
}

std::string result_json(const Outcome& outcome, const report::RunRecord& record) {
  report::JsonText json;
  json.begin_object()
      .key("status")
      .integer(outcome.ended.exit_status)
      .key("notice")
      .string(outcome.ended.notice)
      .key("fault");
  if (const auto& fault = outcome.ended.fault) {
    json.begin_object()
        .key("number")
        .integer(fault->number)
        .key("position")
        .integer(static_cast<long long>(fault->position))
        .key("message")
        .string(fault->message)
        .key("value");
    if (const auto value = report::fault_value(fault->position, record.entries.size())) {
      json.integer(static_cast<long long>(*value));
    } else {
      json.null();
    }
    json.end_object();
  } else {
    json.null();
  }
  append_entries(json, record);
  if (outcome.after) {
    json.key("report_text")
        .string(outcome.after->report)
        .key("crystals_text")
        .string(outcome.after->crystals)
        .key("typed_line")
        .integer(outcome.after->typed_line)
        .key("run")
        .raw(outcome.after->run_json);
  } else {
    json.key("run").null();
  }
  json.end_object();
  return std::move(json).text();
}

}  // namespace

// `values`: null for the keyboard, else `values_size` bytes to read as
// standard input (given with their length: they may hold NULs).
extern "C" EMSCRIPTEN_KEEPALIVE int counttab_run(const char* query, const char* values,
                                                 int values_size) {
  platform::PageFileSystem files;
  report::RunRecorder recorder;
  const Outcome outcome =
      run(query,
          values != nullptr ? std::optional<std::string>(std::in_place, values, values_size)
                            : std::nullopt,
          files, recorder);
  const auto listing = files.contents("P1");
  const std::string result = result_json(outcome, recorder.record());
  page_run_ended(result.c_str(), listing ? listing->data() : nullptr,
                 listing ? static_cast<int>(listing->size()) : 0);
  return outcome.ended.exit_status;
}
