#pragma once
// The one place that calls the operating system's file functions. Every other
// file of both programs reaches files, folders and the working folder through
// these functions and common/files, so the programs build and behave alike on
// POSIX systems and on Windows. One implementation per system, chosen when
// building: FileSystemPosix.cpp, FileSystemWindows.cpp.
//
// Paths are UTF-8 strings everywhere. On Windows they are turned into the
// system's UTF-16 here (never through the ANSI code page), and "\" separates
// folders as well as "/".

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// --- Paths ------------------------------------------------------------------

// True for a character that separates folders: "/", and on Windows also "\".
bool isSeparator(char c);
// The position of the last separator in path, or npos.
size_t lastSeparator(std::string_view path);
// A std::filesystem path for UTF-8 text, and back. (A path made straight from
// a std::string reads its bytes in the system's narrow encoding, which on
// Windows is not UTF-8.)
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8Path(const std::filesystem::path& path);
// path taken from the folder of file, as a data file names the files beside
// it; an absolute path stays as it is.
std::string pathBeside(const std::string& file, const std::string& path);
// name in folder, joined with the system's separator ('\\' on Windows), as
// its own file dialogs write a path.
std::string inFolder(const std::string& folder, const std::string& name);

// --- Errors -----------------------------------------------------------------

// Failures that the system's own error numbers do not name.
enum class FileError {
    // Another program holds the file open without sharing it (Windows).
    InUse = 1,
    // The name is one Windows keeps for a device: CON, NUL, COM1, ...
    ReservedName,
    // Something other than a file or folder: a pipe, a device, a socket.
    NotAFile,
};
const std::error_category& fileErrorCategory();
std::error_code make_error_code(FileError error);

// The name part of path (its last component, any extension ignored) is one
// that Windows keeps for a device. Checked on every system by the Windows
// build only; the POSIX build answers false.
bool isReservedName(std::string_view path);

// --- What a path is ---------------------------------------------------------

enum class FileKind { Regular, Folder, Link, Other };

// Which file a name leads to: two names of one file give the same identity.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
    FileKind kind = FileKind::Other;
    uint64_t size = 0;           // regular files only, else 0
    FileIdentity identity;
    uint32_t permissions = 0;    // POSIX permission bits; 0 where there are none
    int64_t modified = 0;        // last written, in seconds since 1970 (UTC)
};

// The status of the file at path, following links (or, with followLinks
// false, of a link itself); nothing when there is no such file or it cannot
// be looked at (error, when given, says why).
std::optional<FileStatus> fileStatus(const std::string& path, bool followLinks = true,
                                     std::error_code* error = nullptr);
// True when something (a file, folder, link or anything else) has that name.
bool exists(const std::string& path);
bool isFolder(const std::string& path);
bool isRegularFile(const std::string& path);
// The file path names once every symbolic link on the way to it is followed
// (a relative target taken from the link's folder); path itself when it is
// no link or a link cannot be read. Where the system has no links to
// follow, path as it is.
std::string resolveLinks(std::string path);
// Both names lead to one existing file.
bool sameFile(const std::string& a, const std::string& b);
// The current user may write the file at path (which exists).
std::error_code checkWritable(const std::string& path);

// --- Open files -------------------------------------------------------------

enum class OpenMode {
    Read,          // reading, never waiting for a pipe's writer
    CreateNew,     // writing a new file; fails when the name is taken
    Truncate,      // writing, created or emptied
    Append,        // writing at the end, created when missing
    Write,         // writing from the start, created when missing, not emptied
};

// A file open in binary mode. Closed when destroyed.
class SystemFile {
public:
    SystemFile() = default;
    ~SystemFile();
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // Opens path; error says why not. A new file gets the usual permissions.
    static SystemFile open(const std::string& path, OpenMode mode, std::error_code& error);

    bool isOpen() const { return handle_ != kClosed; }
    std::optional<FileStatus> status() const;
    // Reads up to n bytes: the count, 0 at the end, or nothing on an error.
    std::optional<size_t> read(void* buffer, size_t n);
    // Writes all n bytes.
    std::error_code writeAll(const void* bytes, size_t n);
    // Forces what was written to the disk.
    std::error_code sync();
    // Cuts or extends the file to length bytes.
    std::error_code truncate(uint64_t length);
    // Gives the file the permission bits of an earlier one (no-op on Windows).
    std::error_code setPermissions(uint32_t permissions);
    std::error_code close();
    // Hands the file to a C stream opened with mode ("rb", "wb"); the stream
    // owns it from then on. Nothing on failure (the file is then closed).
    std::FILE* intoStream(const char* mode);

private:
#ifdef _WIN32
    using Handle = void*;
    static constexpr Handle kClosed = nullptr;
#else
    using Handle = int;
    static constexpr Handle kClosed = -1;
#endif
    explicit SystemFile(Handle handle) : handle_(handle) {}
    Handle handle_ = kClosed;
};

// Reads what is left of file into bytes, in one go for a regular file of
// known size (sizeHint). False on a read error; bytes then hold what came.
bool readRest(SystemFile& file, std::string& bytes, uint64_t sizeHint);

// --- C streams (the coders read and write std::FILE) ------------------------

// Opens path as a binary C stream ("rb", "wb", ...); nothing on failure.
std::FILE* openStream(const std::string& path, const char* mode);
// The status of the file under a stream; nothing for a stream without one
// (a stream in memory).
std::optional<FileStatus> streamStatus(std::FILE* stream);
// 64-bit seeking and telling (whence as for fseek).
bool seekStream(std::FILE* stream, int64_t offset, int whence);
std::optional<uint64_t> streamPosition(std::FILE* stream);

// While it lives, has the system start writing what reaches a stream's file
// out to the disk every few milliseconds, rather than all at once later. For
// a file that is to replace an older one: Linux's ext4 writes the whole new
// file out within the rename that replaces, and the writer waits for it
// there. Where the system has no such request, does nothing. The stream must
// stay open until stop() or the destructor has returned.
class EarlyWriteback {
public:
    explicit EarlyWriteback(std::FILE* stream);
    ~EarlyWriteback();
    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

    void stop();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

// --- Names and folders ------------------------------------------------------

// Moves from over to, replacing a file there, as one step: a reader sees the
// old file or the new one, never a mix. On Windows the move is also written
// through to the disk before it returns.
std::error_code replaceFile(const std::string& from, const std::string& to);
// Moves from to to only if to is free; fails with file_exists otherwise.
std::error_code moveIfFree(const std::string& from, const std::string& to);
std::error_code removeFile(const std::string& path);
// Makes one folder (its parent must exist); error file_exists when taken.
std::error_code makeFolder(const std::string& path);
// A new, empty folder with a unique name starting with prefix (a path).
std::optional<std::string> makeUniqueFolder(const std::string& prefix);
// The folder for temporary files.
std::string temporaryFolder();

// The process's current folder (absolute), or empty when it cannot be told.
std::string currentFolder();
bool setCurrentFolder(const std::string& folder);
// A number for this process, for unique temporary names.
unsigned long processId();
// The calendar date and time in UTC of seconds since 1970.
std::tm utcCalendar(int64_t seconds);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::FileError> : std::true_type {};
