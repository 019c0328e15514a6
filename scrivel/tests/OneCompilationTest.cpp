// What the window previews is what insert puts into the ROM: the preview
// compiles the file's own lines, however narrow the text editor wraps them.

#include <random>

#include "EditorFixture.h"
#include "editor/TranslatedRom.h"
#include "rom/Pointers.h"
#include "rom/StringText.h"
#include "rom/TableFile.h"
#include "script/PreviewCompiler.h"
#include "script/ScriptFile.h"
#include "script/ScriptSections.h"

using namespace scrivel::rom;
using namespace scrivel::script;
using namespace scrivel::editor;
using scrivel::testing_rom::EditorFixture;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// A random translation: a few lines of letters, blanks and codes, now and
// then with lines that hold nothing (inside or at the end), or only blanks.
std::vector<std::string> randomSection(std::mt19937& random)
{
    static const std::vector<std::string> pieces = {"a",     "Hello", " ",          "  ",      "[KEY]",     "[NAME]",
                                                    "[$F8]", "x,y.",  "[COLOR$02]", "[PAUSE]", "[$F0][$12]"};
    std::vector<std::string> lines(1 + random() % 5);
    for (std::string& line : lines) {
        const unsigned length = random() % 4 == 0 ? 0 : random() % 16;
        for (unsigned i = 0; i < length; ++i) line += pieces[random() % pieces.size()];
    }
    return lines;
}

std::vector<uint8_t> stringAt(const std::vector<uint8_t>& rom, uint32_t table, uint32_t bank, int n)
{
    const uint16_t pointer = readPointer(rom, table, n);
    const auto start = static_cast<size_t>(snesToFileOffset(stringAddress(bank, pointer)));
    std::vector<uint8_t> bytes;
    for (size_t i = start; i < rom.size(); ++i) {
        bytes.push_back(rom[i]);
        if (rom[i] == 0xFF) break;
    }
    return bytes;
}

class OneCompilation : public EditorFixture {
protected:
    std::vector<uint8_t> preview() const
    {
        return std::vector<uint8_t>(state.previewBytes.begin(),
                                    state.previewBytes.begin() + static_cast<std::ptrdiff_t>(state.previewCount));
    }
};

TEST_F(OneCompilation, PreviewThroughAWrappingEditorIsWhatInsertWrites)
{
    std::filesystem::create_directory(dir / "Dumps");
    // Room in bank 1A for whatever the translations take.
    writeFile(dir / "free.txt", std::string(scrivel::testing_rom::EditorDataFile) + ".FREE 1AA000 1AFFFF\r\n");
    openRom("rom.sfc", "free.txt");
    commands.toggleTranslatedText();
    const std::string romText = readFile(dir / "rom.sfc");
    const std::vector<uint8_t> romFile(romText.begin(), romText.end());
    std::mt19937 random(18);
    for (int round = 0; round < 40; ++round) {
        // Fixed and variable width, codes shown and hidden, in turn.
        if (round % 2 == 1) commands.toggleHideCodes();
        if (round % 4 == 2) commands.toggleVariableWidth();
        std::vector<std::vector<std::string>> sections(4);
        std::string text = "// header\r\n";
        for (int n = 0; n < 4; ++n) {
            sections[static_cast<size_t>(n)] = randomSection(random);
            text += ".STRING " + std::to_string(n) + "\r\n";
            for (const std::string& line : sections[static_cast<size_t>(n)]) text += line + "\r\n";
            text += ".ENDS\r\n";
        }
        view.editor.setWrapWidth(static_cast<int>(3 + random() % 30));
        view.editor.setText(text);
        ASSERT_TRUE(commands.saveTextFile());

        const TranslatedRom built = buildTranslatedRom(romFile, 0, state.dataFile, (dir / "Dumps").string());
        ASSERT_TRUE(built.ok()) << reportText(built.report);
        for (int n = 0; n < 4; ++n) {
            selectString(n);
            const std::vector<uint8_t> inserted = stringAt(built.romFile, 0x1A8000, 0x1A0000, n);
            if (isTranslated(sections[static_cast<size_t>(n)], {0, 0, sections[static_cast<size_t>(n)].size(), true}))
                EXPECT_EQ(preview(), inserted) << "round " << round << " string " << n;
            EXPECT_EQ(hexBytes(), inserted) << "round " << round << " string " << n;
        }
    }
}

TEST(SectionCompilation, LinesThatHoldNothingAtTheEndAreNoTranslation)
{
    struct Case {
        std::vector<std::string> text;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {{"Hi", "", ""}, {'H', 'i', 0xFF}},                      // the template's shape, typed on its first line
        {{"Hi", "", "Yo", ""}, {'H', 'i', 0xFE, 0xFE, 'Y', 'o', 0xFF}},  // an empty line inside still counts
        {{"Hi", " "}, {'H', 'i', 0xFE, ' ', 0xFF}},              // a line of blanks still counts
        {{"", "", ""}, {0xFF}},
        {{}, {0xFF}},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, PreviewSize> bytes{};
        const size_t count = compileSectionText(c.text, bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)), c.bytes);
        EXPECT_EQ(compiledSectionLength(c.text), c.bytes.size());
    }
}

// Every code the decoder names by itself (the table has no entry for it)
// compiles back to the same bytes, alone, between text and in random runs.
TEST(SectionCompilation, TheDecodersOwnNamesCompileBack)
{
    const TableLoad load = parseTable("41=A\n", "t.tbl");
    ASSERT_TRUE(load.table);
    auto roundTrip = [&](const std::vector<uint8_t>& string) {
        const std::vector<std::string> lines = decodeString(*load.table, string.data(), string.size(), 0);
        std::array<uint8_t, PreviewSize> bytes{};
        const size_t count = compileSectionText(lines, bytes);
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    };
    // A byte and the operands the game reads after it.
    auto token = [](unsigned b) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(b)};
        if (b >= 0xF0 && b <= 0xF6) bytes.push_back(0x12);
        if (b == 0xFC) bytes.insert(bytes.end(), {0x01, 0x02});
        return bytes;
    };
    std::vector<std::vector<uint8_t>> tokens;
    for (unsigned b = 0; b < 0xFF; ++b) tokens.push_back(token(b));
    for (const std::vector<uint8_t>& t : tokens) {
        std::vector<uint8_t> alone = t;
        alone.push_back(0xFF);
        EXPECT_EQ(roundTrip(alone), alone) << std::hex << int(t[0]);
        std::vector<uint8_t> between = {0x41};
        between.insert(between.end(), t.begin(), t.end());
        between.insert(between.end(), {0x41, 0xFF});
        EXPECT_EQ(roundTrip(between), between) << std::hex << int(t[0]);
    }
    std::mt19937 random(5);
    const std::vector<uint8_t> codes = {0x41, 0x20, 0xF0, 0xF6, 0xF7, 0xFA, 0xFC, 0xFD, 0xFE};
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> string;
        for (unsigned i = random() % 8; i > 0; --i) {
            const std::vector<uint8_t> t = token(codes[random() % codes.size()]);
            string.insert(string.end(), t.begin(), t.end());
        }
        string.push_back(0xFF);
        EXPECT_EQ(roundTrip(string), string) << round;
    }
    // [BR] is matched whole and in any case; [KEY], [NAME] and [CLRSCR] keep
    // their codes.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> names = {
        {"[BR]", {0xFD, 0xFF}},          {"[br]", {0xFD, 0xFF}}, {"[BRX]", {'[', 'B', 'R', 'X', ']', 0xFF}},
        {"[KEY][NAME][CLRSCR]", {0xF6, 0xF4, 0xF5, 0xFF}}, {"[CHOICE]", {0xFD, 0xFF}},
    };
    for (const auto& [line, expected] : names) {
        std::array<uint8_t, PreviewSize> bytes{};
        const size_t count = compileSectionText(std::vector<std::string>{line}, bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)), expected)
            << line;
    }
}

}  // namespace
