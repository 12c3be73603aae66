#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "platform/key_source.hpp"

namespace counttab::testing {

inline constexpr platform::Key kEnter{13, 28};
inline constexpr platform::Key kBackspace{8, 14};
inline constexpr platform::Key kLeftArrow{0, 75};
inline constexpr platform::Key kEsc{27, 1};
inline constexpr platform::Key kTab{9, 15};
inline constexpr platform::Key kCtrlC{3, 46};
inline constexpr platform::Key kF1{0, 59};
inline constexpr platform::Key kUpArrow{0, 72};
inline constexpr platform::Key kRightArrow{0, 77};

// A keyboard that hands out a script of keys, then reports that input has ended.
class ScriptedKeys : public platform::KeySource {
 public:
  ScriptedKeys() = default;
  // Each byte of `text` as a key with that character code; "\r" is Enter.
  explicit ScriptedKeys(std::string_view text) { type(text); }

  ScriptedKeys& type(std::string_view text) {
    for (const char c : text) {
      const auto code = static_cast<std::uint8_t>(c);
      keys_.push_back(code == 13 ? kEnter : platform::Key{code, 0});
    }
    return *this;
  }
  ScriptedKeys& press(platform::Key key) {
    keys_.push_back(key);
    return *this;
  }

  std::optional<platform::Key> next_key() override {
    if (keys_.empty()) return std::nullopt;
    const platform::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::size_t remaining() const { return keys_.size(); }

 private:
  std::deque<platform::Key> keys_;
};

}  // namespace counttab::testing
