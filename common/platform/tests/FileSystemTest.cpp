// The file layer on every system: the same answers from the POSIX and the
// Windows implementation.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "platform/FolderSearch.h"
#include "platform/Platform.h"
#include "testing/Premises.h"
#include "testing/TempDir.h"

namespace {

using platform::pathFromUtf8;
using platform::utf8Path;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Counts a folder's entries, which lets a test check that no temporary file was left behind.
size_t entriesIn(const std::filesystem::path& folder)
{
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(FileSystem, ReplacingAnExistingFileTakesTheNewBytesAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = utf8Path(dir / "demo.sfc");
    writeFile(dir / "demo.sfc", std::string(1000, 'o'));
    // Bytes a text mode would change: CR LF, a lone LF, ^Z, NUL.
    const std::string bytes("\r\n\n\x1a\0\xff", 6);
    // The file functions return an error code, where false means success.
    ASSERT_FALSE(common::replaceFileAtomically(path, bytes));
    EXPECT_EQ(readFile(dir / "demo.sfc"), bytes);
    EXPECT_EQ(common::readWholeFile(path, 64 * common::MiB), bytes);
    // Only the target may remain; a leftover temporary file from the replace would make the count
    // 2.
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    writeFile(dir / "new.bin", "new");
    // replaceFile moves the source over the target, so the source name no longer exists
    // afterwards.
    ASSERT_FALSE(platform::replaceFile(utf8Path(dir / "new.bin"), path));
    EXPECT_EQ(readFile(dir / "demo.sfc"), "new");
    EXPECT_FALSE(platform::exists(utf8Path(dir / "new.bin")));
}

TEST(FileSystem, AFileWrittenOutEarlyKeepsEveryByte)
{
    TempDir dir;
    std::string bytes;
    // Builds pieces of 4093 bytes, which is not a power of two, each filled with its own byte
    // value, until there are at least 6 MiB: 1538 pieces, 6,295,034 bytes in all. A lost or
    // shifted piece shows up in the final comparison.
    for (size_t i = 0; bytes.size() < 6 * common::MiB; ++i) bytes += std::string(4093, static_cast<char>(i * 37));
    std::FILE* stream = platform::openStream(utf8Path(dir / "out.bin"), "wb");
    ASSERT_NE(stream, nullptr);
    {
        platform::EarlyWriteback writeback(stream);
        // In pieces with pauses, so that the system is asked to write out
        // while the file grows.
        constexpr size_t kPiece = size_t{1} << 20;
        for (size_t at = 0; at < bytes.size(); at += kPiece) {
            // The writes go in 1 MiB steps, so the seventh and last write carries the remaining
            // 3,578 bytes.
            const size_t n = std::min(kPiece, bytes.size() - at);
            ASSERT_EQ(std::fwrite(bytes.data() + at, 1, n, stream), n);
            std::fflush(stream);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        writeback.stop();
        // A second stop must be harmless.
        writeback.stop();
    }
    { platform::EarlyWriteback leftRunning(stream); }
    { platform::EarlyWriteback none(nullptr); }
    // The stream must still close cleanly after one EarlyWriteback was destroyed without stop and
    // another was given a null stream.
    ASSERT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(readFile(dir / "out.bin"), bytes);
}

TEST(FileSystem, TwoNamesOfOneFileHaveOneIdentityAndTwoFilesTwo)
{
    TempDir dir;
    writeFile(dir / "a.bin", "a");
    writeFile(dir / "b.bin", "b");
    // The hard link gives the same file a second name.
    std::filesystem::create_hard_link(dir / "a.bin", dir / "link.bin");
    const std::string a = utf8Path(dir / "a.bin"), b = utf8Path(dir / "b.bin"), link = utf8Path(dir / "link.bin");
    EXPECT_TRUE(platform::sameFile(a, link));
    EXPECT_FALSE(platform::sameFile(a, b));
    // A missing file never matches an existing one.
    EXPECT_FALSE(platform::sameFile(a, utf8Path(dir / "missing.bin")));
    const auto sa = platform::fileStatus(a), sb = platform::fileStatus(b);
    ASSERT_TRUE(sa && sb);
    EXPECT_NE(sa->identity, sb->identity);
    // A nonzero index shows that the identity carries real data from the system.
    EXPECT_NE(sa->identity.index, 0u);
}

TEST(FileSystem, AKanaFileNameIsWrittenReadListedAndOpenedByItsUtf8Name)
{
    TempDir dir;
    const std::string name = "\xE3\x81\x8B\xE3\x81\xAA.txt";  // "かな.txt"
    const std::string path = dir.str() + "/" + name;
    ASSERT_FALSE(common::replaceFileAtomically(path, "kana"));
    EXPECT_EQ(common::readWholeFile(path, 64 * common::MiB), "kana");
    EXPECT_TRUE(platform::isRegularFile(path));
    // The search returns the name as the same UTF-8 bytes it was written with.
    EXPECT_EQ(platform::searchFolder(dir.str(), "*.txt"), std::vector<std::string>{name});
    EXPECT_EQ(utf8Path(pathFromUtf8(path).filename()), name);
    std::FILE* stream = platform::openStream(path, "rb");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    EXPECT_FALSE(platform::removeFile(path));
    EXPECT_FALSE(platform::exists(path));
}

TEST(FileSystem, SizesBeyondFourGibibytesAreTold)
{
    TempDir dir;
    const std::string path = utf8Path(dir / "big.bin");
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, platform::OpenMode::CreateNew, error);
    ASSERT_FALSE(error) << error.message();
    // A sparse file: no disk space is taken.
    const uint64_t size = (uint64_t{5} << 30) + 3;
    // Truncating to a larger size extends the file, and the status must report the new size before
    // and after closing.
    ASSERT_FALSE(file.truncate(size));
    EXPECT_EQ(file.status()->size, size);
    ASSERT_FALSE(file.close());
    EXPECT_EQ(platform::fileStatus(path)->size, size);
}

TEST(FileSystem, FoldersAndMissingFilesAreToldApart)
{
    TempDir dir;
    std::error_code error;
    EXPECT_FALSE(platform::fileStatus(utf8Path(dir / "missing"), true, &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(platform::isFolder(dir.str()));
    EXPECT_FALSE(platform::isRegularFile(dir.str()));
    // A folder opens for reading only to be told apart by its status.
    platform::SystemFile folder = platform::SystemFile::open(dir.str(), platform::OpenMode::Read, error);
    // Opening a folder may fail on some systems, so the kind is checked only when the open
    // succeeded.
    if (!error) {
        EXPECT_EQ(folder.status()->kind, platform::FileKind::Folder);
    }
    // Replacing a name that belongs to a folder is refused with is_a_directory, not carried out.
    EXPECT_EQ(common::replaceFileAtomically(dir.str(), "x"), std::errc::is_a_directory);
    EXPECT_EQ(platform::makeFolder(dir.str()), std::errc::file_exists);
}

TEST(FileSystem, PathsSplitAtTheSystemsSeparators)
{
    EXPECT_EQ(platform::folderOf("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(platform::folderOf("/c.txt"), "/");
    EXPECT_EQ(platform::lastSeparator("a/b"), 1u);
    // withSlashes evens out the separators, so one expectation holds on both systems.
    EXPECT_EQ(testing_support::withSlashes(platform::pathBeside("/data/blocks.txt", "fonts/a.png")), "/data/fonts/a.png");
#ifdef _WIN32
    EXPECT_EQ(platform::folderOf("Z:\\work\\gamefont.png"), "Z:\\work");
    EXPECT_EQ(platform::folderOf("Z:\\gamefont.png"), "Z:\\");
    // With mixed separators, the last of either kind decides the split.
    EXPECT_EQ(platform::folderOf("Z:\\work/x\\y.bin"), "Z:\\work/x");
    EXPECT_EQ(platform::lastSeparator("a\\b"), 1u);
#else
    // A backslash is a character of a name here.
    EXPECT_EQ(platform::folderOf("/a/b\\c.txt"), "/a");
    // A backslash here is part of the name, so there is no separator to find.
    EXPECT_EQ(platform::lastSeparator("a\\b"), std::string::npos);
#endif
}

TEST(FileSystem, AFileInATemporaryFolderNamedByTheSystemCanBeWritten)
{
    // The system adds a unique suffix to the given prefix.
    const std::optional<std::string> folder = platform::makeUniqueFolder(platform::temporaryFolder() + "/fs-test-");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(platform::isFolder(*folder));
    const std::string file = *folder + "/x.bin";
    EXPECT_FALSE(common::createFileExclusively(file, "x"));
    // The second exclusive create fails, and the file keeps the bytes of the first.
    EXPECT_EQ(common::createFileExclusively(file, "y"), std::errc::file_exists);
    EXPECT_EQ(common::readWholeFile(file, 64 * common::MiB), "x");
    EXPECT_FALSE(platform::removeFile(file));
    // This folder is not a TempDir, so the test removes it by hand.
    std::filesystem::remove(pathFromUtf8(*folder));
}

}  // namespace
