/*
 * Keeps files as strings in memory: a handle is an index into handles_ that names the file it
 * writes, and closing empties that slot.
 */
#include "platform/web/page_file_system.hpp"

namespace counttab::platform {

CreateResult PageFileSystem::create(const std::string& name) {
  // operator[] makes an empty entry for a new name and empties an existing one.
  files_[name].clear();
  // Each create takes a new index, even for a name already open, so handles count up from 0 and
  // are never reused.
  handles_.emplace_back(name);
  return {.handle = static_cast<int>(handles_.size() - 1)};
}

WriteResult PageFileSystem::write(int handle, std::string_view bytes) {
  std::optional<std::string>* open = open_file(handle);
  if (open == nullptr) return {.error = ErrorKind::kOther};
  // Writes go through the name, so two handles on one name append to the same string.
  files_[**open] += bytes;
  return {.written = bytes.size()};
}

ErrorKind PageFileSystem::close(int handle) {
  std::optional<std::string>* open = open_file(handle);
  if (open == nullptr) return ErrorKind::kOther;
  open->reset();
  return ErrorKind::kNone;
}

std::optional<std::string>* PageFileSystem::open_file(int handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) return nullptr;
  std::optional<std::string>& name = handles_[static_cast<std::size_t>(handle)];
  // A closed handle holds an empty optional and is treated as unknown.
  return name ? &name : nullptr;
}

std::optional<std::string_view> PageFileSystem::contents(const std::string& name) const {
  const auto found = files_.find(name);
  // A name created but never written gives an empty view, not nullopt.
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

}  // namespace counttab::platform
