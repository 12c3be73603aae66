/*
 * Scans bytes read from the terminal for a cursor position report. Every byte that cannot begin
 * the report moves to other_, and only a tail that could still become the report stays in
 * unscanned_. feed tries a match at each start; match_at walks ESC [ digits ; digits R and says
 * whether the bytes fit, ran out, or differ.
 */
#include "terminal/cursor_report.hpp"

namespace counttab::terminal {
namespace {

// Large enough for any screen, small enough that no number overflows.
constexpr int kMaxCoordinate = 9999;

}  // namespace

CursorReportScanner::Match CursorReportScanner::match_at(std::size_t start, std::size_t& end,
                                                         CursorPosition& position) const {
  const std::string_view s = unscanned_;
  std::size_t i = start;
  // Each step either matches, runs out of bytes (partial) or fails.
  auto expect = [&](char c) {
    if (i == s.size()) return Match::kPartial;
    return s[i++] == c ? Match::kFull : Match::kNo;
  };
  auto number = [&](int& value) {
    const std::size_t first = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      value = value * 10 + (s[i++] - '0');
      // Stops as soon as the value passes 9999, so a long run of digits fails rather than
      // overflowing int.
      if (value > kMaxCoordinate) return Match::kNo;
    }
    // Digits that reach the end may go on in the next read, so this is partial even after some
    // digits.
    if (i == s.size()) return Match::kPartial;
    // No digits, or a value of zero, fails: neither "ESC[0;5R" nor "ESC[;5R" is a report.
    return i > first && value > 0 ? Match::kFull : Match::kNo;
  };
  Match m = expect('\x1b');
  if (m == Match::kFull) m = expect('[');
  if (m == Match::kFull) m = number(position.line);
  if (m == Match::kFull) m = expect(';');
  if (m == Match::kFull) m = number(position.column);
  if (m == Match::kFull) m = expect('R');
  end = i;
  return m;
}

bool CursorReportScanner::feed(std::string_view bytes) {
  // Once the report is found, every later byte is typed ahead.
  if (report_) {
    other_ += bytes;
    return true;
  }
  unscanned_ += bytes;
  std::size_t start = 0;
  while (start < unscanned_.size()) {
    std::size_t end = 0;
    CursorPosition position;
    const Match m = match_at(start, end, position);
    if (m == Match::kPartial) break;
    if (m == Match::kFull) {
      report_ = position;
      other_ += unscanned_.substr(end);
      unscanned_.clear();
      return true;
    }
    // No report starts at this byte, so it is typed ahead; the scan tries again from the next
    // byte.
    other_ += unscanned_[start++];
  }
  // Whatever remains is a partial report waiting for more bytes.
  unscanned_.erase(0, start);
  return false;
}

}  // namespace counttab::terminal
