/*
 * Loads a 16-bit integer exactly, as magnitude plus sign.
 */
#include "extended/extended.hpp"

#include <bit>

namespace counttab::extended {

Extended load_int16(std::int16_t value) {
  const bool negative = value < 0;
  // Negated as int: -32768 gives 32768, which int16 cannot hold.
  const auto magnitude = static_cast<std::uint64_t>(negative ? -static_cast<int>(value) : value);
  return load_uint64(magnitude).with_sign(negative);
}

}  // namespace counttab::extended
