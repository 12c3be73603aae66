#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace counttab::bench {

// The same inputs for every contender. Index 0 is what the program meets: the
// frequencies an operator types and the counts the listing holds; index 1 is
// random (random finite singles, random decimal texts).
enum InputSet { kRealistic = 0, kRandom = 1 };

const std::vector<float>& singles(int set);
const std::vector<std::string>& decimal_texts(int set);

// The index after i, round and round through `count` inputs: a compare, as the
// division of `%` would add a chain of its own to every contender's loop and
// blur the differences between the conversions.
inline std::size_t next_index(std::size_t i, std::size_t count) {
  return i + 1 == count ? 0 : i + 1;
}

}  // namespace counttab::bench
