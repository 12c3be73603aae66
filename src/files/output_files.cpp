/*
 * Keeps the open output files as number-and-handle pairs, in order of opening, and passes each
 * create, write and close on to the file system. Opening appends an entry; printing and closing
 * look one up by number, and closing erases it before the close call. Opening a number that is
 * already listed adds a second entry, and lookups find the first one. Every error goes to the
 * fault exit with the caller's position.
 */
#include "files/output_files.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "files/file_faults.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::files {

std::string created_file_name(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    // The test is on byte values, so a byte above 127, which may be a negative plain char, falls
    // outside the range and is kept.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

void OutputFiles::open_output_file(std::uint16_t number, std::string_view name,
                                   numeric::ProgramPosition position) {
  const platform::CreateResult created = file_system_.create(created_file_name(name));
  if (created.error != platform::ErrorKind::kNone)
    faults_.fault_exit(fault_for_error(created.error), position);
  entries_.push_back({number, created.handle});
}

// Fewer bytes than asked means the disk (or the file-size limit) is full; the
// bytes that fitted stay in the file.
void OutputFiles::file_print_item(std::uint16_t number, std::string_view bytes,
                                  numeric::ProgramPosition position) {
  const platform::WriteResult result = file_system_.write(handle_of(number, position), bytes);
  if (result.error != platform::ErrorKind::kNone)
    faults_.fault_exit(fault_for_error(result.error), position);
  if (result.written < bytes.size()) faults_.fault_exit(kFaultDiskFull, position);
}

void OutputFiles::file_line_end(std::uint16_t number, numeric::ProgramPosition position) {
  file_print_item(number, "\r\n", position);
}

void OutputFiles::close_file(std::uint16_t number, numeric::ProgramPosition position) {
  const auto entry = cxx20::find(entries_, number, &Entry::number);
  if (entry == entries_.end()) return;
  const int handle = entry->handle;
  entries_.erase(entry);
  const platform::ErrorKind error = file_system_.close(handle);
  if (error != platform::ErrorKind::kNone) faults_.fault_exit(fault_for_error(error), position);
}

void OutputFiles::close_all_files() {
  // std::exchange empties the list first, so the loop walks the old entries while entries_ is
  // already empty.
  for (const Entry& entry : std::exchange(entries_, {})) file_system_.close(entry.handle);
}

int OutputFiles::handle_of(std::uint16_t number, numeric::ProgramPosition position) {
  const auto entry = cxx20::find(entries_, number, &Entry::number);
  if (entry == entries_.end()) faults_.fault_exit(kFaultBadFileNumber, position);
  return entry->handle;
}

}  // namespace counttab::files
