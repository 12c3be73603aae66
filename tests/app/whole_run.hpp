#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "fake_file_system.hpp"
#include "fake_screen.hpp"
#include "listing_example.hpp"
#include "process/dialogue_language.hpp"
#include "process/ending.hpp"
#include "scripted_keys.hpp"

namespace counttab::testing {

// A whole run of the program over fakes: an 80x25 screen with the cursor at
// line 1, a scripted keyboard, files in memory and the given environment.
class WholeRun {
 public:
  // Cells never written hold this, so that written blanks show.
  static constexpr char kUntouched = '.';

  explicit WholeRun(std::vector<std::string> environment = {});

  // Types each value followed by Enter, then runs the program to its end.
  process::RunEnded run(const std::vector<std::string>& typed_values);

  // The screen line as code page 866 bytes up to its last written cell.
  std::string screen_line(int line) const;

  FakeScreen screen{80, 25, {1, 1}, kUntouched};
  ScriptedKeys keys;
  FakeFileSystem file_system;
  int give_backs = 0;
  // The errno the session reports for its writes to standard output.
  int output_error = 0;
  // Makes the console's set-up run out of memory.
  bool memory_runs_out = false;
  process::DialogueLanguage language = process::DialogueLanguage::kRussian;
  // What runs over the fakes: the program as a run without options starts it,
  // unless a test wires it otherwise.
  std::function<process::RunEnded(const process::StartUp&, platform::FileSystem&)> program =
      [](const process::StartUp& start_up, platform::FileSystem& files) {
        return app::run_counttab(start_up, files);
      };

 private:
  std::vector<std::string> environment_;
};

}  // namespace counttab::testing
