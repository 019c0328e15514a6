// scrivel-cli render ROM DATA BLOCK STRING: Open ROM and Load Text Block
// Data File with the given files, then the selection of a block and a
// string, exactly as the desktop program runs them; prints status panel 0,
// the hex window's bytes and status panel 1.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "TwinSession.h"
#include "editor/EditorTexts.h"
#include "platform/FileSystem.h"
#include "png/Png.h"

namespace scrivel::cli {

namespace {

using namespace scrivel::editor;

// Parsed render arguments. block stays text until runRender tells an address from a list entry. An
// empty rawOut or pngOut writes no file.
struct RenderRequest {
    std::string rom;
    std::string dataFile;
    std::string block;
    std::string string;
    bool hideCodes = false;
    bool variableWidth = false;
    bool previewFont = false;
    std::string script;  // the translation shown, the editor holding this file
    std::string table;   // in place of the data file's .TABLE line
    std::string rawOut;
    std::string pngOut;
};

// Six or eight hexadecimal digits, as check prints a block: its pointer
// table address. Anything shorter is the block list's entry.
std::optional<uint32_t> blockAddressText(const std::string& text)
{
    // Exactly six or eight hex digits: "1A8000" and "001A8000" both give 0x1A8000, and "12" is
    // left to be read as a list entry. A six-digit decimal such as "123456" is all hex digits, so
    // it is taken as an address.
    if ((text.size() != 6 && text.size() != 8) || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    // The checks above rule out a throw: at most eight hex digits always fit in unsigned long.
    return static_cast<uint32_t>(std::stoul(text, nullptr, 16));
}

const CLI::Validator& blockArgument()
{
    // Built once and reused. It follows CLI11's rule that an empty string means the value is
    // accepted, which is also how the result of decimalIndex is read here.
    static const CLI::Validator check(
        [](const std::string& text) {
            if (blockAddressText(text) || decimalIndex()(text).empty()) return std::string();
            return "must be a block's entry from 0 or its pointer table address (1A8000), got " + text;
        },
        "");
    return check;
}

// Writes the first visibleCount pixels as two bytes each, low byte first: 0xF800 becomes 00 F8.
// Returns false when opening, writing or closing fails.
bool writeRaw(const std::string& path, const render::Picture& picture)
{
    std::FILE* f = platform::openStream(path, "wb");
    if (!f) return false;
    std::string bytes;
    bytes.reserve(picture.visibleCount() * 2);
    for (size_t i = 0; i < picture.visibleCount(); ++i) {
        bytes.push_back(static_cast<char>(picture.pixels[i] & 0xFF));
        bytes.push_back(static_cast<char>(picture.pixels[i] >> 8));
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and its own failure also counts.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

Severity runRender(const RenderRequest& request)
{
    // The message box is standard error.
    TwinSession session;
    EditorState& state = session.state;
    HeadlessEditorView& view = session.view;
    EditorCommands& commands = session.commands;
    // Every refusal goes through the session, so it prints as an error and returns Error.
    const auto refuse = [&](const std::string& text) { return session.refuse(text); };
    commands.tableFile = request.table;
    // Edits reach the commands as they would in the desktop program. The script loaded below
    // causes no render, because textEditorChanged returns while no ROM is loaded.
    view.editor.setChangeHandler([&] { commands.textEditorChanged(); });
    if (!commands.initialise()) return commands.worstSeverity();

    // The options stand as if their items had been checked before Open ROM.
    state.checks.hideCodes = request.hideCodes;
    state.checks.variableWidth = request.variableWidth;
    state.checks.romInPreviewFont = request.previewFont;
    state.checks.showTranslation = !request.script.empty();
    view.setStatusText(1, viewOptionsText(state.checks));
    // Loaded before opening the ROM. Script files are off in the session, so selecting a block
    // keeps this text instead of loading the block's own file.
    if (!request.script.empty() && !view.editor.loadFromFile(request.script))
        return refuse("Error: Could not open script file!\n" + request.script);

    if (const Severity opened = session.open(request.rom, request.dataFile); isFailure(opened)) return opened;

    int block = 0;
    // An address picks the first block whose pointer table is at it, and its position in the data
    // file is the list entry.
    if (const std::optional<uint32_t> address = blockAddressText(request.block)) {
        const auto& blocks = state.dataFile.blocks;
        const auto found = std::find_if(blocks.begin(), blocks.end(),
                                        [&](const rom::BlockLine& b) { return b.address == *address; });
        if (found == blocks.end()) {
            char hex[16];
            // At least six digits: 0x1A8000 prints as "1A8000", matching how the argument was
            // accepted.
            std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(*address));
            return refuse(std::string("Error: No block of the data file has its pointer table at ") + hex + ".");
        }
        block = static_cast<int>(found - blocks.begin());
    } else {
        block = indexValue(request.block);
    }
    // The entry is checked against the block list as filled from the data file.
    if (block >= view.blocks.count())
        return refuse("Error: Block " + std::to_string(block) + " is not in the block list (" +
                      itemsHint(view.blocks.count()) + ").");
    // The list is selected first because selectBlock reads the list's selection, just as after a
    // click.
    view.blocks.select(block);
    commands.selectBlock();
    const int string = indexValue(request.string);
    if (string >= view.strings.count())
        return refuse("Error: String " + std::to_string(string) + " is not in the string list (" +
                      itemsHint(view.strings.count()) + ").");
    view.strings.select(string);
    // Selecting the string renders it and fills status panel 0 with where it is.
    commands.selectString(true);
    // An error told while selecting ends the command before anything is printed or written.
    if (isFailure(commands.worstSeverity())) return commands.worstSeverity();

    const HexModel& hex = session.hex;
    // Three lines go out: the string's position, its bytes in hex, and the view options.
    std::cout << view.status[0] << '\n' << hexByteList(hex.bytes.data(), hex.count) << '\n' << view.status[1] << '\n';
    std::cout.flush();

    const render::Picture& picture = state.rendered.picture;
    // The raw file is written first; if it fails, no PNG is attempted.
    if (!request.rawOut.empty() && !writeRaw(request.rawOut, picture))
        return refuse("Error: Could not write " + request.rawOut);
    if (!request.pngOut.empty()) {
        // writePng returns an empty string on success and otherwise the reason.
        const std::string error =
            common::writePng(request.pngOut, common::rgb565ToImage(picture.pixels.data(), picture.width, picture.height));
        if (!error.empty()) return refuse("Error: Could not write " + request.pngOut + ": " + error);
    }
    return commands.worstSeverity();
}

}  // namespace

void addRenderCommand(CLI::App& app, CommandAction& chosen)
{
    auto request = std::make_shared<RenderRequest>();
    CLI::App* command = app.add_subcommand(
        "render",
        "Draw string STRING (from 0) of block BLOCK as the script editor shows it,\n"
        "with ROM and its text block data file DATA; print where the string is\n"
        "(its address, pointer and pointer table entry), its bytes in hexadecimal\n"
        "and the view options it was drawn with.");
    addFileArgument(command, "ROM", request->rom, "the ROM image");
    addFileArgument(command, "DATA", request->dataFile, "the text block data file");
    // The validator accepts either form, and runRender tells them apart again with
    // blockAddressText.
    command->add_option("BLOCK", request->block,
                        "the block: its entry in the block list (from 0), or its pointer table address in\n"
                        "hexadecimal as check prints it (1A8000 or 001A8000)")
        ->type_name("BLOCK")
        ->required()
        ->check(blockArgument());
    command->add_option("STRING", request->string, "the string's number in the block (from 0)")
        ->type_name("NUMBER")
        ->required()
        ->check(decimalIndex());
    command->add_flag("--hide-codes", request->hideCodes, "draw no control codes (View > Hide Control Codes)");
    command->add_flag("--vwf", request->variableWidth, "place glyphs by their width (View > Use VWF Routine)");
    command->add_flag("--preview-font", request->previewFont,
                      "draw the ROM's string with the preview font, as a translated ROM shows in the\n"
                      "game once its font is in place (View > Draw ROM Text in Preview Font)");
    command->add_option("--script", request->script,
                        "draw the string's translation from the script file FILE, as the game will\n"
                        "(View > Display Translated Text)")
        ->option_text("FILE")
        ->transform(absolutePath());
    command->add_option("--table", request->table, "the table file, in place of the data file's .TABLE line")
        ->option_text("FILE")
        ->transform(absolutePath());
    // Built from the renderer's constants, so the help shows the real screen size.
    const std::string screenSize = std::to_string(render::ScreenWidth) + " x " + std::to_string(render::ScreenHeight);
    command->add_option("--raw", request->rawOut, "write the screen (" + screenSize + " RGB565, little-endian)")
        ->option_text("OUT")
        ->transform(absolutePath());
    command->add_option("--png", request->pngOut, "write the screen as a PNG picture")
        ->option_text("OUT")
        ->transform(absolutePath());
    command->group("Commands");
    // Stores the action during parsing; main runs it only once parsing succeeded.
    command->callback([&chosen, request] { chosen = [request] { return runRender(*request); }; });
}

}  // namespace scrivel::cli
