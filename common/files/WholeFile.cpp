#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

std::error_code systemError(int error) { return {error, std::generic_category()}; }

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all n bytes; the error of the write that failed, else 0.
int writeAll(int fd, const char* bytes, size_t n)
{
    while (n > 0) {
        const ssize_t written = ::write(fd, bytes, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += written;
        n -= static_cast<size_t>(written);
    }
    return 0;
}

// Reads what is left of fd into bytes, at most limit + 1 of them (one
// more shows that the file grew past the limit); false on a read error.
bool readRest(int fd, std::string& bytes, size_t expected, size_t limit)
{
    // A plain file is read in one go: its length plus one byte to meet the end.
    constexpr size_t kBlock = 1 << 16;
    bytes.resize(std::min(expected + 1 > kBlock ? expected + 1 : kBlock, limit + 1));
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) break;
            bytes.resize(std::min(bytes.size() + bytes.size() / 2, limit + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return true;
}

std::string groupedDigits(uint64_t value)
{
    std::string digits = std::to_string(value);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string sizeLimitText(uint64_t bytes)
{
    if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
    return groupedDigits(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::optional<std::string> readWholeFile(const std::string& path, uint64_t maxBytes, std::string* why)
{
    auto refuse = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Not blocking: opening a pipe would otherwise wait for a writer. What
    // is not a regular file is refused just below, before any read.
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return refuse(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("is not a file");
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    const size_t limit = static_cast<size_t>(std::min<uint64_t>(maxBytes, SIZE_MAX - 1));
    if (size > limit) {
        ::close(fd);
        return refuse("is larger than " + sizeLimitText(maxBytes));
    }
    std::optional<std::string> bytes;
    std::string reason;
    try {
        std::string read;
        if (!readRest(fd, read, static_cast<size_t>(size), limit))
            reason = std::string("cannot be read: ") + std::strerror(errno);
        else if (read.size() > limit)
            reason = "is larger than " + sizeLimitText(maxBytes);
        else
            bytes = std::move(read);
    } catch (const std::bad_alloc&) {
        reason = "cannot be read: not enough memory";
    }
    ::close(fd);
    if (!bytes) return refuse(reason);
    return bytes;
}

namespace {

// The file a path names after following symbolic links (however many, up
// to the system's own limit): a replacement goes to the link's target, in
// the target's folder, and the link stays a link.
std::string followLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return path;
        target.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        path = target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;
}

}  // namespace

std::error_code replaceFileAtomically(const std::string& linkOrPath, std::string_view bytes)
{
    const std::string path = followLinks(linkOrPath);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return systemError(path.empty() ? ENOENT : EISDIR);

    struct stat old;
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) return systemError(EISDIR);
    if (hadOld && ::access(path.c_str(), W_OK) != 0) return systemError(errno);

    // A hidden name beside the file, so the rename stays on one file system.
    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno != EEXIST) return systemError(errno);
    }
    if (fd < 0) return systemError(EEXIST);

    int error = writeAll(fd, bytes.data(), bytes.size());
    // Best effort: a file system without permissions still takes the save.
    if (!error && hadOld) (void)::fchmod(fd, old.st_mode & 07777);
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) ::unlink(temp.c_str());
    return error ? systemError(error) : std::error_code();
}

std::error_code createFileExclusively(const std::string& path, std::string_view bytes)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return systemError(path.empty() ? ENOENT : EISDIR);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return systemError(EEXIST);

    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".new";
        fd = openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno != EEXIST) return systemError(errno);
    }
    if (fd < 0) return systemError(EEXIST);

    int error = writeAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && !error) error = errno;
    bool moved = false;
    if (!error) {
        moved = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
        if (!moved) error = errno;
        // A file system without the no-replace move: a hard link, which
        // fails as well when path is taken.
        if (error == EINVAL || error == ENOSYS) error = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
    if (!moved) ::unlink(temp.c_str());
    return error ? systemError(error) : std::error_code();
}

}  // namespace common
