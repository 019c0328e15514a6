// scrivel-cli check end to end: the built program over a small ROM, its
// data file and script files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "EditorFixture.h"
#include "testing/TempDir.h"

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

using CheckRun = CliRun;

// Prefixes the subcommand, so each test passes only files and options; folder is where the
// relative names resolve.
CheckRun check(const std::string& arguments, const std::string& folder) { return runCli("check " + arguments, folder); }

// The full text check prints for a line whose last code is [KEY], expected below for string 3,
// whose only line "Press[KEY]" has nothing after the code.
const std::string KeyEnd = "ends in [KEY] (F6), which takes the byte after it: the game reads on past the line";

// Each test gets its own temporary folder with the editor ROM, its data file and an empty Dumps
// folder, which check reads unless --scripts names another.
class CheckCli : public ::testing::Test {
protected:
    CheckCli()
    {
        writeFile(dir / "rom.sfc", scrivel::testing_rom::editorRom().bytes());
        writeFile(dir / "blocks.txt", std::string(scrivel::testing_rom::EditorDataFile));
        std::filesystem::create_directory(dir / "Dumps");
    }
    TempDir dir;
};

TEST_F(CheckCli, CleanScriptExitsZeroAndPrintsNothing)
{
    // The file is named after block 1A8000 in eight hex digits; every line fits, so only the load
    // message appears.
    writeFile(dir / "Dumps" / "001A8000.txt", std::string(".STRING 0\r\nIt fits.\r\n[KEY]So does this.\r\n.ENDS\r\n"));
    const CheckRun run = check("rom.sfc blocks.txt", dir.str());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ROM loaded successfully!\n");
}

TEST_F(CheckCli, FindingsArePrintedOnePerLineAndExitOne)
{
    writeFile(dir / "Dumps" / "001A8000.txt",
              std::string("// header\r\n.STRING 0\r\nfits\r\nThe quick brown fox jumps\r\n.ENDS\r\n"
                          ".STRING 1\r\n\r\n.ENDS\r\n"
                          ".STRING 3\r\nPress[KEY]\r\n.ENDS\r\n"));
    // This file ends its lines with bare LF; one finding names both escaped characters that have
    // no glyph, each in quotes.
    writeFile(dir / "Dumps" / "001B8000.txt", std::string(".STRING 1\nna\xC3\xAFve \xE6\xBC\xA2\n.ENDS\n"));
    const CheckRun run = check("rom.sfc blocks.txt", dir.str());
    EXPECT_EQ(run.status, 1);
    // Each finding reads "BLOCK STRING LINE: message", the line counted from 1 within its section;
    // the total goes to standard error.
    EXPECT_EQ(run.out, "001A8000 0 2: 200 px wide, 72 px over\n"
                       "001A8000 3 1: " + KeyEnd + "\n"
                       "001B8000 1 1: no glyph for \"\xC3\xAF\", \"\xE6\xBC\xA2\"\n");
    EXPECT_EQ(run.err, "ROM loaded successfully!\nError: The fit check found 3 problems.\n");

    // Another folder of script files.
    std::filesystem::create_directory(dir / "other");
    writeFile(dir / "other" / "001B8000.txt", std::string(".STRING 0\r\nAAAAAAAAAAAAAAAAA\r\n.ENDS\r\n"));
    // Only the named folder is read, so the Dumps findings are gone; 17 letters at 8 px give 136
    // px, 8 over 128.
    const CheckRun other = check("rom.sfc blocks.txt --scripts other", dir.str());
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.out, "001B8000 0 1: 136 px wide, 8 px over\n");
}

TEST_F(CheckCli, RewrapRewritesTheLinesThatDoNotFitAndReportsWhatRemains)
{
    const std::string before = "// header\r\n.STRING 0\r\nThe quick brown fox jumps over\r\n.ENDS\r\n"
                               ".STRING 2\r\nIncomprehensibilities abound\r\n.ENDS\r\n";
    writeFile(dir / "Dumps" / "001A8000.txt", before);
    const CheckRun run = check("--rewrap rom.sfc blocks.txt", dir.str());
    EXPECT_EQ(run.status, 1);
    // The header and CRLF line ends survive; each over-wide line is split at a space into lines
    // that fit.
    EXPECT_EQ(readFile(dir / "Dumps" / "001A8000.txt"),
              "// header\r\n.STRING 0\r\nThe quick brown\r\nfox jumps over\r\n.ENDS\r\n"
              ".STRING 2\r\nIncomprehensibilities\r\nabound\r\n.ENDS\r\n");
    // The word too wide to fit alone stays whole and is still reported.
    EXPECT_EQ(run.out, "001A8000 2 1: 168 px wide, 40 px over\n");
    EXPECT_EQ(run.err,
              "ROM loaded successfully!\n001A8000.txt: 2 lines rewrapped\nError: The fit check found 1 problem.\n");

    // A second rewrap changes nothing.
    const CheckRun again = check("rom.sfc --rewrap blocks.txt", dir.str());
    // With --rewrap after the ROM nothing is left to rewrap, so no "rewrapped" line appears and
    // the same finding remains.
    EXPECT_EQ(again.out, run.out);
    EXPECT_EQ(again.err, "ROM loaded successfully!\nError: The fit check found 1 problem.\n");
}

TEST_F(CheckCli, RefusesAMissingScriptFolderOrROM)
{
    CheckRun run = check("rom.sfc blocks.txt --scripts missing", dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: Could not open the script folder!\n" + (dir / "missing").string()),
              std::string::npos)
        << run.err;

    run = check("nothing.sfc blocks.txt", dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.empty());

    // With only the ROM named the arguments are a usage error, status 2, unlike the unreadable
    // files above.
    run = check("rom.sfc", dir.str());
    EXPECT_EQ(run.status, 2);
}

// Whatever makes insert refuse a section, check reports, with the same
// numbers: a line the compiler would cut, a section too long for a string,
// a section without ".ENDS". A hex run of an odd number of digits, which
// insert takes as written, is reported as a malformed code.
TEST_F(CheckCli, ReportsWhatInsertRefusesAndMalformedCodes)
{
    // 2 + 60 × 7 + 1 = 423 characters, past the 255 the compiler reads.
    std::string longLine = "Hi";
    for (int i = 0; i < 60; ++i) longLine += "[PAUSE]";
    longLine += "!";
    std::string manyLines;
    // 1400 lines of "ok" compile to 2800 letter bytes, 1399 FE breaks and the closing FF: 4200
    // bytes.
    for (int i = 0; i < 1400; ++i) manyLines += "ok\r\n";
    const std::string script = ".STRING 0\r\n" + longLine + "\r\n.ENDS\r\n.STRING 1\r\n" + manyLines + ".ENDS\r\n"
                               ".STRING 2\r\nA[$4]BC\r\n.ENDS\r\n";
    writeFile(dir / "Dumps" / "001A8000.txt", script);
    writeFile(dir / "Dumps" / "001B8000.txt", std::string(".STRING 1\r\nopen\r\n"));
    const CheckRun run = check("rom.sfc blocks.txt", dir.str());
    EXPECT_EQ(run.status, 1);
    // Each finding is searched for alone, so their order and any other output go unchecked.
    for (const std::string line : {"001A8000 0 1: 423 characters, the compiler reads only the first 255\n",
                                   "001A8000 1 1: compiles to 4200 bytes, more than the 4096 bytes a string may take\n",
                                   "001A8000 2 1: malformed code [$4]: a hex run takes pairs of hexadecimal digits "
                                   "up to \"]\"\n",
                                   "001B8000 1 0: the section has no closing .ENDS line\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;

    // insert refuses the same sections with the same numbers.
    const std::string path = (dir / "Dumps" / "001A8000.txt").string();
    // With .ENDS added, insert's expected errors below come only from 001A8000.
    writeFile(dir / "Dumps" / "001B8000.txt", std::string(".STRING 1\r\nopen\r\n.ENDS\r\n"));
    // 2>&1 is read by the shell, so insert's errors arrive in out.
    const CliRun inserted = runCli("insert rom.sfc blocks.txt out.sfc 2>&1", dir.str());
    EXPECT_NE(inserted.status, 0);
    EXPECT_EQ(inserted.out,
              "Error: " + path + ": block 1A8000 string 0 line 1: 423 characters, the compiler reads only the "
              "first 255; nothing was written.\nError: " + path + ": the section .STRING 1 compiles to 4200 "
              "bytes, more than the 4096 bytes a string may take.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.sfc"));
}

}  // namespace
