#pragma once
// The checksum in the game's header (LoROM, at 7FC0 of the image): the 16-bit
// sum of every byte of the image, and its complement beside it. Emulators
// and ROM tools check it, so a translated image gets it recomputed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace scrivel::rom {

constexpr size_t ChecksumComplementOffset = 0x7FDC;  // 2 bytes, low first
constexpr size_t ChecksumOffset = 0x7FDE;            // 2 bytes, low first

// The sum as ROM tools compute it: with the checksum field counted as
// FF FF 00 00 (a complement of FFFF, a checksum of 0), and an image whose
// size is not a power of two mirrored up to the next one (the part past the
// largest power of two below its size repeated, the same way again within
// that part). Nothing for an image too short to hold the header.
std::optional<uint16_t> imageChecksum(std::span<const uint8_t> image);

// The checksum the header holds, when the image holds a header.
std::optional<uint16_t> headerChecksum(std::span<const uint8_t> image);

// True when the header holds the image's checksum and its complement.
bool hasValidChecksum(std::span<const uint8_t> image);

// Writes checksum and its complement into the header (the image must be
// long enough to hold it).
void writeChecksum(std::span<uint8_t> image, uint16_t checksum);

}  // namespace scrivel::rom
