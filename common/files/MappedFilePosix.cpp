// Mappings on POSIX systems: mmap, with madvise to read ahead and let go.
#include "MappedFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

std::size_t pageSize()
{
    static const std::size_t size = [] {
        const long s = ::sysconf(_SC_PAGESIZE);
        // sysconf returns -1 when the size is unavailable; 4096 is then assumed.
        return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
    }();
    return size;
}

}  // namespace

MappedFile::~MappedFile()
{
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool MappedFile::map(std::FILE* file)
{
    const int fd = ::fileno(file);
    struct stat st;
    // A stream without a descriptor, a non-regular file and an empty file are all refused; mmap
    // cannot map zero bytes.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    // On a system with a 32-bit size_t, st_size can exceed what a mapping can span.
    if (static_cast<std::uint64_t>(st.st_size) > SIZE_MAX) return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return false;
    ::madvise(p, size, MADV_SEQUENTIAL);
    data_ = static_cast<const std::uint8_t*>(p);
    size_ = size;
    // The descriptor is borrowed, not closed here. currentSize() works only while the caller's
    // FILE stays open.
    fd_ = fd;
    return true;
}

std::uint64_t MappedFile::currentSize() const
{
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

void MappedFile::prefetch(std::size_t from, std::size_t to) const
{
    if (to > size_) to = size_;
    // madvise needs a page-aligned start. With 4 KiB pages, from = 4097 becomes 4096.
    from -= from % pageSize();
    if (from >= to) return;
    auto* p = const_cast<std::uint8_t*>(data_) + from;
#if defined(MADV_POPULATE_READ)
    // Maps the pages in one call instead of one fault at a time.
    if (::madvise(p, to - from, MADV_POPULATE_READ) == 0) return;
#endif
    ::madvise(p, to - from, MADV_WILLNEED);
}

void MappedFile::release(std::size_t from, std::size_t to) const
{
    constexpr std::size_t kGrain = std::size_t{2} << 20;
    if (to > size_) to = size_;
    // The end is rounded down except at the file's end, so the last partial grain can go too. For
    // example, [3 MiB, 5 MiB) becomes [2 MiB, 4 MiB).
    if (to != size_) to -= to % kGrain;
    from -= from % kGrain;
    if (from >= to) return;
    ::madvise(const_cast<std::uint8_t*>(data_) + from, to - from, MADV_DONTNEED);
}

}  // namespace common
