// scrivel-cli fonts DIR [--png]: writes the program's fixed picture data into
// DIR, and with --png the two fonts also as sheets to edit in a paint program.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "platform/FileSystem.h"
#include "render/FontSheets.h"
#include "render/Fonts.h"

namespace scrivel::cli {

namespace {

bool writeBytes(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* f = platform::openStream(path, "wb");
    if (!f) return false;
    // The stream is closed even when the write came up short, and the result is false if either
    // the write or the close failed.
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

Severity runFonts(const std::string& folder, bool sheets)
{
    std::error_code ec;
    // A failure to create the folder is not reported here; it surfaces as the first failed write
    // below.
    std::filesystem::create_directories(platform::pathFromUtf8(folder), ec);
    const auto inFolder = [&folder](const char* name) { return platform::inFolder(folder, name); };
    const render::Fonts& fonts = render::builtInFonts();

    // The tiles as RGB565 values, little-endian.
    std::vector<uint8_t> tiles;
    for (const render::WindowTile& tile : fonts.windowTiles)
        for (uint16_t pixel : tile) {
            // Low byte first: the pixel 0xF81F is stored as 1F F8.
            tiles.push_back(static_cast<uint8_t>(pixel & 0xFF));
            tiles.push_back(static_cast<uint8_t>(pixel >> 8));
        }

    struct Output {
        const char* name;
        const uint8_t* data;
        size_t size;
    };
    // The files are written in this order, and the first failure stops the loop, so any files
    // written before it stay on disk.
    const Output outputs[] = {
        {"gamefont.bin", fonts.game.data(), fonts.game.size()},
        {"labelfont.bin", fonts.label.data(), fonts.label.size()},
        {"previewfont.bin", fonts.preview.data(), fonts.preview.size()},
        {"windowtiles.bin", tiles.data(), tiles.size()},
    };
    for (const Output& out : outputs) {
        if (!writeBytes(inFolder(out.name), out.data, out.size)) {
            std::cerr << "Error: Could not write " << inFolder(out.name) << '\n';
            return Severity::Error;
        }
    }
    // Without --png, the four binary files are the whole output.
    if (!sheets) return Severity::Info;
    std::string error = render::writeGameFontSheet(inFolder("gamefont.png"), fonts.game);
    // The preview sheet is attempted only when the game font sheet was written; whichever fails
    // first gives the message.
    if (error.empty()) error = render::writePreviewFontSheet(inFolder("previewfont.png"), fonts.preview);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return Severity::Error;
    }
    return Severity::Info;
}

}  // namespace

void addFontsCommand(CLI::App& app, CommandAction& chosen)
{
    // Shared pointers keep the option targets alive after this function returns, so CLI11 writes
    // into the same values the stored action later reads.
    auto folder = std::make_shared<std::string>();
    auto sheets = std::make_shared<bool>(false);
    CLI::App* command = app.add_subcommand(
        "fonts", "write gamefont.bin, labelfont.bin, previewfont.bin and windowtiles.bin into DIR");
    command->add_option("DIR", *folder, "the folder (made when missing)")
        ->type_name("FOLDER")
        ->required()
        ->transform(absolutePath());
    command->add_flag("--png", *sheets,
                      "also write gamefont.png and previewfont.png: the fonts as sheets of\n"
                      "white glyphs on black, one pixel per pixel, to edit and load back");
    command->group("Commands");
    command->callback([&chosen, folder, sheets] { chosen = [folder, sheets] { return runFonts(*folder, *sheets); }; });
}

}  // namespace scrivel::cli
