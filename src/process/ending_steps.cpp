/*
 * Closes every open output file, then gives the console back.
 */
#include "process/ending_steps.hpp"

namespace counttab::process {

void close_and_give_back(files::OutputFiles& files, console::ConsoleSession& console) {
  files.close_all_files();
  console.give_back();
}

}  // namespace counttab::process
