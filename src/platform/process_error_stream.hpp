#pragma once

#include <string_view>

namespace counttab::platform {

// Writes one line to standard error; a failure is ignored, since there is
// nowhere left to report it.
void write_error_line(std::string_view text);

}  // namespace counttab::platform
