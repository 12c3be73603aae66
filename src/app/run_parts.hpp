#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "files/output_files.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/fault_report.hpp"
#include "platform/key_source.hpp"
#include "process/ending.hpp"

namespace counttab::app {

// The program's one file, the listing.
inline constexpr std::uint16_t kListingFile = 1;

// What the program's own logic works with during a run.
struct RunParts {
  console::Console& console;
  platform::KeySource& keys;
  numeric::Arithmetic& arithmetic;
  numeric::FaultReport& faults;
  files::OutputFiles& files;
  process::Ending& ending;
};

}  // namespace counttab::app
