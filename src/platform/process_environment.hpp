#pragma once

#include <span>

namespace counttab::platform {

// The process environment as its "NAME=value" entries, in their order.
std::span<const char* const> process_environment();

// The entries of a C library's environment list, which ends with a null
// pointer (none where the list itself is null).
std::span<const char* const> environment_entries(const char* const* list);

}  // namespace counttab::platform
