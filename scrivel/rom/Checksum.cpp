#include "Checksum.h"

#include <bit>

namespace scrivel::rom {

namespace {

constexpr size_t HeaderEnd = ChecksumOffset + 2;

// The sum of bytes [begin, end), with the checksum field read as
// FF FF 00 00 wherever it falls inside.
uint32_t plainSum(std::span<const uint8_t> image, size_t begin, size_t end)
{
    uint32_t sum = 0;
    for (size_t i = begin; i < end; ++i) {
        if (i >= ChecksumComplementOffset && i < HeaderEnd)
            sum += i < ChecksumOffset ? 0xFF : 0x00;
        else
            sum += image[i];
    }
    return sum;
}

// The sum of [begin, end) repeated until it fills target bytes (target a
// power of two at least end - begin), mirrored within itself when its own
// size is not a power of two.
uint32_t mirroredSum(std::span<const uint8_t> image, size_t begin, size_t end, size_t target)
{
    const size_t size = end - begin;
    if (size == 0) return 0;
    if (std::has_single_bit(size)) return plainSum(image, begin, end) * static_cast<uint32_t>(target / size);
    const size_t half = std::bit_floor(size);
    const uint32_t whole = plainSum(image, begin, begin + half) + mirroredSum(image, begin + half, end, half);
    return whole * static_cast<uint32_t>(target / (2 * half));
}

uint16_t readWord(std::span<const uint8_t> image, size_t at)
{
    return static_cast<uint16_t>(image[at] | image[at + 1] << 8);
}

}  // namespace

std::optional<uint16_t> imageChecksum(std::span<const uint8_t> image)
{
    if (image.size() < HeaderEnd) return std::nullopt;
    return static_cast<uint16_t>(mirroredSum(image, 0, image.size(), std::bit_ceil(image.size())));
}

std::optional<uint16_t> headerChecksum(std::span<const uint8_t> image)
{
    if (image.size() < HeaderEnd) return std::nullopt;
    return readWord(image, ChecksumOffset);
}

bool hasValidChecksum(std::span<const uint8_t> image)
{
    const std::optional<uint16_t> sum = imageChecksum(image);
    return sum && readWord(image, ChecksumOffset) == *sum &&
           readWord(image, ChecksumComplementOffset) == static_cast<uint16_t>(~*sum);
}

void writeChecksum(std::span<uint8_t> image, uint16_t checksum)
{
    const auto complement = static_cast<uint16_t>(~checksum);
    image[ChecksumComplementOffset] = static_cast<uint8_t>(complement & 0xFF);
    image[ChecksumComplementOffset + 1] = static_cast<uint8_t>(complement >> 8);
    image[ChecksumOffset] = static_cast<uint8_t>(checksum & 0xFF);
    image[ChecksumOffset + 1] = static_cast<uint8_t>(checksum >> 8);
}

}  // namespace scrivel::rom
