#include "console/console_session.hpp"

#include "console/screen_console.hpp"
#include "console/stream_console.hpp"
#include "platform/descriptors.hpp"
#include "terminal/code_page.hpp"
#include "terminal/stream_keys.hpp"
#include "terminal/windows/console_keys.hpp"
#include "terminal/windows/console_screen.hpp"
#include "terminal/windows/standard_output.hpp"
#include "terminal/windows/win32_console.hpp"

namespace counttab::console {
namespace {

// The Windows console as a cell-addressed screen and a PC keyboard.
class WindowsConsoleSession : public ConsoleSession {
 public:
  explicit WindowsConsoleSession(std::unique_ptr<terminal::windows::Win32Console> taken)
      : taken_(std::move(taken)),
        screen_(taken_->calls(), taken_->start()),
        console_(screen_),
        keys_(taken_->calls()) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override { taken_->give_back(); }

 private:
  std::unique_ptr<terminal::windows::Win32Console> taken_;
  terminal::windows::ConsoleScreen screen_;
  ScreenConsole console_;
  terminal::windows::ConsoleKeys keys_;
};

// Standard output and standard input as plain byte streams, the text in UTF-8
// (shown as such on a console).
class StreamSession : public ConsoleSession {
 public:
  StreamSession()
      : code_page_(terminal::CodePage::utf8()),
        console_(output_, code_page_,
                 {.width = output_.width().value_or(StreamConsole::kDefaultWidth)}),
        keys_(0) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  // The shell's prompt is not glued to the last output line.
  void give_back() override { console_.end_open_line(); }
  int output_error() const override { return output_.error(); }
  bool tells_faults_on_error_stream() const override {
    return !platform::same_file(1, 2);  // standard output and error
  }

 private:
  terminal::CodePage code_page_;
  terminal::windows::StandardOutput output_;
  StreamConsole console_;
  terminal::StreamKeys keys_;
};

}  // namespace

std::unique_ptr<ConsoleSession> ConsoleSession::open() {
  if (auto taken = terminal::windows::Win32Console::take_over()) {
    return std::make_unique<WindowsConsoleSession>(std::move(taken));
  }
  return std::make_unique<StreamSession>();
}

}  // namespace counttab::console
