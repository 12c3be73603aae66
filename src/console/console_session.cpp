#include "console/console_session.hpp"

#include <unistd.h>

#include "console/screen_console.hpp"
#include "console/stream_console.hpp"
#include "platform/code_page.hpp"
#include "platform/stream_keys.hpp"
#include "platform/stream_sink.hpp"
#include "platform/terminal.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/terminal_restore.hpp"
#include "platform/terminal_screen.hpp"

namespace counttab::console {
namespace {

// The controlling terminal as a cell-addressed screen and a PC keyboard.
class TerminalSession : public ConsoleSession {
 public:
  explicit TerminalSession(std::unique_ptr<platform::Terminal> terminal)
      : terminal_(std::move(terminal)),
        code_page_(platform::CodePage::for_locale()),
        sink_(terminal_->fd()),
        screen_(sink_, code_page_, terminal_->width(), terminal_->height(), terminal_->start(),
                [](platform::CursorPosition at) {
                  platform::terminal_restore::note_cursor(at.line, at.column);
                }),
        console_(screen_),
        keys_(terminal_->fd(), terminal_->erase_byte(), terminal_->take_typed_ahead()) {}

  Console& console() override { return console_; }
  platform::KeySource& keys() override { return keys_; }
  void give_back() override { terminal_->give_back(); }

 private:
  std::unique_ptr<platform::Terminal> terminal_;
  platform::CodePage code_page_;
  platform::FdSink sink_;
  platform::TerminalScreen screen_;
  ScreenConsole console_;
  platform::TerminalKeys keys_;
};

// Standard output and standard input as plain byte streams.
class StreamSession : public ConsoleSession {
 public:
  // `keys_read`: keys already read from standard input.
  explicit StreamSession(std::string keys_read)
      : code_page_(platform::CodePage::for_locale()),
        sink_(STDOUT_FILENO),
        console_(sink_, code_page_,
                 platform::terminal_width(STDOUT_FILENO).value_or(StreamConsole::kDefaultWidth)),
        keys_(STDIN_FILENO, std::move(keys_read)) {}

  Console& console() override { return console_; }
  platform::KeySource& keys() override { return keys_; }
  void give_back() override {}

 private:
  platform::CodePage code_page_;
  platform::FdSink sink_;
  StreamConsole console_;
  platform::StreamKeys keys_;
};

}  // namespace

std::unique_ptr<ConsoleSession> ConsoleSession::open() {
  std::string keys_read;
  if (std::unique_ptr<platform::Terminal> terminal = platform::Terminal::take_over(keys_read)) {
    return std::make_unique<TerminalSession>(std::move(terminal));
  }
  // Keys typed at a terminal that did not answer belong to standard input
  // when that is the terminal.
  if (::isatty(STDIN_FILENO) == 0) keys_read.clear();
  return std::make_unique<StreamSession>(std::move(keys_read));
}

}  // namespace counttab::console
