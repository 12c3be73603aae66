#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace counttab::report {

// The cell of a figure that could not be worked out.
inline constexpr std::string_view kNone = "none";

// Ten significant digits: whole counts below 10^10 show every digit.
std::string significant(const std::optional<double>& value);

// An error in parts per million: signed with one decimal, or with an
// exponent where it is too large to read plainly; "0" where it rounds to
// nothing.
std::string ppm_text(const std::optional<double>& ppm);

// A magnitude in parts per million with one decimal, unsigned; "0" where it
// rounds to nothing.
std::string magnitude_ppm_text(const std::optional<double>& ppm);

}  // namespace counttab::report
