#pragma once

#include <string_view>

namespace counttab::fuzz {

// Returns nullptr when the property holds, else what went wrong; the fuzzer
// and the regression replay share it.
//
// Any byte stream, with pauses anywhere, decodes into keys, and every byte is
// accounted for: the keys, in order, cover the input exactly, and each key is
// made of the bytes that mean it. The first byte of `input` picks the erase
// byte (odd: 8, even: 127); then come pairs of a terminal byte and a control
// byte whose bit 0 means "a pause follows".
const char* key_decoder_failure(std::string_view input);

}  // namespace counttab::fuzz
