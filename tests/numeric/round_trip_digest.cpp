// Prints digests of what the arithmetic makes, so that two machines (the x87
// natively, our software arithmetic on aarch64 under emulation) can be
// compared bit for bit: the number text of every 4096th single bit pattern,
// the value scanned back from that text and its store, under both arithmetic
// models; and every arithmetic operation on a deterministic stream of pairs.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "extended/arithmetic_choice.hpp"
#include "extended_samples.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/number_text.hpp"
#include "numeric/scan_number.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {
namespace {

// FNV-1a, 64 bits.
class Digest {
 public:
  // Folds bytes one at a time: xor into the hash, then multiply with wraparound modulo 2^64. The
  // result depends on byte order, so equal digests need the same bytes in the same order.
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ULL;
    }
  }
  void add(std::string_view text) { add(text.data(), text.size()); }
  // Hashes the significand and then sign_exponent field by field, so no padding byte of Extended
  // ever enters the digest.
  void add(Extended x) {
    add(&x.significand, sizeof x.significand);
    add(&x.sign_exponent, sizeof x.sign_exponent);
  }
  void add(std::uint32_t x) { add(&x, sizeof x); }
  // Widens the bool to a four-byte value before hashing it.
  void add(bool x) { add(std::uint32_t{x}); }
  // Only the invalid, divide-by-zero and overflow flags enter the digest.
  void add(const FloatingPointFlags& flags) {
    add(flags.invalid);
    add(flags.divide_by_zero);
    add(flags.overflow);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

constexpr std::uint64_t kSingleStride = 4096;

// Text and scan use the overloads that take no Arithmetic. Only the store and its pending fault go
// through the arithmetic built from `setting`.
std::uint64_t number_text_digest(CoprocessorSetting setting) {
  ArithmeticChoice choice = choose_arithmetic(setting);
  numeric::Arithmetic arithmetic(choice);
  Digest digest;
  // A stride of 4096 gives 2^32 / 4096 = 1,048,576 patterns, from 0 up to 0xFFFFF000.
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += kSingleStride) {
    const auto single = cxx20::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const auto text = numeric::number_item_text(load_single(single));
    if (!text) {
      // A single with no text still adds a fixed marker, so both machines must agree on which
      // patterns lack one.
      digest.add(std::string_view("no text"));
      continue;
    }
    digest.add(text->view());
    const auto scanned = numeric::scan_number(numeric::skip_leading_blanks(text->view()));
    digest.add(scanned.value);
    digest.add(cxx20::bit_cast<std::uint32_t>(arithmetic.store(scanned.value)));
    digest.add(std::uint32_t{arithmetic.pending_fault().take()});
  }
  return digest.value();
}

constexpr int kPairs = 1'000'000;

// The fixed seed makes every run produce the same stream of pairs, which is what lets two machines
// compare digests.
std::uint64_t arithmetic_digest(CoprocessorSetting setting) {
  ArithmeticChoice choice = choose_arithmetic(setting);
  FloatingPoint& arithmetic = *choice.floating_point;
  ExtendedSampler sampler(42);
  Digest digest;
  for (int i = 0; i < kPairs; ++i) {
    const Extended a = sampler.any();
    const Extended b = i % 2 == 0 ? sampler.near(a) : sampler.any();
    // Each of the four results adds its value and flags, always in the order add, subtract,
    // multiply, divide.
    for (const ExtendedResult& result : {arithmetic.add(a, b), arithmetic.subtract(a, b),
                                         arithmetic.multiply(a, b), arithmetic.divide(a, b)}) {
      digest.add(result.value);
      digest.add(result.flags);
    }
    digest.add(arithmetic.greater(a, b));
    digest.add(arithmetic.floor(a));
    // The single result is hashed by its bits, so a signed zero or NaN payload that compares equal
    // still shows a difference.
    const SingleResult single = arithmetic.to_single(a);
    digest.add(cxx20::bit_cast<std::uint32_t>(single.value));
    digest.add(single.flags);
  }
  return digest.value();
}

}  // namespace
}  // namespace counttab::extended

// Prints two digests per model. Comparing the printed lines across machines checks that they match
// bit for bit.
int main() {
  using counttab::extended::CoprocessorSetting;
  const struct {
    const char* name;
    CoprocessorSetting setting;
  } models[] = {{"coprocessor", CoprocessorSetting::kDetect},
                {"software", CoprocessorSetting::kOff}};
  for (const auto& model : models) {
    // %016llx prints all 64 bits as 16 hex digits with leading zeros, so the lines compare as
    // text.
    std::printf(
        "number text, %s model: %016llx\n", model.name,
        static_cast<unsigned long long>(counttab::extended::number_text_digest(model.setting)));
    std::printf(
        "arithmetic, %s model: %016llx\n", model.name,
        static_cast<unsigned long long>(counttab::extended::arithmetic_digest(model.setting)));
  }
  return 0;
}
