/*
 * Runs the program from start to end over the fakes that WholeRun holds. run first queues every
 * typed value, followed by a carriage return, on the scripted keys. It then passes the environment
 * as C strings and hands the program a console factory. That factory builds a FakeSession over the
 * shared screen and keys, unless the memory failure has been asked for. The session adds each
 * give_back to the WholeRun counter, so tests can see how often the console was returned.
 */
#include "whole_run.hpp"

#include <memory>
#include <new>

#include "app/program.hpp"
#include "console/console_session.hpp"
#include "console/screen_console.hpp"
#include "extended/arithmetic_choice.hpp"

namespace counttab::testing {
namespace {

class FakeSession : public console::ConsoleSession {
 public:
  // give_backs is held by reference, so the count lands in WholeRun and outlives the session.
  FakeSession(FakeScreen& screen, ScriptedKeys& keys, int& give_backs, int output_error)
      : console_(screen), keys_(keys), give_backs_(give_backs), output_error_(output_error) {}

  console::Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override { ++give_backs_; }
  int output_error() const override { return output_error_; }

 private:
  console::ScreenConsole console_;
  ScriptedKeys& keys_;
  int& give_backs_;
  int output_error_;
};

}  // namespace

WholeRun::WholeRun(std::vector<std::string> environment) : environment_(std::move(environment)) {}

process::RunEnded WholeRun::run(const std::vector<std::string>& typed_values) {
  // All values are queued before the program reads anything, so the keys left unread show how far
  // the run got.
  for (const std::string& value : typed_values) keys.type(value + "\r");
  std::vector<const char*> entries;
  // The pointers point into environment_, which lives as long as the WholeRun, so they stay valid
  // while the program runs.
  for (const std::string& entry : environment_) entries.push_back(entry.c_str());
  return program({.environment = entries,
                  .choose_arithmetic = extended::choose_arithmetic,
                  .open_console = [&]() -> std::unique_ptr<console::ConsoleSession> {
                    // Lets a test see how the program answers a failed console set-up.
                    if (memory_runs_out) throw std::bad_alloc();
                    return std::make_unique<FakeSession>(screen, keys, give_backs, output_error);
                  },
                  .language = language},
                 file_system);
}

std::string WholeRun::screen_line(int line) const {
  std::string text = screen.line(line);
  // Drops the trailing untouched cells. For a line never written, find_last_not_of returns npos,
  // and npos + 1 wraps to 0, so the line becomes "".
  text.erase(text.find_last_not_of(kUntouched) + 1);
  return text;
}

}  // namespace counttab::testing
