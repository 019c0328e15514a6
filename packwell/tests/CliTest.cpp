// The twin end to end: the built program run on real files.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "testing/TempDir.h"
#include "testing/TwinRun.h"
#include "version/Version.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

using CliRun = testing_support::ShellRun;

// Each test gets a fresh TempDir, which is the working folder of its runs unless cwd is given.
class CliTest : public ::testing::Test {
protected:
    // Runs packwell-cli with args in the folder cwd (default: the test's
    // folder); the Windows build's twin through PACKWELL_CLI_COMMAND ("wine
    // .../packwell-cli.exe").
    CliRun run(const std::vector<std::string>& args, const std::string& cwd = "")
    {
        // Every argument is shell-quoted, so empty strings and names with spaces reach the program
        // as single arguments.
        std::string arguments;
        for (const std::string& a : args) arguments += " " + testing_support::shellQuoted(a);
        return testing_support::runTwin("PACKWELL_CLI_COMMAND", PACKWELL_CLI_PATH, cwd.empty() ? dir.str() : cwd,
                                        arguments);
    }
    // The absolute path of name in the test's folder, which is the form the program prints in its
    // messages.
    std::string path(const std::string& name) const { return (dir / name).string(); }

    testing_support::TempDir dir;
};

TEST_F(CliTest, VersionAndTheHelpOfEachCommand)
{
    // The version goes to standard output alone, ending in a newline, with status 0.
    CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("packwell-cli ") + common::ProjectVersion + "\n");
    EXPECT_EQ(version.err, "");

    // Each command's help names its arguments.
    const std::vector<std::pair<std::string, std::string>> usages = {
        {"merge", "merge [OPTIONS] FILE"},        {"add", "add [OPTIONS] FILE"},
        {"source", "source [OPTIONS] FILE..."},   {"pack", "pack [OPTIONS] SOURCE"},
        {"huffman", "huffman [OPTIONS] FILE"},    {"rle", "rle [OPTIONS] FILE"},
        {"unhuf", "unhuf [OPTIONS] IN OUT"},      {"unrle", "unrle [OPTIONS] IN OUT"},
    };
    for (const auto& [command, usage] : usages) {
        CliRun help = run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        // rfind at position 0 checks that the help starts with the command's usage line.
        EXPECT_EQ(help.out.rfind("Usage: packwell-cli " + usage + "\n", 0), 0u) << help.out;
        EXPECT_EQ(help.err, "") << command;
    }
    // Only add and pack are checked for documenting -C DIR.
    EXPECT_NE(run({"add", "--help"}).out.find("-C DIR"), std::string::npos);
    EXPECT_NE(run({"pack", "--help"}).out.find("-C DIR"), std::string::npos);
}

TEST_F(CliTest, UsageErrorsSayWhatIsWrong)
{
    EXPECT_NE(run({"frobnicate"}).err.find("unknown command \"frobnicate\""), std::string::npos);
    EXPECT_NE(run({"add", ""}).err.find("an empty path was given"), std::string::npos);
    // Status 2 marks a usage error: here an empty -C folder, and -C given twice.
    EXPECT_EQ(run({"add", "-C", "", "f.bin"}).status, 2);
    EXPECT_EQ(run({"add", "-C", "a", "-C", "b", "f.bin"}).status, 2);
    // The usage shown is that of the command named.
    EXPECT_NE(run({"unhuf", "in"}).err.find("Usage: packwell-cli unhuf"), std::string::npos);
}

TEST_F(CliTest, HelpAndUsageErrors)
{
    CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: packwell-cli", 0), 0u);
    EXPECT_EQ(help.err, "");

    // Each list is wrong in count or option: no command, an unknown one, missing or extra files,
    // -C without its folder or with an extra file, -C on merge, and an unknown option on pack.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"merge"},
        {"merge", "a.bin", "b.bin"},
        {"add", "-C"},
        {"add", "-C", "d", "f", "g"},
        {"merge", "-C", "d", "f"},
        {"source"},
        {"pack", "-x", "s"},
        {"unhuf", "in"},
        {"unrle", "a", "b", "c"},
    };
    for (const auto& args : bad) {
        CliRun r = run(args);
        // Names the case in failure output; the empty list shows as (none).
        std::string shown = args.empty() ? "(none)" : args[0];
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("Usage: packwell-cli"), std::string::npos) << shown;
        EXPECT_EQ(r.out, "") << shown;
    }
}

TEST_F(CliTest, MergePrintsTheReportAndWritesBesideTheChosenFile)
{
    std::filesystem::create_directory(dir / "data");
    writeFile(dir / "data/intro.bin", std::string(300, 'i'));
    writeFile(dir / "data/title.bin", "t");
    CliRun r = run({"merge", "data/intro.bin"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The report starts with one #define per member, numbered in name order, then the same names
    // with = values; only the first 96 characters are compared.
    EXPECT_EQ(r.out.substr(0, 96),
              "  #define INTRO              0\n  #define TITLE              1\n \n \n \nINTRO            = 0\nTITLE  ");
    // The report ends with one .SCRIPT block per member, in the same order.
    const std::string tail = " \n \n.SCRIPT[INTRO]\n \n.ENDS\n \n \n.SCRIPT[TITLE]\n \n.ENDS\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    // Merged.dat is the members' bytes end to end in name order, 300 'i' then "t", written in data
    // beside the chosen file and not in the working folder.
    EXPECT_EQ(readFile(dir / "data/Merged.dat"), std::string(300, 'i') + "t");
    EXPECT_TRUE(std::filesystem::exists(dir / "data/Merged.cpp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Merged.dat"));
}

TEST_F(CliTest, MergeOfAFileWithoutExtensionFailsSayingWhy)
{
    writeFile(dir / "README", "x");
    CliRun r = run({"merge", "README"});
    // Status 1 means the command ran and failed; standard output stays empty.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: Sorry but the files MUST have extensions!\n", 0), 0u) << r.err;
    EXPECT_EQ(readFile(dir / "Merged.cpp"), "");
}

TEST_F(CliTest, MergeIntoAFolderThatCannotBeWrittenFailsSayingWhy)
{
    // "Merged.dat" cannot be created where a folder of that name stands.
    std::filesystem::create_directories(dir / "data/Merged.dat");
    writeFile(dir / "data/intro.bin", "i");
    CliRun r = run({"merge", "data/intro.bin"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The message gives the file name and the absolute folder it could not be created in.
    EXPECT_EQ(r.err, "Error: Could not create \"Merged.dat\" in \"" + path("data") + "\".\n");

    // A folder without write permission, where permissions bind this user.
    std::filesystem::create_directory(dir / "locked");
    writeFile(dir / "locked/a.bin", "a");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // Checked after removing the bit, so the branch runs only when the folder really refuses
    // writes to this user.
    if (::access(path("locked").c_str(), W_OK) != 0) {
        CliRun locked = run({"merge", "locked/a.bin"});
        EXPECT_EQ(locked.status, 1);
        EXPECT_EQ(locked.err.rfind("Error: Could not create \"Merged.dat\"", 0), 0u) << locked.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "locked/Merged.dat"));
    }
}

TEST_F(CliTest, CompressionOfAFileWithoutExtensionFailsSayingWhy)
{
    writeFile(dir / "README", "x");
    for (const char* coder : {"huffman", "rle"}) {
        CliRun r = run({coder, "README"});
        EXPECT_EQ(r.status, 1) << coder;
        EXPECT_EQ(r.err, "Error: Sorry but the files MUST have extensions!\n") << coder;
    }
}

TEST_F(CliTest, MergeInAMissingFolderFails)
{
    // A chosen file in a missing folder fails with an error and leaves no Merged.cpp in the
    // working folder.
    CliRun r = run({"merge", "nowhere/a.bin"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error:", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "Merged.cpp"));
}

TEST_F(CliTest, AddGrowsMergedDatOfTheGivenFolder)
{
    std::filesystem::create_directory(dir / "out");
    writeFile(dir / "out/Merged.dat", std::string(300, 'm'));
    writeFile(dir / "LOGO.BIN", std::string(16, 'L'));
    CliRun r = run({"add", "-C", "out", "LOGO.BIN"});
    EXPECT_EQ(r.status, 0);
    // The define gives where LOGO starts: 0x12C is 300, the length of out/Merged.dat before the
    // add, and 300 + 16 gives 316.
    EXPECT_EQ(r.out, "#define LOGO                 0x0000012C\n");
    // The report line goes to standard output and the success message to standard error.
    EXPECT_EQ(r.err, path("LOGO.BIN") + " merged successfully!\n");
    EXPECT_EQ(readFile(dir / "out/Merged.dat").size(), 316u);

    // Without -C the working folder is used; it had no Merged.dat, so LOGO starts at 0 and the
    // file holds only its 16 bytes.
    CliRun again = run({"add", "LOGO.BIN"});
    EXPECT_EQ(again.out, "#define LOGO                 0x00000000\n");
    EXPECT_EQ(readFile(dir / "Merged.dat").size(), 16u);

    // --quiet, before or after the command: the report line stays, the
    // success message goes; an error still prints.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-q", "add", "LOGO.BIN"}, std::vector<std::string>{"add", "LOGO.BIN", "--quiet"}}) {
        CliRun quiet = run(args);
        EXPECT_EQ(quiet.status, 0);
        EXPECT_EQ(quiet.out.rfind("#define LOGO", 0), 0u);
        EXPECT_EQ(quiet.err, "");
    }
    // -q does not hide errors: a missing file still fails with a message.
    CliRun failed = run({"-q", "add", "NOTHING.BIN"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err, "");
}

TEST_F(CliTest, AddFailures)
{
    CliRun missing = run({"add", "missing.bin"});
    EXPECT_EQ(missing.status, 1);
    // A missing input file fails before any report line is printed.
    EXPECT_EQ(missing.err, "Error trying to open file...\n");
    EXPECT_EQ(missing.out, "");

    // A folder named Merged.dat stands where the DAT file must be opened.
    std::filesystem::create_directories(dir / "sub/Merged.dat");
    writeFile(dir / "f.bin", "F");
    CliRun noDat = run({"add", "-C", "sub", "f.bin"});
    EXPECT_EQ(noDat.status, 1);
    EXPECT_EQ(noDat.err, "Could not re-open DAT file.\n");

    // A -C folder that does not exist is an error, not a usage error.
    CliRun noFolder = run({"add", "-C", "nowhere", "f.bin"});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err.rfind("Error:", 0), 0u);
}

TEST_F(CliTest, SourceListsEveryGroupInOrder)
{
    // Spaces in the folder and file names exercise the underscore form.
    std::filesystem::create_directory(dir / "my dir");
    writeFile(dir / "my dir/b.bin", "");
    writeFile(dir / "my dir/a b.bin", "");
    writeFile(dir / "t.txt", "");
    CliRun r = run({"source", "my dir/b.bin", "t.txt"});
    EXPECT_EQ(r.status, 0);
    std::string d = dir.str();
    // Each named file gives a group of every file with its extension in its folder, in name order
    // ("a b.bin" before "b.bin"), followed by two empty lines.
    EXPECT_EQ(r.out, "; Group Name: \"bin\"\n.GAMEPACK_FILE->bin " + d + "/my_dir/a_b.bin\n.GAMEPACK_FILE->bin " + d +
                         "/my_dir/b.bin\n\n\n; Group Name: \"txt\"\n.GAMEPACK_FILE->txt " + d + "/t.txt\n\n\n");
    EXPECT_EQ(r.err, "");

    CliRun noExt = run({"source", "t.txt", "README"});
    EXPECT_EQ(noExt.status, 1);
    EXPECT_EQ(noExt.err, "Error: Sorry but the files MUST have extensions!\n");
    // The group built before the file without an extension is still printed.
    EXPECT_EQ(noExt.out, "; Group Name: \"txt\"\n.GAMEPACK_FILE->txt " + d + "/t.txt\n\n\n");
}

TEST_F(CliTest, PackBuildsFromTheSourceFileIntoTheGivenFolder)
{
    std::filesystem::create_directories(dir / "src");
    std::filesystem::create_directories(dir / "out");
    writeFile(dir / "out/INTRO.BIN", std::string(300, 'i'));
    // The source mixes CRLF, LF and CR line ends; INTRO.BIN is found through -C out, not in the
    // source's folder.
    writeFile(dir / "src/pack.txt", ".GAMEPACK_STRING->intro\r\n.GAMEPACK_FILE->bin INTRO.BIN\n.GAMEPACK_STRING.OFFSET->end\r");
    CliRun r = run({"pack", "-C", "out", "src/pack.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "GamePack created!\n");
    // GPACK.h uses CRLF; END's offset $132 is 306, the 6 + 300 bytes that also open the expected
    // GPACK.dbp size.
    EXPECT_EQ(readFile(dir / "out/GPACK.h"), "GPACK_INTRO                = $00000000\r\nGPACK_STRING->END = $00000132\r\n");
    EXPECT_EQ(readFile(dir / "out/GPACK.dbp").size(), 6u + 300u + 4u);
    // The outputs go only to the -C folder, never beside the source.
    EXPECT_FALSE(std::filesystem::exists(dir / "src/GPACK.h"));
}

TEST_F(CliTest, PackFailures)
{
    writeFile(dir / "empty.txt", "");
    CliRun empty = run({"pack", "empty.txt"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "Please create OR load a GAME Pack source file!\n");

    writeFile(dir / "bad.txt", ".GAMEPACK_FILE->bin gone.bin\n");
    CliRun gone = run({"pack", "bad.txt"});
    EXPECT_EQ(gone.status, 1);
    // The missing file is named as the source line gave it.
    EXPECT_EQ(gone.err, "Fatal Error: Could not open \"gone.bin\"\n");

    CliRun noSource = run({"pack", "nothing.txt"});
    EXPECT_EQ(noSource.status, 1);
    // A source that cannot be read is named by its absolute path.
    EXPECT_EQ(noSource.err, "Error: Could not read \"" + path("nothing.txt") + "\".\n");
}

TEST_F(CliTest, CompressGroupsAndDecodeThemBack)
{
    std::string intro;
    // 200 bytes of value 7 followed by the bytes 200 to 299: one long run, then no runs.
    for (int i = 0; i < 300; ++i) intro.push_back(static_cast<char>(i < 200 ? 7 : i));
    writeFile(dir / "INTRO.BIN", intro);
    writeFile(dir / "TITLE.BIN", "abracadabra");
    writeFile(dir / "NOTES.TXT", "left alone");

    CliRun rle = run({"rle", "INTRO.BIN"});
    EXPECT_EQ(rle.status, 0);
    EXPECT_EQ(rle.err, "Data Compressed using \"Run Length Endcoding\"!\n");
    EXPECT_EQ(rle.out, "");
    EXPECT_EQ(readFile(dir / "INTRO.rle").substr(0, 4), std::string("\x2C\x01\x00\x00", 4));
    // Only the chosen file's group is compressed; NOTES.TXT has another extension.
    EXPECT_FALSE(std::filesystem::exists(dir / "NOTES.rle"));

    CliRun huf = run({"huffman", "TITLE.BIN"});
    EXPECT_EQ(huf.status, 0);
    EXPECT_EQ(huf.err, "Data Compressed using \"Huffam\"!\n");
    // The whole 28-byte Huffman output for "abracadabra" is pinned byte for byte.
    EXPECT_EQ(readFile(dir / "TITLE.huf"), std::string("ZHF\x0B\x00\x00\x00\x05\x00\x00"
                                                       "\x21\x61\x02\x03\x62\x72\x30\x03\x01\x03\x64\x63\x00\xFF\xFF"
                                                       "\x6E\xA8\xDC", 28));

    // Each decoder must give back the original bytes exactly.
    EXPECT_EQ(run({"unrle", "INTRO.rle", "intro.out"}).status, 0);
    EXPECT_EQ(readFile(dir / "intro.out"), intro);
    EXPECT_EQ(run({"unhuf", "TITLE.huf", "title.out"}).status, 0);
    EXPECT_EQ(readFile(dir / "title.out"), "abracadabra");
}

TEST_F(CliTest, DecodersRefuseMalformedInputAndLeaveNoOutput)
{
    // A file with the wrong leading signature and an RLE file too short to hold its header.
    writeFile(dir / "bad.huf", "ZHX\x01\x00\x00\x00");
    writeFile(dir / "short.rle", "\x05\x00");
    for (const auto& args : std::vector<std::vector<std::string>>{{"unhuf", "bad.huf", "out"},
                                                                  {"unrle", "short.rle", "out"},
                                                                  {"unhuf", "missing.huf", "out"}}) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.err.rfind("Error:", 0), 0u) << args[1];
        // A refused decode leaves no output file behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << args[1];
    }
}

}  // namespace
