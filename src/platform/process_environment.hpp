#pragma once

#include <span>

namespace counttab::platform {

// The process environment as its "NAME=value" entries, in their order.
std::span<const char* const> process_environment();

}  // namespace counttab::platform
