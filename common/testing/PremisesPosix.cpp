/*
 * Reports every premise as met on POSIX and builds the stream helpers on the C library's
 * fopencookie. callbackStream hands a heap copy of the StreamSource to the stream as its cookie.
 * memoryStream builds such a source over a string, and its read and seek callbacks share one
 * position.
 */
#include "Premises.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace testing_support {

const char* symbolicLinks() { return ""; }
const char* permissionBits() { return ""; }
const char* namedPipes() { return ""; }
const char* deviceFiles() { return ""; }
const char* fileMappings() { return ""; }

bool makeNamedPipe(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

unsigned creationMask()
{
    // umask can only be read by setting it, so the old mask is put straight back; with a mask of
    // 022 this returns 022 and leaves the mask as it was.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string withSlashes(std::string path) { return path; }

const char* callbackStreams() { return ""; }

std::FILE* callbackStream(StreamSource source)
{
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buf, size_t size) -> ssize_t {
        return static_cast<ssize_t>(static_cast<StreamSource*>(cookie)->read(buf, size));
    };
    io.seek = [](void* cookie, off64_t* offset, int whence) {
        const long to = static_cast<StreamSource*>(cookie)->seek(static_cast<long>(*offset), whence);
        if (to < 0) return -1;
        *offset = to;
        return 0;
    };
    io.close = [](void* cookie) {
        delete static_cast<StreamSource*>(cookie);
        return 0;
    };
    // The stream owns this copy and deletes it in its close callback; when fopencookie fails no
    // close will come, so it is deleted here.
    auto* held = new StreamSource(std::move(source));
    std::FILE* stream = ::fopencookie(held, "rb", io);
    if (!stream) delete held;
    return stream;
}

std::FILE* memoryStream(const std::string& bytes)
{
    auto pos = std::make_shared<long>(0);
    const long size = static_cast<long>(bytes.size());
    return callbackStream(
        {[&bytes, pos](char* buf, std::size_t want) -> std::size_t {
             if (*pos >= static_cast<long>(bytes.size())) return 0;
             const std::size_t n = std::min(want, bytes.size() - static_cast<std::size_t>(*pos));
             std::memcpy(buf, bytes.data() + *pos, n);
             *pos += static_cast<long>(n);
             return n;
         },
         [pos, size](long offset, int whence) {
             // Any whence other than SEEK_SET or SEEK_END counts from the current position. Over
             // 10 bytes, SEEK_END with -3 moves to 7, and a move past the end is kept, where reads
             // give 0.
             const long to = whence == SEEK_SET ? offset : whence == SEEK_END ? size + offset : *pos + offset;
             if (to < 0) return -1L;
             return *pos = to;
         }});
}

}  // namespace testing_support
