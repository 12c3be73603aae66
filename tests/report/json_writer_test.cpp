/*
 * Tests JsonWriter's output text and the tests' own JSON reader. written() runs a callback against
 * a JsonWriter that writes into a fresh string, then returns that string. The tests cover string
 * escaping, null for missing and non-finite numbers, the shortest round-tripping form of doubles,
 * exact plain digits for singles, and the line layout. The last test checks that the reader
 * rejects what JSON rejects.
 */
#include "report/json_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "json_reader.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::report {
namespace {

using Layout = JsonWriter::Layout;
using testing::read_json;

template <typename Write>
std::string written(Write write) {
  // The string is returned only after the callback has written into it.
  std::string text;
  JsonWriter json(text);
  write(json);
  return text;
}

// Quote and backslash escaped, every byte outside printable ASCII as \u00XX
// (bytes above 0x7F read back as the code points of their values): a
// document of pure ASCII, which the reader takes back to the same text.
TEST(JsonWriterTest, StringsEscapeQuoteBackslashAndEveryByteOutsidePrintableAscii) {
  const struct {
    std::string_view bytes;
    std::string_view json;
    std::string_view read_back;
  } cases[] = {
      {"12000000 Hz", R"("12000000 Hz")", "12000000 Hz"},
      {R"(1E3 "Hz")", R"("1E3 \"Hz\"")", R"(1E3 "Hz")"},
      {R"(a\b)", R"("a\\b")", R"(a\b)"},
      {"/ ~", R"("/ ~")", "/ ~"},
      {std::string_view("\0", 1), R"("\u0000")", std::string_view("\0", 1)},
      {"\t\n\r", R"("\u0009\u000a\u000d")", "\t\n\r"},
      {"\x1f\x20\x7e\x7f", R"("\u001f ~\u007f")", "\x1f\x20\x7e\x7f"},
      {"\xc3\xa9", R"("\u00c3\u00a9")", "\xc3\x83\xc2\xa9"},
      {"\x80\xff", R"("\u0080\u00ff")", "\xc2\x80\xc3\xbf"},
      {"", R"("")", ""},
  };
  // Bytes above 0x7F read back as the UTF-8 of the matching code point, so the read-back text can
  // differ from the original bytes.
  for (const auto& c : cases) {
    const std::string text = written([&](JsonWriter& json) { json.string(c.bytes); });
    EXPECT_EQ(text, c.json);
    EXPECT_EQ(read_json(text).string(), c.read_back) << text;
  }
}

// JSON has no number for them.
TEST(JsonWriterTest, NoneInfinitiesAndNaNsAreNull) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::string text = written([&](JsonWriter& json) {
    json.begin_array();
    json.number(std::nullopt);
    json.number(std::numeric_limits<double>::quiet_NaN());
    json.number(kInfinity);
    json.number(-kInfinity);
    json.single(std::numeric_limits<float>::quiet_NaN());
    json.single(std::numeric_limits<float>::infinity());
    json.single(-std::numeric_limits<float>::infinity());
    json.end_array();
  });
  // With the default layout, array elements stay on one line, separated by a comma and a space.
  EXPECT_EQ(text, "[null, null, null, null, null, null, null]");
}

std::string number_text(double value) {
  return written([&](JsonWriter& json) { json.number(value); });
}

// The fewest digits, in plain digits for exponents from -7 to 20 (as
// JavaScript writes numbers), else with an exponent.
TEST(JsonWriterTest, NumbersAreTheShortestDecimalThatReadsBack) {
  const struct {
    double value;
    std::string_view text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1000, "1000"},
      {0.1, "0.1"},
      {3003.003003003003, "3003.003003003003"},
      {-49.99750012492162, "-49.99750012492162"},
      {1e20, "100000000000000000000"},
      {1e21, "1e+21"},
      {1.5e-7, "0.00000015"},
      {1e-8, "1e-08"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  // The exponent form is used from 1e21 up and from 1e-8 down, with at least two exponent digits.
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text);
}

// The significant digits of a decimal: leading and trailing zeros left out.
int significant_digits(std::string_view text) {
  // Only the digits before any exponent are counted; for example, "0.00000015" has the digits
  // "000000015" and so counts 2.
  std::string digits;
  for (const char c : text.substr(0, text.find('e'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  // A text of all zeros, such as "0" or "-0", counts as one digit, so the test skips the
  // shorter-decimal check for it.
  if (first == std::string::npos) return 1;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

bool reads_back(const std::string& text, double value) {
  const double read = std::strtod(text.c_str(), nullptr);
  // Comparing bits, not values, tells -0 from 0 and leaves no tolerance.
  return cxx20::bit_cast<std::uint64_t>(read) == cxx20::bit_cast<std::uint64_t>(value);
}

// Any finite double: a JSON number that reads back to its bits, and one
// significant digit fewer would not.
TEST(JsonWriterTest, EveryFiniteDoubleReadsBackAndNoShorterDecimalWould) {
  // A fixed seed repeats the same 100000 bit patterns on every run; patterns that are NaN or
  // infinity are skipped.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 100000; ++i) {
    const auto value = cxx20::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    const std::string text = number_text(value);
    ASSERT_TRUE(reads_back(text, value)) << text;
    // The reader keeps each number's text exactly as written.
    ASSERT_EQ(read_json(text).text, text);
    const int digits = significant_digits(text);
    if (digits > 1) {
      std::array<char, 40> shorter{};
      // "%.*e" with precision digits - 2 prints digits - 1 significant digits, rounded; for
      // example, a 17-digit text is retried with 16 digits, which must not read back.
      std::snprintf(shorter.data(), shorter.size(), "%.*e", digits - 2, value);
      ASSERT_FALSE(reads_back(shorter.data(), value)) << text << " and " << shorter.data();
    }
  }
}

// A single as the report shows it stored: its exact value in plain digits.
TEST(JsonWriterTest, SinglesAreExactInPlainDigits) {
  const struct {
    float value;
    std::string_view text;
  } cases[] = {
      {12000000, "12000000"},
      {3579545.45F, "3579545.5"},
      {0.1F, "0.100000001490116119384765625"},
      {-0.0F, "-0"},
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
  };
  for (const auto& c : cases) {
    const std::string text = written([&](JsonWriter& json) { json.single(c.value); });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(static_cast<float>(read_json(text).as_number()), c.value) << text;
  }
  const float smallest = std::numeric_limits<float>::denorm_min();
  const std::string text = written([&](JsonWriter& json) { json.single(smallest); });
  // The smallest denormal single has 149 decimal places, so its text is "0." followed by 149
  // digits.
  EXPECT_EQ(text.size(), 2U + 149U);
  EXPECT_EQ(static_cast<float>(read_json(text).as_number()), smallest);
}

// kLines puts each member or element on its own line, indented two spaces per level. A nested
// container with the default layout stays inline, and an empty kLines array is written as "[]".
TEST(JsonWriterTest, LinesLayoutPutsEachMemberOnALineOfItsOwn) {
  const std::string text = written([](JsonWriter& json) {
    json.begin_object(Layout::kLines);
    json.name("rows");
    json.begin_array(Layout::kLines);
    json.begin_object();
    json.name("line");
    json.integer(1);
    json.name("typed");
    json.boolean(true);
    json.name("notes");
    json.begin_array();
    json.end_array();
    json.end_object();
    json.integer(-2);
    json.end_array();
    json.name("empty");
    json.begin_array(Layout::kLines);
    json.end_array();
    json.name("fault");
    json.null();
    json.end_object();
  });
  EXPECT_EQ(text,
            "{\n"
            "  \"rows\": [\n"
            "    {\"line\": 1, \"typed\": true, \"notes\": []},\n"
            "    -2\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"fault\": null\n"
            "}");
}

// The tests' reader checks the program's documents: it must refuse what
// JSON refuses, not only read what it allows.
TEST(JsonReaderTest, RefusesWhatJsonRefuses) {
  // Rejected inputs include trailing commas, duplicate names, malformed numbers, bad escapes,
  // unpaired surrogate escapes, byte sequences that are not well-formed UTF-8, single quotes and
  // text after the value.
  const std::string_view refused[] = {
      "",
      "{",
      "[1,]",
      R"({"a": 1,})",
      R"({"a" 1})",
      R"({"a": 1, "a": 2})",
      "01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "NaN",
      "nul",
      "[1] x",
      "\"\x01\"",
      R"("\x")",
      R"("\u12g4")",
      R"("\ud800")",
      R"("\udc00")",
      "\"\xc3\"",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "'a'",
  };
  for (const std::string_view document : refused) {
    EXPECT_THROW(read_json(document), testing::JsonError) << document;
  }
  // An accepted document with surrounding whitespace, where escapes, a surrogate pair and raw
  // UTF-8 all read back as UTF-8 bytes.
  const auto value = read_json(
      " {\"a\": [1, -0.5e+3, true, false, null, \"\\u00e9\\ud83d\\ude00\xc3\xa9\"], \"b\": {}}\n");
  EXPECT_EQ(value.names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(value["a"][1].as_number(), -500);
  EXPECT_EQ(value["a"][1].text, "-0.5e+3");
  EXPECT_TRUE(value["a"][2].as_boolean());
  EXPECT_FALSE(value["a"][3].as_boolean());
  EXPECT_TRUE(value["a"][4].is_null());
  EXPECT_EQ(value["a"][5].string(), "\xc3\xa9\xf0\x9f\x98\x80\xc3\xa9");
  EXPECT_EQ(value["b"].size(), 0U);
}

}  // namespace
}  // namespace counttab::report
