/*
 * Starts a program with its three standard streams as pipes, and runs one to completion. run_piped
 * feeds the input, reads both outputs through one poll loop until they close or the deadline
 * passes, then reaps the program or kills it. start_piped builds every exec pointer before the
 * fork, so the child only rewires descriptors and execs.
 */
#include "piped_run.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <tuple>

#include "child_environment.hpp"

namespace counttab::testing {
namespace {

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    // O_CLOEXEC keeps every pipe end out of the program except the three that dup2 copies onto 0,
    // 1 and 2.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    read_end = fds[0];
    write_end = fds[1];
  }
};

}  // namespace

PipedChild start_piped(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment, bool output_reader_gone) {
  std::vector<std::string> env = child_environment(environment);
  std::vector<std::string> args = argv;
  // The pointers point into env and args, which must outlive the execve in the child.
  const std::vector<char*> env_pointers = exec_pointers(env);
  const std::vector<char*> arg_pointers = exec_pointers(args);
  // The program may stop reading before its input ends, or end first.
  ::signal(SIGPIPE, SIG_IGN);
  Pipe in, out, err;
  // The program's first write to standard output then fails with EPIPE, or SIGPIPE kills it.
  if (output_reader_gone) {
    ::close(out.read_end);
    out.read_end = -1;
  }

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  // In the child, -1 from setsid or dup2 goes unchecked; a failed execve ends it with status 127.
  if (child == 0) {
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
  // The parent closes its copies of the child's ends, so the read ends see end of file once the
  // program closes its own.
  return {child, in.write_end, out.read_end, err.read_end};
}

PipedResult run_piped(const std::vector<std::string>& argv, const std::string& input,
                      const std::vector<std::string>& environment,
                      std::chrono::milliseconds deadline) {
  // Output keeps its reader here, and input is set non-blocking, so that a full pipe cannot stall
  // the loop.
  const PipedChild started = start_piped(argv, environment);
  const pid_t child = started.pid;
  ::fcntl(started.input, F_SETFL, O_NONBLOCK);

  PipedResult result;
  std::size_t written = 0;
  int to_child = started.input;
  // Empty input is closed at once, so the program reads end of file straight away.
  if (input.empty()) {
    ::close(to_child);
    to_child = -1;
  }
  int from_out = started.output;
  int from_err = started.error;
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (from_out >= 0 || from_err >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // poll ignores entries whose descriptor is -1, so closed streams simply drop out.
    pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {to_child, POLLOUT, 0}};
    if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    // POLLERR or POLLHUP also lead to a write, whose EPIPE error ends the input.
    if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = ::write(to_child, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Any error but EAGAIN or EINTR gives up the rest of the input, as if it had all been
      // written.
      if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
      if (written == input.size()) {
        ::close(to_child);
        to_child = -1;
      }
    }
    // Both outputs share one read step through pointers to their descriptor and buffer.
    for (auto [fd, text, revents] : {std::tuple{&from_out, &result.out, fds[0].revents},
                                     std::tuple{&from_err, &result.err, fds[1].revents}}) {
      if (*fd < 0 || revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(*fd, buffer, sizeof buffer);
      if (n > 0) {
        text->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ::close(*fd);
        *fd = -1;
      }
    }
  }
  // An output still open means the loop left at the deadline.
  const bool timed_out = from_out >= 0 || from_err >= 0;
  for (int fd : {to_child, from_out, from_err}) {
    if (fd >= 0) ::close(fd);
  }
  int status = 0;
  // Reaping shares the same deadline, polling every 2 ms with WNOHANG.
  while (!timed_out && std::chrono::steady_clock::now() < until) {
    const pid_t r = ::waitpid(child, &status, WNOHANG);
    if (r == child) {
      result.status = status;
      return result;
    }
    // A waitpid error other than EINTR falls through to the kill.
    if (r < 0 && errno != EINTR) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  // Reached after a kill, so status stays nullopt; the blocking waitpid reaps the child first.
  return result;
}

}  // namespace counttab::testing
