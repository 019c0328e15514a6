#pragma once
// What some tests need of the system and Windows does not have: symbolic
// links (making one there needs rights a user lacks), POSIX permission bits,
// named pipes in the file system. Such a test skips itself there, printing
// why:
//     SKIP_WITHOUT(testing_support::symbolicLinks());

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// Each: empty where the system has it, else why the test cannot run.
const char* symbolicLinks();
const char* permissionBits();
const char* namedPipes();
const char* deviceFiles();  // /dev/zero and the like
const char* fileMappings();  // files read in place (common::MappedFile)

// A named pipe at path (only where namedPipes() is empty).
bool makeNamedPipe(const std::filesystem::path& path);
// The process's file creation mask (0 where there are no permission bits).
unsigned creationMask();

// A path with the system's separators written as '/', to compare with a
// path written so (on POSIX a backslash is part of a name and stays).
std::string withSlashes(std::string path);

// Streams served from memory or by callbacks, with which a test plays a file
// that changes while it is read: empty where the C library has them.
const char* callbackStreams();

struct StreamSource {
    // Fills buf with up to size bytes; returns how many (0 at the end).
    std::function<std::size_t(char* buf, std::size_t size)> read;
    // Moves to offset from whence (SEEK_SET, SEEK_CUR, SEEK_END); returns
    // the new position.
    std::function<long(long offset, int whence)> seek;
};
// A read-only stream over source; null where callbackStreams() is not empty.
std::FILE* callbackStream(StreamSource source);
// A read-only stream over bytes, which outlive it; null where
// callbackStreams() is not empty.
std::FILE* memoryStream(const std::string& bytes);

}  // namespace testing_support

#define SKIP_WITHOUT(premise)                          \
    if (const char* missing = (premise); *missing) \
    GTEST_SKIP() << missing
