/*
 * Builds the text that follows a complete run and hands it to an output callback: the run report,
 * the crystal table, or both. run_counttab_with_report goes through run_counttab_recorded, which
 * lends a RunRecorder to app::run_counttab. Once the run is complete, the closing step gets the
 * recorder's record and the run's own arithmetic.
 */
#include "report/reported_run.hpp"

#include "app/program.hpp"
#include "report/crystal_table.hpp"
#include "report/crystal_table_text.hpp"
#include "report/run_report.hpp"

namespace counttab::report {

std::string after_run_text(const RunRecord& record, const AfterRun& after,
                           numeric::Arithmetic& arithmetic) {
  std::string text;
  if (after.report) text = run_report(record);
  if (after.crystals) {
    // The report's lines already end in "\n", so this adds the empty line between report and
    // table. A table alone starts the text.
    if (!text.empty()) text += "\n";
    append_crystal_table_text(text, rank_crystals(record, *after.crystals, arithmetic));
  }
  return text;
}

process::RunEnded run_counttab_recorded(const process::StartUp& start_up,
                                        platform::FileSystem& file_system,
                                        const AfterRecordedRun& after) {
  // The recorder outlives the whole run, so the record the closing step reads holds everything the
  // run reported.
  RunRecorder recorder;
  return app::run_counttab(start_up, file_system, recorder, [&](numeric::Arithmetic& arithmetic) {
    return after(recorder.record(), arithmetic);
  });
}

process::RunEnded run_counttab_with_report(const process::StartUp& start_up,
                                           platform::FileSystem& file_system, const AfterRun& after,
                                           const ReportOutput& output) {
  return run_counttab_recorded(start_up, file_system,
                               [&](const RunRecord& record, numeric::Arithmetic& arithmetic) {
                                 return output(after_run_text(record, after, arithmetic));
                               });
}

}  // namespace counttab::report
