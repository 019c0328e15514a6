/*
 * Builds ROM images for tests: a buffer filled with 0xFF that gets a fixed 13-byte title at file
 * offset 0x7FC0 when the buffer is large enough. After construction and after each put, the header
 * checksum is recomputed and written whenever imageChecksum yields one, so later writes keep it
 * matching.
 */
#include "RomFixture.h"

#include <cstring>

#include "rom/Checksum.h"
#include "rom/Pointers.h"

namespace scrivel::testing_rom {

RomBuilder::RomBuilder(size_t size) : rom_(size, 0xFF)
{
    if (size >= 0x7FC0 + 13) std::memcpy(rom_.data() + 0x7FC0, "VARKEL -OSTI-", 13);
    sealChecksum();
}

void RomBuilder::sealChecksum()
{
    if (const auto sum = rom::imageChecksum(rom_)) rom::writeChecksum(rom_, *sum);
}

RomBuilder& RomBuilder::put(uint32_t snesAddress, const std::vector<uint8_t>& bytes)
{
    size_t at = static_cast<size_t>(rom::snesToFileOffset(snesAddress));
    // Bytes that would land past the image end are dropped, not appended.
    for (size_t i = 0; i < bytes.size() && at + i < rom_.size(); ++i) rom_[at + i] = bytes[i];
    sealChecksum();
    return *this;
}

RomBuilder& RomBuilder::block(uint32_t tableAddress, uint32_t textBank, uint16_t firstPointer,
                              const std::vector<std::vector<uint8_t>>& strings)
{
    // Strings are laid out back to back. firstPointer 0x9000 with strings of 3 and 2 bytes gives
    // table entries 0x9000 and 0x9003. The uint16_t sum wraps past 0xFFFF.
    uint16_t pointer = firstPointer;
    for (size_t n = 0; n < strings.size(); ++n) {
        put(tableAddress + 2 * static_cast<uint32_t>(n),
            {static_cast<uint8_t>(pointer & 0xFF), static_cast<uint8_t>(pointer >> 8)});
        put(textBank | pointer, strings[n]);
        pointer = static_cast<uint16_t>(pointer + strings[n].size());
    }
    return *this;
}

}  // namespace scrivel::testing_rom
