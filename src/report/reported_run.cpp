#include "report/reported_run.hpp"

#include "app/program.hpp"
#include "report/run_record.hpp"
#include "report/run_report.hpp"

namespace counttab::report {

process::RunEnded run_counttab_with_report(const process::StartUp& start_up,
                                           platform::FileSystem& file_system,
                                           const ReportOutput& output) {
  RunRecorder recorder;
  return app::run_counttab(start_up, file_system, recorder, [&](numeric::Arithmetic& arithmetic) {
    return output(run_report(recorder.record(), arithmetic));
  });
}

}  // namespace counttab::report
