#pragma once

#include <cstdint>

namespace counttab::numeric {

// Ends every statement that can fault: with a fault pending, the run ends
// there with the statement's position number.
class StatementEnd {
 public:
  virtual ~StatementEnd() = default;
  virtual void statement_end_check(std::uint32_t position) = 0;
};

}  // namespace counttab::numeric
