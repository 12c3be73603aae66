/*
 * Chooses the display and keyboard of a run. When the controlling terminal can be taken over, the
 * session draws on it as a cell-addressed screen and reads its raw keys. Otherwise the session
 * writes standard output and reads standard input as byte streams. Each session owns its pieces as
 * members, each built from those declared before it, and hands out the console and key source by
 * reference.
 */
#include "console/console_session.hpp"

#include <unistd.h>

#include "console/screen_console.hpp"
#include "console/stream_console.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"
#include "terminal/stream_keys.hpp"
#include "terminal/terminal.hpp"
#include "terminal/terminal_keys.hpp"
#include "terminal/terminal_restore.hpp"
#include "terminal/terminal_screen.hpp"

namespace counttab::console {
namespace {

// The controlling terminal as a cell-addressed screen and a PC keyboard.
class TerminalSession : public ConsoleSession {
 public:
  explicit TerminalSession(std::unique_ptr<terminal::Terminal> terminal)
      : terminal_(std::move(terminal)),
        code_page_(terminal::CodePage::for_locale()),
        sink_(terminal_->fd()),
        screen_(sink_, code_page_, terminal_->width(), terminal_->height(), terminal_->start(),
                [](terminal::CursorPosition at) {
                  // Every cursor position the screen reports is passed on to the restore code,
                  // which keeps its own copy.
                  terminal::terminal_restore::note_cursor(at.line, at.column);
                }),
        console_(screen_),
        keys_(terminal_->fd(), terminal_->erase_byte(), terminal_->take_typed_ahead()) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override { terminal_->give_back(); }

 private:
  // Declaration order is construction order. terminal_ must come first, as the sink, the screen
  // and the keys read its descriptor and sizes. The screen needs the sink and the code page, and
  // console_ wraps the screen.
  std::unique_ptr<terminal::Terminal> terminal_;
  terminal::CodePage code_page_;
  terminal::FdSink sink_;
  terminal::TerminalScreen screen_;
  ScreenConsole console_;
  terminal::TerminalKeys keys_;
};

// Standard output and standard input as plain byte streams.
class StreamSession : public ConsoleSession {
 public:
  // `keys_read`: keys already read from standard input.
  explicit StreamSession(std::string keys_read)
      : code_page_(terminal::CodePage::for_locale()),
        sink_(STDOUT_FILENO),
        console_(sink_, code_page_,
                 terminal::terminal_width(STDOUT_FILENO).value_or(StreamConsole::kDefaultWidth)),
        keys_(STDIN_FILENO, std::move(keys_read)) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override {}
  // Only the stream session reports a failed write, since its sink is standard output, where the
  // dialogue goes.
  int output_error() const override { return sink_.error(); }

 private:
  terminal::CodePage code_page_;
  terminal::FdSink sink_;
  StreamConsole console_;
  terminal::StreamKeys keys_;
};

}  // namespace

std::unique_ptr<ConsoleSession> ConsoleSession::open() {
  // take_over may fill this with keys it read while trying the terminal, even when it returns
  // null.
  std::string keys_read;
  if (std::unique_ptr<terminal::Terminal> terminal = terminal::Terminal::take_over(keys_read)) {
    return std::make_unique<TerminalSession>(std::move(terminal));
  }
  // Keys typed at a terminal that did not answer belong to standard input
  // when that is the terminal.
  if (::isatty(STDIN_FILENO) == 0) keys_read.clear();
  return std::make_unique<StreamSession>(std::move(keys_read));
}

}  // namespace counttab::console
