/*
 * Drives libvterm as a terminal. feed() hands a program's bytes to the parser, and cell(),
 * cursor() and the line readers query the screen that results, turning 1-based positions into
 * libvterm's 0-based ones and back. Replies the terminal sends, such as cursor reports, go through
 * on_output to the answer callback given at construction. The constructor creates the libvterm
 * instance and the destructor frees it.
 */
#include "emulated_screen.hpp"

#include <vterm.h>

#include <cstring>

namespace counttab::testing {
namespace {

// Encodes one code point as one to four UTF-8 bytes, chosen by its range.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Gives -1 for the default colour, the palette index for an indexed colour and -2 for any other.
int palette_index(const VTermColor& color, bool is_default) {
  if (is_default) return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return -2;  // a direct colour: no console text uses one
}

}  // namespace

EmulatedScreen::EmulatedScreen(int lines, int columns, std::function<void(std::string_view)> answer)
    : lines_(lines), columns_(columns), answer_(std::move(answer)) {
  vterm_ = vterm_new(lines, columns);
  // UTF-8 input, then a hard reset of the screen before any bytes arrive.
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_reset(screen_, 1);
  // The callback carries `this`, so the object must stay where it was built; copying is deleted
  // for that.
  vterm_output_set_callback(vterm_, &EmulatedScreen::on_output, this);
}

EmulatedScreen::~EmulatedScreen() {
  vterm_free(vterm_);
}

void EmulatedScreen::on_output(const char* bytes, std::size_t length, void* user) {
  auto* self = static_cast<EmulatedScreen*>(user);
  if (self->answer_) self->answer_(std::string_view(bytes, length));
}

void EmulatedScreen::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

ScreenCell EmulatedScreen::cell(int line, int column) const {
  VTermScreenCell vcell;
  // Zeroed first so the struct holds nothing stray before libvterm fills it.
  std::memset(&vcell, 0, sizeof vcell);
  vterm_screen_get_cell(screen_, VTermPos{line - 1, column - 1}, &vcell);
  ScreenCell result;
  // Takes up to VTERM_MAX_CHARS_PER_CELL code points and stops at the first 0, so a cell never
  // written gives empty text.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && vcell.chars[i] != 0; ++i) {
    append_utf8(result.text, vcell.chars[i]);
  }
  result.foreground = palette_index(vcell.fg, VTERM_COLOR_IS_DEFAULT_FG(&vcell.fg));
  result.background = palette_index(vcell.bg, VTERM_COLOR_IS_DEFAULT_BG(&vcell.bg));
  return result;
}

ScreenPosition EmulatedScreen::cursor() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row + 1, pos.col + 1};
}

std::string EmulatedScreen::full_line_text(int line) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    const ScreenCell c = cell(line, column);
    // An empty cell counts as one blank, so the text has one character per column.
    text += c.text.empty() ? std::string(" ") : c.text;
  }
  return text;
}

std::string EmulatedScreen::line_text(int line) const {
  std::string text = full_line_text(line);
  // For a line of blanks, find_last_not_of gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string EmulatedScreen::dump() const {
  std::string dump;
  for (int line = 1; line <= lines_; ++line) {
    // Appended piece by piece: GCC 12 at -O3 flags the temporaries' concatenation (-Wrestrict).
    if (line < 10) dump += ' ';
    dump += std::to_string(line);
    dump += '|';
    dump += line_text(line);
    dump += '\n';
  }
  const ScreenPosition c = cursor();
  dump += "cursor " + std::to_string(c.line) + "," + std::to_string(c.column) + "\n";
  return dump;
}

}  // namespace counttab::testing
