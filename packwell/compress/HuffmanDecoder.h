#pragma once
// Reads a .huf file back into the original bytes.
//
// Usage:
//   compress::DecodeResult r = compress::huffmanDecode(in, out);
//   if (!r.ok) ... r.reason says what is malformed ...
//
// Refuses a wrong magic, a truncated header, records or stream, a tree that
// leads nowhere or loops, and data after the end of the bit stream. On
// failure part of the output may have been written already; callers that
// must leave no output behind write to a temporary file (see FileCodecs.h).
// A stream of some MiB is decoded on two threads where the processor has
// more than one core; the output is the same either way.

#include <cstdint>
#include <cstdio>

#include "CoderStatus.h"

namespace packwell::compress {

DecodeResult huffmanDecode(std::FILE* input, std::FILE* output);
// The same with the bit stream cut into segments of segmentBits bits (a
// multiple of 8, at least 1024; shorter ones near the end of the stream)
// for the decoders that run side by side, on
// threads threads (1, or 2 for a large stream whatever the processor); the
// seams between segments fall at other places. For tests, which also learn
// how many symbols the decoders side by side gave (the careful decoder
// gives the same symbols, only slower).
DecodeResult huffmanDecodeInSegments(std::FILE* input, std::FILE* output, unsigned segmentBits, unsigned threads,
                                     std::uint64_t* sideBySideSymbols = nullptr);

}  // namespace packwell::compress
