#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/FileSystem.h"

namespace common {
namespace {

std::error_code systemError(int error) { return {error, std::generic_category()}; }

// The folder part (with its separator) and the name of path.
std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const size_t slash = platform::lastSeparator(path);
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A new file beside path under a hidden name ending in suffix, so that the
// rename stays on one file system; its name goes to temp.
platform::SystemFile createTemporary(const std::string& folder, const std::string& name, const char* suffix,
                                     std::string& temp, std::error_code& error)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temp = folder + "." + name + "." + std::to_string(platform::processId()) + "-" + std::to_string(attempt) +
               suffix;
        platform::SystemFile file = platform::SystemFile::open(temp, platform::OpenMode::CreateNew, error);
        if (!error || error != std::errc::file_exists) return file;
    }
    return platform::SystemFile();
}

// Reads what is left of file into bytes, at most limit + 1 of them (one
// more shows that the file grew past the limit); false on a read error.
bool readRest(platform::SystemFile& file, std::string& bytes, size_t expected, size_t limit)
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
        const std::optional<size_t> got = file.read(bytes.data() + have, bytes.size() - have);
        if (!got) return false;
        if (*got == 0) break;
        have += *got;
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
    // Opening never waits for a pipe's writer. What is not a regular file
    // is refused just below, before any read.
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, platform::OpenMode::Read, error);
    if (error) return refuse("cannot be opened: " + error.message());
    const std::optional<platform::FileStatus> status = file.status();
    if (!status || status->kind != platform::FileKind::Regular) return refuse("is not a file");
    const size_t limit = static_cast<size_t>(std::min<uint64_t>(maxBytes, SIZE_MAX - 1));
    if (status->size > limit) return refuse("is larger than " + sizeLimitText(maxBytes));
    std::optional<std::string> bytes;
    std::string reason;
    try {
        std::string read;
        if (!readRest(file, read, static_cast<size_t>(status->size), limit))
            reason = "cannot be read: " + std::generic_category().message(errno);
        else if (read.size() > limit)
            reason = "is larger than " + sizeLimitText(maxBytes);
        else
            bytes = std::move(read);
    } catch (const std::bad_alloc&) {
        reason = "cannot be read: not enough memory";
    }
    if (!bytes) return refuse(reason);
    return bytes;
}

std::error_code replaceFileAtomically(const std::string& linkOrPath, std::string_view bytes)
{
    // A symbolic link is written through: the bytes go to its target, in the
    // target's folder, and the link stays a link.
    const std::string path = platform::resolveLinks(linkOrPath);
    const auto [folder, name] = splitPath(path);
    if (name.empty()) return systemError(path.empty() ? ENOENT : EISDIR);
    if (platform::isReservedName(path)) return platform::FileError::ReservedName;

    const std::optional<platform::FileStatus> old = platform::fileStatus(path);
    if (old && old->kind == platform::FileKind::Folder) return systemError(EISDIR);
    if (old) {
        if (const std::error_code locked = platform::checkWritable(path)) return locked;
    }

    std::string temp;
    std::error_code error;
    platform::SystemFile file = createTemporary(folder, name, ".tmp", temp, error);
    if (error) return error;

    error = file.writeAll(bytes.data(), bytes.size());
    // Best effort: a file system without permissions still takes the save.
    if (!error && old) (void)file.setPermissions(old->permissions);
    if (!error) error = file.sync();
    if (const std::error_code closed = file.close(); closed && !error) error = closed;
    if (!error) error = platform::replaceFile(temp, path);
    if (error) (void)platform::removeFile(temp);
    return error;
}

std::error_code createFileExclusively(const std::string& path, std::string_view bytes)
{
    const auto [folder, name] = splitPath(path);
    if (name.empty()) return systemError(path.empty() ? ENOENT : EISDIR);
    if (platform::isReservedName(path)) return platform::FileError::ReservedName;
    if (platform::exists(path)) return systemError(EEXIST);

    std::string temp;
    std::error_code error;
    platform::SystemFile file = createTemporary(folder, name, ".new", temp, error);
    if (error) return error;

    error = file.writeAll(bytes.data(), bytes.size());
    if (const std::error_code closed = file.close(); closed && !error) error = closed;
    if (!error) error = platform::moveIfFree(temp, path);
    if (error) (void)platform::removeFile(temp);
    return error;
}

}  // namespace common
