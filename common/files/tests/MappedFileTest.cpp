/*
 * Checks that map() shows a regular file's exact bytes and size, and that those bytes read back
 * unchanged after prefetch and release. It also checks that map() returns false for an empty file,
 * a folder and a memory stream.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/MappedFile.h"
#include "testing/TempDir.h"

using testing_support::TempDir;
using testing_support::writeFile;

TEST(MappedFile, SeesARegularFileInPlaceAndNothingElse)
{
    TempDir dir;
    std::string bytes(300000, 'y');
    // 300000 bytes is neither a multiple of a page nor of 2 MiB, so release takes its end-of-file
    // branch on a partial grain.
    bytes[4095] = '\0';
    bytes.back() = '\x80';
    writeFile(dir / "big.bin", bytes);
    writeFile(dir / "empty.bin", std::string());

    std::FILE* big = std::fopen((dir / "big.bin").c_str(), "rb");
    {
        common::MappedFile m;
        ASSERT_TRUE(m.map(big));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), m.size()), bytes);
        EXPECT_EQ(m.currentSize(), bytes.size());
        // Released pages read back the same from the file.
        m.prefetch(0, m.size());
        m.release(0, m.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), m.size()), bytes);
    }
    std::fclose(big);

    std::FILE* empty = std::fopen((dir / "empty.bin").c_str(), "rb");
    std::FILE* folder = std::fopen(dir.str().c_str(), "rb");
    char text[] = "abc";
    // A memory stream has no file descriptor behind it, so map() cannot take this stream.
    std::FILE* memory = ::fmemopen(text, 3, "rb");
    for (std::FILE* f : {empty, folder, memory}) {
        common::MappedFile m;
        EXPECT_FALSE(m.map(f));
        if (f) std::fclose(f);
    }
}
