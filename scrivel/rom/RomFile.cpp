#include "RomFile.h"

#include <cstring>
#include <new>
#include <optional>

#include "files/WholeFile.h"

namespace scrivel::rom {

RomReadStatus readRomFileWhole(const std::string& path, RomFileBytes& rom, std::string* why)
{
    rom = {};
    std::string reason;
    std::optional<std::string> bytes;
    try {
        bytes = common::readWholeFile(path, MaxRomFileBytes, &reason);
        if (bytes) rom.file.assign(bytes->begin(), bytes->end());
    } catch (const std::bad_alloc&) {
        rom = {};
        return RomReadStatus::OutOfMemory;
    }
    if (!bytes) {
        if (why) *why = reason;
        return reason == "cannot be read: not enough memory" ? RomReadStatus::OutOfMemory : RomReadStatus::CannotOpen;
    }
    rom.headerLength = copierHeaderLength(rom.file.size());
    return RomReadStatus::Ok;
}

RomReadStatus readRomFile(const std::string& path, std::vector<uint8_t>& image, std::string* why)
{
    image.clear();
    RomFileBytes rom;
    const RomReadStatus status = readRomFileWhole(path, rom, why);
    if (status != RomReadStatus::Ok) return status;
    rom.file.erase(rom.file.begin(), rom.file.begin() + static_cast<std::ptrdiff_t>(rom.headerLength));
    image = std::move(rom.file);
    return RomReadStatus::Ok;
}

bool hasGameTitle(std::span<const uint8_t> image)
{
    if (image.size() < TitleOffset + GameTitleLength) return false;
    return std::memcmp(image.data() + TitleOffset, GameTitle, GameTitleLength) == 0;
}

}  // namespace scrivel::rom
