#include "stepped_run.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "child_environment.hpp"
#include "platform/descriptors.hpp"

namespace counttab::testing {
namespace {

constexpr std::chrono::seconds kDeadline{10};

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    read_end = fds[0];
    write_end = fds[1];
  }
};

std::string read_to_end(int fd) {
  std::string text;
  while (platform::read_available(fd, text) == platform::ReadResult::kBytes) {
  }
  return text;
}

void close_if_open(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

SteppedRun::SteppedRun(const std::vector<std::string>& argv, Output output) {
  std::vector<std::string> env = child_environment({});
  std::vector<std::string> args = argv;
  const std::vector<char*> env_pointers = exec_pointers(env);
  const std::vector<char*> arg_pointers = exec_pointers(args);
  ::signal(SIGPIPE, SIG_IGN);  // the program may end before its input does
  Pipe in, out, err;
  if (output == Output::kReaderGone) {
    ::close(out.read_end);
    out.read_end = -1;
  }

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::setsid();  // no controlling terminal from here on
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(in.read_end, 0);
    ::dup2(out.write_end, 1);
    ::dup2(err.write_end, 2);
    ::execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(in.read_end);
  ::close(out.write_end);
  ::close(err.write_end);
  input_ = in.write_end;
  output_ = out.read_end;
  error_ = err.read_end;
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

PipedResult SteppedRun::finish() {
  close_if_open(input_);
  PipedResult result;
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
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
  pid_ = -1;
  // The program is gone, so these end; what it wrote fits in the pipes.
  if (output_ >= 0) result.out = read_to_end(output_);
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
