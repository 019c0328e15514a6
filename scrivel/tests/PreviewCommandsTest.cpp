#include "EditorFixture.h"
#include "script/ScriptFile.h"

using namespace scrivel::rom;
using namespace scrivel::render;
using namespace scrivel::script;
using namespace scrivel::editor;
using scrivel::testing_rom::EditorFixture;
using testing_support::writeFile;

namespace {

using Preview = EditorFixture;

const char* const Translation =
    "// header\r\n"
    ".STRING 0\r\nHi\r\n[KEY]You\r\n.ENDS\r\n"
    ".STRING 1\r\n\r\n.ENDS\r\n"
    ".STRING 10\r\nTen\r\n.ENDS\r\n";

class PreviewWithTranslation : public EditorFixture {
protected:
    PreviewWithTranslation()
    {
        std::filesystem::create_directory(dir / "Dumps");
        writeFile(dumps("001A8000.txt"), std::string(Translation));
        openRom();
    }
};

TEST_F(PreviewWithTranslation, DisplayTranslatedTextCompilesTheSection)
{
    commands.toggleTranslatedText();
    EXPECT_TRUE(state.checks.showTranslation);
    const std::vector<uint8_t> expected = {'H', 'i', 0xFE, 0xF6, 'Y', 'o', 'u', 0xFF};
    EXPECT_EQ(hexBytes(), expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), state.previewBytes.begin()));
    EXPECT_EQ(state.previewBytes[expected.size()], 0);
    EXPECT_EQ(view.status[0], "Offset: 1A9C34 | PTR: 9C34 -> 1A8000");

    // Back to the ROM's own string.
    commands.toggleTranslatedText();
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0xFF}));
}

// What the game shows for a string without a translation: its own string,
// drawn as the ROM view draws it, and "Original" where the fit is told.
TEST_F(PreviewWithTranslation, UntranslatedStringsPreviewTheRomsOwnString)
{
    commands.toggleTranslatedText();
    EXPECT_EQ(view.status[2], "Fits");
    const std::vector<uint16_t> translated = view.video.pixels();

    selectString(1);  // an empty section
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x01, 0xFD, 0x02, 0xFF}));
    EXPECT_EQ(view.status[2], "Original");
    EXPECT_EQ(view.status[0], "Offset: 1A9C38 | PTR: 9C38 -> 1A8002");

    // A missing section draws the original too, the same picture as with the
    // translation off.
    selectString(3);
    EXPECT_EQ(state.foundLine, -1);
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x03, 0x04, 0x05, 0xFF}));
    EXPECT_EQ(view.status[2], "Original");
    EXPECT_EQ(view.status[0], "Offset: 1A9C40 | PTR: 9C40 -> 1A8006");
    const std::vector<uint16_t> original = view.video.pixels();
    commands.toggleTranslatedText();
    EXPECT_EQ(view.video.pixels(), original);
    EXPECT_EQ(view.status[2], "");

    // A section of blanks only keeps the original in the ROM, so here too.
    view.editor.setText("// header\n.STRING 0\n  \n.ENDS");
    commands.toggleTranslatedText();
    selectString(0);
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0xFF}));
    EXPECT_NE(view.video.pixels(), translated);
}

TEST_F(PreviewWithTranslation, AnotherStringsMarkerIsNoSection)
{
    // The search finds ".STRING 1" inside ".STRING 10", which insert does
    // not take for string 1's section: the preview shows the original.
    view.editor.setText("// header\n.STRING 2\nTwo\n.ENDS\n.STRING 10\nTen\n.ENDS");
    commands.toggleTranslatedText();
    selectString(1);
    EXPECT_EQ(state.foundLine, 4);
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x01, 0xFD, 0x02, 0xFF}));
}

TEST_F(PreviewWithTranslation, TypingRefreshesThePreviewAndKeepsTheCaret)
{
    commands.toggleTranslatedText();
    int presents = view.video.presentCount();
    // Type "!" just after "Hi" on line 2.
    view.editor.setCaret(static_cast<int>(std::string("// header\n.STRING 0\nHi").size()), 0);
    view.editor.type("!");
    EXPECT_GT(view.video.presentCount(), presents);
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{'H', 'i', '!', 0xFE, 0xF6, 'Y', 'o', 'u', 0xFF}));
    EXPECT_EQ(view.editor.caretPosition(), static_cast<int>(std::string("// header\n.STRING 0\nHi!").size()));
    EXPECT_EQ(view.editor.selectionLength(), 0);

    // With the preview off typing draws nothing.
    commands.toggleTranslatedText();
    presents = view.video.presentCount();
    view.editor.type("?");
    EXPECT_EQ(view.video.presentCount(), presents);
}

TEST_F(PreviewWithTranslation, ThePreviewFollowsTheCaret)
{
    const std::string text = "// header\n.STRING 0\nHi\n.ENDS\n.STRING 1\nOne\n.ENDS\n\n.STRING 2\nTwo\n.ENDS";
    auto at = [&](const std::string& what) { return static_cast<int>(text.find(what)); };
    view.editor.setText(text);
    commands.toggleTranslatedText();
    ASSERT_EQ(view.strings.selected(), 0);

    // Typing in string 2's section makes string 2 the current one.
    view.editor.setCaret(at("Two") + 2, 0);
    view.editor.type("!");
    EXPECT_EQ(view.strings.selected(), 2);
    EXPECT_EQ(state.currentString, 2);
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{'T', 'w', '!', 'o', 0xFF}));
    EXPECT_EQ(view.status[0], "Offset: 1A9C3C | PTR: 9C3C -> 1A8004");
    EXPECT_EQ(view.editor.caretPosition(), at("Two") + 3);

    // A click (or the arrow keys) on string 1's marker or its .ENDS line.
    for (const char* place : {".STRING 1", "One", ".ENDS\n\n"}) {
        selectString(0);
        view.editor.setCaret(at(place), 0);
        commands.caretMoved();
        EXPECT_EQ(view.strings.selected(), 1) << place;
        EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{'O', 'n', 'e', 0xFF})) << place;
        EXPECT_EQ(view.editor.caretPosition(), at(place)) << place;  // the caret stays
    }
    // Between two sections, or in the header, the current string stays.
    for (const int place : {at(".ENDS\n\n") + 6, 3}) {
        view.editor.setCaret(place, 0);
        commands.caretMoved();
        EXPECT_EQ(view.strings.selected(), 1);
    }

    // A pick in the list moves the caret to its marker, as before, and that
    // move picks nothing again.
    selectString(2);
    const int caret = view.editor.caretPosition();
    EXPECT_EQ(caret, at(".STRING 2"));
    commands.caretMoved();
    EXPECT_EQ(view.strings.selected(), 2);
    EXPECT_EQ(view.editor.caretPosition(), caret);

    // With the preview off the screen shows the ROM's string of the string
    // the caret went to.
    commands.toggleTranslatedText();
    view.editor.setCaret(at("Hi"), 0);
    commands.caretMoved();
    EXPECT_EQ(view.strings.selected(), 0);
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0xFF}));
}

TEST_F(Preview, BlockSelectionWithThePreviewOnShowsTheNewBlocksSection)
{
    openRom();
    commands.toggleTranslatedText();
    selectBlock(1);
    // The template's three empty lines are no translation: the original.
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0D, 0x0E, 0xFF}));
    EXPECT_EQ(view.status[0], "Offset: 1B9000 | PTR: 9000 -> 1B8000");
    EXPECT_EQ(state.foundLine, 5);
}

TEST_F(Preview, ViewOptionsRewritePanelOne)
{
    // Before any ROM: the check marks and the panel change, nothing is drawn.
    commands.toggleHideCodes();
    EXPECT_EQ(view.status[1], "Control Codes: Hidden | VWF: Inactive");
    commands.toggleVariableWidth();
    EXPECT_EQ(view.status[1], "Control Codes: Hidden | VWF: Active");
    commands.toggleHideCodes();
    EXPECT_EQ(view.status[1], "Control Codes: Visible | VWF: Active");
    commands.toggleVariableWidth();
    EXPECT_EQ(view.status[1], "Control Codes: Visible | VWF: Inactive");
    EXPECT_EQ(view.video.presentCount(), 0);

    openRom();
    selectString(2);  // [$F8] label, then two glyphs
    auto first = view.video.pixels();
    commands.toggleHideCodes();
    EXPECT_NE(view.video.pixels(), first);
    commands.toggleHideCodes();
    EXPECT_EQ(view.video.pixels(), first);
}

TEST_F(Preview, SearchStartsAfterTheSelectionAndScrollsTheMarkerToTheTop)
{
    openRom();
    view.editor.setVisibleLines(10);
    selectString(2);
    EXPECT_EQ(state.foundLine, 21);
    EXPECT_EQ(view.editor.firstVisibleLine(), 21);
    EXPECT_EQ(view.editor.caretPosition(), view.editor.find(".STRING 2", 0));

    // A selection below string 1's marker: the search does not look above it.
    int below = view.editor.find(".STRING 3", 0);
    view.editor.setCaret(below, 3);
    commands.searchText = ".STRING 1";
    commands.findSearchText();
    EXPECT_EQ(state.foundLine, -1);
    EXPECT_EQ(view.editor.caretPosition(), below);

    // Near the end the text cannot scroll the marker all the way up.
    view.editor.setCaret(0, 0);
    selectString(3);
    EXPECT_EQ(state.foundLine, 29);
    EXPECT_EQ(view.editor.firstVisibleLine(), view.editor.lineCount() - 10);
}

}  // namespace
