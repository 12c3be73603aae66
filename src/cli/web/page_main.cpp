// The page's entry: one run of the program on the page's screen and keyboard
// (or on values given by the page: the console's values box, or the form's
// thirteen fields), its settings from the page's address. The page gets how
// the run ended, P1, and for a complete run the report and the crystal table,
// as texts and as rows.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
#include "report/json_document.hpp"
#include "report/json_writer.hpp"
#include "report/report_text.hpp"
#include "report/run_record.hpp"
#include "terminal/web/page_keys.hpp"

using namespace counttab;

namespace {

constexpr int kFailedStatus = 1;
// What counttab_run gives when the keys typed so far are used up and the run
// waits for more: no status is that.
constexpr int kWaitingForKeys = -1;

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
  std::vector<report::RankedRow> crystal_rows;
};

struct Outcome {
  process::RunEnded ended{0};
  std::optional<RunTexts> after;
  bool waiting = false;
};

// The typed crystal's line in the table's text, -1 when it is not among the rows.
int typed_line(std::span<const report::RankedRow> rows) {
  const auto typed = std::find_if(rows.begin(), rows.end(),
                                  [](const report::RankedRow& row) { return row.typed; });
  if (typed == rows.end()) return -1;
  return static_cast<int>(report::kCrystalTableFirstRowLine) +
         static_cast<int>(typed - rows.begin());
}

// Worked out only once a run is complete, so that the first prompt comes at
// once; the texts and the document from the same rows.
RunTexts after_complete_run(const report::RunRecord& record, numeric::Arithmetic& arithmetic) {
  RunTexts after{
      .report = report::report_text(record),
      .crystals = {},
      .typed_line = -1,
      .crystal_rows = report::rank_crystals(record, report::standard_crystals(), arithmetic)};
  report::append_crystal_table_text(after.crystals, after.crystal_rows);
  after.typed_line = typed_line(after.crystal_rows);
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
          outcome.after = after_complete_run(recorder.record(), arithmetic);
          return 0;
        });
  } catch (const terminal::PageKeys::RunOut&) {
    outcome = {.ended = {0}, .after = {}, .waiting = true};
  } catch (const std::exception& error) {
    outcome = {.ended = {kFailedStatus, std::string("counttab: ") + error.what()},
               .after = {},
               .waiting = false};
  }
  return outcome;
}

// Each value taken, as typed and as stored, and whether it held a number at
// all (text that holds none reads as 0).
void write_entries(report::JsonWriter& json, const report::RunRecord& record) {
  json.name("entries");
  json.begin_array();
  for (const report::EnteredValue& entry : record.entries) {
    const numeric::ScannedNumber scanned = numeric::scan_number(entry.typed);
    json.begin_object();
    json.name("typed");
    json.string(entry.typed);
    json.name("stored");
    json.string(report::exact_decimal(entry.stored));
    json.name("number");
    json.boolean(!scanned.malformed && scanned.length > 0);
    json.end_object();
  }
  json.end_array();
}

// The fault that ended the run, and the value it comes from.
void write_fault(report::JsonWriter& json, const std::optional<process::EndingFault>& fault,
                 std::size_t values_taken) {
  json.name("fault");
  if (!fault) {
    json.null();
    return;
  }
  json.begin_object();
  report::write_fault_members(json, fault->number, fault->position, fault->message);
  json.name("value");
  if (const auto value = report::fault_value(fault->position, values_taken)) {
    json.integer(static_cast<std::int64_t>(*value));
  } else {
    json.null();
  }
  json.end_object();
}

// How the run ended and what it took, for the page's script; for a complete
// run its texts and its document, the same the program writes with --json.
std::string result_json(const Outcome& outcome, const report::RunRecord& record) {
  std::string text;
  report::JsonWriter json(text);
  json.begin_object();
  json.name("status");
  json.integer(outcome.ended.exit_status);
  json.name("notice");
  json.string(outcome.ended.notice);
  write_fault(json, outcome.ended.fault, record.entries.size());
  write_entries(json, record);
  if (outcome.after) {
    json.name("report_text");
    json.string(outcome.after->report);
    json.name("crystals_text");
    json.string(outcome.after->crystals);
    json.name("typed_line");
    json.integer(outcome.after->typed_line);
  }
  json.name("run");
  if (outcome.after) {
    report::write_json_document(json, record, outcome.after->crystal_rows);
  } else {
    json.null();
  }
  json.end_object();
  return text;
}

}  // namespace

// `values`: null for the keyboard, else `values_size` bytes to read as
// standard input (given with their length: they may hold NULs). A run on the
// keyboard that uses up the keys typed so far gives kWaitingForKeys and no
// result: the page plays it again once more keys come.
extern "C" EMSCRIPTEN_KEEPALIVE int counttab_run(const char* query, const char* values,
                                                 int values_size) {
  platform::PageFileSystem files;
  report::RunRecorder recorder;
  const Outcome outcome =
      run(query,
          values != nullptr ? std::optional<std::string>(std::in_place, values, values_size)
                            : std::nullopt,
          files, recorder);
  if (outcome.waiting) return kWaitingForKeys;
  const auto listing = files.contents("P1");
  const std::string result = result_json(outcome, recorder.record());
  page_run_ended(result.c_str(), listing ? listing->data() : nullptr,
                 listing ? static_cast<int>(listing->size()) : 0);
  return outcome.ended.exit_status;
}
