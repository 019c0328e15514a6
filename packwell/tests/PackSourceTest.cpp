/*
 * Tests the pack source commands and the helpers that classify and parse source lines. Creating
 * asks for files repeatedly. For each chosen file it appends a group heading, one .GAMEPACK_FILE
 * line per member with spaces turned into underscores, and two empty lines, and each later dialog
 * starts in the previous file's folder. Opening replaces the report with a file's lines, splitting
 * on CRLF, LF or CR. Saving writes every report line with a CRLF ending.
 */
#include <filesystem>

#include "PackFixture.h"
#include "pack/PackSourceLines.h"
#include "testing/Premises.h"

namespace pack_tests {
namespace {

using Lines = std::vector<std::string>;
using testing_support::withSlashes;

// The lines with every path's separators as '/' (the folder comes as the
// file dialog gave it, with the system's separators).
Lines slashed(Lines lines)
{
    for (std::string& line : lines) line = withSlashes(line);
    return lines;
}

class PackSourceTest : public PackFixture {};

TEST_F(PackSourceTest, CreateListsTheGroupWithUnderscoresForSpaces)
{
    std::filesystem::create_directories(dir / "My Game/data");
    write("My Game/data/intro.bin", "i");
    write("My Game/data/title screen.bin", "t");
    write("My Game/data/notes.txt", "n");
    platform.queueChoice(path("My Game/data/intro.bin"));
    packwell::pack::createPackSource(session);
    std::string folder = withSlashes(dir.str()) + "/My_Game/data";
    // notes.txt falls outside the .bin group. The spaces in both the folder name and the file name
    // become underscores.
    EXPECT_EQ(slashed(report.lines()), (Lines{"; Group Name: \"bin\"", ".GAMEPACK_FILE->bin " + folder + "/intro.bin",
                                     ".GAMEPACK_FILE->bin " + folder + "/title_screen.bin", "", ""}));
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_FALSE(session.failed());
}

TEST_F(PackSourceTest, TwoGroupsAreAppendedAfterWhatTheReportHolds)
{
    std::filesystem::create_directory(dir / "v2.1");
    write("v2.1/a.Tar.gz", "");
    write("v2.1/b.tar.GZ", "");
    write("v2.1/c.gz", "");
    write("x.txt", "");
    report.appendLine("kept");
    platform.queueChoice(path("v2.1/a.Tar.gz"));
    platform.queueChoice(path("x.txt"));
    packwell::pack::createPackSource(session);
    std::string v = withSlashes(dir.str()) + "/v2.1/";
    // The heading keeps the extension as the chosen name spells it, "Tar.gz". Matching ignores
    // case, so b.tar.GZ joins but c.gz does not. The earlier report line stays in front.
    EXPECT_EQ(slashed(report.lines()),
              (Lines{"kept", "; Group Name: \"Tar.gz\"", ".GAMEPACK_FILE->Tar.gz " + v + "a.Tar.gz",
                     ".GAMEPACK_FILE->Tar.gz " + v + "b.tar.GZ", "", "", "; Group Name: \"txt\"",
                     ".GAMEPACK_FILE->txt " + withSlashes(dir.str()) + "/x.txt", "", ""}));
    // A third dialog opens after the two queued choices are used up.
    ASSERT_EQ(platform.dialogs().size(), 3u);
    for (const auto& d : platform.dialogs())
        EXPECT_EQ(d.request.title, "Select a file with GROUP's extension to Pack...");
    EXPECT_EQ(withSlashes(platform.dialogs()[0].request.initialFolder), withSlashes(dir.str()));
    // The second dialog starts in v2.1, the folder of the first chosen file.
    EXPECT_EQ(withSlashes(platform.dialogs()[1].request.initialFolder), withSlashes(dir.str()) + "/v2.1");
}

TEST_F(PackSourceTest, FolderIsWrittenAsTheDialogGaveIt)
{
    SKIP_WITHOUT(testing_support::symbolicLinks());
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_directory_symlink("real", dir / "linked");
    write("real/a.bin", "");
    platform.queueChoice(path("linked/a.bin"));
    packwell::pack::createPackSource(session);
    // The path goes through linked/ as chosen and is not resolved to real/.
    EXPECT_EQ(report.line(1), ".GAMEPACK_FILE->bin " + dir.str() + "/linked/a.bin");
}

TEST_F(PackSourceTest, EmptyGroupStillGetsItsHeading)
{
    platform.queueChoice(path("ghost.qqq"));
    packwell::pack::createPackSource(session);
    // The search for ghost.qqq finds nothing, yet the heading and both blank lines are appended.
    EXPECT_EQ(report.lines(), (Lines{"; Group Name: \"qqq\"", "", ""}));
}

TEST_F(PackSourceTest, CancellingTheFirstDialogAppendsNothing)
{
    platform.queueCancel();
    packwell::pack::createPackSource(session);
    EXPECT_EQ(report.lineCount(), 0u);
    EXPECT_FALSE(session.failed());
}

TEST_F(PackSourceTest, FileWithoutExtensionEndsTheCommandKeepingEarlierGroups)
{
    std::filesystem::create_directory(dir / "with space");
    write("a.bin", "");
    write("with space/README", "");
    platform.queueChoice(path("a.bin"));
    platform.queueChoice(path("with space/README"));
    platform.queueChoice(path("a.bin"));
    packwell::pack::createPackSource(session);
    // The README choice stops the loop with a shown error, and the four lines of the a.bin group
    // remain.
    EXPECT_EQ(report.lineCount(), 4u);
    EXPECT_EQ(platform.messages(), Lines{"Error: Sorry but the files MUST have extensions!"});
    EXPECT_TRUE(session.failed());
    // The third queued choice is never taken.
    EXPECT_EQ(platform.pendingChoices(), 1u);
    // The dialog folder has already moved to README's folder, written with an underscore.
    EXPECT_EQ(withSlashes(session.dialogFolder), withSlashes(dir.str()) + "/with_space");
}

TEST_F(PackSourceTest, OpenThenSaveWritesTheSameLinesWithCrLf)
{
    write("src.txt", "first\r\nsecond\nthird\rfourth\r\n\r\nlast");
    report.appendLine("replaced");
    session.dialogFolder = "/remembered";
    platform.queueChoice(path("src.txt"));
    packwell::pack::openPackSource(session);
    // Open replaces the earlier report line and splits on all three line-end forms.
    EXPECT_EQ(report.lines(), (Lines{"first", "second", "third", "fourth", "", "last"}));
    EXPECT_EQ(platform.dialogs().at(0).request.title, "Open source.");
    EXPECT_EQ(platform.dialogs().at(0).request.initialFolder, "/remembered");

    platform.queueChoice(path("out.gps"));
    packwell::pack::savePackSource(session);
    // Save ends every line, including the last, with CRLF, and both dialogs start at the
    // remembered folder.
    EXPECT_EQ(read("out.gps"), "first\r\nsecond\r\nthird\r\nfourth\r\n\r\nlast\r\n");
    EXPECT_EQ(platform.dialogs().at(1).kind, platform::ScriptedPlatform::DialogKind::Save);
    EXPECT_EQ(platform.dialogs().at(1).request.title, "Save source file.");
    EXPECT_EQ(platform.dialogs().at(1).request.initialFolder, "/remembered");
    EXPECT_FALSE(session.failed());
}

TEST_F(PackSourceTest, SaveReplacesAnEarlierFileAndAddsNoExtension)
{
    write("source", "old old old old");
    report.appendLine("new");
    platform.queueChoice(path("source"));
    packwell::pack::savePackSource(session);
    EXPECT_EQ(read("source"), "new\r\n");
    // The file is overwritten in full, and the folder holds only that one file, so no extension or
    // extra file was added.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(PackSourceTest, OpenAndSaveFailuresLeaveTheReportAndFilesAlone)
{
    report.appendLine("kept");
    platform.queueChoice(path("missing.txt"));
    packwell::pack::openPackSource(session);
    std::filesystem::create_directory(dir / "taken");
    platform.queueChoice(path("taken"));
    packwell::pack::savePackSource(session);
    // A missing file to open and a folder as the save target each show an error naming the full
    // path.
    EXPECT_EQ(platform.messages(), (Lines{"Error: Could not read \"" + path("missing.txt") + "\".",
                                          "Error: Could not write \"" + path("taken") + "\"."}));
    EXPECT_EQ(report.lines(), Lines{"kept"});
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    EXPECT_TRUE(session.failed());
}

TEST_F(PackSourceTest, CancelledOpenAndSaveDoNothing)
{
    report.appendLine("kept");
    platform.queueCancel();
    packwell::pack::openPackSource(session);
    platform.queueCancel();
    packwell::pack::savePackSource(session);
    EXPECT_EQ(report.lines(), Lines{"kept"});
    EXPECT_FALSE(session.failed());
}

TEST(PackSourceLines, LinesAreToldApartByKeywordAndReadByTheirSecondToken)
{
    using packwell::pack::SourceLineKind;
    EXPECT_EQ(packwell::pack::sourceLineKind("x .gamepack_file y"), SourceLineKind::File);
    // When both keywords appear, the file kind wins, and keywords are found anywhere on the line
    // in any case.
    EXPECT_EQ(packwell::pack::sourceLineKind(".GAMEPACK_STRING .GAMEPACK_FILE"), SourceLineKind::File);
    EXPECT_EQ(packwell::pack::sourceLineKind("  .GamePack_String->a"), SourceLineKind::String);
    EXPECT_EQ(packwell::pack::sourceLineKind("; Group Name: \"bin\""), SourceLineKind::Other);
    // Without the leading dot the keyword is not recognised.
    EXPECT_EQ(packwell::pack::sourceLineKind("GAMEPACK_FILE"), SourceLineKind::Other);

    // The second whitespace-separated token is taken, its underscores become spaces, and later
    // tokens are dropped.
    EXPECT_EQ(packwell::pack::filePathOf(".GAMEPACK_FILE->bin /My_Dir/a_b.Bin extra"), "/My Dir/a b.Bin");
    EXPECT_EQ(packwell::pack::filePathOf("\t.GAMEPACK_FILE->bin\v\f/x\r"), "/x");
    // With no second token, the first token is the one converted.
    EXPECT_EQ(packwell::pack::filePathOf(".GAMEPACK_FILE->bin"), ".GAMEPACK FILE->bin");

    struct Case {
        std::string line;
        std::string text;
        std::optional<std::string> label;
    } cases[] = {
        {".GAMEPACK_STRING->hello", "HELLO", std::nullopt},
        {".GAMEPACK_STRING.OFFSET->hello", "HELLO", "HELLO"},
        {".GAMEPACK_STRING->hello .OFFSET", "HELLO", "HELLO .OFFSET"},
        {".GAMEPACK_STRING.offset->", ".GAMEPACK_STRING.OFFSET", ""},
        {".GAMEPACK_STRING->a->b", "A->B", std::nullopt},
        {"x .GAMEPACK_STRING->y", ".GAMEPACK_STRING", std::nullopt},
    };
    // The table pins the text and label for edge cases: a trailing .OFFSET, a second arrow, an
    // empty text, and a keyword that is not first.
    for (const Case& c : cases) {
        auto entry = packwell::pack::parseStringLine(c.line);
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->text, c.text) << c.line;
        EXPECT_EQ(entry->label, c.label) << c.line;
    }
    // Without "->" after the keyword, no entry is produced.
    EXPECT_FALSE(packwell::pack::parseStringLine(".GAMEPACK_STRING hello"));
}

}  // namespace
}  // namespace pack_tests
