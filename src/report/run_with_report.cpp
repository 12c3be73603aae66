/*
 * Records a run and, once it is complete, builds the texts the command line asked for and passes
 * them to an output callback. RunRecorder appends each entry, count pair and listing line as the
 * run reports it. requested_texts ranks the crystals once, in the run's arithmetic, then either
 * puts everything in a JSON document or joins the plain report and the crystal table.
 */
#include "report/run_with_report.hpp"

#include "app/program.hpp"
#include "numeric/scan_number.hpp"
#include "report/crystal_table.hpp"
#include "report/crystal_table_text.hpp"
#include "report/json_document.hpp"
#include "report/report_text.hpp"

namespace counttab::report {

void RunRecorder::value_entered(std::string_view entry_line, float stored) {
  // The same blanks the number scan skips at the start; at the end only
  // blanks can be typed.
  std::string_view typed = numeric::skip_leading_blanks(entry_line);
  // find_last_not_of gives npos for an empty or all-blank rest, and npos + 1 wraps to 0, so typed
  // becomes empty; "12.5  " keeps "12.5".
  typed = typed.substr(0, typed.find_last_not_of(' ') + 1);
  record_.entries.push_back({std::string(typed), stored});
}

void RunRecorder::counts_computed(float first, float second) {
  record_.count_lines.push_back({first, second});
}

void RunRecorder::listing_line_written(std::span<const std::string_view> parts) {
  // The line is added before its parts are appended, so a call with no parts still records an
  // empty listing line.
  std::string& line = record_.listing_lines.emplace_back();
  for (const std::string_view part : parts) line += part;
}

std::string requested_texts(const RunRecord& record, const ReportRequest& request,
                            numeric::Arithmetic& arithmetic) {
  std::optional<std::vector<RankedRow>> crystal_rows;
  // Ranked before the branch, so the JSON and the text forms share one ranking.
  if (request.crystals) crystal_rows = rank_crystals(record, *request.crystals, arithmetic);
  if (request.json) {
    // With json set, request.report is not consulted, and without ranked rows the document has no
    // crystal table.
    if (!crystal_rows) return json_document(record);
    return json_document(record, *crystal_rows);
  }
  std::string text;
  if (request.report) text = report_text(record);
  if (crystal_rows) {
    // The empty line goes in only when a report comes before the table.
    if (!text.empty()) text += "\n";
    append_crystal_table_text(text, *crystal_rows);
  }
  return text;
}

process::RunEnded run_counttab_recorded(const process::StartUp& start_up,
                                        platform::FileSystem& file_system,
                                        const AfterRecordedRun& after) {
  RunRecorder recorder;
  return app::run_counttab(start_up, file_system, recorder, [&](numeric::Arithmetic& arithmetic) {
    return after(recorder.record(), arithmetic);
  });
}

process::RunEnded run_counttab_with_report(const process::StartUp& start_up,
                                           platform::FileSystem& file_system,
                                           const ReportRequest& request,
                                           const ReportOutput& output) {
  return run_counttab_recorded(start_up, file_system,
                               [&](const RunRecord& record, numeric::Arithmetic& arithmetic) {
                                 return output(requested_texts(record, request, arithmetic));
                               });
}

}  // namespace counttab::report
