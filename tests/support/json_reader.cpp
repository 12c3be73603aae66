/*
 * Parses JSON text into a JsonValue tree with a recursive-descent Reader that keeps its byte
 * position and nesting depth. Any error throws JsonError naming the byte where it arose. Objects
 * keep their names and values in two parallel vectors. The accessors check the kind first and
 * throw JsonError when it does not match, so a test reading the wrong shape fails with a message
 * instead of reading a wrong field.
 */
#include "json_reader.hpp"

#include <cstdint>
#include <cstdlib>

namespace counttab::testing {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The text must be a single value with only whitespace around it; anything after the value
  // fails.
  JsonValue document() {
    JsonValue value = this->value();
    skip_whitespace();
    if (at_ < text_.size()) fail("text after the value");
    return value;
  }

 private:
  static constexpr int kMaxDepth = 64;

  [[noreturn]] void fail(const std::string& what) const {
    throw JsonError(what + " at byte " + std::to_string(at_));
  }

  bool at_end() const { return at_ >= text_.size(); }
  // Past the end peek gives '\0', which no branch accepts as a value's start or a delimiter, so an
  // early end fails at the next read.
  char peek() const { return at_end() ? '\0' : text_[at_]; }
  char next() {
    if (at_end()) fail("end of the document");
    return text_[at_++];
  }
  void expect(char c) {
    if (next() != c) fail(std::string("no '") + c + "'");
  }
  void skip_whitespace() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
      ++at_;
    }
  }
  // substr is clipped at the end of the text, so a cut-off word such as "tru" fails as no value.
  void literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) fail("no value");
    at_ += word.size();
  }

  JsonValue value() {
    // The depth counts nested values and fails at the 65th level, so recursion stays bounded. Each
    // value also skips the whitespace after it, which lets object() and array() look at the next
    // delimiter directly.
    if (++depth_ > kMaxDepth) fail("nesting too deep");
    skip_whitespace();
    JsonValue value;
    switch (peek()) {
      case '{':
        value = object();
        break;
      case '[':
        value = array();
        break;
      case '"':
        value.kind = JsonValue::Kind::kString;
        value.text = string();
        break;
      case 't':
        literal("true");
        value.kind = JsonValue::Kind::kBoolean;
        value.boolean = true;
        break;
      case 'f':
        literal("false");
        value.kind = JsonValue::Kind::kBoolean;
        break;
      case 'n':
        literal("null");
        break;
      default:
        // Anything else must be a number, or number() fails with "no value".
        value = number();
    }
    skip_whitespace();
    --depth_;
    return value;
  }

  JsonValue object() {
    JsonValue value;
    value.kind = JsonValue::Kind::kObject;
    expect('{');
    skip_whitespace();
    if (peek() == '}') {
      ++at_;
      return value;
    }
    for (;;) {
      skip_whitespace();
      if (peek() != '"') fail("no member name");
      std::string name = string();
      // A name used twice in the same object fails.
      for (const std::string& earlier : value.member_names) {
        if (earlier == name) fail("member '" + name + "' named twice");
      }
      skip_whitespace();
      expect(':');
      // Names and elements stay parallel: element i belongs to name i, as operator[] expects.
      value.member_names.push_back(std::move(name));
      value.elements.push_back(this->value());
      // value() has already skipped trailing whitespace, so the next byte is '}' or ','. After a
      // comma the loop wants a name, so a trailing comma fails.
      if (peek() == '}') break;
      expect(',');
    }
    // Consumes the closing brace.
    ++at_;
    return value;
  }

  JsonValue array() {
    JsonValue value;
    value.kind = JsonValue::Kind::kArray;
    expect('[');
    skip_whitespace();
    if (peek() == ']') {
      ++at_;
      return value;
    }
    for (;;) {
      value.elements.push_back(this->value());
      // A trailing comma sends value() to ']', which fails as no value.
      if (peek() == ']') break;
      expect(',');
    }
    ++at_;
    return value;
  }

  static void append_utf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6U));
      text += static_cast<char>(0x80 | (code & 0x3FU));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12U));
      text += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
      text += static_cast<char>(0x80 | (code & 0x3FU));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18U));
      text += static_cast<char>(0x80 | ((code >> 12U) & 0x3FU));
      text += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
      text += static_cast<char>(0x80 | (code & 0x3FU));
    }
  }

  // Reads exactly four hex digits of either case, most significant first; any other byte or the
  // end of the text fails.
  std::uint32_t hex4() {
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = next();
      code <<= 4U;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        fail("a \\u escape without four hexadecimal digits");
      }
    }
    return code;
  }

  // \uXXXX, a surrogate pair joined.
  std::uint32_t escaped_code() {
    const std::uint32_t code = hex4();
    // A low surrogate may only follow a high one. A code outside the surrogates is returned as it
    // is.
    if (code >= 0xDC00 && code <= 0xDFFF) fail("a lone low surrogate");
    if (code < 0xD800 || code > 0xDBFF) return code;
    // || stops at the first mismatch, so a missing backslash fails without reading further.
    if (next() != '\\' || next() != 'u') fail("a high surrogate without its low one");
    const std::uint32_t low = hex4();
    if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without its low one");
    return 0x10000 + ((code - 0xD800) << 10U) + (low - 0xDC00);
  }

  // One UTF-8 character from its lead byte on, copied as it is.
  void utf8_character(std::string& text) {
    const auto lead = static_cast<unsigned char>(next());
    int continuation = 0;
    std::uint32_t code = 0;
    std::uint32_t lowest = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above would pass 0x10FFFF. The
    // accepted leads are therefore C2–DF, E0–EF and F0–F4, with one, two or three continuation
    // bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
      code = lead & 0x1FU;
      lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      code = lead & 0x0FU;
      lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      code = lead & 0x07U;
      lowest = 0x10000;
    } else {
      fail("a byte that starts no UTF-8 character");
    }
    for (int i = 0; i < continuation; ++i) {
      const auto byte = static_cast<unsigned char>(next());
      if ((byte & 0xC0U) != 0x80) fail("a UTF-8 character cut short");
      code = code << 6U | (byte & 0x3FU);
    }
    // `lowest` rejects overlong three- and four-byte forms: E0 80 80 decodes to 0, which is below
    // 0x800. Surrogates and codes above 0x10FFFF fail as well.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      fail("an invalid UTF-8 character");
    }
    // Re-encoding a valid code point gives back the bytes that were read.
    append_utf8(text, code);
  }

  std::string string() {
    expect('"');
    std::string text;
    for (;;) {
      const auto c = static_cast<unsigned char>(peek());
      // Checked after peek, because at the end peek gives '\0', which would otherwise be reported
      // as a control character.
      if (at_end()) fail("a string without its end");
      if (c == '"') break;
      if (c < 0x20) fail("a raw control character in a string");
      // utf8_character consumes the lead byte itself, so at_ is not advanced here.
      if (c >= 0x80) {
        utf8_character(text);
        continue;
      }
      ++at_;
      if (c != '\\') {
        text += static_cast<char>(c);
        continue;
      }
      switch (next()) {
        case '"':
          text += '"';
          break;
        case '\\':
          text += '\\';
          break;
        case '/':
          text += '/';
          break;
        case 'b':
          text += '\b';
          break;
        case 'f':
          text += '\f';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        case 'u':
          // The code point, joined from a surrogate pair where there is one, is stored as UTF-8.
          append_utf8(text, escaped_code());
          break;
        default:
          fail("an unknown escape");
      }
    }
    // Consumes the closing quote.
    ++at_;
    return text;
  }

  // Consumes a run of digits and returns whether there was at least one.
  bool digits() {
    const std::size_t start = at_;
    while (peek() >= '0' && peek() <= '9') ++at_;
    return at_ > start;
  }

  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  JsonValue number() {
    const std::size_t start = at_;
    if (peek() == '-') ++at_;
    // A leading 0 stands alone: of "01" only "0" is read, and the "1" then fails as text after the
    // value or as a missing comma.
    if (peek() == '0') {
      ++at_;
    } else if (peek() < '1' || peek() > '9' || !digits()) {
      fail("no value");
    }
    if (peek() == '.') {
      ++at_;
      if (!digits()) fail("a point without digits after it");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) fail("an exponent without digits");
    }
    JsonValue value;
    value.kind = JsonValue::Kind::kNumber;
    // The number's text is kept as written, and the double is read from it with strtod.
    value.text = std::string(text_.substr(start, at_ - start));
    value.number = std::strtod(value.text.c_str(), nullptr);
    return value;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

const char* kind_name(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::kNull:
      return "null";
    case JsonValue::Kind::kBoolean:
      return "a boolean";
    case JsonValue::Kind::kNumber:
      return "a number";
    case JsonValue::Kind::kString:
      return "a string";
    case JsonValue::Kind::kArray:
      return "an array";
    case JsonValue::Kind::kObject:
      return "an object";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

void require(const JsonValue& value, JsonValue::Kind kind) {
  if (value.kind != kind) {
    // For example: "a string wanted, a number found".
    throw JsonError(std::string(kind_name(kind)) + " wanted, " + kind_name(value.kind) + " found");
  }
}

}  // namespace

const JsonValue& JsonValue::operator[](std::string_view name) const {
  require(*this, Kind::kObject);
  // Linear search by name. The reader rejects duplicate names, so at most one member matches.
  for (std::size_t i = 0; i < member_names.size(); ++i) {
    if (member_names[i] == name) return elements[i];
  }
  throw JsonError("no member '" + std::string(name) + "'");
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  require(*this, Kind::kArray);
  if (index >= elements.size()) throw JsonError("no element " + std::to_string(index));
  return elements[index];
}

std::size_t JsonValue::size() const {
  // Objects and arrays both count their elements; any other kind fails with "an array wanted".
  if (kind != Kind::kObject) require(*this, Kind::kArray);
  return elements.size();
}

const std::string& JsonValue::string() const {
  require(*this, Kind::kString);
  return text;
}

double JsonValue::as_number() const {
  require(*this, Kind::kNumber);
  return number;
}

bool JsonValue::as_boolean() const {
  require(*this, Kind::kBoolean);
  return boolean;
}

std::vector<std::string> JsonValue::names() const {
  require(*this, Kind::kObject);
  return member_names;
}

JsonValue read_json(std::string_view document) {
  // A fresh Reader for each document, so position and depth start at zero.
  return Reader(document).document();
}

}  // namespace counttab::testing
