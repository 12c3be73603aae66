/*
 * Counts a null-ended environment list to view it as a span.
 */
#include "platform/process.hpp"

#include <cstddef>

namespace counttab::platform {

std::span<const char* const> environment_entries(const char* const* list) {
  if (list == nullptr) return {};
  // The terminating null is left out: {"A=1", nullptr} gives one entry.
  std::size_t count = 0;
  while (list[count] != nullptr) ++count;
  return {list, count};
}

}  // namespace counttab::platform
