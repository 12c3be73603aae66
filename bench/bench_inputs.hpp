#pragma once

#include <string>
#include <vector>

namespace counttab::bench {

// The same inputs for every contender. Index 0 is what the program meets: the
// frequencies an operator types and the counts the listing holds; index 1 is
// random (random finite singles, random decimal texts).
enum InputSet { kRealistic = 0, kRandom = 1 };

const std::vector<float>& singles(int set);
const std::vector<std::string>& decimal_texts(int set);

}  // namespace counttab::bench
