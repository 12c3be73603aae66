#pragma once

#include <string_view>

namespace counttab::fuzz {

// Returns nullptr when the property holds, else what went wrong; the fuzzer
// and the regression replay share it.
//
// Any byte stream, with pauses anywhere, decodes into keys without a crash or
// a hang, and no longer waits once the last pause is over; each key is made of
// bytes that mean it. The first byte of `input` picks the erase
// byte (odd: 8, even: 127); then come pairs of a terminal byte and a control
// byte whose bit 0 means "a pause follows".
const char* key_decoder_failure(std::string_view input);

}  // namespace counttab::fuzz
