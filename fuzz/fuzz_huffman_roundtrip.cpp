// The Huffman coder over arbitrary bytes: it must code them, and its decoder
// must give them back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CoderRoundTrip.h"
#include "compress/HuffmanCoder.h"
#include "compress/HuffmanDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::roundTrip(data, size, packwell::compress::huffmanEncode, packwell::compress::huffmanDecode);
    // Repeated to some 60 KB, so that the decoders that run side by side on
    // segments of the stream take part, with seams in many places, on one
    // thread and on two.
    if (size >= 8) {
        std::string longer;
        while (longer.size() < 60000) {
            longer.append(reinterpret_cast<const char*>(data), size);
            longer.push_back(static_cast<char>(longer.size()));
        }
        const fuzzing::Decoder decoders[] = {
            [](std::FILE* in, std::FILE* out) { return packwell::compress::huffmanDecodeInSegments(in, out, 1024, 1); },
            [](std::FILE* in, std::FILE* out) { return packwell::compress::huffmanDecodeInSegments(in, out, 1024, 2); },
        };
        for (fuzzing::Decoder decode : decoders) {
            fuzzing::roundTrip(reinterpret_cast<const uint8_t*>(longer.data()), longer.size(),
                               packwell::compress::huffmanEncode, decode);
        }
    }
    return 0;
}
