#pragma once

// The ways to turn a value into its decimal digits. Every build has the
// portable one, in 64-bit integer arithmetic; x86-64 also has the SSE2 one,
// which the program uses there. Both stay available by name so that the tests
// run each of them on a machine that has it.
#if defined(__SSE2__) && defined(__x86_64__)
#define COUNTTAB_HAS_SSE2_DIGITS 1
#else
#define COUNTTAB_HAS_SSE2_DIGITS 0
#endif

namespace counttab::numeric {

struct PortableDigits;
#if COUNTTAB_HAS_SSE2_DIGITS
struct Sse2Digits;
#endif

// The path the program uses.
#if COUNTTAB_HAS_SSE2_DIGITS
using BuildDigits = Sse2Digits;
#else
using BuildDigits = PortableDigits;
#endif

}  // namespace counttab::numeric
