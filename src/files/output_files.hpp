#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/fault_exit.hpp"
#include "platform/file_system.hpp"

namespace counttab::files {

// The name a file is created under: only a to z are upper-cased, every other
// byte stays as it is.
std::string created_file_name(std::string_view name);

// The open-file list of sequential output files. Nothing is buffered here:
// every item is one write request, so whatever ends the run, what was printed
// is already with the operating system. A failing step ends the run through
// the fault exit with the caller's position number.
class OutputFiles {
 public:
  OutputFiles(platform::FileSystem& file_system, numeric::FaultExit& faults)
      : file_system_(file_system), faults_(faults) {}

  // Creates the file under its upper-cased name, cutting an existing one to length zero.
  void open_output_file(std::uint16_t number, std::string_view name,
                        numeric::ProgramPosition position);
  void file_print_item(std::uint16_t number, std::string_view bytes,
                       numeric::ProgramPosition position);
  // The line end 13, 10.
  void file_line_end(std::uint16_t number, numeric::ProgramPosition position);
  // The entry goes whether or not the close succeeds; a number with no entry is left alone.
  void close_file(std::uint16_t number, numeric::ProgramPosition position);
  // The ending's close: every file in the order of opening, failures ignored.
  void close_all_files();

 private:
  struct Entry {
    std::uint16_t number;
    int handle;
  };

  int handle_of(std::uint16_t number, numeric::ProgramPosition position);

  platform::FileSystem& file_system_;
  numeric::FaultExit& faults_;
  std::vector<Entry> entries_;
};

}  // namespace counttab::files
