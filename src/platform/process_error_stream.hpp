#pragma once

#include <string_view>

namespace counttab::platform {

// Writes one line to standard error: the text, then ": " and the system's
// message for `error` when that is not 0. A failure is ignored, since there is
// nowhere left to report it.
void write_error_line(std::string_view text, int error = 0);

}  // namespace counttab::platform
