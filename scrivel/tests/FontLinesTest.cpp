// The data file's .GAMEFONT and .PREVIEWFONT lines: a font from the ROM, a
// .bin file or a sheet draws exactly as that font passed to the renderer; a
// line that cannot be used is named in one message, and the stand-in draws.

#include <algorithm>
#include <filesystem>
#include <functional>

#include "EditorFixture.h"
#include "editor/SessionFonts.h"
#include "render/FontSheets.h"
#include "rom/Pointers.h"
#include "testing/Premises.h"

using namespace scrivel::editor;
using namespace scrivel::render;
using scrivel::testing_rom::EditorFixture;
using testing_support::writeFile;

namespace {

using Bytes = std::vector<uint8_t>;

// Where the tests put a game font inside the 1 MiB fixture ROM.
constexpr uint32_t FontAddress = 0x108000;

// The built-in game font with half tile 0x0A (the first glyph of string 0)
// drawn as a checkerboard.
Bytes changedGameFont()
{
    // Each game half tile takes 16 bytes, so half tile 0x0A starts at byte 160; its rows
    // alternate, with even rows 0xAA and odd rows 0x55.
    Bytes font(GameFont.begin(), GameFont.end());
    for (int r = 0; r < 16; ++r) font[0x0A * 16 + static_cast<size_t>(r)] = r % 2 ? 0x55 : 0xAA;
    return font;
}

// The built-in preview font with "A" a solid block 12 pixels wide: wider
// than the stand-in's, so variable-width placement moves what follows it.
Bytes changedPreviewFont()
{
    Bytes font(PreviewFont.begin(), PreviewFont.end());
    // Each preview glyph takes 256 bytes, one per pixel in four quarters of 64, so "A" (65) starts
    // at byte 16640.
    uint8_t* glyph = font.data() + 'A' * 256;
    // Bytes 0 to 127 cover quarters 0 and 1; every pixel there is set.
    std::fill_n(glyph, 128, 1);  // the two left quarters
    for (int q = 2; q < 4; ++q)  // the right quarters: columns 8 to 11
        for (int r = 0; r < 8; ++r) {
            // Each 8-pixel row of quarters 2 and 3 is cleared first, so none of the built-in
            // glyph's pixels survive. Then its first four pixels are set.
            std::fill_n(glyph + q * 64 + r * 8, 8, 0);
            std::fill_n(glyph + q * 64 + r * 8, 4, 1);
        }
    return font;
}

// Byte for byte, zeros included, so a font can be written with writeFile.
std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class FontLines : public EditorFixture {
protected:
    // The fixture's data file with extra lines after it (lines 5 on).
    void loadWith(const std::string& lines)
    {
        writeFile(dir / "fonts.txt", std::string(scrivel::testing_rom::EditorDataFile) + lines);
        // The two choices answer Open ROM's ROM dialog and then its data file dialog, in that
        // order.
        platform.queueChoice((dir / "rom.sfc").string());
        platform.queueChoice((dir / "fonts.txt").string());
        commands.openRom();
    }
    // A path inside the test's folder, as the string the sheet writers take.
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The picture of the current string with the given fonts put straight
    // into the session.
    std::vector<uint16_t> renderedWith(const Fonts& fonts)
    {
        // The session's fonts are saved and put back, and the string is drawn again with them, so
        // state.rendered is as it was before the call and only the returned pixels show the given
        // fonts.
        const Fonts kept = state.fonts;
        state.fonts = fonts;
        commands.renderCurrentString();
        std::vector<uint16_t> picture = state.rendered.picture.pixels;
        state.fonts = kept;
        commands.renderCurrentString();
        return picture;
    }
};

// Five spellings must each load the same checkerboard font: upper and lower case, "$" or none,
// extra blanks and an upper-case extension. The sources are the ROM at FontAddress, font.bin and
// two PNG sheets.
TEST_F(FontLines, AGameFontFromEachSourceDrawsAsThatFontPassedStraightIn)
{
    const Bytes font = changedGameFont();
    scrivel::testing_rom::RomBuilder rom = scrivel::testing_rom::editorRom();
    rom.put(FontAddress, font);
    writeFile(dir / "rom.sfc", rom.bytes());
    writeFile(dir / "font.bin", text(font));
    std::filesystem::create_directory(dir / "art");
    // The sheet writer returns an empty string when it succeeds and the error text otherwise.
    ASSERT_EQ(writeGameFontSheet(path("art/font.png"), font), "");
    ASSERT_EQ(writeGameFontSheet(path("art/Font.PNG"), font), "");

    Fonts direct = builtInFonts();
    direct.game = font;
    for (const char* line : {".GAMEFONT ROM 108000", ".gamefont rom $108000", ".GAMEFONT font.bin",
                             ".GAMEFONT art/font.png", ".GAMEFONT   art/Font.PNG  "}) {
        SCOPED_TRACE(line);
        // Records are cleared so the severity and messages checked below come from this load only.
        platform.clearRecords();
        loadWith(std::string(line) + "\n");
        // A worst severity of Info means the font line raised no warning or error; the messages
        // are printed if it did.
        EXPECT_EQ(commands.worstSeverity(), Severity::Info) << testing::PrintToString(platform.messages());
        ASSERT_TRUE(std::equal(state.fonts.game.begin(), state.fonts.game.end(), font.begin(), font.end()));
        const std::vector<uint16_t> loaded = state.rendered.picture.pixels;
        EXPECT_EQ(loaded, renderedWith(direct));
        EXPECT_NE(loaded, renderedWith(builtInFonts()));
    }
}

// A game font read from the ROM belongs to that ROM: opening another one
// (and cancelling its data file) goes back to the stand-in; a font from a
// file stays.
TEST_F(FontLines, OpeningAnotherRomDropsTheFontReadFromThePreviousOne)
{
    const Bytes font = changedGameFont();
    scrivel::testing_rom::RomBuilder rom = scrivel::testing_rom::editorRom();
    rom.put(FontAddress, font);
    writeFile(dir / "rom.sfc", rom.bytes());
    writeFile(dir / "other.sfc", scrivel::testing_rom::editorRom().bytes());
    writeFile(dir / "font.bin", text(font));
    // The same steps run for a font read from the ROM and one read from a file. Only the ROM font
    // may be dropped.
    for (const bool fromRom : {true, false}) {
        loadWith(fromRom ? ".GAMEFONT ROM 108000\n" : ".GAMEFONT font.bin\n");
        ASSERT_TRUE(std::equal(state.fonts.game.begin(), state.fonts.game.end(), font.begin(), font.end()));
        platform.queueChoice(path("other.sfc"));  // and no data file
        commands.openRom();
        ASSERT_TRUE(state.romLoaded);
        const Bytes inUse(state.fonts.game.begin(), state.fonts.game.end());
        // True when the changed font is still in use. It must be for font.bin and must not be for
        // the font read from rom.sfc.
        EXPECT_EQ(inUse == font, !fromRom);
    }
}

TEST_F(FontLines, APreviewFontSheetSetsTheVariableWidthsOfThePreview)
{
    const Bytes font = changedPreviewFont();
    // The sheet is made from the font with the wide "A", so loading it must give those same bytes.
    ASSERT_EQ(writePreviewFontSheet(path("preview.png"), font), "");
    std::filesystem::create_directory(dir / "Dumps");
    // A script file for block 1A8000 whose string 0 holds several "A"s, so the width of "A" moves
    // the glyphs that follow.
    writeFile(dumps("001A8000.txt"), std::string(".STRING 0\r\nAHA, A cat\r\n.ENDS\r\n"));
    // Variable width is switched on before the load, so the render that the load triggers already
    // uses it.
    state.checks.variableWidth = true;
    loadWith(".PREVIEWFONT preview.png\n");
    ASSERT_EQ(commands.worstSeverity(), Severity::Info) << testing::PrintToString(platform.messages());
    // With translated text shown, previewBytes hold string 0 compiled from the script file.
    commands.toggleTranslatedText();

    // The same bytes, format and options are rendered directly with the sheet's font. The picture
    // and every glyph's x must match the session's.
    RenderInput input;
    input.bytes = state.previewBytes;
    input.format = state.format;
    input.fonts = builtInFonts();
    input.fonts.preview = font;
    input.options.variableWidth = true;
    input.options.preview = true;
    const RenderResult direct = renderText(input);
    EXPECT_EQ(state.rendered.picture.pixels, direct.picture.pixels);
    ASSERT_EQ(state.rendered.layout.glyphs.size(), direct.layout.glyphs.size());
    for (size_t i = 0; i < direct.layout.glyphs.size(); ++i)
        EXPECT_EQ(state.rendered.layout.glyphs[i].x, direct.layout.glyphs[i].x) << i;

    // The stand-in's narrower "A" places the glyph after it elsewhere.
    input.fonts = builtInFonts();
    // Glyph 1 is the "H" right after the first "A", so its x moves with that "A"'s width.
    EXPECT_NE(renderText(input).layout.glyphs[1].x, direct.layout.glyphs[1].x);
}

// One unusable-line case. prepare makes its files in the test folder, and lines are added after
// the fixture's data file. gameFontLoaded marks the case where a good .GAMEFONT line loads beside
// the bad one.
struct BadLines {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
    std::string lines;
    // The message, "DIR" standing for the test's folder.
    std::string message;
    bool gameFontLoaded = false;
};

// Replaces every occurrence. The search goes on after the inserted text, so a folder path that
// itself contains "DIR" is not replaced again.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(FontLines, ALineThatCannotBeUsedIsNamedOnceAndTheStandInDraws)
{
    // For the cases that need no file.
    const auto nothing = [](const std::filesystem::path&) {};
    // In "both lines", the .GAMEFONT problem is listed before the .PREVIEWFONT one, although it
    // stands on the later line.
    const std::vector<BadLines> cases = {
        {"missing file", nothing, ".GAMEFONT fonts/game.png\n",
         "Error: DIR/fonts/game.png: cannot be opened: No such file or directory\n"
         "  fonts.txt, line 5: the stand-in game font stays in use."},
        {"short .bin",
         [](const std::filesystem::path& d) { writeFile(d / "short.bin", std::string(40511, '\0')); },
         "; fonts\n.GAMEFONT short.bin\n",
         "Error: DIR/short.bin: 40,511 bytes; a game font has 40512\n"
         "  fonts.txt, line 6: the stand-in game font stays in use."},
        {"address past the image's end", nothing, ".GAMEFONT ROM 1FFF00\n",
         "Error: the game font at 1FFF00 (file offset FFF00) runs past the end of the ROM image: it has 40512 "
         "bytes, 256 are left\n  fonts.txt, line 5: the stand-in game font stays in use."},
        {"address outside the image", nothing, ".GAMEFONT ROM 3E8000\n",
         "Error: the game font at 3E8000 (file offset 1F0000) is outside the ROM image of 1,048,576 bytes\n"
         "  fonts.txt, line 5: the stand-in game font stays in use."},
        {"no address", nothing, ".GAMEFONT ROM\n",
         "Error: .GAMEFONT ROM needs the font's SNES address in hexadecimal, such as 3E8000; none is given\n"
         "  fonts.txt, line 5: the stand-in game font stays in use."},
        {"not an address", nothing, ".GAMEFONT ROM 0x3E8000\n",
         "Error: .GAMEFONT ROM needs the font's SNES address in hexadecimal, such as 3E8000; found \"0x3E8000\"\n"
         "  fonts.txt, line 5: the stand-in game font stays in use."},
        {"sheet of the wrong size",
         [](const std::filesystem::path& d) { ASSERT_EQ(writeGameFontSheet((d / "game.png").string(), GameFont), ""); },
         ".PREVIEWFONT game.png\n",
         "Error: DIR/game.png: a sheet of 128 x 2544 pixels; expected 256 x 128\n"
         "  fonts.txt, line 5: the stand-in preview font stays in use."},
        {"a pipe, never opened: it would wait for a writer",
         [](const std::filesystem::path& d) {
             // Windows has no named pipes among files: a folder is refused alike.
             if (!testing_support::makeNamedPipe(d / "pipe.png")) std::filesystem::create_directory(d / "pipe.png");
         },
         ".PREVIEWFONT pipe.png\n",
         "Error: DIR/pipe.png: is not a file\n"
         "  fonts.txt, line 5: the stand-in preview font stays in use."},
        {"both lines",
         [](const std::filesystem::path& d) { writeFile(d / "p.bin", std::string(3, '\0')); },
         ".PREVIEWFONT p.bin\n.GAMEFONT\n",
         "Error: .GAMEFONT names no font: give ROM and an address, or a .bin or .png file\n"
         "  fonts.txt, line 6: the stand-in game font stays in use.\n"
         "Error: DIR/p.bin: 3 bytes; a preview font has 32768\n"
         "  fonts.txt, line 5: the stand-in preview font stays in use."},
        {"the good line of two still loads",
         [](const std::filesystem::path& d) { writeFile(d / "g.bin", text(changedGameFont())); },
         ".GAMEFONT g.bin\n.PREVIEWFONT\n",
         "Error: .PREVIEWFONT names no font: give a .bin or .png file\n"
         "  fonts.txt, line 6: the stand-in preview font stays in use.",
         true},
    };

    openRom();
    const std::vector<uint16_t> standIn = state.rendered.picture.pixels;
    for (const BadLines& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so files made by earlier cases remain; each case names files
        // of its own.
        c.prepare(dir.path());
        platform.clearRecords();
        std::vector<std::pair<Severity, std::string>> told;
        // The observer sees every message with its severity, apart from the platform's record.
        commands.setMessageObserver([&](Severity s, const std::string& m) { told.emplace_back(s, m); });
        loadWith(c.lines);

        // Open ROM's own message, then the one naming every problem.
        ASSERT_EQ(told.size(), 2u) << testing::PrintToString(platform.messages());
        EXPECT_EQ(told[1].first, Severity::Error);
        // Separators are made alike, so the expected text matches on either kind of slash.
        EXPECT_EQ(testing_support::withSlashes(told[1].second), testing_support::withSlashes(replaced(c.message, "DIR", dir.str())));
        // The data file loaded all the same, and the string was drawn with the stand-ins.
        EXPECT_EQ(view.blocks.count(), 2);
        // Pointer equality: the session's preview font still views the built-in array itself.
        EXPECT_EQ(state.fonts.preview.data(), PreviewFont.data());
        if (c.gameFontLoaded) {
            EXPECT_NE(state.fonts.game.data(), GameFont.data());
        } else {
            EXPECT_EQ(state.fonts.game.data(), GameFont.data());
            EXPECT_EQ(state.rendered.picture.pixels, standIn);
        }
    }
}

TEST_F(FontLines, ADataFileWithoutFontLinesGoesBackToTheStandIns)
{
    writeFile(dir / "p.bin", text(changedPreviewFont()));
    loadWith(".PREVIEWFONT p.bin\n");
    ASSERT_NE(state.fonts.preview.data(), PreviewFont.data());
    const Fonts loaded = state.fonts;
    // Resetting state must not free the font that the copy views.
    EditorState copy = state;  // a copy views the same loaded font, which lives on
    state = EditorState();
    EXPECT_EQ(copy.fonts.preview.data(), loaded.preview.data());
    // Byte 0x41 * 256 is the first pixel of "A", which is 1 only in the changed preview font.
    EXPECT_EQ(copy.fonts.preview[0x41 * 256], 1);
    // The copy is moved back, so the session goes on with the loaded font.
    state = std::move(copy);

    platform.queueChoice((dir / "blocks.txt").string());
    commands.loadDataFile();
    EXPECT_EQ(state.fonts.preview.data(), PreviewFont.data());
    EXPECT_EQ(state.fonts.game.data(), GameFont.data());
    EXPECT_EQ(state.loadedPreviewFont, nullptr);
}

// "ROM" is matched in any case and followed by blanks or a tab, an optional "$" and hex digits.
// 1000000 is one more than the largest 24-bit value. A second address, a lone "$" or an empty
// argument is an error. Anything else is a path, kept as given, blanks included.
TEST(FontLineArguments, GameFontSources)
{
    struct Case {
        std::string argument;
        std::optional<uint32_t> address;
        std::string path;
        bool error;
    };
    for (const Case& c : std::vector<Case>{
             {"ROM 3E8000", 0x3E8000, "", false},
             {"Rom\t$c0ffee ", 0xC0FFEE, "", false},
             {"ROM 0", 0, "", false},
             {"ROM 1000000", std::nullopt, "", true},
             {"ROM 3E8000 3F8000", std::nullopt, "", true},
             {"ROM $", std::nullopt, "", true},
             {"roms/font.bin", std::nullopt, "roms/font.bin", false},
             {"my font.png", std::nullopt, "my font.png", false},
             {"", std::nullopt, "", true},
         }) {
        const GameFontSource source = parseGameFontArgument(c.argument);
        EXPECT_EQ(source.romAddress, c.address) << c.argument;
        EXPECT_EQ(source.path, c.path) << c.argument;
        EXPECT_EQ(!source.error.empty(), c.error) << c.argument;
    }
    // A relative font path is taken from the data file's folder; an absolute one is kept
    // unchanged.
    EXPECT_EQ(testing_support::withSlashes(fontFilePath("/data/game/blocks.txt", "fonts/a.png")), "/data/game/fonts/a.png");
    EXPECT_EQ(fontFilePath("/data/game/blocks.txt", "/elsewhere/a.png"), "/elsewhere/a.png");
}

}  // namespace
