#include "platform/process_environment.hpp"

#include <stdlib.h>

namespace counttab::platform {

// The C library's copy of the environment, in the ANSI code page.
std::span<const char* const> process_environment() {
  const char* const* entries = _environ;
  if (entries == nullptr) return {};
  std::size_t count = 0;
  while (entries[count] != nullptr) ++count;
  return {entries, count};
}

}  // namespace counttab::platform
