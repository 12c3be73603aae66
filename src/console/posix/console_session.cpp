#include "console/console_session.hpp"

#include <algorithm>
#include <functional>

#include "console/screen_console.hpp"
#include "console/stream_console.hpp"
#include "console/stream_session.hpp"
#include "terminal/byte_sink.hpp"
#include "terminal/code_page.hpp"
#include "terminal/posix/terminal.hpp"
#include "terminal/posix/terminal_keys.hpp"
#include "terminal/posix/terminal_signals.hpp"
#include "terminal/terminal_screen.hpp"

namespace counttab::console {
namespace {

// The terminal's keys, with what the display needs after a stop and continue
// done before the entry hears of it.
class ResumingKeys : public terminal::KeySource {
 public:
  ResumingKeys(std::unique_ptr<terminal::TerminalKeys> keys, std::function<void()> on_resume)
      : keys_(std::move(keys)), on_resume_(std::move(on_resume)) {}

  std::optional<terminal::Key> next_key() override {
    const std::optional<terminal::Key> key = keys_->next_key();
    if (key == terminal::keys::kResumed) on_resume_();
    return key;
  }
  terminal::TerminalKeys& terminal_keys() { return *keys_; }

 private:
  std::unique_ptr<terminal::TerminalKeys> keys_;
  std::function<void()> on_resume_;
};

// The terminal as a cell-addressed screen and a PC keyboard.
class TerminalSession : public ConsoleSession {
 public:
  TerminalSession(std::unique_ptr<terminal::Terminal> terminal,
                  std::unique_ptr<terminal::TerminalKeys> keys, terminal::ScreenPosition start)
      : terminal_(std::move(terminal)),
        code_page_(terminal::CodePage::for_locale()),
        sink_(terminal_->fd()),
        screen_(sink_, code_page_, terminal_->width(), terminal_->height(), start,
                terminal::terminal_signals::note_hand_back_line),
        console_(screen_),
        keys_(std::move(keys), [this] { take_display_again(); }) {
    terminal_->take_display(screen_.start());
    terminal::terminal_signals::note_hand_back_line(screen_.hand_back_line());
  }

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override { terminal_->give_back(); }

 private:
  // The shell wrote while the program was stopped: the display goes on from
  // where the terminal's cursor stands now (where it was, if it does not say).
  void take_display_again() {
    const terminal::ScreenPosition cursor =
        keys_.terminal_keys()
            .ask_position(terminal::Terminal::kAnswerDeadline)
            .value_or(terminal::ScreenPosition{console_.cursor_line(), console_.cursor_column()});
    terminal_->take_display(cursor);
    screen_.relocate(cursor);
    console_.restart_at(cursor);
  }

  std::unique_ptr<terminal::Terminal> terminal_;
  terminal::CodePage code_page_;
  terminal::FdSink sink_;
  terminal::TerminalScreen screen_;
  ScreenConsole console_;
  ResumingKeys keys_;
};

// A terminal whose cursor position is unknown (it did not answer, or it is a
// "dumb" one): texts and line ends in order, keys raw all the same.
class TerminalStreamSession : public ConsoleSession {
 public:
  TerminalStreamSession(std::unique_ptr<terminal::Terminal> terminal,
                        std::unique_ptr<terminal::TerminalKeys> keys)
      : terminal_(std::move(terminal)),
        code_page_(terminal::CodePage::for_locale()),
        sink_(terminal_->fd()),
        console_(sink_, code_page_,
                 {.width = terminal_->width(),
                  .line_end = "\r\n",
                  .line_open_changed = terminal::terminal_signals::note_line_open}),
        // The stop wrote the line end the output stood in.
        keys_(std::move(keys), [this] { console_.restart_line(); }) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override { terminal_->give_back(); }

 private:
  std::unique_ptr<terminal::Terminal> terminal_;
  terminal::CodePage code_page_;
  terminal::FdSink sink_;
  StreamConsole console_;
  ResumingKeys keys_;
};

// The session on a terminal standard input stands on.
std::unique_ptr<ConsoleSession> terminal_session(std::unique_ptr<terminal::Terminal> terminal) {
  auto keys = std::make_unique<terminal::TerminalKeys>(terminal->fd(), terminal->erase_byte(),
                                                       terminal->take_typed_ahead());
  std::optional<terminal::ScreenPosition> start;
  if (terminal->addressable()) start = keys->ask_position(terminal::Terminal::kAnswerDeadline);
  // A job started in the background stops as it takes the terminal over, and
  // goes on once brought to the foreground: nothing was shown yet, so there
  // is nothing to show again.
  (void)terminal::terminal_signals::resumed();
  if (start) {
    const terminal::ScreenPosition clamped{std::clamp(start->line, 1, terminal->height()),
                                           std::clamp(start->column, 1, terminal->width())};
    return std::make_unique<TerminalSession>(std::move(terminal), std::move(keys), clamped);
  }
  return std::make_unique<TerminalStreamSession>(std::move(terminal), std::move(keys));
}

}  // namespace

std::unique_ptr<ConsoleSession> ConsoleSession::open() {
  // Standard input decides: values redirected from a file are read from it,
  // whether or not there is a terminal besides.
  std::unique_ptr<terminal::Terminal> terminal = terminal::Terminal::take_over();
  if (!terminal) return std::make_unique<StreamSession>();
  return terminal_session(std::move(terminal));
}

}  // namespace counttab::console
