#include "platform/process_error_stream.hpp"

#include <sys/uio.h>
#include <unistd.h>

namespace counttab::platform {

// No allocation: this also reports that memory ran out.
void write_error_line(std::string_view text) {
  char line_end[] = "\n";
  iovec parts[] = {{const_cast<char*>(text.data()), text.size()}, {line_end, 1}};
  [[maybe_unused]] const ssize_t ignored = ::writev(STDERR_FILENO, parts, 2);
}

}  // namespace counttab::platform
