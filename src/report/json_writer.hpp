#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace counttab::report {

// Writes one JSON value (RFC 8259) onto the end of a string, as pure ASCII:
// objects and arrays are opened and closed in order, and in an object each
// value follows its member's name. The caller keeps that order; the writer
// adds the separators and the layout.
class JsonWriter {
 public:
  // How an object's members or an array's elements are laid out: on one line,
  // or each on a line of its own, indented two blanks a level.
  enum class Layout : std::uint8_t { kOneLine, kLines };

  explicit JsonWriter(std::string& text) : text_(text) {}

  void begin_object(Layout layout = Layout::kOneLine);
  void end_object();
  void begin_array(Layout layout = Layout::kOneLine);
  void end_array();
  // The name of the open object's next member.
  void name(std::string_view name);

  // Any bytes: quote and backslash escaped, and every byte outside printable
  // ASCII (below 0x20, from 0x7F) as \u00XX, so that the document is valid
  // UTF-8 whatever the bytes are.
  void string(std::string_view text);
  void boolean(bool value);
  void null();
  void integer(std::int64_t value);
  // A single's exact decimal value in plain digits, as the report shows it;
  // null for an infinity or a NaN, which JSON has no number for.
  void single(float value);
  // The shortest decimal that reads back as the same double; null for none,
  // an infinity or a NaN.
  void number(std::optional<double> value);

 private:
  struct Level {
    Layout layout;
    bool empty;
  };

  void begin(char opener, Layout layout);
  void end(char closer);
  // The separator and the line break before a value; none after a name.
  void before_value();
  void line_break(std::size_t depth);

  std::string& text_;
  std::vector<Level> open_;
  bool named_ = false;
};

}  // namespace counttab::report
