// scrivel-cli end to end: the built program on files in a temporary folder
// and on the demo ROM.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "CliRun.h"
#include "EditorFixture.h"
#include "rom/BpsPatch.h"
#include "rom/IpsPatch.h"
#include "script/ScriptFile.h"
#include "script/ScriptSections.h"
#include "png/Png.h"
#include "render/FontSheets.h"
#include "render/Fonts.h"
#include "testing/TempDir.h"

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Each test gets a fresh temporary folder with the editor ROM and its data file but no Dumps
// folder, so render can be seen not to make one.
class Cli : public ::testing::Test {
protected:
    Cli()
    {
        writeFile(dir / "rom.sfc", scrivel::testing_rom::editorRom().bytes());
        writeFile(dir / "blocks.txt", std::string(scrivel::testing_rom::EditorDataFile));
    }
    TempDir dir;
};

TEST_F(Cli, RenderPrintsThePanelsAndTheBytes)
{
    // Block 0, string 3: three lines, a status panel, the string's bytes in hex up to its closing
    // FF, and a panel with the view options.
    CliRun run = runCli("render rom.sfc blocks.txt 0 3", dir.str());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Offset: 1A9C40 | PTR: 9C40 -> 1A8006\n03 04 05 FF\nControl Codes: Visible | VWF: Inactive\n");
    EXPECT_EQ(run.err, "ROM loaded successfully!\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Dumps"));

    // Options may stand before or among the positional arguments; --hide-codes and --vwf show only
    // in the third line.
    run = runCli("render --vwf rom.sfc blocks.txt --hide-codes 1 1", dir.str());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Offset: 1B9003 | PTR: 9003 -> 1B8002\nF0 70 FF\nControl Codes: Hidden | VWF: Active\n");

    // BLOCK as check names it, in six or eight digits; --quiet before or
    // after the command leaves out the success message, not the errors.
    for (const char* args : {"-q render rom.sfc blocks.txt 1A8000 3", "render rom.sfc blocks.txt 001a8000 3 --quiet"}) {
        run = runCli(args, dir.str());
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_EQ(run.out, "Offset: 1A9C40 | PTR: 9C40 -> 1A8006\n03 04 05 FF\nControl Codes: Visible | VWF: Inactive\n")
            << args;
        EXPECT_EQ(run.err, "") << args;
    }
    // A well-formed address that is no block's pointer table is a failure, status 1, with the
    // address in the message.
    run = runCli("-q render rom.sfc blocks.txt 1C8000 0", dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error: No block of the data file has its pointer table at 1C8000.\n");
    EXPECT_EQ(runCli("render rom.sfc blocks.txt 1A80 0", dir.str()).status, 2);  // neither an entry nor an address
}

TEST_F(Cli, RawAndPngHoldTheSameScreen)
{
    // The raw path runs through out, a folder that does not exist, yet the file is expected at
    // screen.raw in the test folder.
    CliRun run = runCli("render rom.sfc blocks.txt 0 2 --raw out/../screen.raw --png screen.png", dir.str());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string raw = readFile(dir / "screen.raw");
    // 320 × 369 pixels at two bytes each: 118080 × 2 = 236160.
    ASSERT_EQ(raw.size(), 236160u);

    common::PngReadResult png = common::readPng((dir / "screen.png").string());
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.width, 320);
    EXPECT_EQ(png.image.height, 369);
    ASSERT_EQ(png.image.pixels.size(), 320u * 369u * 4u);
    bool anyColour = false;
    for (size_t i = 0; i < 320u * 369u; ++i) {
        // Each raw pixel is a little-endian 16-bit word: 5 bits red at the top, 6 bits green, 5
        // bits blue.
        unsigned pixel = uint8_t(raw[2 * i]) | (uint8_t(raw[2 * i + 1]) << 8);
        unsigned r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
        const uint8_t* rgba = png.image.pixels.data() + 4 * i;
        // Each channel is widened by repeating its top bits: red 31 gives (31 << 3) | (31 >> 2) =
        // 248 | 7 = 255, green 63 gives 252 | 3 = 255, and 0 stays 0.
        ASSERT_EQ(rgba[0], (r << 3) | (r >> 2)) << i;
        ASSERT_EQ(rgba[1], (g << 2) | (g >> 4)) << i;
        ASSERT_EQ(rgba[2], (b << 3) | (b >> 2)) << i;
        ASSERT_EQ(rgba[3], 0xFF) << i;
        anyColour = anyColour || pixel != 0;
    }
    // Without this, two all-black pictures would pass the comparison.
    EXPECT_TRUE(anyColour);
}

TEST_F(Cli, RenderWithAScriptShowsTheCompiledSection)
{
    // The code is written in lower case; it compiles as [KEY] does, and the break between the two
    // lines becomes FE.
    writeFile(dir / "script.txt", std::string(".STRING 1\r\nHi[key]\r\nYou\r\n.ENDS\r\n"));
    CliRun run = runCli("render rom.sfc blocks.txt 0 1 --script script.txt", dir.str());
    EXPECT_EQ(run.status, 0) << run.err;
    // Hi = 48 69, [key] = F6, the break FE, You = 59 6F 75, then the closing FF: eight bytes.
    EXPECT_EQ(run.out, "Offset: 1A9C38 | PTR: 9C38 -> 1A8002\n48 69 F6 FE 59 6F 75 FF\n"
                       "Control Codes: Visible | VWF: Inactive\n");
    // compile prints the same bytes for section 1 alone, without the panels.
    EXPECT_EQ(runCli("compile script.txt 1", dir.str()).out, "48 69 F6 FE 59 6F 75 FF\n");
}

// compile prints the preview's bytes, cut line and all, and warns that
// insert would refuse the line.
TEST_F(Cli, CompileWarnsOfALineLongerThanItReads)
{
    writeFile(dir / "long.txt", ".STRING 3\r\nfine\r\n" + std::string(300, 'A') + "\r\n.ENDS\r\n");
    const CliRun run = runCli("compile long.txt 3", dir.str());
    EXPECT_EQ(run.status, 0);
    // 4 bytes of "fine", the FE break, the 255 letters read and the FF: 261 bytes, 783 characters.
    EXPECT_EQ(run.out.size(), (4 + 1 + 255 + 1) * 3);  // "66 69 ..." three characters a byte
    EXPECT_EQ(run.err, "Warning: .STRING 3 line 2: 300 characters, the compiler reads only the first 255\n");
}

TEST_F(Cli, CompileWithoutTheMarkerPrintsNothing)
{
    writeFile(dir / "script.txt", std::string(".STRING 1\r\nHi\r\n.ENDS\r\n"));
    // The file has no .STRING 2 marker: status 1 and nothing printed; a missing script file also
    // gives 1.
    CliRun run = runCli("compile script.txt 2", dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(runCli("compile nothing.txt 1", dir.str()).status, 1);
}

TEST_F(Cli, RefusalsExitWithOneAndSayWhy)
{
    auto wrong = scrivel::testing_rom::editorRom().bytes();
    // One changed byte at 0x7FC0, in the ROM's internal header, makes the program refuse it;
    // nothing reaches standard output.
    wrong[0x7FC0] = 'v';
    writeFile(dir / "wrong.sfc", wrong);
    CliRun run = runCli("render wrong.sfc blocks.txt 0 0", dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Error: This is not the ROM used.\nPlease load the correct ROM.\n");

    run = runCli("render rom.sfc missing.txt 0 0", dir.str());
    EXPECT_EQ(run.status, 1);
    // A missing data file is reported after the ROM has loaded, as the FONT file that cannot be
    // opened.
    EXPECT_EQ(run.err, "ROM loaded successfully!\nFatal Error: Could not open FONT file!\n");

    // Block 2 and string 2 of block 1 are out of range, and a missing --script file fails the same
    // way, each with status 1.
    EXPECT_EQ(runCli("render rom.sfc blocks.txt 2 0", dir.str()).status, 1);
    EXPECT_EQ(runCli("render rom.sfc blocks.txt 1 2", dir.str()).status, 1);
    EXPECT_EQ(runCli("render rom.sfc blocks.txt 0 0 --script none.txt", dir.str()).status, 1);
}

TEST_F(Cli, UsageErrors)
{
    // No command, an unknown one, too few or non-numeric indices, --png without its path, an
    // unknown option, compile without a string number and fonts without a folder: each gives
    // status 2 and usage text.
    for (const char* args : {"", "draw x", "render rom.sfc blocks.txt 0", "render rom.sfc blocks.txt 0 x",
                             "render rom.sfc blocks.txt 0 0 --png", "render rom.sfc blocks.txt 0 0 --bold",
                             "compile a", "fonts"}) {
        CliRun run = runCli(args, dir.str());
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("Usage"), std::string::npos) << args;
    }
    // --help alone is no error: usage goes to standard output with status 0.
    CliRun help = runCli("--help", dir.str());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("scrivel-cli render ROM DATA BLOCK STRING"), std::string::npos);
}

TEST_F(Cli, EverySubcommandHasItsOwnHelpAndTheVersionIsPrinted)
{
    for (const char* command : {"render", "compile", "fonts"}) {
        // Each subcommand's --help prints its own usage to standard output and nothing to standard
        // error.
        CliRun help = runCli(std::string(command) + " --help", dir.str());
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.err, "") << command;
        EXPECT_NE(help.out.find(std::string("Usage: scrivel-cli ") + command), std::string::npos) << help.out;
    }
    EXPECT_NE(runCli("render --help", dir.str()).out.find("--script"), std::string::npos);

    CliRun version = runCli("--version", dir.str());
    EXPECT_EQ(version.status, 0);
    // The exact version text; it must change with the program's version number.
    EXPECT_EQ(version.out, "scrivel-cli 1.1.0\n");
}

TEST_F(Cli, AUsageErrorSaysWhatIsWrongAndShowsTheSubcommandsUsage)
{
    CliRun run = runCli("render rom.sfc blocks.txt 0 x", dir.str());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("STRING"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: scrivel-cli render ROM DATA BLOCK STRING"), std::string::npos) << run.err;
    // Indices are decimal: a leading zero is no octal number.
    EXPECT_EQ(runCli("render rom.sfc blocks.txt 0 010", dir.str()).status, 1);
    EXPECT_EQ(runCli("render rom.sfc blocks.txt 0 0x1", dir.str()).status, 2);
}

TEST_F(Cli, EveryFailureSaysWhyOnStandardError)
{
    writeFile(dir / "script.txt", std::string(".STRING 1\r\nHi\r\n.ENDS\r\n"));
    writeFile(dir / "not-a-folder", std::string("x"));
    // Failures after parsing: a missing ROM, indices out of range, outputs in missing folders, an
    // absent section or script, and fonts into a path that is a file.
    for (const char* args : {"render missing.sfc blocks.txt 0 0", "render rom.sfc blocks.txt 5 0",
                             "render rom.sfc blocks.txt 0 9", "render rom.sfc blocks.txt 0 0 --png no/such/dir/x.png",
                             "render rom.sfc blocks.txt 0 0 --raw no/such/dir/x.raw", "compile script.txt 7",
                             "compile none.txt 1", "fonts not-a-folder"}) {
        CliRun run = runCli(args, dir.str());
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_FALSE(run.err.empty()) << args;
        // The last character of standard error must not be a space, so a message with an empty
        // tail fails.
        EXPECT_NE(run.err.back(), ' ') << args;
    }
}

TEST_F(Cli, FontsWritesThePictureData)
{
    CliRun run = runCli("fonts data", dir.str());
    EXPECT_EQ(run.status, 0);
    // fonts writes the program's built-in picture data, each file at a fixed size, into the folder
    // it names.
    EXPECT_EQ(std::filesystem::file_size(dir / "data" / "gamefont.bin"), 40512u);
    EXPECT_EQ(std::filesystem::file_size(dir / "data" / "labelfont.bin"), 6144u);
    EXPECT_EQ(std::filesystem::file_size(dir / "data" / "previewfont.bin"), 32768u);
    std::string tiles = readFile(dir / "data" / "windowtiles.bin");
    // 1152 bytes are nine tiles of 128 bytes, so tile 1 begins at offset 128.
    ASSERT_EQ(tiles.size(), 1152u);
    EXPECT_EQ(tiles.substr(0, 2), "\x14\x21");            // tile 0: the gradient placeholder 0x2114
    EXPECT_EQ(tiles.substr(128, 4), std::string("\x00\x00\x30\x84", 4));  // tile 1 starts K G
}

TEST_F(Cli, InsertRefusesAnOutputThatNamesTheInput)
{
    std::filesystem::create_directory(dir / "sub");
    // A symbolic link to the ROM; naming it as the output must be caught as the same file.
    std::filesystem::create_symlink(dir / "rom.sfc", dir / "link.sfc");
    const std::string rom = readFile(dir / "rom.sfc");
    // Outputs and patch paths reaching the input by name, through .. or through the link, and the
    // data file as output: each is refused.
    for (const char* args : {"insert rom.sfc blocks.txt rom.sfc", "insert rom.sfc blocks.txt sub/../rom.sfc",
                             "insert rom.sfc blocks.txt link.sfc", "insert rom.sfc blocks.txt out.sfc --ips rom.sfc",
                             "insert rom.sfc blocks.txt out.sfc --bps ./sub/../link.sfc",
                             "insert rom.sfc blocks.txt blocks.txt"}) {
        CliRun run = runCli(args, dir.str());
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err.find("names the input file"), std::string::npos) << args << ": " << run.err;
        // The ROM stays byte for byte as it was after every refusal.
        EXPECT_EQ(readFile(dir / "rom.sfc"), rom);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.sfc")) << args;
    }
}

TEST_F(Cli, InsertThatFailsWritesNothingAndSaysWhy)
{
    std::filesystem::create_directory(dir / "Dumps");
    struct Case {
        std::string script;
        std::string error;
    };
    // A translation needing 52 bytes where string 0 had 4, and a section without .ENDS; each error
    // is compared in full.
    const Case cases[] = {
        {".STRING 0\r\nA translation far longer than the four bytes it had\r\n.ENDS\r\n",
         "Error: The translated strings do not fit in the free space; nothing was written.\nBank 1A: 52 bytes "
         "needed, 4 free, the largest free piece 4 bytes.\nBank 1D: 0 bytes needed, 0 free, the largest free piece 0 "
         "bytes.\nNot placed: block 1A8000 string 0 (52 bytes)\n"},
        {".STRING 1\r\nHi\r\n", "Error: " + (dir / "Dumps" / "001A8000.txt").string() +
                                    ": the section .STRING 1 has no closing .ENDS line.\n"},
    };
    for (const Case& c : cases) {
        writeFile(dir / "Dumps" / "001A8000.txt", c.script);
        // The output's folder out does not exist, and a refused insert must not create it.
        CliRun run = runCli("insert rom.sfc blocks.txt out/new.sfc", dir.str());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.error);
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
    writeFile(dir / "Dumps" / "001A8000.txt", std::string(".STRING 1\r\nHi\r\n.ENDS\r\n"));
    // The script is valid but the folder is missing: the write fails after the block summary,
    // where "Hi" and its FF count 3 bytes.
    CliRun run = runCli("insert rom.sfc blocks.txt no/such/folder/new.sfc", dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: Could not write "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Block 1A8000: 1 of 4 strings translated, 3 bytes"), std::string::npos) << run.out;
}

// The translated demo ROM, read back by the renderer: each translated string
// shows exactly the bytes its section compiles to, every other string what
// it showed before; both patches turn the demo ROM into the translated one.
TEST(CliDemo, InsertedStringsRenderAsTheirCompiledSections)
{
    // DEMO_DIR is a macro from the build naming the folder with the demo ROM, its data file, table
    // and script.
    const std::filesystem::path demo = DEMO_DIR;
    TempDir dir;
    std::filesystem::create_directory(dir / "Dumps");
    for (const char* name : {"demo.sfc", "demo-blocks.txt", "demo.tbl", "Dumps/001A8000.txt"})
        std::filesystem::copy_file(demo / name, dir / name);
    std::filesystem::create_directory(dir / "out");
    // out exists beforehand; insert writes the ROM there, with the IPS and BPS patches checked at
    // the end.
    CliRun run = runCli("insert demo.sfc demo-blocks.txt out/demo-fr.sfc", dir.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Wrote " + (dir / "out" / "demo-fr.bps").string()), std::string::npos) << run.out;

    const auto script = scrivel::script::readScriptFile((dir / "Dumps" / "001A8000.txt").string());
    ASSERT_TRUE(script);
    int translated = 0;
    // Walks block 0's strings from 0 until render on the demo ROM fails, which ends the list.
    for (int n = 0;; ++n) {
        const std::string args = "demo-blocks.txt 0 " + std::to_string(n);
        CliRun before = runCli("render demo.sfc " + args, dir.str());
        if (before.status != 0) break;
        CliRun after = runCli("render out/demo-fr.sfc " + args, dir.str());
        ASSERT_EQ(after.status, 0) << after.err;
        // render prints status panel 0, the hex bytes, status panel 1.
        auto hexLine = [](const std::string& out) {
            // The text between the first two newlines: the hex bytes.
            const size_t first = out.find('\n'), second = out.find('\n', first + 1);
            return out.substr(first + 1, second - first - 1);
        };
        const auto section = scrivel::script::findStringSection(script->lines, n);
        if (section && scrivel::script::isTranslated(script->lines, *section)) {
            ++translated;
            CliRun compiled = runCli("compile Dumps/001A8000.txt " + std::to_string(n), dir.str());
            // compile's output ends in a newline the hex line lacks, so it is cut off before
            // comparing.
            EXPECT_EQ(hexLine(after.out), compiled.out.substr(0, compiled.out.size() - 1)) << n;
            // The translated ROM in the preview font draws what the preview drew.
            ASSERT_EQ(runCli("render -q out/demo-fr.sfc " + args + " --preview-font --raw built.raw", dir.str()).status, 0);
            ASSERT_EQ(runCli("render -q demo.sfc " + args + " --script Dumps/001A8000.txt --raw preview.raw", dir.str()).status,
                      0);
            EXPECT_EQ(readFile(dir / "built.raw"), readFile(dir / "preview.raw")) << n;
            ASSERT_EQ(runCli("render -q out/demo-fr.sfc " + args + " --raw game.raw", dir.str()).status, 0);
            EXPECT_NE(readFile(dir / "game.raw"), readFile(dir / "preview.raw")) << n;
        } else {
            EXPECT_EQ(after.out, before.out) << n;
        }
    }
    // At least five sections are translated, so the loop has compared something.
    EXPECT_GE(translated, 5);
    const std::string input = readFile(dir / "demo.sfc"), output = readFile(dir / "out" / "demo-fr.sfc");

    // The header's checksum, summed here on its own: every byte, the field
    // counted as FF FF 00 00 (the image is 1 MiB, so nothing is mirrored).
    ASSERT_EQ(output.size(), 0x100000u);
    unsigned sum = 0;
    for (size_t i = 0; i < output.size(); ++i)
        sum += i >= 0x7FDC && i < 0x7FE0 ? (i < 0x7FDE ? 0xFFu : 0u) : static_cast<uint8_t>(output[i]);
    // Only the low 16 bits are kept.
    sum &= 0xFFFF;
    const auto word = [&](size_t at) { return static_cast<uint8_t>(output[at]) | static_cast<uint8_t>(output[at + 1]) << 8; };
    // Both words are little-endian, the checksum at 0x7FDE and its complement at 0x7FDC: a sum of
    // 0x1234 is stored 34 12, its complement 0xEDCB as CB ED.
    EXPECT_EQ(word(0x7FDE), static_cast<int>(sum));
    EXPECT_EQ(word(0x7FDC), static_cast<int>(sum ^ 0xFFFF));
    char line[48];
    // insert reports the new checksum beside the demo ROM's old one, 7007.
    std::snprintf(line, sizeof line, "Checksum: %04X (was 7007)\n", sum);
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;

    const std::vector<uint8_t> source(input.begin(), input.end()), target(output.begin(), output.end());
    for (const char* patch : {"demo-fr.ips", "demo-fr.bps"}) {
        const std::string bytes = readFile(dir / "out" / patch);
        const std::vector<uint8_t> p(bytes.begin(), bytes.end());
        // Applied to the demo ROM, each patch must give the translated ROM byte for byte.
        const auto applied = std::string(patch).ends_with(".ips") ? scrivel::rom::applyIpsPatch(source, p)
                                                                  : scrivel::rom::applyBpsPatch(source, p);
        ASSERT_TRUE(applied.ok()) << applied.error;
        EXPECT_EQ(applied.bytes, target) << patch;
    }
}

TEST_F(Cli, FontsPngWritesSheetsThatLoadBackAsTheFonts)
{
    // --png writes picture sheets of the fonts beside the binary files.
    CliRun run = runCli("fonts data --png", dir.str());
    ASSERT_EQ(run.status, 0) << run.err;
    struct Sheet {
        const char* name;
        int width, height;
        scrivel::render::FontLoad (*load)(const std::string&);
        std::span<const uint8_t> font;
    };
    // Each sheet's size, its loader and the built-in font bytes it must load back as.
    for (const Sheet& sheet : {Sheet{"gamefont.png", 128, 2544, scrivel::render::loadGameFontFile,
                                     scrivel::render::GameFont},
                               Sheet{"previewfont.png", 256, 128, scrivel::render::loadPreviewFontFile,
                                     scrivel::render::PreviewFont}}) {
        const std::string path = (dir / "data" / sheet.name).string();
        common::PngReadResult png = common::readPng(path);
        ASSERT_TRUE(png.ok()) << png.error;
        EXPECT_EQ(png.image.width, sheet.width);
        EXPECT_EQ(png.image.height, sheet.height);
        // White glyphs on black.
        for (size_t i = 0; i < png.image.pixels.size(); i += 4) {
            const uint8_t* p = png.image.pixels.data() + i;
            // Every pixel is opaque and pure black or pure white.
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2] && (p[0] == 0 || p[0] == 0xFF) && p[3] == 0xFF) << i / 4;
        }
        scrivel::render::FontLoad font = sheet.load(path);
        ASSERT_TRUE(font.ok()) << font.error;
        // Loading the sheet back gives exactly the built-in font bytes.
        EXPECT_TRUE(std::equal(font.bytes.begin(), font.bytes.end(), sheet.font.begin(), sheet.font.end()))
            << sheet.name;
    }
}

TEST_F(Cli, RenderDrawsWithTheDataFilesFontsAndExitsOneWhenALineCannotBeUsed)
{
    ASSERT_EQ(runCli("fonts data --png", dir.str()).status, 0);
    const std::string blocks = scrivel::testing_rom::EditorDataFile;
    writeFile(dir / "sheets.txt", blocks + ".GAMEFONT data/gamefont.png\r\n.PREVIEWFONT data/previewfont.png\r\n");
    writeFile(dir / "bad.txt", blocks + ".GAMEFONT ROM 1FFF00\r\n.PREVIEWFONT data/none.png\r\n");

    CliRun plain = runCli("render rom.sfc blocks.txt 0 2 --raw plain.raw", dir.str());
    CliRun sheets = runCli("render rom.sfc sheets.txt 0 2 --raw sheets.raw", dir.str());
    ASSERT_EQ(sheets.status, 0) << sheets.err;
    // Drawn from the sheets, the screen matches the built-in fonts byte for byte.
    EXPECT_EQ(sheets.out, plain.out);
    EXPECT_EQ(readFile(dir / "sheets.raw"), readFile(dir / "plain.raw"));

    CliRun bad = runCli("render rom.sfc bad.txt 0 2", dir.str());
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    const std::string told = bad.err;
    // rfind at position 0 tests that standard error starts with this text.
    EXPECT_EQ(told.rfind("ROM loaded successfully!\nError: the game font at 1FFF00 (file offset FFF00) runs past", 0), 0u)
        << told;
    EXPECT_NE(told.find("  bad.txt, line 5: the stand-in game font stays in use.\nError: "), std::string::npos) << told;
    EXPECT_NE(told.find("/data/none.png: cannot be opened: No such file or directory\n"
                        "  bad.txt, line 6: the stand-in preview font stays in use.\n"),
              std::string::npos)
        << told;
}

TEST(CliDemo, EveryDemoStringRendersInEveryViewMode)
{
    const std::string demo = DEMO_DIR;
    ASSERT_TRUE(std::filesystem::exists(demo + "/demo.sfc"));
    std::string blocks = readFile(demo + "/demo-blocks.txt");
    int block = 0;
    // For each of the four view modes, blocks are tried from 0 until string 0 fails to render,
    // taken as the end of the blocks.
    for (const std::string options : {"", "--hide-codes", "--vwf", "--hide-codes --vwf"}) {
        for (block = 0;; ++block) {
            CliRun first = runCli("render demo.sfc demo-blocks.txt " + std::to_string(block) + " 0 " + options, demo);
            if (first.status != 0) break;
            for (int n = 1;; ++n) {
                CliRun run = runCli("render demo.sfc demo-blocks.txt " + std::to_string(block) + " " +
                                     std::to_string(n) + " " + options, demo);
                // The first failing string must fail for lying past the string list, not for any
                // other reason.
                if (run.status != 0) {
                    EXPECT_NE(run.err.find("is not in the string list"), std::string::npos) << run.err;
                    break;
                }
                // Each rendered string prints exactly its three lines.
                EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
            }
        }
        // The demo must give at least two blocks in every mode.
        EXPECT_GE(block, 2) << options;
    }
}

TEST(CliDemo, TheDemosFontSheetsDrawAsTheStandIns)
{
    const std::string demo = DEMO_DIR;
    TempDir dir;
    std::filesystem::copy_file(demo + "/demo.tbl", dir / "demo.tbl");  // the table the data file names
    // The demo's data file plus lines naming the demo's sheets; the runs start in the demo folder
    // and reach this file by full path.
    writeFile(dir / "sheets.txt", readFile(demo + "/demo-blocks.txt") + "\n.GAMEFONT " + demo + "/gamefont.png\n" +
                                      ".PREVIEWFONT " + demo + "/previewfont.png\n");
    const std::string data = (dir / "sheets.txt").string();
    for (const std::string view : {"1 2", "0 1 --script Dumps/001A8000.txt --vwf"}) {
        CliRun plain = runCli("render demo.sfc demo-blocks.txt " + view + " --raw " + (dir / "plain.raw").string(), demo);
        CliRun sheets = runCli("render demo.sfc " + data + " " + view + " --raw " + (dir / "sheets.raw").string(), demo);
        ASSERT_EQ(sheets.status, 0) << sheets.err;
        EXPECT_EQ(sheets.out, plain.out);
        EXPECT_EQ(readFile(dir / "sheets.raw"), readFile(dir / "plain.raw")) << view;
    }
}


// A copy of the demo (ROM, data file and the table it names) in the folder
// "game" of a fresh folder; the twin runs from the fresh folder.
struct DemoCopy {
    TempDir dir;
    // Copies the three files so each test may write, delete or create beside them without touching
    // the demo.
    DemoCopy()
    {
        std::filesystem::create_directory(dir / "game");
        for (const char* name : {"demo.sfc", "demo-blocks.txt", "demo.tbl"})
            std::filesystem::copy_file(std::filesystem::path(DEMO_DIR) / name, dir / "game" / name);
    }
    // The Dumps folder inside game, where dump writes when --into is not given.
    std::filesystem::path dumps() const { return dir / "game" / "Dumps"; }
};

// dump's output when it makes all three files, in the data file's block order; each line is 21
// characters, the first 12 the file name.
const char* const DemoDumpLines = "001A8000.txt created\n001D8000.txt created\n001B8000.txt created\n";

TEST(CliDump, WritesWhatTheEditorWritesForEveryBlock)
{
    DemoCopy demo;
    CliRun run = runCli("dump game/demo.sfc game/demo-blocks.txt", demo.dir.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, DemoDumpLines);

    // The editor on the same files makes each block's file as the user selects it.
    TempDir editorDir;
    for (const char* name : {"demo.sfc", "demo-blocks.txt", "demo.tbl"})
        std::filesystem::copy_file(demo.dir / "game" / name, editorDir / name);
    // A headless editor whose platform hands over queued choices instead of dialogs: the ROM
    // first, then the data file, as openRom asks for them.
    platform::ScriptedPlatform platform;
    scrivel::editor::EditorState state;
    scrivel::editor::HexModel hex;
    scrivel::editor::HeadlessEditorView view;
    scrivel::editor::EditorCommands commands(state, hex, view, platform);
    commands.initialise();
    platform.queueChoice((editorDir / "demo.sfc").string());
    platform.queueChoice((editorDir / "demo-blocks.txt").string());
    commands.openRom();
    ASSERT_TRUE(state.table);
    for (int block = 0; block < 3; ++block) {
        // Selecting a block makes the editor write its script file into Dumps beside the copied
        // ROM.
        view.blocks.select(block);
        commands.selectBlock();
        // Block b's line starts at b × 21; its first 12 characters are the file name, so block 1
        // gives 001D8000.txt.
        const std::string name = std::string(DemoDumpLines).substr(static_cast<size_t>(block) * 21, 12);
        const std::string made = readFile(editorDir / "Dumps" / name);
        EXPECT_EQ(readFile(demo.dumps() / name), made) << name;
        // After a section's .ENDS comes a comment line with the original text.
        EXPECT_NE(made.find(".ENDS\r\n// "), std::string::npos) << name;  // the originals are there
    }
}

TEST(CliDump, NeverTouchesAFileThatExists)
{
    DemoCopy demo;
    std::filesystem::create_directory(demo.dumps());
    writeFile(demo.dumps() / "001D8000.txt", std::string("mine"));
    // The kept file's time is set a day back, so even a rewrite of the same content would show.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(demo.dumps() / "001D8000.txt", old);

    CliRun run = runCli("dump game/demo.sfc game/demo-blocks.txt", demo.dir.str());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "001A8000.txt created\n001D8000.txt kept (exists)\n001B8000.txt created\n");
    EXPECT_EQ(readFile(demo.dumps() / "001D8000.txt"), "mine");
    EXPECT_EQ(std::filesystem::last_write_time(demo.dumps() / "001D8000.txt"), old);

    const std::string first = readFile(demo.dumps() / "001A8000.txt");
    // A second run finds all three and keeps them all.
    run = runCli("dump game/demo.sfc game/demo-blocks.txt", demo.dir.str());
    EXPECT_EQ(run.out, "001A8000.txt kept (exists)\n001D8000.txt kept (exists)\n001B8000.txt kept (exists)\n");
    EXPECT_EQ(readFile(demo.dumps() / "001A8000.txt"), first);
}

TEST(CliDump, TableOptionAndFolderOptionStandInForTheDefaults)
{
    DemoCopy demo;
    writeFile(demo.dir / "empty.tbl", std::string("# no entries\n"));
    // --into names a folder two levels deep that does not yet exist; the files go there and no
    // Dumps folder is made.
    CliRun run = runCli("dump game/demo.sfc game/demo-blocks.txt --table empty.tbl --into out/scripts", demo.dir.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, DemoDumpLines);
    EXPECT_FALSE(std::filesystem::exists(demo.dumps()));
    // With no entry every byte reads by the game's own code.
    const std::string file = readFile(demo.dir / "out" / "scripts" / "001A8000.txt");
    // String 0 comes out as three empty lines, its original below .ENDS written as [$ codes.
    EXPECT_NE(file.find(".STRING 0\r\n\r\n\r\n\r\n.ENDS\r\n// [$"), std::string::npos) << file.substr(0, 200);
}

TEST(CliDump, WrongTableIsAnErrorAndWritesNothing)
{
    struct Case {
        const char* what;
        std::string options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"--table with a bad line", "--table bad.tbl", "bad.tbl:2: not a table entry: 0A"},
        {"--table missing", "--table none.tbl", "none.tbl: cannot read the table"},
        {"the data file's table missing", "", "demo.tbl: cannot read the table"},
    };
    for (const Case& c : cases) {
        DemoCopy demo;
        // The second line of bad.tbl, 0A, has no =; every case writes the file, only the first
        // names it.
        writeFile(demo.dir / "bad.tbl", std::string("00=0\n0A\n"));
        // The third case deletes the table the data file names and passes no --table.
        if (c.options.empty()) std::filesystem::remove(demo.dir / "game" / "demo.tbl");
        CliRun run = runCli("dump game/demo.sfc game/demo-blocks.txt --into out " + c.options, demo.dir.str());
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find("Error: "), std::string::npos) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        // A table error stops dump before any folder or file is made.
        EXPECT_FALSE(std::filesystem::exists(demo.dir / "out")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(demo.dumps())) << c.what;
    }
    // render takes --table as well, and refuses a wrong one the same way.
    DemoCopy demo;
    writeFile(demo.dir / "bad.tbl", std::string("00=0\n0A\n"));
    CliRun run = runCli("render game/demo.sfc game/demo-blocks.txt 0 0 --table bad.tbl", demo.dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("bad.tbl:2: not a table entry: 0A"), std::string::npos) << run.err;
    // The right table named by --table renders.
    EXPECT_EQ(runCli("render game/demo.sfc game/demo-blocks.txt 0 0 --table game/demo.tbl", demo.dir.str()).status, 0);
}

// What a careful user (or a bad download) may name in any file's place: a
// pipe nobody writes to, a folder, an endless device and a file past the
// size limit. Each role refuses each at once (the run is stopped after 10
// seconds, which counts as hanging), says why, and writes nothing.
TEST_F(Cli, HostileFilesAreRefusedInEveryRole)
{
    std::filesystem::create_directory(dir / "hostile");
    const std::string blocks = scrivel::testing_rom::EditorDataFile;
    struct Kind {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Kind kinds[] = {
        {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"oversized",
         [](const std::filesystem::path& p) {
             writeFile(p, std::string("x"));
             // 64 MiB plus one byte, just past a 64 MiB limit.
             std::filesystem::resize_file(p, (uint64_t{64} << 20) + 1);  // sparse: costs no disk
         }},
    };
    struct Role {
        const char* name;
        const char* extension;
        // The arguments, with HOSTILE for the hostile file's path; the
        // data file data.txt is the fixture's with the line given.
        std::string arguments;
        std::string dataLine;
    };
    // The hostile file stands as an argument, as a line in data.txt, or for the two script roles
    // as Dumps/001A8000.txt, which insert and check read.
    const Role roles[] = {
        {"ROM", ".sfc", "insert HOSTILE blocks.txt out.sfc", ""},
        {"data file", ".txt", "insert rom.sfc HOSTILE out.sfc", ""},
        {"table", ".tbl", "dump rom.sfc data.txt", ".TABLE HOSTILE"},
        {"script file", ".txt", "insert rom.sfc blocks.txt out.sfc", ""},
        {"script file, checked", ".txt", "check rom.sfc blocks.txt", ""},
        {"font", ".bin", "render rom.sfc data.txt 0 0 --raw out.raw", ".GAMEFONT HOSTILE"},
        {"sheet", ".png", "render rom.sfc data.txt 0 0 --raw out.raw", ".PREVIEWFONT HOSTILE"},
    };
    for (const Role& role : roles) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(role.name) + ", " + kind.name);
            // Clears what the previous case made, since a FIFO, folder or link left behind would
            // change the next case.
            std::filesystem::remove_all(dir / "Dumps");
            std::filesystem::remove_all(dir / "hostile");
            std::filesystem::create_directory(dir / "hostile");
            const bool script = std::string(role.name).starts_with("script");
            const std::filesystem::path hostile =
                script ? dir / "Dumps" / "001A8000.txt" : dir / "hostile" / (std::string("file") + role.extension);
            if (script) std::filesystem::create_directory(dir / "Dumps");
            kind.make(hostile);
            std::string arguments = role.arguments, line = role.dataLine;
            if (const size_t at = arguments.find("HOSTILE"); at != std::string::npos)
                arguments.replace(at, 7, testing_support::shellQuoted(hostile.string()));
            if (const size_t at = line.find("HOSTILE"); at != std::string::npos) line.replace(at, 7, hostile.string());
            // data.txt is the fixture's data file plus the role's line, an empty one for roles
            // naming the file as an argument.
            writeFile(dir / "data.txt", blocks + line + "\r\n");

            // timeout stops a run after 10 seconds and exits with its own status, so a hang fails
            // the status check.
            const CliRun refused = runCli(arguments, dir.str(), "timeout 10");
            EXPECT_EQ(refused.status, 1) << refused.err;
            EXPECT_NE(refused.err.find("Error"), std::string::npos)
                << "standard error: [" << refused.err << "]\nstandard output: [" << refused.out << "]";
            EXPECT_FALSE(std::filesystem::exists(dir / "out.sfc"));
            EXPECT_FALSE(std::filesystem::exists(dir / "out.raw"));
            // The script roles make Dumps themselves, so only the others can check that none was
            // created.
            if (!script) {
                EXPECT_FALSE(std::filesystem::exists(dir / "Dumps"));
            }
        }
    }
}

}  // namespace
