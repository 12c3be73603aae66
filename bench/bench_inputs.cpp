/*
 * Builds the fixed inputs that every conversion benchmark shares, so each contender sees the same
 * values. There are two sets of 4096 each: single-precision values and decimal texts. The
 * realistic set cycles through a short list of typed frequencies and listing counts. The random
 * set comes from a seeded std::mt19937, so every run gets the same data. Each accessor builds both
 * sets on its first call and keeps them in function-local statics.
 */
#include "bench_inputs.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace counttab::bench {
namespace {

constexpr std::size_t kCount = 4096;

std::vector<float> make_singles(int set) {
  const float realistic[] = {12000000, 1234.5F, 11059200, 1000, 440, 3, 232,  255, 256,
                             -1,       59,      28,       622,  309, 0, 4000, 150, 0.5F};
  std::vector<float> values;
  std::mt19937 random(42);
  // A random bit pattern can give a NaN or an infinity; those draws are dropped and the loop draws
  // again, so the vector holds only finite values.
  while (values.size() < kCount) {
    if (set == kRealistic) {
      // The value index modulo the table size walks the 18 realistic values in order, starting
      // again after the last.
      values.push_back(realistic[values.size() % std::size(realistic)]);
    } else if (const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
               std::isfinite(value)) {
      values.push_back(value);
    }
  }
  return values;
}

std::vector<std::string> make_decimal_texts(int set) {
  const char* realistic[] = {"12000000", "1234.5", "11059200", "1000", "440", "2000",
                             "300",      "50",     "0.5",      "1E5",  "100", "6140"};
  std::vector<std::string> texts;
  std::mt19937 random(7);
  while (texts.size() < kCount) {
    if (set == kRealistic) {
      texts.emplace_back(realistic[texts.size() % std::size(realistic)]);
      continue;
    }
    // Up to 17 digits with a point somewhere, and an exponent half the time.
    std::string text = random() % 4 == 0 ? "-" : "";
    const auto digits = 1 + random() % 17;
    // The point lands before digit `point`, but only if that index is reached: with 3 digits and
    // point 3 no point is written ("123"); with point 0 the text begins with "." (".123").
    const auto point = random() % (digits + 1);
    for (std::uint32_t i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0) {
      text += 'E';
      // The exponent runs from -30 to 30: (0..60) minus 30.
      text += std::to_string(static_cast<int>(random() % 61) - 30);
    }
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

const std::vector<float>& singles(int set) {
  // The array is indexed by InputSet, so kRealistic must stay 0 and kRandom 1.
  static const std::vector<float> sets[] = {make_singles(kRealistic), make_singles(kRandom)};
  return sets[set];
}

const std::vector<std::string>& decimal_texts(int set) {
  static const std::vector<std::string> sets[] = {make_decimal_texts(kRealistic),
                                                  make_decimal_texts(kRandom)};
  return sets[set];
}

}  // namespace counttab::bench
