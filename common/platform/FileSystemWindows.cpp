// The file layer on Windows: the wide-character Win32 file functions, with
// every UTF-8 path turned into UTF-16 here. MoveFileExW replaces a file in
// one step (rename() there refuses to), GetFileInformationByHandle tells
// which file a name leads to (stat() there gives every file inode 0), and a
// long absolute path takes the "\\?\" form.
#include "FileSystem.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace platform {
namespace {

std::error_code systemError(int error) { return {error, std::generic_category()}; }

// The system's error code as one of ours: the common ones as the portable
// errors that the callers' messages and tests expect.
std::error_code fromWindows(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return systemError(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return systemError(EACCES);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return systemError(EEXIST);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return make_error_code(FileError::InUse);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return systemError(ENOSPC);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return systemError(ENOMEM);
    case ERROR_DIRECTORY: return systemError(ENOTDIR);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return systemError(EINVAL);
    case ERROR_DIR_NOT_EMPTY: return systemError(ENOTEMPTY);
    case ERROR_NOT_SAME_DEVICE: return systemError(EXDEV);
    case ERROR_BROKEN_PIPE:
    case ERROR_HANDLE_EOF: return {};
    default: return {static_cast<int>(code), std::system_category()};
    }
}

std::error_code lastError() { return fromWindows(GetLastError()); }

std::wstring wide(std::string_view utf8)
{
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// The path as the wide functions take it: an absolute path too long for the
// old limit gets the "\\?\" prefix, which also turns off the treatment of
// "/" there, so the separators become "\".
std::wstring systemPath(const std::string& path)
{
    std::wstring w = wide(path);
    if (w.size() < MAX_PATH - 12 || w.rfind(L"\\\\?\\", 0) == 0) return w;
    const DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    if (n == 0) return w;
    std::wstring full(n, L'\0');
    const DWORD got = GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return w;
    full.resize(got);
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool reservedStem(std::string_view name)
{
    // The name up to its first dot, trailing blanks dropped: "con.txt" and
    // "NUL " are the devices as well.
    const size_t dot = name.find('.');
    std::string_view stem = name.substr(0, dot);
    while (!stem.empty() && (stem.back() == ' ')) stem.remove_suffix(1);
    std::string upper(stem);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static constexpr const char* kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (upper == device) return true;
    // COM1..COM9 and LPT1..LPT9 (COM0 and LPT0 as well, which newer
    // Windows keeps too).
    return upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) && upper[3] >= '0' &&
           upper[3] <= '9';
}

FileStatus statusOf(const BY_HANDLE_FILE_INFORMATION& info, DWORD type)
{
    FileStatus status;
    if (type != FILE_TYPE_DISK)
        status.kind = FileKind::Other;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        status.kind = FileKind::Folder;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        status.kind = FileKind::Link;
    else
        status.kind = FileKind::Regular;
    if (status.kind == FileKind::Regular)
        status.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.identity = {info.dwVolumeSerialNumber,
                       (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    // 100-nanosecond steps since 1601.
    const uint64_t written =
        (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    status.modified = static_cast<int64_t>(written / 10000000u) - 11644473600LL;
    return status;
}

std::optional<FileStatus> handleStatus(HANDLE handle)
{
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) return FileStatus{};
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    return statusOf(info, type);
}

// A path names a device or the console when its last component does.
std::error_code refuseReserved(const std::string& path)
{
    return isReservedName(path) ? make_error_code(FileError::ReservedName) : std::error_code();
}

}  // namespace

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::filesystem::path pathFromUtf8(std::string_view utf8) { return std::filesystem::path(wide(utf8)); }

std::string utf8Path(const std::filesystem::path& path) { return narrow(path.native()); }

bool isReservedName(std::string_view path)
{
    const size_t slash = lastSeparator(path);
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() >= 2 && name[1] == ':' && slash == std::string_view::npos) name.remove_prefix(2);
    return reservedStem(name);
}

std::optional<FileStatus> fileStatus(const std::string& path, bool followLinks, std::error_code* error)
{
    // A device name is there in every folder, and it is no file.
    if (isReservedName(path)) return FileStatus{};
    // Opened for no access at all: works on files other programs hold open.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE handle = CreateFileW(systemPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error) *error = lastError();
        return std::nullopt;
    }
    std::optional<FileStatus> status = handleStatus(handle);
    if (!status && error) *error = lastError();
    CloseHandle(handle);
    return status;
}

std::error_code checkWritable(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return systemError(EACCES);
    return {};
}

SystemFile SystemFile::open(const std::string& path, OpenMode mode, std::error_code& error)
{
    if ((error = refuseReserved(path))) return SystemFile();
    DWORD access = GENERIC_WRITE, disposition = OPEN_ALWAYS;
    switch (mode) {
    case OpenMode::Read:
        access = GENERIC_READ;
        disposition = OPEN_EXISTING;
        break;
    case OpenMode::CreateNew: disposition = CREATE_NEW; break;
    case OpenMode::Truncate: disposition = CREATE_ALWAYS; break;
    case OpenMode::Append: access = FILE_APPEND_DATA | SYNCHRONIZE; break;
    case OpenMode::Write: break;
    }
    // Others may read and rename a file while it is open here, as on POSIX
    // systems; a folder opens for reading only to be refused by the caller.
    HANDLE handle = CreateFileW(systemPath(path).c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | (mode == OpenMode::Read ? FILE_FLAG_BACKUP_SEMANTICS : 0),
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // Opening a folder for writing answers "access denied".
        if (code == ERROR_ACCESS_DENIED && mode != OpenMode::Read) {
            const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                error = systemError(EISDIR);
                return SystemFile();
            }
        }
        error = fromWindows(code);
        return SystemFile();
    }
    error.clear();
    return SystemFile(handle);
}

std::optional<FileStatus> SystemFile::status() const
{
    if (!isOpen()) return std::nullopt;
    return handleStatus(handle_);
}

// A save writes over the name it was given: links on Windows are rare in a
// translator's folders, and replacing one keeps its target as it was.
std::string resolveLinks(std::string path) { return path; }

std::optional<size_t> SystemFile::read(void* buffer, size_t n)
{
    // ReadFile takes at most 4 GiB less one at a time.
    const DWORD chunk = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, chunk, &got, nullptr)) {
        const DWORD code = GetLastError();
        if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
        return std::nullopt;
    }
    return got;
}

std::error_code SystemFile::writeAll(const void* bytes, size_t n)
{
    auto* p = static_cast<const char*>(bytes);
    while (n > 0) {
        const DWORD chunk = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
        DWORD written = 0;
        if (!WriteFile(handle_, p, chunk, &written, nullptr)) return lastError();
        p += written;
        n -= written;
    }
    return {};
}

std::error_code SystemFile::sync() { return FlushFileBuffers(handle_) ? std::error_code() : lastError(); }

std::error_code SystemFile::truncate(uint64_t length)
{
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    LARGE_INTEGER was;
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(handle_, zero, &was, FILE_CURRENT)) return lastError();
    if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_)) return lastError();
    // The next write goes where it would have gone, as ftruncate leaves it.
    if (!SetFilePointerEx(handle_, was, nullptr, FILE_BEGIN)) return lastError();
    return {};
}

std::error_code SystemFile::setPermissions(uint32_t) { return {}; }

std::error_code SystemFile::close()
{
    if (!isOpen()) return {};
    const BOOL closed = CloseHandle(handle_);
    handle_ = kClosed;
    return closed ? std::error_code() : lastError();
}

std::FILE* SystemFile::intoStream(const char* mode)
{
    if (!isOpen()) return nullptr;
    const bool reading = mode[0] == 'r';
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle_), _O_BINARY | (reading ? _O_RDONLY : 0));
    if (fd < 0) {
        (void)close();
        return nullptr;
    }
    handle_ = kClosed;
    std::FILE* stream = _fdopen(fd, mode);
    if (!stream) _close(fd);
    return stream;
}

std::FILE* openStream(const std::string& path, const char* mode)
{
    if (isReservedName(path)) return nullptr;
    return _wfopen(systemPath(path).c_str(), wide(mode).c_str());
}

std::optional<FileStatus> streamStatus(std::FILE* stream)
{
    const int fd = _fileno(stream);
    if (fd < 0) return std::nullopt;
    const intptr_t handle = _get_osfhandle(fd);
    if (handle == -1) return std::nullopt;
    return handleStatus(reinterpret_cast<HANDLE>(handle));
}

bool seekStream(std::FILE* stream, int64_t offset, int whence) { return _fseeki64(stream, offset, whence) == 0; }

std::optional<uint64_t> streamPosition(std::FILE* stream)
{
    const int64_t at = _ftelli64(stream);
    if (at < 0) return std::nullopt;
    return static_cast<uint64_t>(at);
}

std::error_code replaceFile(const std::string& from, const std::string& to)
{
    if (const std::error_code reserved = refuseReserved(to)) return reserved;
    if (MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const DWORD code = GetLastError();
    // Replacing a folder answers "access denied" there, and so does replacing
    // a file another program holds open: asking for the right to delete it
    // tells which.
    if (code == ERROR_ACCESS_DENIED) {
        if (isFolder(to)) return systemError(EISDIR);
        HANDLE probe = CreateFileW(systemPath(to).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
            return make_error_code(FileError::InUse);
        if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
    }
    return fromWindows(code);
}

std::error_code moveIfFree(const std::string& from, const std::string& to)
{
    if (const std::error_code reserved = refuseReserved(to)) return reserved;
    return MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), MOVEFILE_WRITE_THROUGH) ? std::error_code()
                                                                                                  : lastError();
}

std::error_code removeFile(const std::string& path)
{
    return DeleteFileW(systemPath(path).c_str()) ? std::error_code() : lastError();
}

std::error_code makeFolder(const std::string& path)
{
    if (const std::error_code reserved = refuseReserved(path)) return reserved;
    return CreateDirectoryW(systemPath(path).c_str(), nullptr) ? std::error_code() : lastError();
}

std::optional<std::string> makeUniqueFolder(const std::string& prefix)
{
    const unsigned long seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (unsigned long attempt = 0; attempt < 1000; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06lx", (seed + attempt * 7919) & 0xffffff);
        const std::string name = prefix + suffix;
        if (CreateDirectoryW(systemPath(name).c_str(), nullptr)) return name;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
    }
    return std::nullopt;
}

std::string temporaryFolder()
{
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
    if (n == 0 || n > MAX_PATH + 1) return ".";
    std::string folder = narrow(std::wstring_view(buffer, n));
    while (folder.size() > 3 && isSeparator(folder.back())) folder.pop_back();
    return folder;
}

std::string currentFolder()
{
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return {};
    std::wstring folder(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, folder.data());
    if (got == 0 || got >= n) return {};
    folder.resize(got);
    return narrow(folder);
}

bool setCurrentFolder(const std::string& folder)
{
    return !folder.empty() && SetCurrentDirectoryW(wide(folder).c_str());
}

unsigned long processId() { return GetCurrentProcessId(); }

std::tm utcCalendar(int64_t seconds)
{
    const __time64_t at = seconds;
    std::tm utc{};
    _gmtime64_s(&utc, &at);
    return utc;
}

// NTFS has no writing out of a whole file within a rename to avoid.
struct EarlyWriteback::Worker {};
EarlyWriteback::EarlyWriteback(std::FILE*) {}
EarlyWriteback::~EarlyWriteback() = default;
void EarlyWriteback::stop() { worker_.reset(); }

}  // namespace platform
