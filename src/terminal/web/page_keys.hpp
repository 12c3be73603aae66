#pragma once

#include "terminal/key_source.hpp"

namespace counttab::terminal {

// The page's keyboard: the script queues each key pressed on the screen as
// the PC keyboard gives it, from the page's load on, so keys typed ahead wait
// for the entry. The run waits for the next one without blocking the page.
// A page's keyboard never ends.
class PageKeys final : public KeySource {
 public:
  std::optional<Key> next_key() override;
};

}  // namespace counttab::terminal
