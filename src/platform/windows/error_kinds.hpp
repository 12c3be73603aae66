#pragma once

#include "platform/error_kind.hpp"

namespace counttab::platform {

// The kind of a GetLastError() code of a file request; 0 is kNone.
ErrorKind error_kind_of(unsigned long error);

}  // namespace counttab::platform
