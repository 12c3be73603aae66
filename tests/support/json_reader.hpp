#pragma once

// Reads a JSON document (RFC 8259) strictly, so that a test both checks that
// the program's document is valid and gets at its values: nothing but the one
// value and whitespace around it, no trailing commas, no leading zeros, no raw
// control characters in strings, valid UTF-8 and escapes, no member named
// twice. A document that breaks a rule throws JsonError.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace counttab::testing {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonValue {
  enum class Kind { kNull, kBoolean, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  bool boolean = false;
  // A number's value (as strtod reads its text) and its text exactly as
  // written; a string's content, escapes resolved, as UTF-8.
  double number = 0;
  std::string text;
  // An array's elements; an object's member values, beside their names, in
  // the document's order.
  std::vector<JsonValue> elements;
  std::vector<std::string> member_names;

  bool is_null() const { return kind == Kind::kNull; }
  // The member of that name, or the element at that index; JsonError when
  // the value has none (or is of another kind).
  const JsonValue& operator[](std::string_view name) const;
  const JsonValue& operator[](std::size_t index) const;
  std::size_t size() const;
  // The value as a C++ value: JsonError for another kind.
  const std::string& string() const;
  double as_number() const;
  bool as_boolean() const;
  // The member names in order.
  std::vector<std::string> names() const;
};

JsonValue read_json(std::string_view document);

}  // namespace counttab::testing
