#include "platform/process_environment.hpp"

#include <stdlib.h>

namespace counttab::platform {

// The C library's copy of the environment, in the ANSI code page.
std::span<const char* const> process_environment() {
  return environment_entries(_environ);
}

}  // namespace counttab::platform
