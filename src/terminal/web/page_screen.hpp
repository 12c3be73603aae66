#pragma once

#include "terminal/screen.hpp"

namespace counttab::terminal {

// The page's 80 x 25 PC screen, drawn by its script: each cell as the
// character code page 866 shows for its byte. It starts blank, the cursor in
// the top left corner.
class PageScreen final : public Screen {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  int width() const override { return kWidth; }
  int height() const override { return kHeight; }
  ScreenPosition start() const override { return {}; }

  void put_char(int line, int column, unsigned char byte) override;
  void scroll_text_window() override;
  void place_cursor(int line, int column) override;
};

}  // namespace counttab::terminal
