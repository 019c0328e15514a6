/*
 * Turns a data file's .GAMEFONT and .PREVIEWFONT lines into font bytes and installs them in the
 * session. parseGameFontArgument decides between a ROM address and a file. loadDataFileFonts loads
 * each present line and gathers every failure into one message. useDataFileFonts resets the
 * session to the built-in fonts before putting the loaded ones in, and dropFontsFromRom undoes
 * only a game font read from the ROM.
 */
#include "SessionFonts.h"

#include <cctype>

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "render/FontSheets.h"
#include "render/Fonts.h"
#include "rom/Pointers.h"

namespace scrivel::editor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// word must be upper case, since only text's letters are upper-cased. The lengths must also match,
// so "ROMS" does not equal "ROM".
bool equalsIgnoringCase(const std::string& text, const char* word)
{
    size_t i = 0;
    for (; word[i] != '\0'; ++i)
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return i == text.size();
}

// One to six hexadecimal digits, "$" allowed before them: a 24-bit address.
std::optional<uint32_t> hexAddress(const std::string& text)
{
    // A leading "$" is skipped, so "$" alone or empty text has no digits and fails. At most six
    // digits keeps the value within 24 bits; "$3E8000" gives 0x3E8000.
    const size_t start = !text.empty() && text[0] == '$' ? 1 : 0;
    const size_t digits = text.size() - start;
    if (digits < 1 || digits > 6) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

// Only spaces and tabs are removed.
std::string trimmed(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

render::FontLoad loadGameFont(const rom::DirectiveLine& line, const std::string& dataFilePath,
                              std::span<const uint8_t> romImage, bool romLoaded)
{
    const GameFontSource source = parseGameFontArgument(line.argument);
    // The checks run in order: a parse error first, then a file path, then whether a ROM is
    // loaded. Only after all three is the image read at the address's file offset.
    if (!source.error.empty()) return {{}, source.error};
    if (!source.romAddress) return render::loadGameFontFile(fontFilePath(dataFilePath, source.path));
    if (!romLoaded) return {{}, "Error: the game font is to be read from the ROM, but no ROM is loaded"};
    return render::gameFontFromImage(romImage, rom::snesToFileOffset(*source.romAddress), *source.romAddress);
}

render::FontLoad loadPreviewFont(const rom::DirectiveLine& line, const std::string& dataFilePath)
{
    if (line.argument.empty()) return {{}, "Error: .PREVIEWFONT names no font: give a .bin or .png file"};
    return render::loadPreviewFontFile(fontFilePath(dataFilePath, line.argument));
}

}  // namespace

GameFontSource parseGameFontArgument(const std::string& argument)
{
    GameFontSource source;
    const std::string text = trimmed(argument);
    if (text.empty()) {
        source.error = "Error: .GAMEFONT names no font: give ROM and an address, or a .bin or .png file";
        return source;
    }
    size_t wordEnd = 0;
    while (wordEnd < text.size() && !isBlank(text[wordEnd])) ++wordEnd;
    // Only the first blank-delimited word is tested. "rom 3E8000" selects the ROM, while
    // "ROMfont.bin" or any other first word makes the whole trimmed text the path.
    if (!equalsIgnoringCase(text.substr(0, wordEnd), "ROM")) {
        source.path = text;
        return source;
    }
    const std::string address = trimmed(text.substr(wordEnd));
    source.romAddress = hexAddress(address);
    // "ROM" with nothing after it, a non-hex address or an address over six digits yields an error
    // quoting what was found.
    if (!source.romAddress)
        source.error = "Error: .GAMEFONT ROM needs the font's SNES address in hexadecimal, such as 3E8000; " +
                       (address.empty() ? std::string("none is given") : "found \"" + address + "\"");
    return source;
}

std::string fontFilePath(const std::string& dataFilePath, const std::string& path)
{
    return platform::pathBeside(dataFilePath, path);
}

DataFileFonts loadDataFileFonts(const rom::DataFileContents& dataFile, const std::string& dataFilePath,
                                std::span<const uint8_t> romImage, bool romLoaded)
{
    DataFileFonts fonts;
    const std::string dataFileName = platform::fileNameOf(dataFilePath);
    // Each failure appends its message with the data file's name and line number, separated from
    // earlier ones by a newline, so the problems of both lines reach the user together.
    auto note = [&](const rom::DirectiveLine& line, const std::string& error, const char* which) {
        if (!fonts.error.empty()) fonts.error += '\n';
        fonts.error += error + "\n  " + dataFileName + ", line " + std::to_string(line.lineNumber) +
                       ": the stand-in " + which + " stays in use.";
    };
    if (dataFile.gameFont) {
        render::FontLoad load = loadGameFont(*dataFile.gameFont, dataFilePath, romImage, romLoaded);
        if (load.ok())
            fonts.game = std::make_shared<const std::vector<uint8_t>>(std::move(load.bytes));
        else
            note(*dataFile.gameFont, load.error, "game font");
    }
    if (dataFile.previewFont) {
        render::FontLoad load = loadPreviewFont(*dataFile.previewFont, dataFilePath);
        if (load.ok())
            fonts.preview = std::make_shared<const std::vector<uint8_t>>(std::move(load.bytes));
        else
            note(*dataFile.previewFont, load.error, "preview font");
    }
    return fonts;
}

std::string useDataFileFonts(EditorState& state)
{
    DataFileFonts loaded = loadDataFileFonts(state.dataFile, state.dataFilePath, state.romImage, state.romLoaded);
    const render::Fonts& builtIn = render::builtInFonts();
    state.loadedGameFont = std::move(loaded.game);
    state.loadedPreviewFont = std::move(loaded.preview);
    // The built-in fonts are set first, so a missing or failed line leaves the built-in font in
    // use rather than one from an earlier data file.
    state.fonts = builtIn;
    if (state.loadedGameFont) state.fonts.game = *state.loadedGameFont;
    if (state.loadedPreviewFont) state.fonts.preview = *state.loadedPreviewFont;
    return loaded.error;
}

void dropFontsFromRom(EditorState& state)
{
    // Keeps the game font when it came from a file or when there is no .GAMEFONT line. The preview
    // font is never touched here.
    if (!state.dataFile.gameFont || !parseGameFontArgument(state.dataFile.gameFont->argument).romAddress) return;
    state.loadedGameFont.reset();
    state.fonts.game = render::builtInFonts().game;
}

}  // namespace scrivel::editor
