/*
 * Builds the benchmark inputs from a fixed seed and caches them, so every run and every benchmark
 * sees the same bytes. input() keeps the generated bytes in a static map keyed by kind and size.
 * inputFile() writes those bytes once into a temporary folder shared by the whole process.
 * packedFile() encodes that file once with the named coder. Each layer calls the one below it, so
 * asking for a packed file also creates the bytes and the raw file first.
 */
#include "BenchData.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "compress/FileCodecs.h"

namespace bench_data {
namespace {

struct Folder {
    std::filesystem::path path;
    Folder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "compress-bench-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer;
        // tmpl then holds the real folder name.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
        path = tmpl;
    }
    ~Folder()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing while statics are being torn
        // down at exit.
        std::filesystem::remove_all(path, ec);
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

// This is xorshift64 with shifts 13, 7 and 17. A zero state would stay zero forever; the seed in
// makeBytes is nonzero.
std::uint64_t nextRandom(std::uint64_t& state)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

void appendText(std::string& out, std::size_t size, std::uint64_t& state)
{
    // Symbol k of 60 has weight about 1/(k+1).
    static const std::vector<char> table = [] {
        std::vector<char> t;
        // The table holds 600/(k+1) copies of byte ' '+k: 600 spaces, 300 of '!', down to 10 for k
        // = 59. A uniform index into it therefore picks each byte in proportion to its copies.
        for (unsigned k = 0; k < 60; ++k) t.insert(t.end(), 600 / (k + 1), static_cast<char>(' ' + k));
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) out.push_back(table[nextRandom(state) % table.size()]);
}

void appendRuns(std::string& out, std::size_t size, std::uint64_t& state)
{
    const std::size_t end = out.size() + size;
    while (out.size() < end) {
        const std::uint64_t r = nextRandom(state);
        // The low 6 bits give a run of 1 to 64. Bits 8 to 10 pick one of 'a' to 'h', and the clamp
        // below makes the output end at exactly size bytes.
        std::size_t run = 1 + (r & 63);
        if (run > end - out.size()) run = end - out.size();
        out.append(run, static_cast<char>('a' + ((r >> 8) & 7)));
    }
}

void appendSkewed(std::string& out, std::size_t size, std::uint64_t& state)
{
    // All 256 values, each about 0.93 times as frequent as the one before.
    static const std::vector<char> table = [] {
        std::vector<char> t;
        double weight = 7000;
        for (unsigned v = 0; v < 256; ++v, weight *= 0.93) {
            // The weight is 7000·0.93^v, which falls below 1 at about v = 122. From there on each
            // value gets one copy, so all 256 values can occur.
            t.insert(t.end(), weight < 1 ? 1 : static_cast<std::size_t>(weight), static_cast<char>(v));
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) out.push_back(table[nextRandom(state) % table.size()]);
}

std::string makeBytes(Kind kind, std::size_t size)
{
    std::string out;
    out.reserve(size);
    // The fixed seed makes the output repeatable. In Mixed, this one state runs on through every
    // block.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    switch (kind) {
    case Kind::Random:
        // Each byte is bits 24 to 31 of the generator's output.
        for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>(nextRandom(state) >> 24));
        break;
    case Kind::Text:
        appendText(out, size, state);
        break;
    case Kind::RunHeavy:
        appendRuns(out, size, state);
        break;
    case Kind::Mixed: {
        constexpr std::size_t kBlock = 1u << 20;
        // The 1 MiB blocks cycle text, text, text, runs, skewed, and only the last block may be
        // shorter. For example, 64 MiB gives 64 blocks, ending on the fourth text-runs-skewed
        // round's text.
        for (unsigned i = 0; out.size() < size; ++i) {
            const std::size_t n = std::min(kBlock, size - out.size());
            const unsigned which = i % 5;
            if (which < 3) appendText(out, n, state);
            else if (which == 3) appendRuns(out, n, state);
            else appendSkewed(out, n, state);
        }
        break;
    }
    }
    return out;
}

// The key has the form "kind-size", e.g. "1-67108864". It serves as both the cache key and the
// file name stem.
std::string key(Kind kind, std::size_t size) { return std::to_string(static_cast<int>(kind)) + "-" + std::to_string(size); }

}  // namespace

const std::string& input(Kind kind, std::size_t size)
{
    static std::map<std::string, std::string> made;
    // try_emplace adds an empty entry only when the key is absent. The returned reference stays
    // valid because std::map nodes never move.
    auto [it, fresh] = made.try_emplace(key(kind, size));
    if (fresh) it->second = makeBytes(kind, size);
    return it->second;
}

std::string inputFile(Kind kind, std::size_t size)
{
    static std::map<std::string, std::string> made;
    auto [it, fresh] = made.try_emplace(key(kind, size));
    if (!fresh) return it->second;
    const std::string path = (folder().path / (key(kind, size) + ".bin")).string();
    const std::string& bytes = input(kind, size);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
    return it->second = path;
}

std::string packedFile(Kind kind, std::size_t size, const std::string& coder)
{
    static std::map<std::string, std::string> made;
    auto [it, fresh] = made.try_emplace(key(kind, size) + "." + coder);
    if (!fresh) return it->second;
    const std::string in = inputFile(kind, size);
    const std::string path = (folder().path / (key(kind, size) + "." + coder)).string();
    const packwell::compress::FileOutcome r =
        coder == "huf" ? packwell::compress::encodeHufFile(in, path) : packwell::compress::encodeRleFile(in, path);
    if (!r.ok) throw std::runtime_error(r.message);
    return it->second = path;
}

}  // namespace bench_data
