/*
 * Tests opening a ROM and a data file through the editor's commands. Queued dialog choices and
 * answers on the scripted platform drive commands.openRom and loadDataFile. The recorded dialogs,
 * messages and questions are checked along with the view and the session state. SessionPicture
 * gathers everything a user sees, so a refused, failed or cancelled command can be shown to leave
 * all of it as it was. The navigation tests follow block and string selection into the status
 * line, the hex bytes and the script file's marker line.
 */
#include <array>
#include <filesystem>

#include "EditorFixture.h"
#include "script/ScriptFile.h"
#include "script/TextFiles.h"
#include "testing/Premises.h"

using namespace scrivel::rom;
using namespace scrivel::render;
using namespace scrivel::script;
using namespace scrivel::editor;
using scrivel::testing_rom::EditorFixture;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

using OpenRom = EditorFixture;

TEST_F(OpenRom, FromTheDialogsToTheFirstPicture)
{
    // Read before the open, so both dialogs can be checked against the folder in effect when they
    // were shown.
    std::string startFolder = commands.startFolder;
    openRom();

    // Exactly one message, and no warning beside it.
    EXPECT_EQ(platform.messages(), std::vector<std::string>{"ROM loaded successfully!"});
    ASSERT_EQ(platform.dialogs().size(), 2u);
    const auto& romDialog = platform.dialogs()[0].request;
    EXPECT_EQ(romDialog.title, "Open ROM File");
    EXPECT_EQ(romDialog.filter, "SNES ROM | *.s*c; *.fig;");
    EXPECT_EQ(romDialog.initialFolder, startFolder);
    const auto& dataDialog = platform.dialogs()[1].request;
    EXPECT_EQ(dataDialog.title, "Open Text Block Data File");
    EXPECT_EQ(dataDialog.filter, "Font Format File | *.txt");
    // On a first open, the data file dialog offers no name; compare the second open, where it
    // holds the previous choice.
    EXPECT_EQ(dataDialog.fileName, "");
    EXPECT_EQ(dataDialog.initialFolder, startFolder);

    EXPECT_TRUE(state.romLoaded);
    // 0x100000 bytes, the whole 1 MiB fixture image.
    EXPECT_EQ(state.romImage.size(), 0x100000u);
    EXPECT_TRUE(view.loadDataFileEnabled);
    EXPECT_EQ(view.caption, "Script Editor: Varkel Osti - [ blocks.txt ]");
    EXPECT_EQ(state.format.lineWidth, 144);

    ASSERT_EQ(view.blocks.count(), 2);
    EXPECT_EQ(view.blocks.entry(0), "Block 1A8000");
    EXPECT_EQ(view.blocks.entry(1), "Block 1B8000");
    EXPECT_EQ(view.blocks.hint(), "2 item(s)");
    EXPECT_EQ(view.blocks.selected(), 0);
    ASSERT_EQ(view.strings.count(), 4);
    EXPECT_EQ(view.strings.entry(0), "String# 0    ");
    EXPECT_EQ(view.strings.hint(), "4 item(s)");
    EXPECT_EQ(view.strings.selected(), 0);

    // The offset is the text bank plus the pointer, 1A0000 + 9C34. The arrow gives the table entry
    // that holds the pointer.
    EXPECT_EQ(view.status[0], "Offset: 1A9C34 | PTR: 9C34 -> 1A8000");
    // The hex view ends with the string's closing 0xFF.
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0xFF}));
    EXPECT_GT(view.video.presentCount(), 0);
    // One 16-bit value per pixel of a 320 by 369 frame.
    EXPECT_EQ(view.video.pixels().size(), 320u * 369u);

    // The block's script file was made from the template and loaded, and the
    // editor scrolled to string 0's marker.
    EXPECT_EQ(state.dumpsFolder, (dir / "Dumps").string());
    EXPECT_EQ(state.scriptFilePath, dumps("001A8000.txt"));
    EXPECT_EQ(readFile(state.scriptFilePath), scriptTemplate(4));
    EXPECT_EQ(view.editor.lineCount(), 5 + 4 * 8);
    // A script file just made from the template and loaded is not modified.
    EXPECT_FALSE(view.editor.modified());
    EXPECT_EQ(state.foundLine, 5);
    EXPECT_EQ(view.editor.firstVisibleLine(), 5);
}

TEST_F(OpenRom, CancelledDialogChangesNothing)
{
    // Cancelling the ROM dialog itself, before any file is chosen.
    platform.queueCancel();
    commands.openRom();
    EXPECT_FALSE(state.romLoaded);
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(state.romPath.empty());
    // No Dumps folder appears until a ROM and data file are opened.
    EXPECT_FALSE(std::filesystem::exists(dir / "Dumps"));
}

// Everything a user sees or the session goes on with.
struct SessionPicture {
    std::string romPath, dataFilePath, scriptFilePath, text;
    std::vector<uint8_t> romImage, hex;
    std::vector<uint16_t> pixels;
    int blocks, block, strings, string, currentString;
    bool modified;
    std::array<std::string, 3> status;
    std::string caption;
    // Defaulted member-wise equality over every field, so one comparison covers the whole session.
    bool operator==(const SessionPicture&) const = default;
};

class WholeSession : public EditorFixture {
protected:
    // A session in the middle of work: block 1, string 1, unsaved text.
    WholeSession()
    {
        openRom();
        selectBlock(1);
        selectString(1);
        // "unsaved " is typed at the very start of block 1's script, marking the editor as
        // modified.
        view.editor.setCaret(0, 0);
        view.editor.type("unsaved ");
        // Cleared so that only the command under test is recorded.
        platform.clearRecords();
    }

    SessionPicture picture() const
    {
        // The aggregate is filled in the order the fields are declared.
        return {state.romPath,        state.dataFilePath,    state.scriptFilePath, view.editor.text(),
                state.romImage,       hexBytes(),            view.video.pixels(),  view.blocks.count(),
                view.blocks.selected(), view.strings.count(), view.strings.selected(), state.currentString,
                view.editor.modified(), {view.status[0], view.status[1], view.status[2]}, view.caption};
    }
};

TEST_F(WholeSession, ARefusedOrFailedOpenRomChangesNothing)
{
    auto wrongCase = scrivel::testing_rom::editorRom().bytes();
    // A single changed header byte is enough for the ROM to be refused as not the one used.
    wrongCase[0x7FC0 + 1] = 'a';
    writeFile(dir / "case.sfc", wrongCase);
    auto shortRom = scrivel::testing_rom::editorRom().bytes();
    // The file is cut to 0x7FC0 + 12 bytes, which draws the same refusal.
    shortRom.resize(0x7FC0 + 12);
    writeFile(dir / "short.sfc", shortRom);
    // A folder with a ROM's name, which must be refused as no file.
    std::filesystem::create_directory(dir / "folder.sfc");
    const std::string notTheRom = "Error: This is not the ROM used.\nPlease load the correct ROM.";
    const std::string cannotOpen = "Fatal Error: Could not open file!";
    const SessionPicture before = picture();

    // What is there but is no file is named with the reason.
    auto notAFile = [&](const char* name) { return cannotOpen + "\n" + (dir / name).string() + ": is not a file"; };
    std::vector<std::pair<std::string, std::string>> cases{{"case.sfc", notTheRom},
                                                           {"short.sfc", notTheRom},
                                                           {"missing.sfc", cannotOpen},
                                                           {"folder.sfc", notAFile("folder.sfc")}};
    if (!*testing_support::namedPipes()) {
        ASSERT_TRUE(testing_support::makeNamedPipe(dir / "pipe.sfc"));
        cases.emplace_back("pipe.sfc", notAFile("pipe.sfc"));
    }
    for (const auto& [name, message] : cases) {
        platform.clearRecords();
        platform.queueChoice((dir / name).string());
        commands.openRom();
        // Each failure shows exactly its one message and asks nothing. Because the open stops
        // before the data file dialog, only one dialog is recorded.
        EXPECT_EQ(platform.messages(), std::vector<std::string>{message}) << name;
        EXPECT_TRUE(platform.questions().empty()) << name;
        EXPECT_EQ(platform.dialogs().size(), 1u) << name;  // no data file dialog
        // The whole session, unsaved text included, is as it was before.
        EXPECT_TRUE(picture() == before) << name;
    }
    // Selections still show what they select.
    selectString(0);
    // Block 1's string 0 is selected: 1B0000 + 9000 gives the offset, and its table entry is
    // 1B8000.
    EXPECT_EQ(view.status[0], "Offset: 1B9000 | PTR: 9000 -> 1B8000");
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0D, 0x0E, 0xFF}));
}

TEST_F(WholeSession, OpenRomAsksAboutUnsavedTextFirstAndCancelChangesNothing)
{
    const SessionPicture before = picture();
    platform.queueChoice((dir / "rom.sfc").string());
    // Cancel to the question about the unsaved text.
    platform.queueAnswer(platform::Answer::Cancel);
    commands.openRom();
    ASSERT_EQ(platform.questions().size(), 1u);
    EXPECT_TRUE(platform.questions()[0].withCancel);
    // Only the ROM dialog came before the question; the data file dialog was never shown.
    EXPECT_EQ(platform.dialogs().size(), 1u);  // asked before the data file dialog
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(picture() == before);

    // No: asked once for the whole command, and the text is let go.
    platform.clearRecords();
    platform.queueChoice((dir / "rom.sfc").string());
    platform.queueChoice((dir / "blocks.txt").string());
    platform.queueAnswer(platform::Answer::No);
    commands.openRom();
    EXPECT_EQ(platform.questions().size(), 1u);
    // After No, the new ROM opens at block 0 with block 1A8000's script file.
    EXPECT_EQ(view.blocks.selected(), 0);
    EXPECT_EQ(state.scriptFilePath, dumps("001A8000.txt"));
    EXPECT_FALSE(view.editor.modified());
    // Block 1B8000's file is still the two-string template: the text typed into it was never
    // written.
    EXPECT_EQ(readFile(dumps("001B8000.txt")), scriptTemplate(2));
}

TEST_F(WholeSession, ABadDataFileOrCancelChangesNothing)
{
    std::filesystem::create_directory(dir / "folder.txt");
    std::vector<const char*> names{"missing.txt", "folder.txt"};
    if (!*testing_support::namedPipes()) {
        ASSERT_TRUE(testing_support::makeNamedPipe(dir / "pipe.txt"));
        names.push_back("pipe.txt");
    }
    const SessionPicture before = picture();
    const FontFormat format = state.format;
    for (const char* name : names) {
        platform.clearRecords();
        platform.queueChoice((dir / name).string());
        commands.loadDataFile();
        // A missing file gives the bare message; a folder or pipe adds its path and "is not a
        // file".
        const std::string reason = name == std::string("missing.txt") ? "" : "\n" + (dir / name).string() + ": is not a file";
        EXPECT_EQ(platform.messages(), std::vector<std::string>{"Fatal Error: Could not open FONT file!" + reason}) << name;
        EXPECT_TRUE(picture() == before) << name;
    }

    // A valid data file with a different format and one block. Cancelling the unsaved-text
    // question must keep the old format and both blocks.
    writeFile(dir / "other.txt", std::string(".FORMAT 20 8 8 1 8\n.BLOCK 1C8000 1C0000 1\n"));
    platform.clearRecords();
    platform.queueChoice((dir / "other.txt").string());
    platform.queueAnswer(platform::Answer::Cancel);
    commands.loadDataFile();
    EXPECT_EQ(platform.questions().size(), 1u);
    EXPECT_TRUE(picture() == before);
    EXPECT_EQ(state.format.lineWidth, format.lineWidth);
    EXPECT_EQ(state.dataFile.blocks.size(), 2u);
}

TEST_F(OpenRom, SecondOpenWithTheDataDialogCancelledKeepsTheBlocks)
{
    openRom();
    selectBlock(1);
    platform.clearRecords();
    platform.queueChoice((dir / "rom.sfc").string());
    platform.queueCancel();
    commands.openRom();
    // Both dialogs were shown; the second was cancelled.
    ASSERT_EQ(platform.dialogs().size(), 2u);
    // The open dialog still holds the data file's name from the last choice.
    EXPECT_EQ(platform.dialogs()[0].request.fileName, (dir / "blocks.txt").string());
    EXPECT_EQ(view.blocks.count(), 2);
    // The blocks are kept, but selection goes back to block 0 and string 0, as the status line
    // shows.
    EXPECT_EQ(view.blocks.selected(), 0);
    EXPECT_EQ(state.currentBlock, 0);
    EXPECT_EQ(view.status[0], "Offset: 1A9C34 | PTR: 9C34 -> 1A8000");
}

TEST_F(OpenRom, WithoutAFormatLineTheFirstRenderStoresTheDefaults)
{
    // A data file with a .BLOCK line and no .FORMAT line.
    writeFile(dir / "noformat.txt", std::string(".BLOCK 1A8000 1A0000 4\n"));
    openRom("rom.sfc", "noformat.txt");
    EXPECT_EQ(state.format.lineWidth, 144);
    EXPECT_EQ(state.format.cellHeight, 16);
    // Defaults stored by the first render: line width 144, cell height 16, wide advance 16.
    EXPECT_EQ(state.format.wideAdvance, 16);
}

using LoadDataFile = EditorFixture;

TEST_F(LoadDataFile, AnUnreadableFileChangesNothingAndOnly256BlocksAreKept)
{
    openRom();
    platform.clearRecords();
    platform.queueChoice((dir / "nothing.txt").string());
    commands.loadDataFile();
    EXPECT_EQ(platform.messages(), std::vector<std::string>{"Fatal Error: Could not open FONT file!"});
    EXPECT_EQ(view.blocks.count(), 2);
    EXPECT_EQ(view.caption, "Script Editor: Varkel Osti - [ blocks.txt ]");

    std::string many;
    for (int i = 0; i < 260; ++i) {  // tables of their own: overlapping ones would add warnings
        char line[48];
        // Tables at 1A8000, 1A8002 and onward, each two bytes past the last, holding one string
        // each. 260 lines is four past the limit.
        std::snprintf(line, sizeof line, ".BLOCK %X 1A0000 1\n", 0x1A8000 + 2 * i);
        many += line;
    }
    writeFile(dir / "many.txt", many);
    platform.clearRecords();
    platform.queueChoice((dir / "many.txt").string());
    commands.loadDataFile();
    // One message for the cut, and the caption names the new file.
    EXPECT_EQ(platform.messages(), std::vector<std::string>{"Only the first 256 blocks were loaded."});
    EXPECT_EQ(view.blocks.count(), 256);
    EXPECT_EQ(view.blocks.hint(), "256 item(s)");
    EXPECT_EQ(view.caption, "Script Editor: Varkel Osti - [ many.txt ]");
}

TEST_F(LoadDataFile, SecondFileReplacesTheBlocksAndKeepsTheFormat)
{
    openRom();
    writeFile(dir / "second.txt", std::string(".BLOCK 1B8000 1B0000 2\n"));
    platform.queueChoice((dir / "second.txt").string());
    commands.loadDataFile();
    ASSERT_EQ(view.blocks.count(), 1);
    EXPECT_EQ(view.blocks.entry(0), "Block 1B8000");
    // second.txt has no .FORMAT line, and the format read from the first file stays.
    EXPECT_EQ(state.format.lineWidth, 144);
    EXPECT_EQ(view.status[0], "Offset: 1B9000 | PTR: 9000 -> 1B8000");

    // A file holding only a comment gives an empty block list.
    writeFile(dir / "empty.txt", std::string("; nothing\n"));
    platform.queueChoice((dir / "empty.txt").string());
    commands.loadDataFile();
    EXPECT_EQ(view.blocks.count(), 0);
    EXPECT_EQ(view.blocks.hint(), "0 item(s)");
}

using Navigation = EditorFixture;

TEST_F(Navigation, StatusLineFollowsThePointerAndTheBankRule)
{
    openRom();
    selectString(3);
    // String 3's table entry is 1A8000 + 2 * 3 = 1A8006. Its offset is 1A0000 + 9C40.
    EXPECT_EQ(view.status[0], "Offset: 1A9C40 | PTR: 9C40 -> 1A8006");
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x03, 0x04, 0x05, 0xFF}));
    EXPECT_EQ(state.foundLine, 5 + 3 * 8);

    // Text bank 1B0000: the strings are read from bank 1D.
    selectBlock(1);
    EXPECT_EQ(view.strings.count(), 2);
    EXPECT_EQ(view.status[0], "Offset: 1B9000 | PTR: 9000 -> 1B8000");
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0x0D, 0x0E, 0xFF}));
    selectString(1);
    // The table entry is 1B8000 + 2 * 1 = 1B8002.
    EXPECT_EQ(view.status[0], "Offset: 1B9003 | PTR: 9003 -> 1B8002");
    EXPECT_EQ(hexBytes(), (std::vector<uint8_t>{0xF0, 0x70, 0xFF}));
}

TEST_F(Navigation, SelectingTheSelectedBlockRunsItAllAgain)
{
    openRom();
    selectString(2);
    view.editor.type("x");
    platform.queueAnswer(platform::Answer::No);
    // Choosing the block already selected offers the unsaved text for saving, answered No, then
    // reloads the block at string 0.
    selectBlock(0);
    EXPECT_EQ(view.strings.selected(), 0);
    EXPECT_EQ(view.status[0], "Offset: 1A9C34 | PTR: 9C34 -> 1A8000");
    EXPECT_EQ(platform.questions().size(), 1u);  // the unsaved text was offered for saving
    EXPECT_FALSE(view.editor.modified());
}

TEST_F(Navigation, BlockWithoutStringsDrawsNothing)
{
    // The second block lists zero strings.
    writeFile(dir / "zero.txt", std::string(".FORMAT 18 16 16 1 16\n.BLOCK 1A8000 1A0000 4\n.BLOCK 1C8000 1C0000 0\n"));
    openRom("rom.sfc", "zero.txt");
    std::string status = view.status[0];
    int presents = view.video.presentCount();
    selectBlock(1);
    EXPECT_EQ(view.strings.count(), 0);
    EXPECT_EQ(view.strings.hint(), "0 item(s)");
    EXPECT_EQ(view.status[0], status);
    // Status and presented frames are untouched, yet a zero-string template is still written for
    // block 1C8000.
    EXPECT_EQ(view.video.presentCount(), presents);
    EXPECT_EQ(readFile(dumps("001C8000.txt")), scriptTemplate(0));
}

}  // namespace
