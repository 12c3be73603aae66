#pragma once

#include "platform/file_system.hpp"

namespace counttab::platform {

// The machine's own file system, for the whole run.
FileSystem& process_file_system();

}  // namespace counttab::platform
