#pragma once

#include "console/console_session.hpp"
#include "files/output_files.hpp"

namespace counttab::process {

// What every ending does before the process ends: close each file still open
// (failures ignored, so what was written stays), then give the display back.
void close_and_give_back(files::OutputFiles& files, console::ConsoleSession& console);

}  // namespace counttab::process
