#pragma once

#include "platform/error_kind.hpp"

namespace counttab::platform {

// The kind of an errno value of a file request; 0 is kNone.
ErrorKind error_kind_of(int error);

}  // namespace counttab::platform
