#include "numeric/number_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numeric/decimal_digits.hpp"
#include "numeric/decimal_value.hpp"
#include "numeric/digit_paths.hpp"

#if COUNTTAB_HAS_SSE2_DIGITS
#include <emmintrin.h>
#endif

namespace counttab::numeric {
namespace {

// The first n of the 16 digit bytes (n = 0 to 17; 16 and 17 keep all of them),
// as masks over the two words of sixteen_digits, or over one vector.
struct LeadingBytes {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

constexpr auto kLeadingBytes = [] {
  std::array<LeadingBytes, kSignificantDigits + 2> masks{};
  for (int n = 0; n < static_cast<int>(masks.size()); ++n) {
    for (int byte = 0; byte < std::min(n, kSignificantDigits); ++byte) {
      (byte < 8 ? masks[n].first : masks[n].last) |= std::uint64_t{0xFF} << 8 * (byte % 8);
    }
  }
  return masks;
}();

// The end of a number of 16 digits with a point after the first `whole_count`
// that starts at `out`: the zeros that end the fraction are dropped, and the
// point too when no digit follows it.
char* end_of_point_form(char* out, int whole_count, std::uint32_t zero_digits) {
  // With a digit kept after the point, all but the trailing zeros of the 17
  // bytes; without one, the whole digits alone.
  const int length = kSignificantDigits + 1 - trailing_zero_digits(zero_digits);
  return out + (length > whole_count + 1 ? length : whole_count);
}

// The 16 digits of 10^15 <= digits < 10^16 with a point after the first
// `whole_count` (0 to 16) of them; see end_of_point_form. The digits from
// `whole_count` on move up one byte to make room for the point: 17 bytes are
// written whatever is kept, and no branch depends on the digits.
template <class Digits>
char* write_with_point(std::uint64_t digits, int whole_count, char* out);

// In two words, each with the masks of its half.
template <>
char* write_with_point<PortableDigits>(std::uint64_t digits, int whole_count, char* out) {
  constexpr std::uint64_t kPoints = 0x2E2E2E2E2E2E2E2EU;
  const SixteenDigits ascii = PortableDigits::sixteen_digits(digits);
  const LeadingBytes whole = kLeadingBytes[whole_count];
  const LeadingBytes through_point = kLeadingBytes[whole_count + 1];
  const std::uint64_t words[2] = {
      (ascii.first & whole.first) | (kPoints & (through_point.first ^ whole.first)) |
          (ascii.first << 8 & ~through_point.first),
      (ascii.last & whole.last) | (kPoints & (through_point.last ^ whole.last)) |
          ((ascii.last << 8 | ascii.first >> 56) & ~through_point.last)};
  std::memcpy(out, words, sizeof words);
  out[sizeof words] = static_cast<char>(ascii.last >> 56);
  return end_of_point_form(out, whole_count, ascii.zeros);
}

#if COUNTTAB_HAS_SSE2_DIGITS

// In one vector: the digits where the mask keeps them, the point, and the
// digits moved up one byte.
template <>
char* write_with_point<Sse2Digits>(std::uint64_t digits, int whole_count, char* out) {
  const __m128i values = Sse2Digits::sixteen_digit_values(digits);
  const __m128i ascii = Sse2Digits::ascii_digits(values);
  const auto mask = [](int n) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kLeadingBytes[n]));
  };
  const __m128i whole = mask(whole_count);
  const __m128i through_point = mask(whole_count + 1);
  const __m128i text = _mm_or_si128(
      _mm_or_si128(_mm_and_si128(ascii, whole),
                   _mm_and_si128(_mm_set1_epi8('.'), _mm_xor_si128(through_point, whole))),
      _mm_andnot_si128(through_point, _mm_slli_si128(ascii, 1)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), text);
  out[kSignificantDigits] = static_cast<char>(_mm_extract_epi16(ascii, 7) >> 8);
  return end_of_point_form(out, whole_count, Sse2Digits::zero_digit_bits(values));
}

#endif

// "E", the sign and three digits of the power of ten of the first digit, for
// every power a text can need (singles reach -46 to +39), in the low five bytes.
constexpr int kExponentLength = 5;
constexpr int kLargestExponentMagnitude = 99;
constexpr auto kExponentTexts = [] {
  std::array<std::uint64_t, 2 * kLargestExponentMagnitude + 1> texts{};
  for (int exponent = -kLargestExponentMagnitude; exponent <= kLargestExponentMagnitude;
       ++exponent) {
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const char text[kExponentLength] = {
        'E', exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 100),
        static_cast<char>('0' + magnitude / 10 % 10), static_cast<char>('0' + magnitude % 10)};
    for (int i = 0; i < kExponentLength; ++i) {
      texts[exponent + kLargestExponentMagnitude] |=
          std::uint64_t{static_cast<unsigned char>(text[i])} << 8 * i;
    }
  }
  return texts;
}();

// Writes the five bytes whether or not they are kept.
void write_exponent(int leading_exponent, char* out) {
  const std::uint64_t text = kExponentTexts[leading_exponent + kLargestExponentMagnitude];
  const auto head = static_cast<std::uint32_t>(text);
  std::memcpy(out, &head, sizeof head);
  out[sizeof head] = static_cast<char>(text >> 32);
}

// The number of an item, from its decimal form: see number_item_text.
template <class Digits>
char* write_number(const DecimalValue& decimal, char* out) {
  // Whole numbers below 10^8 and zero, most numbers of a listing.
  constexpr int kShortWholeDigits = 8;
  if (decimal.digit_count <= kShortWholeDigits) {
    return write_digits(decimal.digits, decimal.digit_count, out);
  }
  // Longer whole numbers as 16 digits too: the zeros added after them and the
  // point then go like the trailing zeros of any fraction.
  const int added_zeros = kSignificantDigits - decimal.digit_count;
  const std::uint64_t digits = decimal.digits * kDecimalPowers[added_zeros];
  const int exponent = decimal.exponent - added_zeros;
  // From a point before all 16 digits to none after them the point form, beyond
  // that the scientific form with one digit before the point. Random values
  // take every form: selects rather than branches.
  const bool scientific = (exponent > 0) | (exponent < -kSignificantDigits);
  const int whole_count =
      1 + ((kSignificantDigits - 1 + exponent) & -static_cast<int>(!scientific));
  out = write_with_point<Digits>(digits, whole_count, out);
  write_exponent(kSignificantDigits - 1 + exponent, out);
  return out + static_cast<std::ptrdiff_t>(kExponentLength * static_cast<int>(scientific));
}

}  // namespace

template <class Digits>
std::optional<NumberText> number_item_text_with(extended::Extended value) {
  // One object for every return, so that the text is built in place.
  std::optional<NumberText> text;
  if (!value.is_finite()) return text;
  const DecimalValue decimal = decimal_value(value);
  // Random values come with either sign: a select rather than a branch.
  const int minus = static_cast<int>(value.negative()) & static_cast<int>(!value.is_zero());

  text.emplace();
  char* const start = text->chars.data();
  start[0] = static_cast<char>(' ' + ('-' - ' ') * minus);
  char* const end = write_number<Digits>(decimal, start + 1);
  *end = ' ';
  text->size = static_cast<std::uint8_t>(end + 1 - start);
  return text;
}

template std::optional<NumberText> number_item_text_with<PortableDigits>(extended::Extended);
#if COUNTTAB_HAS_SSE2_DIGITS
template std::optional<NumberText> number_item_text_with<Sse2Digits>(extended::Extended);
#endif

std::optional<NumberText> number_item_text(extended::Extended value) {
  return number_item_text_with<BuildDigits>(value);
}

}  // namespace counttab::numeric
