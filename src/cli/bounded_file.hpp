#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace counttab::cli {

// Why a file's text was not read.
struct FileUnread {
  bool too_large = false;  // more than the limit: nothing is wrong with the file itself
  int error = 0;           // otherwise the errno of the failure to open or read it
};

// The whole file's bytes when there are at most `limit` of them. Reads at
// most `limit` + 1 bytes, and holds at most `limit`, so that a device that
// never ends (/dev/zero) or a huge file costs no more. A folder opens, but
// does not read.
std::variant<std::string, FileUnread> bounded_file_text(const std::string& name, std::size_t limit);

}  // namespace counttab::cli
