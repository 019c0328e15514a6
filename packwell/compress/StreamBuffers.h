#pragma once
// Fixed-size buffered reading and writing over stdio files for the decoders:
// large block reads and writes, whatever the size of the file. A regular
// file is read in place through a mapping instead, a window at a time.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace common {
class MappedFile;
}

namespace packwell::compress {

class InputWindow {
public:
    static constexpr std::size_t kCapacity = 1024 * 1024;
    InputWindow();
    ~InputWindow();
    InputWindow(const InputWindow&) = delete;
    InputWindow& operator=(const InputWindow&) = delete;

    // Returns false when the buffer cannot be obtained.
    bool open(std::FILE* file);

    const std::uint8_t* data() const { return base_ + pos_; }
    std::size_t available() const { return end_ - pos_; }
    void consume(std::size_t n) { pos_ += n; }
    // Makes more of the file available behind what is left (moving that to
    // the front of the buffer when the file is read, not mapped). Returns
    // false when nothing more could be had (end of file or a read error).
    bool fill();
    // Fills until at least n bytes are available or the file ends.
    bool ensure(std::size_t n);

private:
    bool fillMapped();

    std::FILE* file_ = nullptr;
    std::unique_ptr<common::MappedFile> mapped_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    const std::uint8_t* base_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

class OutputBuffer {
public:
    static constexpr std::size_t kCapacity = 1024 * 1024;
    bool open(std::FILE* file);

    std::uint8_t* cursor() { return buffer_.get() + used_; }
    std::size_t room() const { return kCapacity - used_; }
    void advance(std::size_t n) { used_ += n; }
    // Writes out what is buffered; false once any write has failed.
    bool flush();
    bool failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace packwell::compress
