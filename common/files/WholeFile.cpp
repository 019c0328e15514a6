#include "WholeFile.h"

#include <cerrno>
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

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, platform::OpenMode::Read, error);
    if (error) return std::nullopt;
    const std::optional<platform::FileStatus> status = file.status();
    if (!status || status->kind == platform::FileKind::Folder) return std::nullopt;
    try {
        std::string bytes;
        if (!platform::readRest(file, bytes, status->size)) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::error_code replaceFileAtomically(const std::string& path, std::string_view bytes)
{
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
