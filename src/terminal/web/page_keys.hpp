#pragma once

#include "terminal/key_source.hpp"

namespace counttab::terminal {

// The page's keyboard. The page cannot block while a run waits for a key, so
// each run is played again from its start, with every key typed so far, each
// time a key comes: the run is a function of its keys, and the page draws
// only what the new keys change. The page hands the keys over in order and
// says when it has none left; the run is then given up, to be played again.
class PageKeys final : public KeySource {
 public:
  // Thrown through the run when the keys typed so far are used up. It is no
  // std::exception, so that nothing on the way takes it for a failure.
  struct RunOut {};

  std::optional<Key> next_key() override;
};

}  // namespace counttab::terminal
