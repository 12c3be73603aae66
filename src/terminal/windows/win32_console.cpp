#include "terminal/windows/win32_console.hpp"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "terminal/windows/console_takeover.hpp"
#include "terminal/windows/win32_console_calls.hpp"

namespace counttab::terminal::windows {
namespace {

// Lives to the end of the process: the control handler runs on a thread of
// its own and may come at any time.
struct Taken {
  std::optional<Win32ConsoleCalls> calls;
  std::unique_ptr<ConsoleTakeover> takeover;
};
Taken taken;

void give_back_taken() {
  if (taken.takeover) taken.takeover->give_back();
}

// Ctrl+Break, the window closing, logoff, shutdown: the console back, then
// the default handling ends the process. Ctrl+C is a key and never comes here.
BOOL WINAPI on_console_event(DWORD) {
  give_back_taken();
  return FALSE;
}

// abort(), also from std::terminate: the handler is already reset to the
// default, which the second raise then takes.
void on_abort(int signal_number) {
  give_back_taken();
  std::raise(signal_number);
}

}  // namespace

std::unique_ptr<Win32Console> Win32Console::take_over() {
  if (taken.takeover) return nullptr;
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == nullptr || input == INVALID_HANDLE_VALUE || !::GetConsoleMode(input, &mode)) {
    return nullptr;
  }
  const HANDLE output =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (output == INVALID_HANDLE_VALUE) return nullptr;
  taken.calls.emplace(input, output);
  taken.takeover = ConsoleTakeover::take_over(*taken.calls);
  if (!taken.takeover) {
    taken.calls.reset();
    ::CloseHandle(output);
    return nullptr;
  }
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
  std::signal(SIGABRT, on_abort);
  static const bool at_exit = std::atexit(give_back_taken) == 0;
  (void)at_exit;
  return std::unique_ptr<Win32Console>(new Win32Console);
}

Win32Console::~Win32Console() {
  give_back();
}

ConsoleCalls& Win32Console::calls() {
  return *taken.calls;
}

const BufferInfo& Win32Console::start() const {
  return taken.takeover->start();
}

void Win32Console::note_hand_back_row(int row) {
  taken.takeover->note_hand_back_row(row);
}

void Win32Console::give_back() {
  give_back_taken();
}

}  // namespace counttab::terminal::windows
