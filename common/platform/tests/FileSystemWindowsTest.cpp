// What only Windows has: names reserved for devices, and files that another
// program holds open without sharing them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "testing/TempDir.h"

namespace {

using platform::utf8Path;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(WindowsFiles, ReservedDeviceNamesAreRefusedWithAClearMessage)
{
    TempDir dir;
    // Case, an extension and a trailing space do not stop a name from being a device name.
    for (const char* name : {"CON", "nul", "Aux.txt", "COM1", "lpt9.sfc", "NUL "}) {
        const std::string path = dir.str() + "\\" + name;
        SCOPED_TRACE(name);
        EXPECT_TRUE(platform::isReservedName(path));
        const std::error_code error = common::replaceFileAtomically(path, "x");
        EXPECT_EQ(error, platform::FileError::ReservedName);
        EXPECT_EQ(error.message(), "the name is reserved for a device on Windows");
        // Exclusive creation is refused in the same way as an atomic replace.
        EXPECT_EQ(common::createFileExclusively(path, "x"), platform::FileError::ReservedName);
        EXPECT_FALSE(platform::isRegularFile(path));
    }
    // Names that only resemble a device name stay usable: a longer word, COM10, a suffix, or a
    // device name used as the extension.
    for (const char* name : {"CONSOLE.txt", "COM10", "nul_x", "a.con"}) EXPECT_FALSE(platform::isReservedName(name)) << name;
    // None of the refused writes left anything in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST(WindowsFiles, AFileHeldOpenByAnotherProgramIsInUseAndKeepsItsBytes)
{
    TempDir dir;
    writeFile(dir / "demo.sfc", "old bytes");
    const std::string path = utf8Path(dir / "demo.sfc");
    // Another program's open without sharing: no reading, writing or renaming.
    HANDLE held = CreateFileW((dir / "demo.sfc").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Share mode 0 in the open above is what denies every other access to the file.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::error_code error = common::replaceFileAtomically(path, "new bytes");
    // The replace fails with InUse instead of overwriting the file.
    EXPECT_EQ(error, platform::FileError::InUse);
    EXPECT_NE(error.message().find("is in use by another program"), std::string::npos);
    // Reading fails as well while the handle is held.
    EXPECT_FALSE(common::readWholeFile(path, 64 * common::MiB));
    CloseHandle(held);
    // Once the handle is released, the old bytes are still intact.
    EXPECT_EQ(readFile(dir / "demo.sfc"), "old bytes");
    // The failed replace left no temporary file beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WindowsFiles, APathLongerThanTheOldLimitWorks)
{
    TempDir dir;
    std::string folder = dir.str();
    // Each step adds 41 characters and creates that level before the next one, until the path
    // passes 300 characters, beyond the classic 260-character limit.
    while (folder.size() < 300) {
        folder += "\\" + std::string(40, 'f');
        ASSERT_FALSE(platform::makeFolder(folder)) << folder.size();
    }
    const std::string path = folder + "\\demo.sfc";
    // Writing, reading, checking and removing must all work at this depth.
    ASSERT_FALSE(common::replaceFileAtomically(path, "long"));
    EXPECT_EQ(common::readWholeFile(path, 64 * common::MiB), "long");
    EXPECT_TRUE(platform::isRegularFile(path));
    EXPECT_FALSE(platform::removeFile(path));
}

}  // namespace
