#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace counttab::process {

// A page's environment: its address's query parameters ("87=F&x=1", without
// the "?"), each one a "name=value" entry as the process environment has them,
// percent escapes and "+" decoded. A parameter without "=" has an empty value.
class QueryEnvironment {
 public:
  explicit QueryEnvironment(std::string_view query);

  std::span<const char* const> entries() const { return pointers_; }

 private:
  std::vector<std::string> entries_;
  std::vector<const char*> pointers_;
};

}  // namespace counttab::process
