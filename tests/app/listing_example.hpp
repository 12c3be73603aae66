#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace counttab::testing {

// The listing example: the values in the order asked (the crystal, then the
// six values of each band pass) and what the program must make of them.
std::vector<std::string> example_values();

// The fourteen lines, each with its line end.
std::vector<std::string> example_lines();

// The first `count` lines, joined.
std::string example_listing(std::size_t count);

// The listing of the example's band values with a crystal frequency of 0:
// every split count 0, every step count -3.
std::string zero_crystal_listing();

// The bytes of each of the run's 66 write requests, in order.
std::vector<std::string> example_writes();

// The position number of each of those write requests.
std::vector<std::uint32_t> example_write_positions();

}  // namespace counttab::testing
