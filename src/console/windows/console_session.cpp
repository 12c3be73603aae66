/*
 * A Windows console that can be taken over serves as the screen and keyboard; otherwise the
 * session falls back to plain streams.
 */
#include "console/console_session.hpp"

#include "console/screen_console.hpp"
#include "console/stream_session.hpp"
#include "terminal/windows/console_keys.hpp"
#include "terminal/windows/console_screen.hpp"
#include "terminal/windows/win32_console.hpp"

namespace counttab::console {
namespace {

// The Windows console as a cell-addressed screen and a PC keyboard.
class WindowsConsoleSession : public ConsoleSession {
 public:
  // Members are built in declaration order, so taken_ holds the console before screen_ and keys_
  // take its calls; the screen passes the row to hand back on to it.
  explicit WindowsConsoleSession(std::unique_ptr<terminal::windows::Win32Console> taken)
      : taken_(std::move(taken)),
        screen_(taken_->calls(), taken_->start(),
                [this](int row) { taken_->note_hand_back_row(row); }),
        console_(screen_),
        keys_(taken_->calls()) {}

  Console& console() override { return console_; }
  terminal::KeySource& keys() override { return keys_; }
  void give_back() override { taken_->give_back(); }

 private:
  // Declared first, so it is destroyed last, after the screen and keys that use its calls.
  std::unique_ptr<terminal::windows::Win32Console> taken_;
  terminal::windows::ConsoleScreen screen_;
  ScreenConsole console_;
  terminal::windows::ConsoleKeys keys_;
};

}  // namespace

std::unique_ptr<ConsoleSession> ConsoleSession::open() {
  if (auto taken = terminal::windows::Win32Console::take_over()) {
    return std::make_unique<WindowsConsoleSession>(std::move(taken));
  }
  return std::make_unique<StreamSession>();
}

}  // namespace counttab::console
