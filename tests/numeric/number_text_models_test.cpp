// Number text and number scanning rest on the arithmetic: they must give the
// same bits whether the x87 or our software arithmetic does the work. The
// software model differs only where a store meets a subnormal single.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "extended/software_floating_point.hpp"
#include "extended/x87_floating_point.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/number_text.hpp"
#include "numeric/scan_number.hpp"

namespace counttab::extended {
namespace {

using numeric::Arithmetic;

// What one arithmetic makes of a single: its text, the value scanned back from that text, the
// scanned value stored as single bits, and the fault that store left. A single with no text keeps
// these empty defaults.
struct Outcome {
  std::string text;
  Extended scanned;
  std::uint32_t stored = 0;
  std::uint16_t fault = 0;
};

class NumberTextModelsTest : public ::testing::Test {
 protected:
  // Converts the single to text, scans it back after the leading blanks and stores the result, all
  // through the given arithmetic.
  Outcome round_trip(Arithmetic& arithmetic, float single) {
    Outcome outcome;
    const auto text = numeric::number_item_text(arithmetic, load_single(single));
    if (!text) return outcome;
    outcome.text = text->view();
    outcome.scanned =
        numeric::scan_number(arithmetic, numeric::skip_leading_blanks(text->view())).value;
    outcome.stored = std::bit_cast<std::uint32_t>(arithmetic.store(outcome.scanned));
    // Read right after the store, so the fault recorded belongs to this single's store.
    outcome.fault = arithmetic.pending_fault().take();
    return outcome;
  }

  X87FloatingPoint x87;
  SoftwareFloatingPoint software;
  // The members are initialized in declaration order, so x87 and software exist before these
  // Arithmetic objects bind to them. The two software models share one SoftwareFloatingPoint and
  // differ only in subnormal stores.
  Arithmetic x87_model{x87};
  Arithmetic software_kept{software};
  Arithmetic software_flushed{software, SubnormalStores::kFlushed};
};

TEST_F(NumberTextModelsTest, SampledSinglesGiveTheSameTextsAndBits) {
  int subnormals = 0;
  // A fixed stride spreads the sample over the whole 32-bit range of patterns, both signs
  // included.
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521) {
    const auto single = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const Outcome expected = round_trip(x87_model, single);
    const Outcome kept = round_trip(software_kept, single);
    const Outcome flushed = round_trip(software_flushed, single);
    SCOPED_TRACE(bits);
    ASSERT_EQ(kept.text, expected.text);
    ASSERT_EQ(kept.scanned, expected.scanned);
    ASSERT_EQ(kept.stored, expected.stored);
    ASSERT_EQ(kept.fault, expected.fault);
    ASSERT_EQ(flushed.text, expected.text);
    ASSERT_EQ(flushed.scanned, expected.scanned);
    // Where the x87 store gives a subnormal, the flushed model must keep only the sign bit, that
    // is, a signed zero. Every other store must match bit for bit.
    if (std::fpclassify(std::bit_cast<float>(expected.stored)) == FP_SUBNORMAL) {
      ++subnormals;
      ASSERT_EQ(flushed.stored, expected.stored & 0x80000000U) << "flushed to a signed zero";
    } else {
      ASSERT_EQ(flushed.stored, expected.stored);
    }
  }
  // Guards against a stride that never lands on a pattern whose store is subnormal, which would
  // leave the flushed branch untested.
  EXPECT_GT(subnormals, 0) << "the sample must reach the subnormal singles";
}

}  // namespace
}  // namespace counttab::extended
