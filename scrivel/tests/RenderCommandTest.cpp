// The editor's render of the current string: which bytes it hands the
// renderer, and what it does around it (the screen, the hex window, the
// pointer, a missing ROM or format).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "editor/RenderCurrent.h"
#include "render/GlyphPictures.h"
#include "rom/Pointers.h"

using namespace scrivel::rom;
using namespace scrivel::render;
using namespace scrivel::editor;

namespace {

// Block 0's pointer table sits at this SNES address. The fixture stores StringPointer in it low
// byte first, so string 0 is read from 0x1A0000 | 0x9000.
constexpr uint32_t TableAddress = 0x1A8000;
constexpr uint16_t StringPointer = 0x9000;
// A plain byte below the 0xF0 codes. Followed by 0xFF it gives exactly one glyph in the layout, as
// the no-screen test expects.
constexpr uint8_t GlyphA = 0x0A;

// Counts clearBitmap and present calls, and copies width × height pixels from each present. Tests
// can then compare what reached the screen with the state's picture.
class RecordingScreen : public ScreenView {
public:
    void clearBitmap() override { ++clears; }
    void present(const uint16_t* pixels, int width, int height) override
    {
        ++presents;
        // Both sides are cast to size_t before multiplying, so the pixel count is never computed
        // in int.
        shown.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    int clears = 0;
    int presents = 0;
    std::vector<uint16_t> shown;
};

// Counts bytesChanged notifications. onChange runs inside each one, so a test can read the state
// at the moment the hex window is told.
class CountingHexView : public HexView {
public:
    void bytesChanged() override
    {
        ++changes;
        if (onChange) onChange();
    }
    int changes = 0;
    std::function<void()> onChange;
};

// A 1 MiB image whose block 0 has its pointer table at 1A8000 and string 0
// at 1A9000, the default format, and a 320 x 369 screen.
class RenderCommand : public ::testing::Test {
protected:
    // The pointer is written as two bytes, low byte first, at the table's file offset. The picture
    // is sized to the screen, so a render presents by default. The no-screen test empties it
    // again.
    RenderCommand()
    {
        s.romImage.assign(0x100000, 0);
        s.romLoaded = true;
        s.format.lineWidth = 144;
        s.format.cellHeight = 16;
        s.format.cellWidth = 16;
        s.format.wideAdvance = 16;
        s.dataFile.blocks = {{TableAddress, 0x1A0000, 1}};
        s.currentBlockAddress = TableAddress;
        const auto table = static_cast<size_t>(snesToFileOffset(TableAddress));
        s.romImage[table] = StringPointer & 0xFF;
        s.romImage[table + 1] = StringPointer >> 8;
        s.rendered.picture.reset(ScreenWidth, ScreenHeight);
    }

    void setString(const std::vector<uint8_t>& bytes)
    {
        // The block's text bank ORed with the 16-bit pointer gives the string's SNES address. No
        // terminator is added, so each caller ends its bytes with 0xFF itself.
        const auto at = static_cast<size_t>(snesToFileOffset(0x1A0000 | StringPointer));
        std::copy(bytes.begin(), bytes.end(), s.romImage.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // The cell size is passed apart from s.format. The no-format test passes 0, 0.
    void render(int cellHeight = 16, int cellWidth = 16) { renderCurrentString(s, targets, cellHeight, cellWidth); }
    const Layout& layout() const { return s.rendered.layout; }
    // Counts only the first visibleCount() pixels, so pixels past the visible area never change
    // the result.
    int nonZeroPixels() const
    {
        const auto& px = s.rendered.picture.pixels;
        return static_cast<int>(std::count_if(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(s.rendered.picture.visibleCount()),
                                              [](uint16_t p) { return p != 0; }));
    }

    // The state lives on the heap and s refers to it. Members are initialised in declaration
    // order, so state must stay above s, and screen, hex and hexView must stay above targets,
    // which binds references to them.
    std::unique_ptr<EditorState> state = std::make_unique<EditorState>();
    EditorState& s = *state;
    HexModel hex;
    RecordingScreen screen;
    CountingHexView hexView;
    RenderTargets targets{screen, hex, hexView};
};

// A string made of only 0xFF: one clear, one present and one hex notification are expected. The
// hex window holds just the end byte, and the pointer comes from the table.
TEST_F(RenderCommand, ClearsTheScreenShowsTheBytesAndPresentsThePicture)
{
    setString({0xFF});
    render();
    EXPECT_EQ(screen.clears, 1);
    EXPECT_EQ(screen.presents, 1);
    EXPECT_EQ(hexView.changes, 1);
    EXPECT_EQ(hex.count, 1);
    EXPECT_EQ(s.currentPointer, StringPointer);
    EXPECT_EQ(layout().frameRows, 4);
    ASSERT_EQ(screen.shown.size(), static_cast<size_t>(ScreenWidth * ScreenHeight));
    EXPECT_TRUE(std::equal(screen.shown.begin(), screen.shown.end(), s.rendered.picture.pixels.begin()));
}

// The first render fills the screen and the hex window. After the counters are reset, a render
// with romLoaded false is expected to touch nothing, although the string bytes have changed
// meanwhile.
TEST_F(RenderCommand, WithoutARomNothingHappens)
{
    setString({GlyphA, 0xFF});
    render();
    const uint16_t count = hex.count;
    const auto shown = screen.shown;
    // Assigning a fresh object resets the counters and shown in place. targets still refers to
    // this same screen.
    screen = RecordingScreen{};
    hexView.changes = 0;

    s.romLoaded = false;
    setString({GlyphA, GlyphA, GlyphA, 0xFF});
    render();
    EXPECT_EQ(screen.clears + screen.presents + hexView.changes, 0);
    EXPECT_EQ(hex.count, count);  // the hex window keeps its bytes
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), s.rendered.picture.pixels.begin()));
}

// An all-zero format with a cell size of 0 × 0: nothing is cleared, presented or drawn, and the
// format fields receive the defaults checked below.
TEST_F(RenderCommand, WithoutAFormatTheDefaultsAreStoredAndNothingDrawn)
{
    s.format = FontFormat{};
    setString({GlyphA, 0xFF});
    render(0, 0);
    EXPECT_EQ(screen.clears + screen.presents, 0);
    EXPECT_EQ(nonZeroPixels(), 0);
    const FontFormat& f = s.format;
    EXPECT_EQ(f.lineWidth, 144);
    EXPECT_EQ(f.cellHeight, 16);
    EXPECT_EQ(f.cellWidth, 16);
    EXPECT_EQ(f.wideAdvance, 16);
    EXPECT_EQ(f.unusedNumbers, (std::array<uint8_t, 5>{1, 0, 1, 2, 3}));
}

// With showTranslation set, previewBytes are drawn instead of the ROM string. The hex window gets
// the 7 bytes up to and including 0xFF. The stale pointer 0x1234 is replaced by the table's value.
TEST_F(RenderCommand, ThePreviewDrawsTheCompiledBytesAndReadsThePointerAgain)
{
    s.checks.showTranslation = true;
    s.previewBytes.fill(0);
    const uint8_t preview[] = {0x41, 0xF4, 0x00, 0x41, 0x80, 0x41, 0xFF};
    std::copy(std::begin(preview), std::end(preview), s.previewBytes.begin());
    s.currentPointer = 0x1234;
    render();
    EXPECT_EQ(hex.count, 7);
    EXPECT_EQ(hex.bytes[0], 0x41);
    EXPECT_EQ(layout().glyphs.size(), 5u);
    EXPECT_EQ(s.currentPointer, StringPointer);  // read again at the end
}

// The hex window's caption names the string on the screen, also while the
// preview shows compiled bytes.
TEST_F(RenderCommand, TheHexWindowIsToldOnceThePreviewRenderHasReadThePointer)
{
    // The callback takes a snapshot during the notification. By then the pointer has already been
    // read again from the table, and no present has happened yet.
    s.checks.showTranslation = true;
    s.previewBytes.fill(0);
    s.previewBytes[0] = 0xFF;
    s.currentPointer = 0x1234;
    uint16_t pointerSeen = 0;
    int presentsSeen = -1;
    hexView.onChange = [&] {
        pointerSeen = s.currentPointer;
        presentsSeen = screen.presents;
    };
    render();
    EXPECT_EQ(pointerSeen, StringPointer);
    EXPECT_EQ(presentsSeen, 0);
    EXPECT_EQ(s.currentPointer, StringPointer);
}

TEST_F(RenderCommand, AStringRunningToTheImageEndStopsThere)
{
    // The image is cut three bytes after the string start. The 0xF0 lead's second byte then lies
    // past the end. The expected pen starts at 16 and advances 8, 8 and 16.
    const auto start = static_cast<size_t>(snesToFileOffset(0x1A0000 | StringPointer));
    s.romImage.resize(start + 3);
    s.romImage[start] = GlyphA;
    s.romImage[start + 1] = GlyphA;
    s.romImage[start + 2] = 0xF0;  // a two-byte lead whose second byte reads 0xFF
    render();
    EXPECT_EQ(layout().penX, 16 + 8 + 8 + 16);
    EXPECT_EQ(screen.presents, 1);
    EXPECT_EQ(hex.count, 4);  // the bytes and the 0xFF read past the end
}

TEST_F(RenderCommand, AStringStartingOutsideTheImageIsEmpty)
{
    // With a 0x100-byte image, the table read gives 0xFFFF. The string is then just a 0xFF: no
    // glyphs, and the pen stays at its start of 16.
    s.romImage.resize(0x100);  // the pointer table itself lies outside: 0xFFFF
    render();
    EXPECT_EQ(s.currentPointer, 0xFFFF);
    EXPECT_EQ(hex.count, 1);
    EXPECT_EQ(hex.bytes[0], 0xFF);
    EXPECT_EQ(layout().penX, 16);
    EXPECT_TRUE(layout().glyphs.empty());
}

TEST_F(RenderCommand, PreviewBytesWithoutTheirEndStopAtTheBufferEnd)
{
    // previewBytes hold 0x41 throughout with no 0xFF. The layout is expected to read one byte past
    // the buffer, as its end byte, so that size() + 1 bytes are read.
    s.checks.showTranslation = true;
    s.previewBytes.fill(0x41);
    render();
    EXPECT_EQ(screen.presents, 1);
    EXPECT_EQ(layout().frameRows, 46);
    EXPECT_EQ(layout().bytesRead, s.previewBytes.size() + 1);
}

TEST_F(RenderCommand, WithoutAScreenTheRenderStillReadsItsString)
{
    // A default Picture has no pixels. Nothing is presented, but the bytes, the pointer and the
    // layout are still produced.
    s.rendered.picture = Picture{};
    setString({GlyphA, 0xFF});
    render();
    EXPECT_EQ(screen.presents, 0);
    EXPECT_EQ(hex.count, 2);
    EXPECT_EQ(s.currentPointer, StringPointer);
    EXPECT_EQ(layout().glyphs.size(), 1u);
}

}  // namespace
