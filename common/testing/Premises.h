#pragma once
// What some tests need of the system and Windows does not have: symbolic
// links (making one there needs rights a user lacks), POSIX permission bits,
// named pipes in the file system. Such a test skips itself there, printing
// why:
//     SKIP_WITHOUT(testing_support::symbolicLinks());

#include <filesystem>

#include <gtest/gtest.h>

namespace testing_support {

// Each: empty where the system has it, else why the test cannot run.
const char* symbolicLinks();
const char* permissionBits();
const char* namedPipes();

// A named pipe at path (only where namedPipes() is empty).
bool makeNamedPipe(const std::filesystem::path& path);
// The process's file creation mask (0 where there are no permission bits).
unsigned creationMask();

}  // namespace testing_support

#define SKIP_WITHOUT(premise)                          \
    if (const char* missing = (premise); *missing) \
    GTEST_SKIP() << missing
