#include "app/program.hpp"

#include <utility>

#include "app/dialogue_texts.hpp"
#include "app/program_flow.hpp"
#include "files/output_files.hpp"
#include "process/console_fault_exit.hpp"

namespace counttab::app {
namespace {

// The parts of a run that refer to each other in a ring: the fault exit ends
// through the ending, the ending closes the output files, and the output files
// report their failures through the fault exit. Being the ending itself lets
// each part be built complete, in order.
class Run final : public process::Ending {
 public:
  Run(process::StartedProgram& started, platform::FileSystem& file_system, RunObserver& observer,
      const DialogueTexts& texts)
      : observer_(observer),
        texts_(texts),
        arithmetic_(started.arithmetic),
        console_(*started.console),
        faults_(console_.console(), arithmetic_, *this, console_.tells_faults_on_error_stream()),
        files_(file_system, faults_) {}

  process::RunEnded run() {
    process::RunEnded ended = ended_run();
    ended.output_error = console_.output_error();
    if (ended.output_error != 0 && ended.exit_status == 0) ended.exit_status = kOutputFailedStatus;
    return ended;
  }

  numeric::Arithmetic& arithmetic() { return arithmetic_; }

 private:
  process::RunEnded ended_run() {
    try {
      run_program_flow({console_.console(), console_.keys(), arithmetic_, faults_, files_, *this,
                        observer_, texts_});
    } catch (process::RunEnded& ended) {
      return std::move(ended);
    }
    return normal_end();
  }

  // Every file still open is closed (failures ignored, so what was written
  // stays), then the display is given back.
  void close_and_give_back() override {
    files_.close_all_files();
    console_.give_back();
  }

  RunObserver& observer_;
  const DialogueTexts& texts_;
  numeric::Arithmetic arithmetic_;
  console::ConsoleSession& console_;
  process::ConsoleFaultExit faults_;
  files::OutputFiles files_;
};

}  // namespace

std::string listing_file_name() {
  return files::created_file_name(kListingName);
}

process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system,
                               RunObserver& observer, const AfterCompleteRun& after_complete) {
  auto started = process::program_start(start_up);
  if (const auto* refused = std::get_if<process::RunEnded>(&started)) return *refused;
  Run run(std::get<process::StartedProgram>(started), file_system, observer,
          dialogue_texts(start_up.language));
  process::RunEnded ended = run.run();
  // Only the normal end has status 0: after a fault or an early end of the
  // input the listing is not complete, and nothing follows it.
  if (ended.exit_status != 0 || !after_complete) return ended;
  if (const int error = after_complete(run.arithmetic())) {
    return {kOutputFailedStatus, std::string(kOutputFailedNotice), error};
  }
  return ended;
}

process::RunEnded run_counttab(const process::StartUp& start_up,
                               platform::FileSystem& file_system) {
  RunObserver ignored;
  return run_counttab(start_up, file_system, ignored, {});
}

}  // namespace counttab::app
