/*
 * Reads a named file into a string block by block, stopping at a byte limit. It reports a failure
 * to open or read the file apart from a file that is merely larger than the limit.
 */
#include "cli/bounded_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace counttab::cli {

std::variant<std::string, FileUnread> bounded_file_text(const std::string& name,
                                                        std::size_t limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return FileUnread{.too_large = false, .error = errno};
  std::string text;
  std::array<char, 65536> block{};
  std::size_t size = 0;
  // Each read asks for no more than the room left below `limit`, so `text` never grows past it. A
  // read of zero bytes ends the loop, either at the end of the file or on an error.
  while (text.size() < limit &&
         (size = std::fread(block.data(), 1, std::min(block.size(), limit - text.size()),
                            file.get())) > 0) {
    text.append(block.data(), size);
  }
  // One byte more tells a file of exactly `limit` bytes from a larger one.
  if (text.size() == limit && std::fread(block.data(), 1, 1, file.get()) == 1) {
    return FileUnread{.too_large = true, .error = 0};
  }
  if (std::ferror(file.get()) != 0) return FileUnread{.too_large = false, .error = errno};
  return text;
}

}  // namespace counttab::cli
