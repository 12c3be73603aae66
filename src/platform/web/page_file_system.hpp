#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace counttab::platform {

// The page's files, kept in its memory: the page offers each one for download
// once the run has ended. Creating a file cuts one of that name to length
// zero; every write appends all its bytes; nothing ever fails.
class PageFileSystem final : public FileSystem {
 public:
  CreateResult create(const std::string& name) override;
  WriteResult write(int handle, std::string_view bytes) override;
  ErrorKind close(int handle) override;

  // The bytes of a file created under this name; nullopt for none.
  std::optional<std::string_view> contents(const std::string& name) const;

 private:
  // The handle's entry while its file is open, else nullptr.
  std::optional<std::string>* open_file(int handle);

  std::map<std::string, std::string> files_;
  // The name of each handle's file; handles are indices, closed ones empty.
  std::vector<std::optional<std::string>> handles_;
};

}  // namespace counttab::platform
