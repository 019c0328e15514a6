/*
 * Two helpers serve the decoders. The input window either views a mapped file, where each fill
 * advances end_ by up to kCapacity and lets consumed pages go, or keeps a heap buffer that each
 * fill compacts and tops up by fread. The output buffer gathers bytes and writes them as one
 * block, remembering any failed write.
 */
#include "StreamBuffers.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "files/MappedFile.h"

namespace packwell::compress {

InputWindow::InputWindow() = default;
InputWindow::~InputWindow() = default;

bool InputWindow::open(std::FILE* file)
{
    file_ = file;
    pos_ = end_ = 0;
    ended_ = false;
    mapped_ = std::make_unique<common::MappedFile>();
    // Here pos_ and end_ are offsets into the whole mapped file; end_ starts at zero, so nothing
    // is available until the first fill.
    if (mapped_->map(file)) {
        base_ = mapped_->data();
        return true;
    }
    mapped_.reset();
    buffer_.reset(new (std::nothrow) std::uint8_t[kCapacity]);
    base_ = buffer_.get();
    return buffer_ != nullptr;
}

bool InputWindow::fillMapped()
{
    if (end_ >= mapped_->size()) {
        ended_ = true;
        return false;
    }
    const std::size_t next = end_ + std::min(kCapacity, mapped_->size() - end_);
    // A file shortened since it was mapped is read no further.
    if (mapped_->currentSize() < next) {
        ended_ = true;
        return false;
    }
    mapped_->prefetch(end_, next);
    // Lets go of every page already consumed, from the file's start up to pos_.
    mapped_->release(0, pos_);
    end_ = next;
    return true;
}

bool InputWindow::fill()
{
    if (ended_) return false;
    if (mapped_) return fillMapped();
    if (pos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    // A buffer already full of unconsumed bytes counts as success, since available() is then
    // kCapacity, which is enough for any n that ensure accepts.
    if (end_ == kCapacity) return true;
    const std::size_t got = std::fread(buffer_.get() + end_, 1, kCapacity - end_, file_);
    end_ += got;
    if (got == 0) ended_ = true;
    return got > 0;
}

bool InputWindow::ensure(std::size_t n)
{
    if (n > kCapacity) return false;
    while (available() < n) {
        if (!fill()) return false;
    }
    return true;
}

bool OutputBuffer::open(std::FILE* file)
{
    file_ = file;
    buffer_.reset(new (std::nothrow) std::uint8_t[kCapacity]);
    used_ = 0;
    failed_ = false;
    return buffer_ != nullptr;
}

bool OutputBuffer::flush()
{
    if (used_ > 0 && !failed_) {
        // One short write marks failure for good: later flushes write nothing and drop what is
        // buffered.
        if (std::fwrite(buffer_.get(), 1, used_, file_) != used_) failed_ = true;
    }
    used_ = 0;
    return !failed_;
}

}  // namespace packwell::compress
