#include "report/crystal_list.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "extended/arithmetic_choice.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/scan_number.hpp"
#include "platform/utf16_text.hpp"

namespace counttab::report {
namespace {

// In hertz. Every one is a whole number a single holds exactly, so typing it
// in a run gives the very crystal the table used.
constexpr auto kStandardCrystalsHz = std::to_array<std::uint32_t>({
    1000000,  1843200,  2000000,  2457600,  3276800,  3579545,  3686400,  4000000,  4096000,
    4194304,  4433619,  4915200,  5000000,  6000000,  6144000,  7372800,  8000000,  9830400,
    10000000, 11059200, 12000000, 12288000, 14318180, 14745600, 16000000, 18432000, 19660800,
    20000000, 22118400, 24000000, 24576000, 25000000, 27000000, 32000000, 36864000, 40000000,
});

consteval bool all_exact_in_singles() {
  for (const std::uint32_t hz : kStandardCrystalsHz) {
    if (static_cast<std::uint32_t>(static_cast<float>(hz)) != hz) return false;
  }
  return true;
}
static_assert(all_exact_in_singles());

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// A refused line is quoted with at most this many of its bytes.
constexpr std::size_t kQuotedLineBytes = 64;

std::string_view trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
}

// The software arithmetic with its flushing store: a value below the normal
// single range comes out as zero and is refused, so what is taken is the
// same single the coprocessor model would store.
std::variant<float, CrystalLineProblem> crystal_of(std::string_view text) {
  static const extended::ArithmeticChoice software =
      extended::choose_arithmetic(extended::CoprocessorSetting::kOff);
  numeric::Arithmetic arithmetic(software);
  const numeric::PendingFault& pending = arithmetic.pending_fault();
  const numeric::ScannedNumber scanned = numeric::scan_number(text);
  if (scanned.malformed || scanned.length != text.size() || pending.value() != 0) {
    return CrystalLineProblem::kNotANumber;
  }
  const float crystal_hz = arithmetic.store(scanned.value);
  if (pending.value() != 0) return CrystalLineProblem::kBeyondSingle;
  if (!(crystal_hz > 0)) return CrystalLineProblem::kNotAboveZero;
  return crystal_hz;
}

std::variant<std::vector<float>, CrystalLineError> parse_lines(std::string_view text) {
  std::vector<float> crystals;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::string_view value = trimmed(line);
    if (value.empty()) continue;
    const auto crystal = crystal_of(value);
    if (const auto* problem = std::get_if<CrystalLineProblem>(&crystal)) {
      std::string_view shown = line;
      if (shown.ends_with('\r')) shown.remove_suffix(1);
      return CrystalLineError{number, std::string(shown), *problem};
    }
    crystals.push_back(std::get<float>(crystal));
  }
  return crystals;
}

// The line as it can safely stand on a terminal: a control byte, DEL or a
// byte beyond ASCII as \xhh, a backslash as \\; a long line's first bytes
// only, followed by "..." after the closing quote.
std::string quoted(std::string_view line) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string text = "'";
  for (const char c : line.substr(0, kQuotedLineBytes)) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      text += "\\x";
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0xF];
    } else {
      text += c;
    }
  }
  text += '\'';
  if (line.size() > kQuotedLineBytes) text += "...";
  return text;
}

}  // namespace

std::vector<float> standard_crystals() {
  return {kStandardCrystalsHz.begin(), kStandardCrystalsHz.end()};
}

std::variant<std::vector<float>, CrystalLineError> parse_crystal_list(std::string_view text) {
  if (text.size() >= 2) {
    const auto byte_at = [text](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    if (const auto order = platform::utf16_order_marked(byte_at(0), byte_at(1))) {
      // A last odd byte is half a character: no character at all.
      std::string bytes(text.size() / 2 - 1, '\0');
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(
            platform::utf16_unit_byte(byte_at(2 + 2 * i), byte_at(3 + 2 * i), *order));
      }
      return parse_lines(bytes);
    }
  }
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  return parse_lines(text);
}

std::string crystal_line_error_text(const CrystalLineError& error) {
  std::string text = "line " + std::to_string(error.line) + ": " + quoted(error.text) + " ";
  switch (error.problem) {
    case CrystalLineProblem::kNotANumber:
      return text + "is not a frequency in hertz";
    case CrystalLineProblem::kBeyondSingle:
      return text + "is beyond the range of a single";
    case CrystalLineProblem::kNotAboveZero:
      return text + "is not a frequency above zero";
  }
  return text;
}

}  // namespace counttab::report
