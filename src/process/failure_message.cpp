#include "process/failure_message.hpp"

#include "numeric/number_text.hpp"

namespace counttab::process {
namespace {

// Whole non-negative numbers always have a text.
std::string number_text(numeric::Arithmetic& arithmetic, std::uint32_t value) {
  return std::string(
      numeric::number_item_text(arithmetic, extended::load_uint64(value)).value().view());
}

}  // namespace

std::string failure_message(numeric::Arithmetic& arithmetic, std::uint16_t fault,
                            std::uint32_t position) {
  return "Error" + number_text(arithmetic, fault) +
         " at pgm-ctr:" + number_text(arithmetic, position);
}

}  // namespace counttab::process
