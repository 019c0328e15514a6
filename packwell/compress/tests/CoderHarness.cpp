/*
 * These test helpers copy a byte string into a temporary file and run an encoder or decoder from
 * it into a second temporary file. They return the status together with everything that second
 * file holds, then close both files. The input makers each seed a fresh mt19937, so the same
 * arguments give the same bytes.
 */
#include "CoderHarness.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "compress/HuffmanCoder.h"
#include "compress/HuffmanDecoder.h"
#include "compress/RleCoder.h"
#include "compress/RleDecoder.h"

namespace harness {
namespace {

// Rewinds after writing so the coder reads from the start; an empty string gives an empty file.
std::FILE* fileHolding(const std::string& bytes)
{
    std::FILE* f = std::tmpfile();
    if (!f) throw std::runtime_error("no temporary file");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    std::fseek(f, 0, SEEK_SET);
    return f;
}

template <typename F>
Encoded encodeWith(F encode, const std::string& input)
{
    std::FILE* in = fileHolding(input);
    std::FILE* out = std::tmpfile();
    // contents flushes and rewinds out, so the result holds the whole output wherever the coder
    // left the position.
    Encoded e{encode(in, out), contents(out)};
    std::fclose(in);
    std::fclose(out);
    return e;
}

template <typename F>
Decoded decodeWith(F decode, const std::string& file)
{
    std::FILE* in = fileHolding(file);
    std::FILE* out = std::tmpfile();
    Decoded d{decode(in, out), contents(out)};
    std::fclose(in);
    std::fclose(out);
    return d;
}

}  // namespace

std::string contents(std::FILE* f)
{
    std::fflush(f);
    std::fseek(f, 0, SEEK_SET);
    std::string out;
    // Reads to end of file in 64 KiB steps; a read error also ends the loop.
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, got);
    return out;
}

Encoded huffmanEncode(const std::string& input) { return encodeWith(packwell::compress::huffmanEncode, input); }
Encoded huffmanEncodeInPieces(const std::string& input, std::size_t pieceSize, unsigned threads,
                              std::uint64_t* sideBySideBytes)
{
    // The lambda carries the extra arguments, so encodeWith can call it with just the two files.
    return encodeWith(
        [pieceSize, threads, sideBySideBytes](std::FILE* in, std::FILE* out) {
            return packwell::compress::huffmanEncodeInPieces(in, out, pieceSize, threads, sideBySideBytes);
        },
        input);
}
Encoded rleEncode(const std::string& input) { return encodeWith(packwell::compress::rleEncode, input); }
Decoded huffmanDecode(const std::string& file) { return decodeWith(packwell::compress::huffmanDecode, file); }
Decoded rleDecode(const std::string& file) { return decodeWith(packwell::compress::rleDecode, file); }
Decoded huffmanDecodeInSegments(const std::string& file, unsigned segmentBits, unsigned threads,
                                std::uint64_t* sideBySideSymbols)
{
    return decodeWith(
        [segmentBits, threads, sideBySideSymbols](std::FILE* in, std::FILE* out) {
            return packwell::compress::huffmanDecodeInSegments(in, out, segmentBits, threads, sideBySideSymbols);
        },
        file);
}

std::string randomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    // Only the low byte of each 32-bit draw is kept, giving values 0 to 255.
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

std::string skewedBytes(std::size_t size, unsigned alphabet, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::geometric_distribution<unsigned> pick(0.3);
    std::string s(size, '\0');
    // A draw k becomes (k % alphabet) * 7 + 3: with alphabet 5 the values are 3, 10, 17, 24 and
    // 31, and k = 7 folds onto 2, giving 17.
    for (char& c : s) c = static_cast<char>((pick(rng) % alphabet) * 7 + 3);
    return s;
}

std::string runHeavyBytes(std::size_t size, unsigned longestRun, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string s;
    s.reserve(size);
    while (s.size() < size) {
        // Each run is 1 to longestRun copies of one of 'A' to 'D', cut short at the end so s has
        // exactly size bytes; neighbouring runs may share a value and join.
        const std::size_t run = 1 + rng() % longestRun;
        s.append(std::min(run, size - s.size()), static_cast<char>('A' + rng() % 4));
    }
    return s;
}

std::string fromCounts(const std::uint64_t* counts, unsigned values, std::uint32_t seed)
{
    std::string s;
    for (unsigned b = 0; b < values; ++b) s.append(counts[b], static_cast<char>(b));
    std::mt19937 rng(seed);
    // Shuffling with a seeded engine keeps the counts exact and fixes the order for each seed.
    std::shuffle(s.begin(), s.end(), rng);
    return s;
}

std::string bytes(std::initializer_list<unsigned> values)
{
    std::string s;
    for (unsigned v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace harness
