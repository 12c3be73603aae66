/*
 * Keeps files as strings in memory behind the platform file system and lets a test make a chosen
 * request fail. Each create, write and close first raises the count for its kind, then failure_for
 * looks for a scheduled entry whose nth equals that count, so an entry from fail or short_write
 * fires on that request, counted from 1. A failed close still drops the handle from open_.
 */
#include "fake_file_system.hpp"

#include <algorithm>

namespace counttab::testing {

void FakeFileSystem::fail(Call call, int nth, platform::ErrorKind error) {
  failures_.push_back({call, nth, error, 0});
}

void FakeFileSystem::short_write(int nth, std::size_t taken) {
  failures_.push_back({Call::kWrite, nth, platform::ErrorKind::kNone, taken});
}

int FakeFileSystem::requests(Call call) const {
  const auto found = requests_.find(call);
  return found == requests_.end() ? 0 : found->second;
}

std::optional<FakeFileSystem::Failure> FakeFileSystem::failure_for(Call call) const {
  // The caller has already counted the request being served, so nth 1 matches the first request.
  const int nth = requests(call);
  const auto found = std::find_if(failures_.begin(), failures_.end(),
                                  [&](const Failure& f) { return f.call == call && f.nth == nth; });
  if (found == failures_.end()) return std::nullopt;
  return *found;
}

platform::CreateResult FakeFileSystem::create(const std::string& name) {
  ++requests_[Call::kCreate];
  if (const auto failure = failure_for(Call::kCreate)) return {.error = failure->error};
  // operator[] makes a missing file, and clear empties an existing one, cutting it to length zero.
  files_[name].clear();
  const int handle = next_handle_++;
  open_[handle] = name;
  return {.handle = handle};
}

platform::WriteResult FakeFileSystem::write(int handle, std::string_view bytes) {
  ++requests_[Call::kWrite];
  const auto file = open_.find(handle);
  if (file == open_.end()) return {.error = platform::ErrorKind::kOther};
  std::size_t taken = bytes.size();
  if (const auto failure = failure_for(Call::kWrite)) {
    if (failure->error != platform::ErrorKind::kNone) return {.error = failure->error};
    // For example, a 5-byte write with taken 3 appends the first 3 bytes and reports 3 written.
    taken = std::min(taken, failure->taken);
  }
  files_[file->second].append(bytes.substr(0, taken));
  return {.written = taken};
}

// Like the real call, the handle is gone even when the close reports an error.
platform::ErrorKind FakeFileSystem::close(int handle) {
  ++requests_[Call::kClose];
  closed_.push_back(handle);
  // An erase of 0 means the handle was not open; it is still listed in closed_.
  if (open_.erase(handle) == 0) return platform::ErrorKind::kOther;
  if (const auto failure = failure_for(Call::kClose)) return failure->error;
  return platform::ErrorKind::kNone;
}

}  // namespace counttab::testing
