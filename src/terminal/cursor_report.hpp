#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace counttab::terminal {

struct CursorPosition {
  int line = 1;
  int column = 1;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// Finds the terminal's cursor position report (ESC [ line ; column R) among
// the bytes read after asking for it, keeping every other byte, in order: those
// are keys typed ahead.
class CursorReportScanner {
 public:
  // Adds bytes read from the terminal; true once the report is among them.
  bool feed(std::string_view bytes);
  std::optional<CursorPosition> report() const { return report_; }
  // Every byte fed that is not the report, in order.
  std::string other_bytes() const { return other_ + unscanned_; }

 private:
  enum class Match { kNo, kPartial, kFull };
  Match match_at(std::size_t start, std::size_t& end, CursorPosition& position) const;

  std::string unscanned_;  // bytes that may still start the report
  std::string other_;
  std::optional<CursorPosition> report_;
};

}  // namespace counttab::terminal
