/*
 * Holds the number properties shared by the fuzzers and tests. scan_number_failure checks that any
 * bytes scan within bounds to a finite value, and that a well-formed number scans the same when
 * cut off at its own length. number_text_round_trip_failure formats a single, checks the shape of
 * the text, scans it back and stores it through the given Arithmetic. The stored bits must match
 * the original.
 */
#include "number_properties.hpp"

#include "numeric/number_text.hpp"
#include "numeric/scan_number.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::fuzz {

const char* scan_number_failure(std::string_view text) {
  const numeric::ScannedNumber scanned = numeric::scan_number(text);
  if (scanned.length > text.size()) return "the scan consumed more than the text";
  if (!scanned.value.is_finite()) return "the scan gave a NaN or an infinity";
  if (scanned.malformed) {
    // A malformed scan must give the default-constructed Extended, the +0 the header promises.
    return scanned.value == extended::Extended{} ? nullptr : "a malformed number is not +0";
  }
  // The text is scanned again cut to the consumed length. Any change in value, length or validity
  // shows the scan read past its number.
  const numeric::ScannedNumber alone = numeric::scan_number(text.substr(0, scanned.length));
  if (alone.malformed || alone.length != scanned.length || !(alone.value == scanned.value)) {
    return "the number depends on the text after it";
  }
  return nullptr;
}

const char* number_text_round_trip_failure(numeric::Arithmetic& arithmetic,
                                           std::uint32_t single_bits, NumberTextMaker make_text) {
  const extended::Extended value = extended::load_single(cxx20::bit_cast<float>(single_bits));
  const auto text = make_text(value);
  if (!value.is_finite()) return text ? "a NaN or an infinity has a text" : nullptr;
  if (!text) return "a finite single has no text";

  const std::string_view chars = text->view();
  if (chars.size() < 3 || chars.size() > 24) return "the text is not 3 to 24 characters long";
  if (chars.back() != ' ') return "the text does not end in a blank";
  if (chars.front() != ' ' && chars.front() != '-') return "the text does not start with a sign";

  // A blank sign is not part of the number; a minus sign is.
  const std::string_view number = chars.front() == ' ' ? chars.substr(1) : chars;
  const numeric::ScannedNumber scanned = numeric::scan_number(number);
  // The scan must stop exactly at the trailing blank, taking every character before it.
  if (scanned.malformed || scanned.length != number.size() - 1) {
    return "the text does not scan as one number up to its trailing blank";
  }
  const float stored = arithmetic.store(scanned.value);
  // Storing must raise no fault, such as overflow on the way back to a single.
  if (arithmetic.pending_fault().take() != 0) return "storing the scanned text faulted";
  // Negative zero (bits 0x80000000) must come back as +0, bits 0. Every other finite single must
  // keep its bits.
  const std::uint32_t expected = value.is_zero() ? 0U : single_bits;
  return cxx20::bit_cast<std::uint32_t>(stored) == expected ? nullptr
                                                            : "the text scans to another single";
}

}  // namespace counttab::fuzz
