/*
 * Exposes the process environment from the C library's environ list.
 */
#include "platform/process_environment.hpp"

#include <unistd.h>

namespace counttab::platform {

std::span<const char* const> process_environment() {
  return environment_entries(environ);
}

}  // namespace counttab::platform
