/*
 * Holds the bytes of one string for the hex window, with a cursor over a grid of 16 columns
 * scrolled by topOffset. showBytes loads a string and resets the scroll, and layout sets the row
 * count from the window height, which down() needs before it can move the cursor past the first
 * row. The four moves step the cursor, crossing row edges and scrolling at the top and bottom.
 * cursorIndex, cursorGlyph and caption then read the byte under the cursor.
 */
#include "HexModel.h"

#include <algorithm>
#include <cstdio>

#include "EditorState.h"
#include "render/GlyphPictures.h"
#include "rom/ByteCode.h"

namespace scrivel::editor {

void HexModel::showBytes(std::span<const uint8_t> string)
{
    bytes.fill(0);
    topOffset = 0;
    // extent can be larger than string.size(); the gap between the end of the span and extent is
    // filled with rom::EndOfString.
    const size_t extent = rom::bytesThroughFirstEnd(string, Capacity);
    const size_t inside = std::min(extent, string.size());
    std::copy_n(string.begin(), inside, bytes.begin());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(inside), bytes.begin() + static_cast<std::ptrdiff_t>(extent),
              rom::EndOfString);
    count = static_cast<uint16_t>(extent);
}

void HexModel::layout(int clientHeight, int lineHeight)
{
    columns = 16;
    rows = lineHeight > 0 ? clientHeight / lineHeight : 0;
}

void HexModel::left()
{
    columns = 16;
    // At column 0 the cursor goes to the last column of the row above, scrolling up if it is
    // already on the top row.
    if (cursorColumn > 0) {
        --cursorColumn;
    } else {
        cursorColumn = columns - 1;
        up();
    }
}

void HexModel::up()
{
    columns = 16;
    if (cursorRow > 0)
        --cursorRow;
    else if (topOffset != 0)
        topOffset -= columns;
}

void HexModel::right()
{
    columns = 16;
    if (cursorColumn < columns - 1) {
        ++cursorColumn;
    } else {
        cursorColumn = 0;
        down();
    }
}

void HexModel::down()
{
    columns = 16;
    // On the last row the view scrolls by a whole row instead, and stops once one more row would
    // start at or past Capacity.
    if (cursorRow < rows - 1)
        ++cursorRow;
    else if (topOffset + columns < Capacity)
        topOffset += columns;
}

int HexModel::cursorIndex() const { return topOffset + cursorRow * 16 + cursorColumn; }

uint8_t HexModel::byteAt(int index) const
{
    // An index outside the buffer reads as 0, so the lookahead at p + 1 in cursorGlyph cannot
    // leave the array.
    return index >= 0 && index < Capacity ? bytes[static_cast<size_t>(index)] : 0;
}

std::array<uint8_t, 256> HexModel::cursorGlyph(std::span<const uint8_t> gameFont) const
{
    int p = cursorIndex();
    unsigned b = byteAt(p);
    // Bytes F0 to F7 begin a two-byte wide glyph whose index is the low 12 bits of the pair, for
    // example F2 34 gives 0xF234 & 0xFFF = 0x234.
    if (b >= 0xF0 && b <= 0xF7) {
        unsigned index = ((b << 8) + byteAt(p + 1)) & 0xFFF;
        return render::gameWideGlyphPicture(index, gameFont);
    }
    return render::gameHalfTilePicture(b, gameFont);
}

std::string HexModel::caption(const EditorState& state) const
{
    // The bank of the block's address is joined with the current pointer, and the cursor offset is
    // clamped to the last counted byte: with address 0x1A8000, pointer 0x9000, cursor 5 and count
    // 3, this gives 0x1A9002.
    uint32_t base = (state.block(state.currentBlock).address & 0xFF0000u) | state.currentPointer;
    int p = cursorIndex();
    int last = static_cast<int>(count) - 1;
    uint32_t address = base + static_cast<uint32_t>(p < last ? p : last);
    char text[32];
    std::snprintf(text, sizeof text, "Hex Data - $%08X", static_cast<unsigned>(address));
    return text;
}

}  // namespace scrivel::editor
