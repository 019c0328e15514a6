/*
 * Produces the string list's first-line texts for a block and parses the user's block reference
 * for Go to String. Without a table, each string's leading bytes are read straight from the ROM
 * image through the block's pointers.
 */
#include "StringListTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "NewScriptFiles.h"
#include "rom/Pointers.h"

namespace scrivel::editor {

namespace {

constexpr size_t HexBytesShown = 12;

std::string hexStart(const EditorState& state, size_t block, int string)
{
    const std::span<const uint8_t> image(state.romImage);
    const rom::BlockLine& line = state.dataFile.blocks[block];
    const uint16_t pointer = rom::readPointer(image, line.address, string);
    const int64_t start = rom::snesToFileOffset(rom::stringAddress(line.textBank, pointer));
    std::string text;
    if (start < 0) return text;
    char byte[4];
    // At most 12 bytes are shown. A 0xFF byte ends the run and is included with no " ..." after
    // it, while stopping at 12 bytes or at the image end adds " ...".
    for (size_t k = 0; k < HexBytesShown && static_cast<size_t>(start) + k < image.size(); ++k) {
        const uint8_t value = image[static_cast<size_t>(start) + k];
        std::snprintf(byte, sizeof byte, "%02X", value);
        if (!text.empty()) text += ' ';
        text += byte;
        if (value == 0xFF) return text;
    }
    return text + " ...";
}

}  // namespace

std::vector<std::string> originalFirstLines(const EditorState& state, size_t block)
{
    std::vector<std::string> lines;
    // A block past rom::MaxBlocks, or no loaded ROM, gives an empty list.
    if (block >= std::min<size_t>(state.dataFile.blocks.size(), rom::MaxBlocks) || !state.romLoaded) return lines;
    if (state.table) {
        for (const std::vector<std::string>& original : blockOriginals(state, *state.table, block))
            lines.push_back(original.empty() ? std::string() : original.front());
        return lines;
    }
    for (int n = 0; n < state.dataFile.blocks[block].stringCount; ++n) lines.push_back(hexStart(state, block, n));
    return lines;
}

std::optional<int> blockFromText(const EditorState& state, const std::string& text)
{
    std::string digits = text;
    digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c == ' ' || c == '\t'; }),
                 digits.end());
    const bool dollar = !digits.empty() && digits.front() == '$';
    if (dollar) digits.erase(0, 1);
    // Blanks are removed and the "$" is dropped before counting. More than eight digits cannot fit
    // a 32-bit address.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    const bool hex = std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    const bool decimal = std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const int blocks = static_cast<int>(std::min<size_t>(state.dataFile.blocks.size(), rom::MaxBlocks));
    // Decimal under six digits, with no "$", is a position: "12" is block 12, and with fewer
    // blocks it is rejected rather than tried as an address. "123456" and "$12" are read as hex
    // addresses instead.
    if (!dollar && decimal && digits.size() < 6) {
        const int position = std::stoi(digits);
        if (position < blocks) return position;
        return std::nullopt;
    }
    if (!hex) return std::nullopt;
    const uint32_t address = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
    for (int b = 0; b < blocks; ++b)
        if (state.dataFile.blocks[static_cast<size_t>(b)].address == address) return b;
    return std::nullopt;
}

}  // namespace scrivel::editor
