#include "RleDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "HexText.h"
#include "StreamBuffers.h"

namespace packwell::compress {
namespace {

// Decodes whole tokens while every one of them is sure to be sound and to
// fit: 129 bytes of input and 128 of output room ahead, and more than the
// longest token left to decode. Each token then copies or fills a fixed 128
// bytes, without a call, and the bytes past its count are written over by
// the next. Stops in front of anything else (a byte that is no token, the
// ends of the buffers) for the careful loop. Returns the bytes taken.
std::size_t decodeTokensInBulk(InputWindow& in, OutputBuffer& out, std::uint64_t& left)
{
    constexpr std::size_t kSpan = 128;
    if (in.available() <= kSpan + 1 || out.room() < kSpan) return 0;
    const std::uint8_t* const start = in.data();
    const std::uint8_t* ip = start;
    const std::uint8_t* const inLast = start + in.available() - (kSpan + 1);
    std::uint8_t* const outStart = out.cursor();
    std::uint8_t* op = outStart;
    std::uint8_t* const outLast = outStart + out.room() - kSpan;
    std::uint64_t remaining = left;
    while (ip <= inLast && op <= outLast && remaining > kSpan) {
        const unsigned first = *ip;
        const unsigned count = first & 0x7F;
        if (first < 0x80) {
            if (count == 0 || count == 0x7F) break;
            std::memcpy(op, ip + 1, kSpan);
            ip += 1 + count;
        } else {
            if (count < 2 || count == 0x7F) break;
            std::memset(op, ip[1], kSpan);
            ip += 2;
        }
        op += count;
        remaining -= count;
    }
    const std::size_t taken = static_cast<std::size_t>(ip - start);
    in.consume(taken);
    out.advance(static_cast<std::size_t>(op - outStart));
    left = remaining;
    return taken;
}

}  // namespace

DecodeResult rleDecode(std::FILE* input, std::FILE* output)
{
    InputWindow in;
    OutputBuffer out;
    if (!in.open(input) || !out.open(output)) return DecodeResult::failure("there is not enough memory to decode it");

    if (!in.ensure(4)) return DecodeResult::failure("its size field is truncated");
    const std::uint8_t* head = in.data();
    const std::uint64_t size = std::uint64_t{head[0]} | std::uint64_t{head[1]} << 8 | std::uint64_t{head[2]} << 16 |
                               std::uint64_t{head[3]} << 24;
    in.consume(4);
    std::uint64_t offset = 4;  // of the token being read, for the messages

    std::uint64_t left = size;
    while (left > 0) {
        offset += decodeTokensInBulk(in, out, left);
        // A token is at most 127 bytes; the window holds far more.
        if (in.available() < 127) in.ensure(127);
        if (in.available() == 0) return DecodeResult::failure("its tokens end before the stated size is reached");
        if (out.room() < 126 && !out.flush()) return DecodeResult::failure("the output could not be written");
        const std::uint8_t first = *in.data();
        const std::uint64_t count = first & 0x7F;
        const bool run = (first & 0x80) != 0;
        if (count == 0 || count == 0x7F || (run && count < 2)) {
            return DecodeResult::failure("the byte " + hex2(first) + " at offset " + std::to_string(offset) +
                                         " is not a token");
        }
        if (count > left) {
            return DecodeResult::failure("the token at offset " + std::to_string(offset) + " overruns the stated size");
        }
        const std::size_t need = run ? 2 : 1 + static_cast<std::size_t>(count);
        if (in.available() < need) return DecodeResult::failure("its last token is truncated");
        if (run) {
            std::memset(out.cursor(), in.data()[1], static_cast<std::size_t>(count));
        } else {
            std::memcpy(out.cursor(), in.data() + 1, static_cast<std::size_t>(count));
        }
        out.advance(static_cast<std::size_t>(count));
        in.consume(need);
        offset += need;
        left -= count;
    }
    if (in.available() > 0 || in.fill()) return DecodeResult::failure("it has data after its last token");
    if (!out.flush()) return DecodeResult::failure("the output could not be written");
    return DecodeResult::success();
}

}  // namespace packwell::compress
