#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.hpp"

namespace counttab::testing {

// Files in memory. Every request is counted, and one chosen request can fail
// with a chosen kind of error or, for a write, take fewer bytes than asked.
class FakeFileSystem : public platform::FileSystem {
 public:
  enum class Call { kCreate, kWrite, kClose };

  // The nth request of this kind (counted from 1) fails with `error`.
  void fail(Call call, int nth, platform::ErrorKind error);
  // The nth write takes only `taken` bytes and reports no error.
  void short_write(int nth, std::size_t taken);

  platform::CreateResult create(const std::string& name) override;
  platform::WriteResult write(int handle, std::string_view bytes) override;
  platform::ErrorKind close(int handle) override;

  bool exists(const std::string& name) const { return files_.contains(name); }
  const std::string& content(const std::string& name) const { return files_.at(name); }
  void put(const std::string& name, std::string content) { files_[name] = std::move(content); }

  int requests(Call call) const;
  // Handles in the order they were closed, failed closes included.
  const std::vector<int>& closed() const { return closed_; }
  std::size_t open_handles() const { return open_.size(); }

 private:
  struct Failure {
    Call call;
    int nth;
    platform::ErrorKind error;
    std::size_t taken;
  };

  std::optional<Failure> failure_for(Call call) const;

  std::map<std::string, std::string> files_;
  std::map<int, std::string> open_;  // handle -> name
  std::map<Call, int> requests_;
  std::vector<Failure> failures_;
  std::vector<int> closed_;
  int next_handle_ = 3;
};

}  // namespace counttab::testing
