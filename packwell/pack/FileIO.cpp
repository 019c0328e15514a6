/*
 * Wraps platform::SystemFile for reading and writing in blocks of kBlock bytes. InputFile records
 * the size, kind and identity at open. It then either hands out raw reads or gathers the rest of
 * the file into a vector. OutputFile collects writes in a buffer made on first use and sends it to
 * the file when it would overflow, on flush, truncateTo or close. length_ is kept as the file's
 * length plus the buffered bytes. A write error is only recorded in failed_, which stays set until
 * the next open and is what close reports; appendFrom lets an InputFile read straight into that
 * buffer.
 */
#include "FileIO.h"

#include <cstring>

namespace packwell::pack {
namespace {

// The block size of both classes: 1 << 20 = 1048576 bytes.
constexpr size_t kBlock = 1 << 20;

}  // namespace

bool InputFile::open(const std::string& path)
{
    // Closing first means a failed open leaves the object closed with zero size and no identity,
    // not holding the previous file.
    close();
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, platform::OpenMode::Read, error);
    if (error) return false;
    const std::optional<platform::FileStatus> status = file.status();
    if (!status || status->kind == platform::FileKind::Folder) return false;
    file_ = std::move(file);
    identity_ = status->identity;
    regular_ = status->kind == platform::FileKind::Regular;
    size_ = status->size;
    return true;
}

long InputFile::read(void* buffer, size_t n)
{
    if (!file_.isOpen()) return -1;
    const std::optional<size_t> got = file_.read(buffer, n);
    return got ? static_cast<long>(*got) : -1;
}

bool InputFile::readRest(std::vector<unsigned char>& bytes)
{
    size_t have = bytes.size();
    // A plain file is read in one go: its length plus one byte to meet the end.
    if (regular_) bytes.resize(have + static_cast<size_t>(size_) + 1);
    for (;;) {
        size_t room = bytes.size() - have;
        if (room == 0) {
            // Growth when full is a whole block below kBlock, else half the size; a pipe read from
            // an empty vector goes 0, 1 MiB, 1.5 MiB, 2.25 MiB.
            bytes.resize(bytes.size() + (bytes.size() < kBlock ? kBlock : bytes.size() / 2));
            room = bytes.size() - have;
        }
        long r = read(bytes.data() + have, room);
        if (r < 0) {
            // On error the bytes read in this call are dropped, so the vector is back at the
            // length it had on entry.
            bytes.resize(have);
            return false;
        }
        if (r == 0) break;
        have += static_cast<size_t>(r);
    }
    bytes.resize(have);
    return true;
}

void InputFile::close()
{
    (void)file_.close();
    size_ = 0;
    regular_ = false;
    identity_ = {};
}

bool OutputFile::openWith(const std::string& path, platform::OpenMode mode)
{
    close();
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, mode, error);
    if (error) return false;
    const std::optional<platform::FileStatus> status = file.status();
    if (!status) return false;
    file_ = std::move(file);
    identity_ = status->identity;
    length_ = status->size;
    failed_ = false;
    used_ = 0;
    return true;
}

bool OutputFile::create(const std::string& path) { return openWith(path, platform::OpenMode::Truncate); }

bool OutputFile::openForAppend(const std::string& path) { return openWith(path, platform::OpenMode::Append); }

void OutputFile::writeDirect(const unsigned char* bytes, size_t n)
{
    // Once failed_ is set, later bytes are dropped without reaching the file.
    if (!failed_ && file_.writeAll(bytes, n)) failed_ = true;
}

void OutputFile::ensureBuffer()
{
    // Left uninitialised: only the bytes before used_ are ever read.
    if (!buffer_) buffer_.reset(new unsigned char[kBlock]);
}

void OutputFile::write(const void* bytes, size_t n)
{
    if (!file_.isOpen() || n == 0) return;
    auto* p = static_cast<const unsigned char*>(bytes);
    // length_ counts the bytes as soon as they are accepted, before they reach the file and
    // whether or not that write later fails.
    length_ += n;
    ensureBuffer();
    if (used_ + n <= kBlock) {
        std::memcpy(buffer_.get() + used_, p, n);
        used_ += n;
        return;
    }
    // Example: with used_ at 1000000, a 100000-byte write does not fit, so the buffer is flushed
    // and those bytes start it afresh; a write of kBlock or more goes past the buffer.
    flush();
    if (n >= kBlock) {
        writeDirect(p, n);
    } else {
        std::memcpy(buffer_.get(), p, n);
        used_ = n;
    }
}

bool OutputFile::appendFrom(InputFile& input, bool limited, uint64_t limit)
{
    if (!file_.isOpen()) return false;
    ensureBuffer();
    // With limited set and a limit of 0, nothing is read and true is returned.
    while (!limited || limit > 0) {
        if (used_ == kBlock) flush();
        size_t room = kBlock - used_;
        // room never exceeds what the limit still allows, so limit cannot go below zero.
        if (limited && limit < room) room = static_cast<size_t>(limit);
        long r = input.read(buffer_.get() + used_, room);
        if (r < 0) return false;
        if (r == 0) break;
        used_ += static_cast<size_t>(r);
        length_ += static_cast<uint64_t>(r);
        if (limited) limit -= static_cast<uint64_t>(r);
    }
    return true;
}

void OutputFile::flush()
{
    if (file_.isOpen() && used_ > 0) writeDirect(buffer_.get(), used_);
    used_ = 0;
}

bool OutputFile::truncateTo(uint64_t length)
{
    if (!file_.isOpen()) return false;
    // Flushed first so buffered bytes are not written past the new end after the cut.
    flush();
    if (file_.truncate(length)) return false;
    length_ = length;
    return true;
}

bool OutputFile::close()
{
    if (!file_.isOpen()) return !failed_;
    flush();
    if (file_.close()) failed_ = true;
    used_ = 0;
    // The buffer is released; a write after the next open makes a new one.
    buffer_.reset();
    return !failed_;
}

}  // namespace packwell::pack
