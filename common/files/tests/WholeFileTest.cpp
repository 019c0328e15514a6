#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "testing/Premises.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

size_t entriesIn(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

unsigned modeOf(const fs::path& path) { return static_cast<unsigned>(fs::status(path).permissions()) & 07777; }

// Whether this user may write path (the super-user may write anything).
bool mayWrite(const fs::path& path) { return !platform::checkWritable(platform::utf8Path(path)); }

TEST(WholeFile, ReadGivesEveryByteOrNothing)
{
    TempDir dir;
    std::string bytes(200000, 'x');
    bytes[7] = '\0';
    bytes.back() = '\xFF';
    writeFile(dir / "big.bin", bytes);
    writeFile(dir / "empty.bin", std::string());
    EXPECT_EQ(common::readWholeFile((dir / "big.bin").string(), 200000), bytes);
    EXPECT_EQ(common::readWholeFile((dir / "empty.bin").string(), 0), std::string());

    EXPECT_FALSE(common::readWholeFile((dir / "missing.bin").string(), common::MiB));
    EXPECT_FALSE(common::readWholeFile(dir.str(), common::MiB));
    EXPECT_FALSE(common::readWholeFile("", common::MiB));
}

// Only a regular file is read: a pipe without a writer, a folder and a
// device that never ends are refused at once, and a file over the caller's
// limit before any of it is read.
TEST(WholeFile, ReadRefusesWhatIsNotAFileOrTooLarge)
{
    TempDir dir;
    writeFile(dir / "big.bin", std::string(1001, 'x'));
    struct Case {
        std::string path;
        uint64_t limit;
        std::string why;
    };
    std::vector<Case> cases = {
        {dir.str(), common::MiB, "is not a file"},
        {(dir / "big.bin").string(), 1000, "is larger than 1,000 bytes"},
        {(dir / "big.bin").string(), 0, "is larger than 0 bytes"},
    };
    // What Windows lacks is left out there.
    if (!*testing_support::namedPipes()) {
        ASSERT_TRUE(testing_support::makeNamedPipe(dir / "pipe"));
        cases.push_back({(dir / "pipe").string(), common::MiB, "is not a file"});
    }
    if (!*testing_support::deviceFiles()) cases.push_back({"/dev/zero", 64 * common::MiB, "is not a file"});
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(common::readWholeFile(c.path, c.limit, &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    // A link is followed to the file it names.
    if (!*testing_support::symbolicLinks()) {
        fs::create_symlink("big.bin", dir / "link.bin");
        EXPECT_EQ(common::readWholeFile((dir / "link.bin").string(), 1001), std::string(1001, 'x'));
    }
    EXPECT_EQ(common::sizeLimitText(64 * common::MiB), "64 MiB");
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {1, "1 byte"}, {999, "999 bytes"}, {123456, "123,456 bytes"}, {common::MiB + 1, "1,048,577 bytes"},
        {UINT64_MAX, "18,446,744,073,709,551,615 bytes"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(common::sizeLimitText(bytes), text);
}

TEST(WholeFile, ReplaceWritesANewFileWithTheUsualPermissions)
{
    TempDir dir;
    const fs::path path = dir / "new.txt";
    EXPECT_FALSE(common::replaceFileAtomically(path.string(), "new\r\n"));
    EXPECT_EQ(readFile(path), "new\r\n");
    if (!*testing_support::permissionBits()) {
        EXPECT_EQ(modeOf(path), 0666u & ~testing_support::creationMask());
    }
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A link (here one to a link, relative, in another folder) keeps being a
// link; its target gets the new bytes.
TEST(WholeFile, ReplaceWritesThroughASymbolicLink)
{
    SKIP_WITHOUT(testing_support::symbolicLinks());
    TempDir dir;
    fs::create_directory(dir / "real");
    writeFile(dir / "real" / "001A8000.txt", std::string("old"));
    fs::create_symlink("real/001A8000.txt", dir / "inner.txt");
    fs::create_symlink(dir / "inner.txt", dir / "outer.txt");
    EXPECT_FALSE(common::replaceFileAtomically((dir / "outer.txt").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "outer.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "inner.txt"));
    EXPECT_EQ(readFile(dir / "real" / "001A8000.txt"), "new");
    EXPECT_EQ(entriesIn(dir / "real"), 1u);
}

TEST(WholeFile, ReplaceKeepsThePermissionsOfTheEarlierFile)
{
    TempDir dir;
    const fs::path path = dir / "001A8000.txt";
    writeFile(path, std::string("old text\r\n"));
    SKIP_WITHOUT(testing_support::permissionBits());
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(common::replaceFileAtomically(path.string(), "new"));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(WholeFile, AFailedReplaceKeepsTheEarlierFileAndLeavesNoTemporaryFile)
{
    TempDir dir;
    // A folder where the file should be.
    fs::create_directory(dir / "taken");
    std::error_code error = common::replaceFileAtomically((dir / "taken").string(), "x");
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(dir / "taken"));

    // A folder that does not exist; the message names the cause.
    error = common::replaceFileAtomically((dir / "missing" / "x.txt").string(), "x");
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(error.message().empty());

    // No file name at all.
    EXPECT_TRUE(common::replaceFileAtomically("", "x"));
    EXPECT_TRUE(common::replaceFileAtomically(dir.str() + "/", "x"));

    // A folder that may not be written: the earlier file stays.
    fs::create_directory(dir / "locked");
    writeFile(dir / "locked/keep.txt", "earlier");
    fs::permissions(dir / "locked", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (!*testing_support::permissionBits() && !mayWrite(dir / "locked")) {
        EXPECT_EQ(common::replaceFileAtomically((dir / "locked/keep.txt").string(), "new"), std::errc::permission_denied);
        EXPECT_EQ(readFile(dir / "locked/keep.txt"), "earlier");
        EXPECT_EQ(entriesIn(dir / "locked"), 1u);
    }
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

TEST(WholeFile, AFileThatMayNotBeWrittenIsNotReplaced)
{
    TempDir dir;
    const fs::path path = dir / "read-only.txt";
    writeFile(path, "earlier");
    // Read-only: permission bits here, the read-only attribute on Windows.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (mayWrite(path)) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(common::replaceFileAtomically(path.string(), "new"), std::errc::permission_denied);
    EXPECT_EQ(readFile(path), "earlier");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

}  // namespace

TEST(WholeFile, CreateMakesANewFileAndNeverTouchesAnExistingOne)
{
    TempDir dir;
    const std::string path = (dir / "new.txt").string();
    EXPECT_FALSE(common::createFileExclusively(path, "fresh"));
    EXPECT_EQ(readFile(path), "fresh");

    // A file, a folder or a dangling link at the path: refused, left alone,
    // and no temporary file stays behind.
    const auto before = fs::last_write_time(path);
    EXPECT_EQ(common::createFileExclusively(path, "other"), std::errc::file_exists);
    EXPECT_EQ(readFile(path), "fresh");
    EXPECT_EQ(fs::last_write_time(path), before);
    fs::create_directory(dir / "folder");
    EXPECT_EQ(common::createFileExclusively((dir / "folder").string(), "x"), std::errc::file_exists);
    if (!*testing_support::symbolicLinks()) {
        fs::create_symlink(dir / "nowhere", dir / "link");
        EXPECT_EQ(common::createFileExclusively((dir / "link").string(), "x"), std::errc::file_exists);
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        EXPECT_EQ(entriesIn(dir.path()), 3u);
    }

    // A missing folder is an error, not a created one.
    EXPECT_EQ(common::createFileExclusively((dir / "missing" / "a.txt").string(), "x"),
              std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}
