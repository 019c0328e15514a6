/*
 * Tests for the report commands, run against a temporary folder, a report and a scripted platform
 * from PackFixture. saveReportOnExit should write every report line ending in CR LF into a file
 * named Merge.txt. That file goes in the folder of the file that addFileToMerged picked, or in the
 * test folder when no file was picked. The earlier file's contents should be replaced and its
 * permission bits kept. When the write fails, the user should get one error message, the report
 * should keep its lines and no temporary file should be left behind.
 */
#include <filesystem>

#include "PackFixture.h"
#include "testing/Premises.h"

namespace pack_tests {
namespace {

using Lines = std::vector<std::string>;

class ReportCommandsTest : public PackFixture {};

TEST_F(ReportCommandsTest, ExitSavesEveryLineWithCrLfInTheWorkingFolder)
{
    // The chosen file sits in a subfolder so the test can tell that the report follows that file's
    // folder and not the current one.
    std::filesystem::create_directory(dir / "elsewhere");
    write("elsewhere/a.bin", "A");
    // Queued as the platform's next file choice, so addFileToMerged picks this path without asking
    // anyone.
    platform.queueChoice(path("elsewhere/a.bin"));
    packwell::pack::addFileToMerged(session);
    // An empty line still gets its own CR LF, which gives the "\r\n\r\n" in the middle of the
    // expected text.
    report.appendLine("");
    report.appendLine("last");
    EXPECT_TRUE(packwell::pack::saveReportOnExit(session));
    EXPECT_EQ(read("elsewhere/Merge.txt"), "#define A                    0x00000000\r\n\r\nlast\r\n");
    EXPECT_FALSE(exists("Merge.txt"));
}

TEST_F(ReportCommandsTest, EraseThenExitWritesAnEmptyFile)
{
    // The earlier file must be fully replaced, not appended to, so an emptied report leaves a file
    // of zero bytes.
    write("Merge.txt", "earlier");
    report.appendLine("x");
    packwell::pack::eraseReport(session);
    EXPECT_EQ(report.lineCount(), 0u);
    EXPECT_TRUE(packwell::pack::saveReportOnExit(session));
    EXPECT_EQ(read("Merge.txt"), "");
    // Saving an empty report is not an error, so no message may appear.
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(ReportCommandsTest, ReplacingKeepsThePermissionsOfTheEarlierFile)
{
    // Skipped on file systems where the test support reports no permission bits.
    SKIP_WITHOUT(testing_support::permissionBits());
    namespace fs = std::filesystem;
    write("Merge.txt", "earlier");
    fs::permissions(dir / "Merge.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    report.appendLine("new");
    EXPECT_TRUE(packwell::pack::saveReportOnExit(session));
    EXPECT_EQ(read("Merge.txt"), "new\r\n");
    EXPECT_EQ(fs::status(dir / "Merge.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ReportCommandsTest, ExitThatCannotWriteReportsAndKeepsTheWindow)
{
    // A folder in the report's place makes every write to that name fail.
    std::filesystem::create_directory(dir / "Merge.txt");
    report.appendLine("x");
    EXPECT_FALSE(packwell::pack::saveReportOnExit(session));
    EXPECT_EQ(platform.messages(), Lines{"Error: Could not write \"Merge.txt\"."});
    // The failed save must leave the report's lines in memory.
    EXPECT_EQ(report.lines(), Lines{"x"});
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace pack_tests
