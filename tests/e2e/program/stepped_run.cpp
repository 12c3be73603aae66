/*
 * Drives a program over pipes one step at a time. The constructor starts it through start_piped,
 * feed writes to its standard input, and output_eventually reads standard output into output_seen_
 * until a predicate holds. finish closes the input, reaps the process and gathers the rest of its
 * output. Every wait is bounded by the same 60-second deadline. The destructor kills and reaps a
 * program that is still running, and descriptors_of and eventually let a test inspect the live
 * process between steps.
 */
#include "stepped_run.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/descriptors.hpp"

namespace counttab::testing {
namespace {

// Generous: a loaded machine can be slow to start or schedule the program.
constexpr std::chrono::seconds kDeadline{60};

std::string read_to_end(int fd) {
  std::string text;
  // Reading continues until read_available reports anything other than bytes, that is, the end of
  // the pipe or an error.
  while (platform::read_available(fd, text) == platform::ReadResult::kBytes) {
  }
  return text;
}

void close_if_open(int& fd) {
  // Setting -1 makes a second close a no-op, since both finish and the destructor close the same
  // descriptors.
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

SteppedRun::SteppedRun(const std::vector<std::string>& argv, Output output) {
  const PipedChild started = start_piped(argv, {}, output == Output::kReaderGone);
  pid_ = started.pid;
  input_ = started.input;
  output_ = started.output;
  error_ = started.error;
}

SteppedRun::~SteppedRun() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  close_if_open(input_);
  close_if_open(output_);
  close_if_open(error_);
}

void SteppedRun::feed(std::string_view bytes) {
  platform::write_all(input_, bytes);
}

bool SteppedRun::output_eventually(const std::function<bool(std::string_view)>& holds) {
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  // output_seen_ keeps everything read so far, so a later call also sees output that earlier calls
  // have read.
  while (!holds(output_seen_)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || output_ < 0 ||
        platform::read_available(output_, output_seen_, left) != platform::ReadResult::kBytes) {
      return false;
    }
  }
  return true;
}

PipedResult SteppedRun::finish() {
  close_if_open(input_);
  PipedResult result;
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    // WNOHANG polls every 2 ms instead of blocking, so a program that never ends cannot hold the
    // test past the deadline.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      result.status = status;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!result.status) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // Once the process has been reaped, the destructor must not signal this pid again.
  pid_ = -1;
  // The program is gone, so these end; what it wrote fits in the pipes.
  result.out = output_seen_;
  if (output_ >= 0) result.out += read_to_end(output_);
  result.err = read_to_end(error_);
  close_if_open(output_);
  close_if_open(error_);
  return result;
}

std::vector<int> descriptors_of(pid_t pid, const std::string& path) {
  std::vector<int> found;
  std::error_code error;
  // The process opens and closes files meanwhile: errors only skip an entry.
  for (std::filesystem::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (std::filesystem::read_symlink(entry->path(), error) == path) {
      // Each entry's file name is the descriptor number.
      found.push_back(std::stoi(entry->path().filename().string()));
    }
    error.clear();
  }
  return found;
}

bool eventually(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace counttab::testing
