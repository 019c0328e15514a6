#pragma once
// The Huffman coder: turns one file into a .huf file ("ZHF", the 32-bit
// uncompressed size, the distinct count, the root slot, the node records
// and the MSB-first bit stream).
//
// Usage:
//   std::FILE* in = std::fopen("INTRO.BIN", "rb");   // must allow seeking
//   std::FILE* out = std::fopen("INTRO.huf", "wb");
//   compress::EncodeStatus st = compress::huffmanEncode(in, out);
//   // the caller closes both files and checks them for write errors
//
// The input is read twice from its start (a counting pass and a writing
// pass), whatever its position, a window at a time (a regular file seen in
// place through a mapping); the output is written at its current
// position. Memory use does not depend on the input's size. A file of some
// MiB is counted and coded on two threads where the processor has more
// than one core; the output is the same either way. A byte of the
// writing pass that has no code (the file changed between the passes) is
// reported on standard output as "\nThe code for %02X was not found..." and
// contributes no bits.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "CoderStatus.h"

namespace packwell::compress {

EncodeStatus huffmanEncode(std::FILE* input, std::FILE* output);
// The same with a file seen in place coded in pieces of pieceSize bytes
// (eight to a window) on threads threads (1, or 2 for a file of four
// pieces or more whatever the processor). For tests, which also learn how
// many bytes were coded side by side (the rest one piece after another).
EncodeStatus huffmanEncodeInPieces(std::FILE* input, std::FILE* output, std::size_t pieceSize, unsigned threads,
                                   std::uint64_t* sideBySideBytes = nullptr);

}  // namespace packwell::compress
