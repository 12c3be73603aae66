#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "terminal/key_source.hpp"

namespace counttab::testing {

using terminal::keys::kBackspace;
using terminal::keys::kEnter;
using terminal::keys::kEsc;
using terminal::keys::kLeftArrow;
using terminal::keys::kResumed;
// Keys the line editor ignores.
inline constexpr terminal::Key kTab{9, 15};
inline constexpr terminal::Key kCtrlC{3, 46};
inline constexpr terminal::Key kF1{0, 59};
inline constexpr terminal::Key kUpArrow{0, 72};
inline constexpr terminal::Key kRightArrow{0, 77};

// A keyboard that hands out a script of keys, then reports that input has
// ended (or failed).
class ScriptedKeys : public terminal::KeySource {
 public:
  ScriptedKeys() = default;
  // Each byte of `text` as a key with that character code; "\r" is Enter.
  explicit ScriptedKeys(std::string_view text) { type(text); }

  ScriptedKeys& type(std::string_view text) {
    for (const char c : text) {
      const auto code = static_cast<std::uint8_t>(c);
      keys_.push_back(code == 13 ? kEnter : terminal::Key{code, 0});
    }
    return *this;
  }
  ScriptedKeys& press(terminal::Key key) {
    keys_.push_back(key);
    return *this;
  }

  std::optional<terminal::Key> next_key() override {
    if (keys_.empty()) return std::nullopt;
    const terminal::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::size_t remaining() const { return keys_.size(); }
  // After the script, the input fails with this errno instead of ending.
  ScriptedKeys& then_fail(int error) {
    error_ = error;
    return *this;
  }
  int read_error() const override { return error_; }

 private:
  std::deque<terminal::Key> keys_;
  int error_ = 0;
};

}  // namespace counttab::testing
