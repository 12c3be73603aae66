#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace counttab::testing {

// Replays every seed of a fuzz target and every input that ever made it fail
// (fuzz/corpus/<target> and fuzz/regressions/<target>) through its property,
// which returns nullptr when it holds. Each input that breaks it is a test
// failure; returns how many inputs were replayed, so that a missing folder
// shows.
std::size_t replay_fuzz_inputs(std::string_view target,
                               const std::function<const char*(std::string_view)>& property);

}  // namespace counttab::testing
