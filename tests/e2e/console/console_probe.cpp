// A small program that drives the console the way the real one does, for the
// end-to-end tests. Each argument is one step:
//   e:PROMPT   numeric_entry with the prompt
//   v          print "=" and the last entry's value as a single, then a line end
//   l          read_entry_line alone, then print "[" line "]" and a line end
//   p:TEXT     console_print          w:TEXT   console_write
//   n          console_line_end
// In PROMPT and TEXT, %XX stands for the byte with that hex value (code page 866).
// When the keyboard's input ends, it says so on standard error and exits with 3.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console_session.hpp"
#include "console/numeric_entry.hpp"
#include "machine_arithmetic.hpp"
#include "numeric/arithmetic.hpp"

namespace {

constexpr int kInputEndedStatus = 3;

std::string unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace counttab;
  numeric::Arithmetic arithmetic(testing::machine_floating_point());
  const std::unique_ptr<console::ConsoleSession> session = console::ConsoleSession::open();
  console::Console& out = session->console();
  extended::Extended last{};
  const auto input_ended = [&] {
    session->give_back();
    std::fputs("console_probe: the keyboard's input has ended\n", stderr);
    return kInputEndedStatus;
  };

  for (int i = 1; i < argc; ++i) {
    const std::string_view step = argv[i];
    const std::string text = unescape(step.size() > 2 ? step.substr(2) : std::string_view());
    if (step.starts_with("e:")) {
      const auto value = console::numeric_entry(out, session->keys(), arithmetic, text);
      if (!value) return input_ended();
      last = *value;
    } else if (step == "v") {
      char number[64];
      std::snprintf(number, sizeof number, "=%.9g", static_cast<double>(arithmetic.store(last)));
      out.console_print(number);
      out.console_line_end();
    } else if (step == "l") {
      const auto line = console::read_entry_line(out, session->keys());
      if (!line) return input_ended();
      out.console_print("[" + *line + "]");
      out.console_line_end();
    } else if (step.starts_with("p:")) {
      out.console_print(text);
    } else if (step.starts_with("w:")) {
      out.console_write(text);
    } else if (step == "n") {
      out.console_line_end();
    } else {
      session->give_back();
      std::fprintf(stderr, "console_probe: unknown step %s\n", argv[i]);
      return EXIT_FAILURE;
    }
  }
  session->give_back();
  return 0;
}
