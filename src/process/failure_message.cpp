/*
 * Builds the one-line failure text from a fault number and a program position, each rendered as
 * the program's number item text.
 */
#include "process/failure_message.hpp"

#include "numeric/number_text.hpp"

namespace counttab::process {
namespace {

// Whole non-negative numbers always have a text.
std::string number_text(std::uint32_t value) {
  // value() is taken unchecked, since every whole non-negative number has a text.
  return std::string(numeric::number_item_text(extended::load_uint64(value)).value().view());
}

}  // namespace

std::string failure_message(std::uint16_t fault, numeric::ProgramPosition position) {
  return "Error" + number_text(fault) +
         " at pgm-ctr:" + number_text(static_cast<std::uint32_t>(position));
}

}  // namespace counttab::process
