// The parts of the file layer that are the same on every system, written on
// top of the system's own file (FileSystemPosix.cpp or FileSystemWindows.cpp).
#include "FileSystem.h"

namespace platform {
namespace {

// Gives FileError values their name and messages. A code built from it compares equal only to
// codes of this same category object, which is why fileErrorCategory hands out one instance.
class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int value) const override
    {
        // Any number outside the three FileError values leaves the switch and falls through to the
        // closing "unknown file error".
        switch (static_cast<FileError>(value)) {
        case FileError::InUse: return "the file is in use by another program";
        case FileError::ReservedName: return "the name is reserved for a device on Windows";
        case FileError::NotAFile: return "is not a file";
        }
        return "unknown file error";
    }
};

}  // namespace

const std::error_category& fileErrorCategory()
{
    // A function-local static is built once, on the first call, thread-safely; every code made by
    // make_error_code points at this one object, so such codes compare equal.
    static const FileErrorCategory category;
    return category;
}

// Found by argument-dependent lookup once is_error_code_enum is specialised, so a FileError
// converts to std::error_code implicitly.
std::error_code make_error_code(FileError error) { return {static_cast<int>(error), fileErrorCategory()}; }

size_t lastSeparator(std::string_view path)
{
    // Counts down with i-- > 0 so the unsigned index never wraps; an empty path returns npos at
    // once.
    for (size_t i = path.size(); i-- > 0;)
        if (isSeparator(path[i])) return i;
    return std::string_view::npos;
}

std::string pathBeside(const std::string& file, const std::string& path)
{
    // With file "data/a.txt", "img.png" becomes "data/img.png". Operator / lets an absolute right
    // side replace the left, and a file with no folder gives an empty parent, leaving path
    // unchanged.
    return utf8Path(pathFromUtf8(file).parent_path() / pathFromUtf8(path));
}

std::string inFolder(const std::string& folder, const std::string& name)
{
    return folder + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

// Links are not followed, so a dangling link still counts as existing.
bool exists(const std::string& path) { return fileStatus(path, false).has_value(); }

bool isFolder(const std::string& path)
{
    const auto status = fileStatus(path);
    return status && status->kind == FileKind::Folder;
}

bool isRegularFile(const std::string& path)
{
    const auto status = fileStatus(path);
    return status && status->kind == FileKind::Regular;
}

bool sameFile(const std::string& a, const std::string& b)
{
    // Both names must resolve; a name compared with itself is true.
    const auto first = fileStatus(a), second = fileStatus(b);
    return first && second && first->identity == second->identity;
}

// A failure to close is dropped, since a destructor has no way to report it.
SystemFile::~SystemFile() { (void)close(); }

SystemFile::SystemFile(SystemFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept
{
    // Without this guard a self-move would close the handle and then copy back kClosed, losing the
    // file.
    if (this != &other) {
        (void)close();
        handle_ = other.handle_;
        other.handle_ = kClosed;
    }
    return *this;
}

bool readRest(SystemFile& file, std::string& bytes, uint64_t sizeHint)
{
    // A plain file is read in one go: its length plus one byte to meet the end.
    constexpr size_t kBlock = 1 << 16;
    const size_t start = bytes.size();
    // sizeHint 200000 gives 200001 bytes: the read fills 200000 and the next read, into the one
    // spare byte, returns 0, so the buffer never grows. A hint under 64 KiB, such as 0 for a pipe,
    // starts with one 65536-byte block.
    const size_t want = sizeHint < kBlock ? kBlock : static_cast<size_t>(sizeHint) + 1;
    size_t have = start;
    bytes.resize(start + want);
    for (;;) {
        // A full buffer grows by half, so 65536 becomes 98304.
        if (have == bytes.size()) bytes.resize(bytes.size() + bytes.size() / 2);
        const std::optional<size_t> got = file.read(bytes.data() + have, bytes.size() - have);
        if (!got) {
            bytes.resize(have);
            return false;
        }
        // A count of 0 is the end of the file.
        if (*got == 0) break;
        have += *got;
    }
    // Drops the unused space still left in the buffer.
    bytes.resize(have);
    return true;
}

}  // namespace platform
