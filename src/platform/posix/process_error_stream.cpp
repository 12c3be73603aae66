/*
 * Writes one error line to standard error with a single writev call.
 */
#include "platform/process_error_stream.hpp"

#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

namespace counttab::platform {

// No allocation: this also reports that memory ran out.
void write_error_line(std::string_view text, int error) {
  char separator[] = ": ";
  char line_end[] = "\n";
  // For error 0 reason stays null, which gives the separator and reason parts zero length and
  // leaves text and newline.
  char* reason = error != 0 ? std::strerror(error) : nullptr;
  iovec parts[] = {{const_cast<char*>(text.data()), text.size()},
                   {separator, reason != nullptr ? 2U : 0U},
                   {reason, reason != nullptr ? std::strlen(reason) : 0U},
                   {line_end, 1}};
  // The result is ignored.
  [[maybe_unused]] const ssize_t ignored = ::writev(STDERR_FILENO, parts, 4);
}

}  // namespace counttab::platform
