// A regular file is read in place through a mapping, anything else through
// stdio: both ways must give the same bytes, across the mapped windows.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "CoderHarness.h"
#include "compress/HuffmanCoder.h"
#include "compress/HuffmanDecoder.h"
#include "compress/RleCoder.h"
#include "compress/RleDecoder.h"
#include "testing/Premises.h"

namespace {

// Runs code on input held in a temporary file (mapped) and in a stream over
// memory (read), and returns both outputs.
template <typename Code>
std::pair<std::string, std::string> bothWays(Code code, const std::string& input)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    std::fseek(file, 0, SEEK_SET);
    std::FILE* memory = testing_support::memoryStream(input);
    std::FILE* out1 = std::tmpfile();
    std::FILE* out2 = std::tmpfile();
    EXPECT_TRUE(code(file, out1));
    EXPECT_TRUE(code(memory, out2));
    std::pair<std::string, std::string> result{harness::contents(out1), harness::contents(out2)};
    for (std::FILE* f : {file, memory, out1, out2}) std::fclose(f);
    return result;
}

}  // namespace

TEST(MappedInput, GivesTheSameBytesAsReadingThroughStdio)
{
    SKIP_WITHOUT(testing_support::callbackStreams());
    // Over 8 MiB, so that the coders cross their mapped windows.
    std::string input;
    for (std::uint32_t seed = 1; input.size() < (9u << 20); ++seed) {
        input += harness::skewedBytes(300000, 200, seed);
        input += harness::runHeavyBytes(200000, 300, seed);
    }
    using packwell::compress::EncodeStatus;
    const auto huf = bothWays(
        [](std::FILE* in, std::FILE* out) { return packwell::compress::huffmanEncode(in, out) == EncodeStatus::Ok; }, input);
    const auto rle = bothWays(
        [](std::FILE* in, std::FILE* out) { return packwell::compress::rleEncode(in, out) == EncodeStatus::Ok; }, input);
    ASSERT_TRUE(huf.first == huf.second);
    ASSERT_TRUE(rle.first == rle.second);

    const auto unhuf = bothWays(
        [](std::FILE* in, std::FILE* out) { return packwell::compress::huffmanDecode(in, out).ok; }, huf.first);
    const auto unrle = bothWays(
        [](std::FILE* in, std::FILE* out) { return packwell::compress::rleDecode(in, out).ok; }, rle.first);
    EXPECT_TRUE(unhuf.first == input);
    EXPECT_TRUE(unhuf.second == input);
    EXPECT_TRUE(unrle.first == input);
    EXPECT_TRUE(unrle.second == input);
}
