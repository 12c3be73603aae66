#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/band_counts.hpp"
#include "app/run_observer.hpp"

namespace counttab::report {

// A value as the operator typed it and as the program stored it.
struct EnteredValue {
  // The entry line without its leading and trailing blanks: the number the
  // scan read and whatever followed it (ignored by the program).
  std::string typed;
  float stored = 0.0F;
};

using app::CountLine;

// What a run took, computed and wrote, in its own order: the crystal
// frequency and then six values per band pass; five count lines per band
// table (the four split counts, then the two step counts); each line of the
// listing as written, without its line end.
struct RunRecord {
  std::vector<EnteredValue> entries;
  std::vector<CountLine> count_lines;
  std::vector<std::string> listing_lines;
};

// Keeps what the run tells.
class RunRecorder final : public app::RunObserver {
 public:
  void value_entered(std::string_view entry_line, float stored) override;
  void counts_computed(float first, float second) override;
  void listing_line_written(std::span<const std::string_view> parts) override;

  const RunRecord& record() const { return record_; }

 private:
  RunRecord record_;
};

}  // namespace counttab::report
