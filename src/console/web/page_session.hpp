#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/console_session.hpp"

namespace counttab::console {

// The page's screen, with the keys typed on it; or, given `values`, with
// those values read as standard input is read when it is no terminal (one a
// line, the input ending after them).
std::unique_ptr<ConsoleSession> open_page_session(std::optional<std::string> values);

}  // namespace counttab::console
