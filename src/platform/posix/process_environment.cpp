#include "platform/process_environment.hpp"

#include <unistd.h>

namespace counttab::platform {

std::span<const char* const> process_environment() {
  const char* const* entries = environ;
  if (entries == nullptr) return {};
  std::size_t count = 0;
  while (entries[count] != nullptr) ++count;
  return {entries, count};
}

}  // namespace counttab::platform
