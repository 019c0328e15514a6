#pragma once
// A regular file's bytes seen in place, read-only, without copying them into
// the program's memory. Where the system cannot map a file (a pipe, a stream
// over memory, a platform without mappings) map() says so and the caller
// reads the file the usual way.
//
// Usage:
//   common::MappedFile m;
//   if (m.map(file)) { ... m.data()[0, m.size()) ... m.release(0, done); }
//   else { ... std::fread(...) ... }
//
// A file that another program shortens while it is mapped cannot be read
// past its new end: callers check currentSize() before each stretch they go
// on to read.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace common {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole regular file that file is open on (its position is left
    // alone). False for an empty file and wherever mapping is not possible.
    bool map(std::FILE* file);

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    // The file's size now; 0 when it cannot be taken.
    std::uint64_t currentSize() const;
    // Asks for the bytes [from, to) to be brought in ahead of use.
    void prefetch(std::size_t from, std::size_t to) const;
    // Lets the system drop the pages of [from, to) from this process's
    // memory (they stay cached): the caller is done with them for now, so
    // reading a large file does not make the process as large. Both ends are
    // taken down to a multiple of 2 MiB (the system may hold a cached file
    // in pages that large, and letting go of part of one frees nothing), so
    // the caller must be done with the bytes just before from as well.
    void release(std::size_t from, std::size_t to) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    int fd_ = -1;
};

}  // namespace common
