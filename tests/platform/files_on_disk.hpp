#pragma once

// A file system's scratch files in a fresh folder of their own under the
// temporary one, removed with all it holds; read back and left there through
// the C++ library, as another program would. The traits of the contract suite
// for the systems whose files are on a disk, and the fixture of their own cases.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace counttab::platform {

template <typename Files>
class FilesOnDisk {
 public:
  FilesOnDisk() {
    // A name no other test (in this process or another) is using: made anew until one is free.
    std::random_device random;
    do {
      folder_ =
          std::filesystem::temp_directory_path() / ("counttab-files-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder_));
  }
  ~FilesOnDisk() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  FilesOnDisk(const FilesOnDisk&) = delete;
  FilesOnDisk& operator=(const FilesOnDisk&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::optional<std::string> read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  Files files;

 private:
  std::filesystem::path folder_;
};

}  // namespace counttab::platform
