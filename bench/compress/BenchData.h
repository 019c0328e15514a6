#pragma once
// The inputs of the coder benchmarks, made once per process and written to
// a temporary folder, so that the coders read page-cached files in place as
// they read a user's files.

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
// The path of a file holding them.
std::string inputFile(Kind kind, std::size_t size);
// The path of the file the given coder ("huf" or "rle") makes of them.
std::string packedFile(Kind kind, std::size_t size, const std::string& coder);

}  // namespace bench_data
