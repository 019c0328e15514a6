/*
 * Converts font data between raw byte files and PNG sheets. Game fonts are 8 x 16 one-bit half
 * tiles packed one byte per row; preview fonts are 16 x 16 glyphs stored one byte per pixel in
 * four 8 x 8 quarters. Loading dispatches on the path's extension: a .png has its required size
 * checked from the header and its pixels reduced by setPixels, which treats the most common pixel
 * value as background, while any other file must hold exactly the font's byte count. Writing draws
 * set bits or bytes as white on a blank RGB sheet. Failures come back as "Error: name: ..."
 * strings in FontLoad, and gameFontFromImage cuts a game font out of a ROM image at a file offset.
 */
#include "render/FontSheets.h"

#include "png/Png.h"
#include "platform/FileSystem.h"
#include "render/Fonts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>


namespace scrivel::render {

// The sizes are tied together at compile time: each half tile is 16 bytes, each preview glyph is
// 256 bytes, the game sheet is 16 pixels tall per row of half tiles, and the preview sheet has
// exactly one 16 x 16 cell per glyph.
static_assert(GameFontBytes == GameFontHalfTiles * 16);
static_assert(PreviewFontBytes == PreviewFontGlyphs * 256);
static_assert(GameSheetWidth / 8 * ((GameFontHalfTiles + 15) / 16) * 16 == GameSheetWidth * GameSheetHeight / 8);
static_assert(PreviewSheetWidth / 16 * (PreviewSheetHeight / 16) == PreviewFontGlyphs);

namespace {

// Both sheets lay out their cells 16 to a row, left to right and then top to bottom.
constexpr int TilesPerRow = 16;

std::string failure(const std::string& name, const std::string& what) { return "Error: " + name + ": " + what; }

// 40000 as "40,000".
std::string groupedDigits(uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit, except the first, whose count of remaining digits is a
        // multiple of 3: for 1234567 the commas land before 2 and 5, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string hexDigits(uint64_t value, int width)
{
    char text[24];
    // The format pads with zeros to at least width upper-case hex digits: width 6 turns 0x1A80
    // into "001A80", and width 1 adds no padding.
    std::snprintf(text, sizeof text, "%0*" PRIX64, width, value);
    return text;
}

// One number per pixel for counting: red, green, blue and alpha from the
// high byte down; every fully transparent pixel is 0, below all others.
uint32_t pixelValue(const uint8_t* p, int channels)
{
    // Three-channel pixels count as opaque, so RGB black is 0x000000FF rather than 0 and stays
    // distinct from transparent.
    const uint8_t alpha = channels == 4 ? p[3] : 0xFF;
    if (alpha == 0) return 0;
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           alpha;
}

// One byte per pixel of the sheet, 1 where the pixel is set.
std::vector<uint8_t> setPixels(const common::Image& sheet)
{
    const size_t count = sheet.pixelCount();
    const size_t step = static_cast<size_t>(sheet.channels);
    std::vector<uint32_t> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = pixelValue(sheet.pixels.data() + i * step, sheet.channels);

    // Sheets are long runs of one value: count a run without a lookup.
    std::unordered_map<uint32_t, size_t> counts;
    uint32_t runValue = 0;
    size_t* runCount = nullptr;
    for (uint32_t v : values) {
        if (!runCount || v != runValue) {
            runValue = v;
            // runCount points into the map between lookups; unordered_map keeps references to its
            // elements valid across rehashing, so the pointer survives later inserts.
            runCount = &counts[v];
        }
        ++*runCount;
    }
    uint32_t background = 0;
    size_t most = 0;
    // The background is the most frequent value, with ties going to the lower value. Every other
    // value counts as set, so dark-on-light and light-on-dark sheets decode alike; on an empty
    // sheet the background stays 0.
    for (const auto& [value, n] : counts)
        if (n > most || (n == most && value < background)) {
            background = value;
            most = n;
        }

    std::vector<uint8_t> set(count);
    for (size_t i = 0; i < count; ++i) set[i] = values[i] != background;
    return set;
}

std::string wrongSize(int sheetWidth, int sheetHeight, const std::string& name, int width, int height)
{
    return failure(name, "a sheet of " + std::to_string(sheetWidth) + " x " + std::to_string(sheetHeight) +
                             " pixels; expected " + std::to_string(width) + " x " + std::to_string(height));
}

bool hasSize(const common::Image& sheet, int width, int height)
{
    // Besides the dimensions, only 3 or 4 channels are accepted, and the buffer must hold exactly
    // width x height x channels bytes, so the decoders can step through it by row stride.
    return sheet.width == width && sheet.height == height && (sheet.channels == 3 || sheet.channels == 4) &&
           sheet.pixels.size() == sheet.pixelCount() * static_cast<size_t>(sheet.channels);
}

// Where the top-left pixel of a cell (a half tile, a preview glyph) sits.
size_t cellOrigin(size_t cell, int cellWidth, int cellHeight, int sheetWidth)
{
    // Example: game half tile 17 in 8 x 16 cells is in cell row 1, column 1, so its origin is 16 *
    // sheetWidth + 8.
    return (cell / TilesPerRow) * static_cast<size_t>(cellHeight) * static_cast<size_t>(sheetWidth) +
           (cell % TilesPerRow) * static_cast<size_t>(cellWidth);
}

// Top-left corner of quarter q of a preview glyph, in storage order:
// top-left, bottom-left, top-right, bottom-right.
int quarterTop(int q) { return (q & 1) * 8; }
int quarterLeft(int q) { return (q >> 1) * 8; }

bool hasPngExtension(const std::string& path)
{
    // The extension is compared case-insensitively, so .PNG and .Png also load as sheets; any
    // other extension, or none, takes the raw byte path.
    std::string extension = platform::utf8Path(platform::pathFromUtf8(path).extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

// The file's bytes when it holds exactly expected of them.
FontLoad readFontBytes(const std::string& path, size_t expected, const char* fontName)
{
    FontLoad load;
    // The open does not wait for a pipe's writer; what is not a plain file is
    // refused just below.
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, platform::OpenMode::Read, error);
    if (error) {
        load.error = failure(path, "cannot be opened: " + error.message());
        return load;
    }
    const std::optional<platform::FileStatus> status = file.status();
    if (!status || status->kind != platform::FileKind::Regular) {
        load.error = failure(path, "is not a file");
        return load;
    }
    const uint64_t size = status->size;
    // The size is checked before anything is read, so a file of the wrong size is refused unread;
    // only a size of exactly 1 takes the singular "byte".
    if (size != expected) {
        load.error = failure(path, groupedDigits(size) + (size == 1 ? " byte" : " bytes") + "; " + fontName +
                                       " has " + std::to_string(expected));
        return load;
    }
    load.bytes.resize(expected);
    size_t done = 0;
    // A read may return fewer bytes than asked for, so the loop keeps reading from done until all
    // expected bytes are in.
    while (done < expected) {
        const std::optional<size_t> n = file.read(load.bytes.data() + done, expected - done);
        if (!n || *n == 0) {
            // A read that returns 0 bytes before the end is reported as EIO, and a failed read
            // reports errno. The load is then reset, so a failed load carries no partial bytes.
            const int reason = n ? EIO : errno;
            load = {};
            load.error = failure(path, std::string("cannot be read: ") + std::strerror(reason));
            return load;
        }
        done += *n;
    }
    return load;
}

using SheetReader = FontLoad (*)(const common::Image&, const std::string&);

FontLoad loadFontFile(const std::string& path, size_t expected, const char* fontName, SheetReader fromSheet,
                      common::PngRequiredSize sheetSize)
{
    // Only the extension decides: a .png path is never read as raw bytes, even when its size
    // matches the font.
    if (!hasPngExtension(path)) return readFontBytes(path, expected, fontName);
    // A sheet's size is known, so one of any other size is refused from its
    // header, before its pixels take memory.
    common::PngReadResult png = common::readPng(path, common::MaxPngSide, sheetSize);
    // The message reports the size the header declares, which differs from the required one.
    if (png.wrongSize)
        return {{}, wrongSize(png.declaredWidth, png.declaredHeight, path, sheetSize.width, sheetSize.height)};
    if (!png.ok()) return {{}, failure(path, png.error)};
    return fromSheet(png.image, path);
}

std::string writeSheet(const std::string& path, const common::Image& sheet)
{
    const std::string error = common::writePng(path, sheet);
    // An empty string means success and is passed through as it is; any error is prefixed with the
    // path.
    return error.empty() ? error : failure(path, error);
}

}  // namespace

FontLoad gameFontFromSheet(const common::Image& sheet, const std::string& name)
{
    // The size check comes before setPixels, so the row stride GameSheetWidth used below matches
    // the buffer.
    if (!hasSize(sheet, GameSheetWidth, GameSheetHeight))
        return {{}, wrongSize(sheet.width, sheet.height, name, GameSheetWidth, GameSheetHeight)};
    const std::vector<uint8_t> set = setPixels(sheet);
    FontLoad load;
    load.bytes.resize(GameFontBytes);
    for (size_t tile = 0; tile < GameFontHalfTiles; ++tile) {
        const uint8_t* cell = set.data() + cellOrigin(tile, 8, 16, GameSheetWidth);
        for (int r = 0; r < 16; ++r) {
            const uint8_t* row = cell + static_cast<size_t>(r) * GameSheetWidth;
            uint8_t bits = 0;
            // The leftmost pixel becomes the high bit: a row set only at x = 0 and x = 7 packs to
            // 0x81.
            for (int x = 0; x < 8; ++x) bits = static_cast<uint8_t>(bits << 1 | row[x]);
            load.bytes[tile * 16 + static_cast<size_t>(r)] = bits;
        }
    }
    return load;
}

FontLoad previewFontFromSheet(const common::Image& sheet, const std::string& name)
{
    if (!hasSize(sheet, PreviewSheetWidth, PreviewSheetHeight))
        return {{}, wrongSize(sheet.width, sheet.height, name, PreviewSheetWidth, PreviewSheetHeight)};
    const std::vector<uint8_t> set = setPixels(sheet);
    FontLoad load;
    load.bytes.resize(PreviewFontBytes);
    for (size_t glyph = 0; glyph < PreviewFontGlyphs; ++glyph) {
        const uint8_t* cell = set.data() + cellOrigin(glyph, 16, 16, PreviewSheetWidth);
        uint8_t* out = load.bytes.data() + glyph * 256;
        // Each glyph's 256 bytes hold its four 64-byte quarters in turn, each quarter being 8 rows
        // of 8 one-byte pixels; byte q*64 + r*8 + c is pixel (quarterLeft(q) + c, quarterTop(q) +
        // r) of the cell.
        for (int q = 0; q < 4; ++q)
            for (int r = 0; r < 8; ++r)
                std::copy_n(cell + static_cast<size_t>(quarterTop(q) + r) * PreviewSheetWidth + quarterLeft(q), 8,
                            out + q * 64 + r * 8);
    }
    return load;
}

common::Image gameFontSheet(std::span<const uint8_t> font)
{
    common::Image sheet = common::blankImage(GameSheetWidth, GameSheetHeight, 3);
    // A font shorter than GameFontBytes draws only its whole half tiles and leaves the rest of the
    // sheet blank; bytes beyond GameFontBytes are ignored.
    const size_t tiles = std::min(GameFontHalfTiles, font.size() / 16);
    for (size_t tile = 0; tile < tiles; ++tile) {
        const size_t origin = cellOrigin(tile, 8, 16, GameSheetWidth);
        // Bit 0x80 >> x is pixel x, the inverse of the packing in gameFontFromSheet, and each set
        // pixel turns white in all three channels.
        for (int r = 0; r < 16; ++r)
            for (int x = 0; x < 8; ++x)
                if (font[tile * 16 + static_cast<size_t>(r)] & (0x80 >> x))
                    std::fill_n(sheet.pixels.data() + (origin + static_cast<size_t>(r) * GameSheetWidth +
                                                       static_cast<size_t>(x)) * 3,
                                3, 0xFF);
    }
    return sheet;
}

common::Image previewFontSheet(std::span<const uint8_t> font)
{
    common::Image sheet = common::blankImage(PreviewSheetWidth, PreviewSheetHeight, 3);
    const size_t bytes = std::min(PreviewFontBytes, font.size());
    for (size_t i = 0; i < bytes; ++i) {
        // Any nonzero byte is drawn as a white pixel, whatever its value.
        if (!font[i]) continue;
        const size_t glyph = i / 256;
        // Example: byte 300 is glyph 1, and 300 % 256 = 44 gives quarter 0, row 5, column 4, which
        // inverts the layout in previewFontFromSheet.
        const int q = static_cast<int>(i % 256 / 64), r = static_cast<int>(i % 64 / 8), c = static_cast<int>(i % 8);
        const size_t pixel = cellOrigin(glyph, 16, 16, PreviewSheetWidth) +
                             static_cast<size_t>(quarterTop(q) + r) * PreviewSheetWidth +
                             static_cast<size_t>(quarterLeft(q) + c);
        std::fill_n(sheet.pixels.data() + pixel * 3, 3, 0xFF);
    }
    return sheet;
}

std::string writeGameFontSheet(const std::string& path, std::span<const uint8_t> font)
{
    return writeSheet(path, gameFontSheet(font));
}

std::string writePreviewFontSheet(const std::string& path, std::span<const uint8_t> font)
{
    return writeSheet(path, previewFontSheet(font));
}

FontLoad loadGameFontFile(const std::string& path)
{
    return loadFontFile(path, GameFontBytes, "a game font", gameFontFromSheet, {GameSheetWidth, GameSheetHeight});
}

FontLoad loadPreviewFontFile(const std::string& path)
{
    return loadFontFile(path, PreviewFontBytes, "a preview font", previewFontFromSheet,
                        {PreviewSheetWidth, PreviewSheetHeight});
}

FontLoad gameFontFromImage(std::span<const uint8_t> image, int64_t fileOffset, std::optional<uint32_t> address)
{
    // offset <= size is tested before size - offset, so the subtraction cannot wrap.
    if (fileOffset >= 0 && static_cast<uint64_t>(fileOffset) <= image.size() &&
        image.size() - static_cast<uint64_t>(fileOffset) >= GameFontBytes) {
        const auto from = image.begin() + static_cast<std::ptrdiff_t>(fileOffset);
        return {std::vector<uint8_t>(from, from + static_cast<std::ptrdiff_t>(GameFontBytes)), {}};
    }
    // Offsets in hexadecimal like the addresses they come from; a negative
    // one is an address that maps to no place in any ROM.
    const uint64_t magnitude = fileOffset < 0 ? 0 - static_cast<uint64_t>(fileOffset) : static_cast<uint64_t>(fileOffset);
    const std::string offset = (fileOffset < 0 ? "-" : "") + hexDigits(magnitude, 1);
    // Example: address 0x1A800 at offset 0x40000 reads "at 01A800 (file offset 40000)".
    const std::string where = address ? hexDigits(*address, 6) + " (file offset " + offset + ")" : "file offset " + offset;
    const std::string text = "Error: the game font at " + where;
    // A negative offset, or one at or past the end, lies wholly outside the image; otherwise the
    // font starts inside but needs more bytes than remain.
    if (fileOffset < 0 || static_cast<uint64_t>(fileOffset) >= image.size())
        return {{}, text + " is outside the ROM image of " + groupedDigits(image.size()) + " bytes"};
    return {{}, text + " runs past the end of the ROM image: it has " + std::to_string(GameFontBytes) +
                    " bytes, " + groupedDigits(image.size() - static_cast<uint64_t>(fileOffset)) + " are left"};
}

}  // namespace scrivel::render
