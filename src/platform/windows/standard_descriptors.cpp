#include "platform/standard_descriptors.hpp"

namespace counttab::platform {

// Files are Win32 handles, never one of the C library's standard numbers, so
// a closed standard stream cannot be taken by a file of the program; writing
// to it simply fails.
bool open_closed_standard_descriptors() {
  return true;
}

}  // namespace counttab::platform
