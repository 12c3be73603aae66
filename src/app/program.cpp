#include "app/program.hpp"

#include <string>

#include "app/program_flow.hpp"
#include "app/report/crystal_table.hpp"
#include "app/report/crystal_table_text.hpp"
#include "app/report/run_record.hpp"
#include "app/report/run_report.hpp"
#include "files/output_files.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/pending_fault.hpp"
#include "process/console_fault_exit.hpp"

namespace counttab::app {
namespace {

// The parts of a run that refer to each other in a ring: the fault exit ends
// through the ending, the ending closes the output files, and the output files
// report their failures through the fault exit. Being the ending itself lets
// each part be built complete, in order.
class Run final : public process::Ending {
 public:
  Run(process::StartedProgram& started, platform::FileSystem& file_system, RunObserver& observer)
      : observer_(observer),
        arithmetic_(*started.arithmetic.floating_point, pending_fault_,
                    started.arithmetic.subnormal_stores),
        console_(*started.console),
        faults_(console_.console(), arithmetic_, *this),
        files_(file_system, faults_) {}

  process::RunEnded run() {
    try {
      run_program_flow(
          {console_.console(), console_.keys(), arithmetic_, faults_, files_, *this, observer_});
    } catch (process::RunEnded& ended) {
      ended.output_error = console_.output_error();
      if (ended.output_error != 0 && ended.exit_status == 0)
        ended.exit_status = kOutputFailedStatus;
      return ended;
    }
  }

  numeric::Arithmetic& arithmetic() { return arithmetic_; }

 private:
  // Every file still open is closed (failures ignored, so what was written
  // stays), then the display is given back.
  void close_and_give_back() override {
    files_.close_all_files();
    console_.give_back();
  }

  RunObserver& observer_;
  numeric::PendingFault pending_fault_;
  numeric::Arithmetic arithmetic_;
  console::ConsoleSession& console_;
  process::ConsoleFaultExit faults_;
  files::OutputFiles files_;
};

}  // namespace

process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system,
                               const CompleteRunOutput& output) {
  auto started = process::program_start(start_up);
  if (const auto* refused = std::get_if<process::RunEnded>(&started)) return *refused;
  auto& program = std::get<process::StartedProgram>(started);
  if (!output.report && !output.crystals) {
    RunObserver ignored;
    return Run(program, file_system, ignored).run();
  }
  report::RunRecorder recorder;
  Run run(program, file_system, recorder);
  const process::RunEnded ended = run.run();
  // Only the normal end has status 0: after a fault or an early end of the
  // input the listing is not complete, and there is nothing to report.
  if (ended.exit_status != 0) return ended;
  std::string text;
  if (output.report) text = report::run_report(recorder.record(), run.arithmetic());
  if (output.crystals) {
    if (!text.empty()) text += "\n";
    text += report::crystal_table_text(
        report::crystal_table(recorder.record(), *output.crystals, run.arithmetic()));
  }
  if (const int error = output.write(text))
    return {kOutputFailedStatus, kOutputFailedNotice, error};
  return ended;
}

}  // namespace counttab::app
