/*
 * Hands each screen change to the page's script: a cell as the character cp866_shown gives for its
 * byte, a scroll as its top and bottom lines, a cursor move as its cell.
 */
#include "terminal/web/page_screen.hpp"

#include <emscripten.h>

#include "terminal/cp866_unicode.hpp"

namespace counttab::terminal {
namespace {

// The page's script keeps the rows; these hand it each change.
EM_JS(void, page_put_char, (int line, int column, int character),
      { Module["page"]["put"](line, column, character); });
EM_JS(void, page_scroll, (int top, int bottom), { Module["page"]["scroll"](top, bottom); });
EM_JS(void, page_place_cursor, (int line, int column), { Module["page"]["cursor"](line, column); });

}  // namespace

void PageScreen::put_char(int line, int column, unsigned char byte) {
  page_put_char(line, column, cp866_shown(byte));
}

void PageScreen::scroll_text_window() {
  page_scroll(1, text_window_bottom(kHeight));
}

void PageScreen::place_cursor(int line, int column) {
  page_place_cursor(line, column);
}

}  // namespace counttab::terminal
