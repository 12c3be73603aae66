/*
 * Checks how the coprocessor setting picks the arithmetic: which floating point model
 * choose_arithmetic returns, whether stores keep or flush subnormals, and what that does to a
 * computation on the smallest subnormal single. What the detect and use settings give depends on
 * whether long double has a 64-bit significand here.
 */
#include "extended/arithmetic_choice.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "extended/software_floating_point.hpp"
#include "numeric/arithmetic.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {
namespace {

using numeric::Arithmetic;

// The arithmetic model as the program builds it from the "87" setting.
struct Model {
  explicit Model(CoprocessorSetting setting)
      : choice(choose_arithmetic(setting)), arithmetic(choice) {}

  // Declared before arithmetic, so it is built first; arithmetic is made from it.
  ArithmeticChoice choice;
  Arithmetic arithmetic;
};

// Without 64 significand digits, detect and use fall back to the software model as well.
constexpr bool kMachineHasX87 = std::numeric_limits<long double>::digits == 64;

struct SettingCase {
  CoprocessorSetting setting;
  SubnormalStores subnormal_stores;
  bool software_arithmetic;
};

// Only the off setting flushes subnormal stores.
constexpr SettingCase kSettings[] = {
    {CoprocessorSetting::kDetect, SubnormalStores::kKept, !kMachineHasX87},
    {CoprocessorSetting::kUse, SubnormalStores::kKept, !kMachineHasX87},
    {CoprocessorSetting::kOff, SubnormalStores::kFlushed, true},
};

TEST(ArithmeticChoiceTest, OnlyTheOffSettingSelectsTheSoftwareModel) {
  for (const SettingCase& c : kSettings) {
    const ArithmeticChoice choice = choose_arithmetic(c.setting);
    ASSERT_NE(choice.floating_point, nullptr);
    EXPECT_EQ(choice.subnormal_stores, c.subnormal_stores) << static_cast<int>(c.setting);
    // The dynamic_cast shows which model was chosen.
    EXPECT_EQ(dynamic_cast<SoftwareFloatingPoint*>(choice.floating_point.get()) != nullptr,
              c.software_arithmetic)
        << static_cast<int>(c.setting);
  }
}

// 1E-45 is the smallest subnormal single: kept by the coprocessor model, zero
// in the software model, which turns the first count of a band from an
// overflow of the single range into a division by zero.
TEST(ArithmeticChoiceTest, SmallestSubnormalBandValue) {
  for (const SettingCase& c : kSettings) {
    Model model(c.setting);
    Arithmetic& arithmetic = model.arithmetic;
    const float band_hz = arithmetic.store(load_double(1e-45));
    const float crystal_hz = arithmetic.store(load_double(12000000.0));
    // Neither store faulted: the subnormal is not an underflow fault.
    ASSERT_EQ(model.arithmetic.pending_fault().value(), 0);
    const bool flushed = c.subnormal_stores == SubnormalStores::kFlushed;
    // Kept, 1e-45 stores as the bit pattern 1; flushed, as 0.
    EXPECT_EQ(cxx20::bit_cast<std::uint32_t>(band_hz), flushed ? 0U : 1U);

    // 12000000 / 12 gives 1000000 per cycle; divided by the kept band value that is about 7e50,
    // too large for a single.
    const Extended per_cycle = arithmetic.divide(load_single(crystal_hz), load_int16(12));
    arithmetic.store(arithmetic.divide(per_cycle, load_single(band_hz)));
    EXPECT_EQ(model.arithmetic.pending_fault().take(),
              flushed ? numeric::kFaultDivisionByZero : numeric::kFaultOverflow)
        << static_cast<int>(c.setting);
  }
}

TEST(ArithmeticChoiceTest, FlushedStoresKeepTheSign) {
  Model model(CoprocessorSetting::kOff);
  // -1e-40 lies below the normal range, so it stores as negative zero, the sign bit alone.
  EXPECT_EQ(cxx20::bit_cast<std::uint32_t>(model.arithmetic.store(load_double(-1e-40))),
            0x80000000U);
  // 2^-126, the smallest normal single, is stored unchanged.
  EXPECT_EQ(model.arithmetic.store(load_double(0x1p-126)), std::numeric_limits<float>::min());
}

}  // namespace
}  // namespace counttab::extended
