#pragma once

#include <span>
#include <string_view>

namespace counttab::app {

// Told what a run takes and computes, as it goes. This one ignores all of it:
// a run without a report has nothing to keep.
class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // Each value once stored: the crystal frequency, then the six values of
  // each band pass in the order asked. `entry_line` is the line as typed.
  virtual void value_entered(std::string_view /*entry_line*/, float /*stored*/) {}

  // The two counts of each table line that holds counts (the four split
  // counts, then the line of the two step counts), in the listing's order.
  virtual void counts_computed(float /*first*/, float /*second*/) {}

  // Each line of the listing once its line end is written: the parts of the
  // line as they were written, in order, without the line end.
  virtual void listing_line_written(std::span<const std::string_view> /*parts*/) {}
};

}  // namespace counttab::app
