#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "extended/arithmetic_choice.hpp"
#include "failure_message.hpp"
#include "fake_file_system.hpp"
#include "files/output_files.hpp"
#include "numeric/arithmetic.hpp"
#include "process/console_fault_exit.hpp"
#include "process/ending.hpp"
#include "recording_console.hpp"

namespace counttab::testing {

// The output files wired to a real fault exit over fakes: a failing step shows
// its message on the recording console, and the ending closes what is open.
class FileStepFixture : public ::testing::Test, public process::Ending {
 protected:
  // Runs `step`; returns the status the run ended with, or nullopt when it went on.
  template <class Step>
  std::optional<int> ended_status(Step step) {
    try {
      step();
    } catch (const process::RunEnded& ended) {
      return ended.exit_status;
    }
    return std::nullopt;
  }

  // The bytes the fault exit writes: a line end, then the message.
  static std::string written_message(int fault, std::uint32_t position) {
    return "\r" + failure_message(fault, position);
  }

  FakeFileSystem file_system;
  RecordingConsole console;
  extended::ArithmeticChoice choice =
      extended::choose_arithmetic(extended::CoprocessorSetting::kUse);
  numeric::Arithmetic arithmetic{*choice.floating_point};
  process::ConsoleFaultExit faults{console, arithmetic, *this};
  files::OutputFiles files{file_system, faults};
  int endings = 0;

 private:
  void close_and_give_back() override {
    ++endings;
    files.close_all_files();
  }
};

}  // namespace counttab::testing
