#pragma once
// The inputs of the coder benchmarks, made once per process and held in
// memory, and stdio streams over memory, so that only the coding is timed.

#include <cstddef>
#include <cstdio>
#include <string>

namespace bench_data {

enum class Kind {
    Text,      // about 60 byte values with falling frequencies, like a script
    Random,    // every byte value equally likely
    RunHeavy,  // runs of 1 to 64 equal bytes from a small alphabet
    Mixed,     // 1 MiB blocks: three of Text, one of RunHeavy, one of skewed bytes
};

// The bytes of the given kind and size.
const std::string& input(Kind kind, std::size_t size);
// What the given coder ("huf" or "rle") makes of them.
const std::string& packed(Kind kind, std::size_t size, const std::string& coder);

// A read-only, seekable stream over bytes (which must outlive it).
std::FILE* readingStream(const std::string& bytes);

}  // namespace bench_data
