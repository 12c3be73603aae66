#pragma once

#include <cstdint>

#include "app/dialogue_texts.hpp"
#include "app/run_observer.hpp"
#include "console/console.hpp"
#include "files/output_files.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/fault_exit.hpp"
#include "process/ending.hpp"
#include "terminal/key_source.hpp"

namespace counttab::app {

// The program's one file, the listing.
inline constexpr std::uint16_t kListingFile = 1;

// What the program's own logic works with during a run.
struct RunParts {
  console::Console& console;
  terminal::KeySource& keys;
  numeric::Arithmetic& arithmetic;
  numeric::FaultExit& faults;
  files::OutputFiles& files;
  process::Ending& ending;
  RunObserver& observer;
  // What the dialogue says, in the language chosen for the run.
  const DialogueTexts& texts;
};

}  // namespace counttab::app
