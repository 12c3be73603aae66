/*
 * Compares two FloatingPoint arithmetics on one pair of operands and turns the first disagreement
 * into a readable line. first_difference calls each operation on both sides through compare.
 * compare checks the two results with the matching same overload. Only on a mismatch does it build
 * the message, from hex and the describe overloads.
 */
#include "differential.hpp"

#include <cstdio>

#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {
namespace {

// Appends each raised flag's name after a space, so a result with no flags adds nothing and the
// text can follow a value directly.
std::string describe(const FloatingPointFlags& flags) {
  std::string text;
  if (flags.invalid) text += " invalid";
  if (flags.divide_by_zero) text += " divide_by_zero";
  if (flags.overflow) text += " overflow";
  return text;
}

std::string describe(const ExtendedResult& result) {
  return hex(result.value) + describe(result.flags);
}

std::string describe(const SingleResult& result) {
  char text[16];
  // Single results are shown by their bit pattern, eight hex digits for the 32 bits, so NaNs and
  // the two zeros print distinctly.
  std::snprintf(text, sizeof text, "%08x", cxx20::bit_cast<std::uint32_t>(result.value));
  return text + describe(result.flags);
}

std::string describe(Extended x) {
  return hex(x);
}
std::string describe(bool x) {
  return x ? "true" : "false";
}

bool same(const ExtendedResult& x, const ExtendedResult& y) {
  return x.value == y.value && x.flags == y.flags;
}
// Bitwise comparison: a NaN matches only a NaN with the same bits, and +0 differs from -0.
bool same(const SingleResult& x, const SingleResult& y) {
  return cxx20::bit_cast<std::uint32_t>(x.value) == cxx20::bit_cast<std::uint32_t>(y.value) &&
         x.flags == y.flags;
}
bool same(Extended x, Extended y) {
  return x == y;
}
bool same(bool x, bool y) {
  return x == y;
}

// Operands are described only for a difference: the comparison runs millions of times.
template <typename Result>
std::optional<std::string> compare(const char* operation, Extended a, const Extended* b,
                                   const Result& expected, const Result& actual) {
  if (same(expected, actual)) return std::nullopt;
  // A null b marks a one-operand operation such as floor or to_single.
  const std::string operands = b == nullptr ? hex(a) : hex(a) + ", " + hex(*b);
  return std::string(operation) + "(" + operands + "): expected " + describe(expected) + ", got " +
         describe(actual);
}

}  // namespace

std::string hex(Extended x) {
  // The sign-and-exponent word, a colon, then the significand: 4 + 1 + 16 characters plus the
  // terminator fit in 24.
  char text[24];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

std::optional<std::string> first_difference(FloatingPoint& expected, FloatingPoint& actual,
                                            Extended a, Extended b) {
  // Returns at the first mismatch, so later operations on this pair are not run. The order is add,
  // subtract, multiply, divide and greater, then floor and to_single of a, then those of b.
  if (auto d = compare("add", a, &b, expected.add(a, b), actual.add(a, b))) return d;
  if (auto d = compare("subtract", a, &b, expected.subtract(a, b), actual.subtract(a, b))) return d;
  if (auto d = compare("multiply", a, &b, expected.multiply(a, b), actual.multiply(a, b))) return d;
  if (auto d = compare("divide", a, &b, expected.divide(a, b), actual.divide(a, b))) return d;
  if (auto d = compare("greater", a, &b, expected.greater(a, b), actual.greater(a, b))) return d;
  for (const Extended x : {a, b}) {
    if (auto d = compare("floor", x, nullptr, expected.floor(x), actual.floor(x))) return d;
    if (auto d = compare("to_single", x, nullptr, expected.to_single(x), actual.to_single(x))) {
      return d;
    }
  }
  return std::nullopt;
}

}  // namespace counttab::extended
