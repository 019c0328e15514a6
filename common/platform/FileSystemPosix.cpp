// The file layer on POSIX systems (Linux): open/read/write on descriptors,
// rename(2) for the atomic replacement and renameat2 for the move that must
// not replace.
#include "FileSystem.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Generic category, so the codes compare equal to std::errc values such as permission_denied.
std::error_code systemError(int error) { return {error, std::generic_category()}; }
std::error_code lastError() { return systemError(errno); }

FileStatus statusOf(const struct stat& st)
{
    FileStatus status;
    // Link appears only for lstat results; stat has already followed the link.
    status.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
                  : S_ISDIR(st.st_mode) ? FileKind::Folder
                  : S_ISLNK(st.st_mode) ? FileKind::Link
                                        : FileKind::Other;
    // Folders, pipes and devices report size 0.
    status.size = status.kind == FileKind::Regular ? static_cast<uint64_t>(st.st_size) : 0;
    status.identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    // 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file-type
    // bits.
    status.permissions = static_cast<uint32_t>(st.st_mode & 07777);
    status.modified = static_cast<int64_t>(st.st_mtime);
    return status;
}

}  // namespace

bool isSeparator(char c) { return c == '/'; }

std::filesystem::path pathFromUtf8(std::string_view utf8) { return std::filesystem::path(utf8); }

std::string utf8Path(const std::filesystem::path& path) { return path.string(); }

bool isReservedName(std::string_view) { return false; }

std::optional<FileStatus> fileStatus(const std::string& path, bool followLinks, std::error_code* error)
{
    struct stat st;
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        if (error) *error = lastError();
        return std::nullopt;
    }
    return statusOf(st);
}

std::error_code checkWritable(const std::string& path)
{
    // access(2) checks the real user ID; for the super-user it succeeds on almost any file.
    return ::access(path.c_str(), W_OK) == 0 ? std::error_code() : lastError();
}

SystemFile SystemFile::open(const std::string& path, OpenMode mode, std::error_code& error)
{
    // O_CLOEXEC keeps the descriptor from passing into programs this process starts.
    int flags = O_CLOEXEC;
    switch (mode) {
    // A pipe without a writer would block the open itself.
    case OpenMode::Read: flags |= O_RDONLY | O_NONBLOCK; break;
    case OpenMode::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    case OpenMode::Truncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::Write: flags |= O_WRONLY | O_CREAT; break;
    }
    int fd;
    do {
        // 0666 is narrowed by the process umask, so umask 022 gives 0644. An open cut short by a
        // signal (EINTR) is retried.
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = lastError();
        return SystemFile();
    }
    // Reads of a regular file block as usual; only the open had to not wait.
    if (mode == OpenMode::Read) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Cleared on success so the caller never sees an error left over from earlier.
    error.clear();
    return SystemFile(fd);
}

std::optional<FileStatus> SystemFile::status() const
{
    struct stat st;
    if (handle_ < 0 || ::fstat(handle_, &st) != 0) return std::nullopt;
    return statusOf(st);
}

std::string resolveLinks(std::string path)
{
    // After 40 hops a loop of links ends, and the path reached so far is returned.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // A link's st_size is the length of its target; 0, which some file systems report, falls
        // back to 4096. The extra byte lets a result that fills the buffer show the target may
        // have been cut short.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return path;
        target.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        // A relative target is joined to the link's folder: "d/inner.txt" pointing at "real/x"
        // gives "d/real/x". With no slash, the link's folder is the working folder and the target
        // stands alone.
        path = target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;
}

std::optional<size_t> SystemFile::read(void* buffer, size_t n)
{
    for (;;) {
        const ssize_t got = ::read(handle_, buffer, n);
        // read returns 0 at the end of the file; only EINTR is retried.
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

std::error_code SystemFile::writeAll(const void* bytes, size_t n)
{
    auto* p = static_cast<const char*>(bytes);
    // write may take fewer bytes than asked; the loop carries on from where it stopped until all n
    // are written.
    while (n > 0) {
        const ssize_t written = ::write(handle_, p, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        p += written;
        n -= static_cast<size_t>(written);
    }
    return {};
}

std::error_code SystemFile::sync() { return ::fsync(handle_) == 0 ? std::error_code() : lastError(); }

std::error_code SystemFile::truncate(uint64_t length)
{
    // ftruncate leaves the file offset where it was.
    return ::ftruncate(handle_, static_cast<off_t>(length)) == 0 ? std::error_code() : lastError();
}

std::error_code SystemFile::setPermissions(uint32_t permissions)
{
    return ::fchmod(handle_, static_cast<mode_t>(permissions)) == 0 ? std::error_code() : lastError();
}

std::error_code SystemFile::close()
{
    // Closing an already closed file succeeds. The handle is marked closed even when close fails,
    // so it is never closed twice.
    if (handle_ < 0) return {};
    const int result = ::close(handle_);
    handle_ = kClosed;
    return result == 0 ? std::error_code() : lastError();
}

std::FILE* SystemFile::intoStream(const char* mode)
{
    if (handle_ < 0) return nullptr;
    // After fdopen the stream owns the descriptor; if fdopen fails the descriptor is closed here.
    // Either way this object owns nothing afterwards.
    std::FILE* stream = ::fdopen(handle_, mode);
    if (!stream) ::close(handle_);
    handle_ = kClosed;
    return stream;
}

std::FILE* openStream(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::optional<FileStatus> streamStatus(std::FILE* stream)
{
    const int fd = ::fileno(stream);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
    return statusOf(st);
}

bool seekStream(std::FILE* stream, int64_t offset, int whence)
{
    // off_t carries 64-bit offsets where it is 64 bits wide.
    return ::fseeko(stream, static_cast<off_t>(offset), whence) == 0;
}

std::optional<uint64_t> streamPosition(std::FILE* stream)
{
    const off_t at = ::ftello(stream);
    if (at < 0) return std::nullopt;
    return static_cast<uint64_t>(at);
}

#ifdef __linux__
// A thread that asks for the file's dirty pages to be written out (without
// waiting for the disk) until it is told to stop.
struct EarlyWriteback::Worker {
    // The lambda captures this. Because thread is declared last, mutex, wake and stopping are
    // already built when run starts.
    explicit Worker(int fd) : thread([this, fd] { run(fd); }) {}
    ~Worker()
    {
        {
            // stopping is set under the lock so the waiting thread cannot miss it between its
            // check and its wait.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        // Joining before the members go means the thread stops using fd and the mutex before they
        // are gone.
        thread.join();
    }
    void run(int fd)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate returns true once stopping is set, which ends the loop; otherwise every 4
        // ms wait_for times out and a write-out is requested. The lock is released around the
        // system call so the destructor never waits on it.
        while (!wake.wait_for(lock, std::chrono::milliseconds(4), [this] { return stopping; })) {
            lock.unlock();
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;  // last: started once the rest is in place
};

EarlyWriteback::EarlyWriteback(std::FILE* stream)
{
    // A null stream, or one with no descriptor, gets no worker and does nothing.
    const int fd = stream ? ::fileno(stream) : -1;
    if (fd < 0) return;
    try {
        worker_ = std::make_unique<Worker>(fd);
    } catch (const std::exception&) {
        // No thread or memory to be had: the file is written out later, as without.
    }
}
#else
struct EarlyWriteback::Worker {};
EarlyWriteback::EarlyWriteback(std::FILE*) {}
#endif

EarlyWriteback::~EarlyWriteback() = default;

// Resetting joins the thread; calling stop again, or destroying the object afterwards, does
// nothing more.
void EarlyWriteback::stop() { worker_.reset(); }

std::error_code replaceFile(const std::string& from, const std::string& to)
{
    // rename replaces in one step only within one file system; across file systems it fails with
    // EXDEV.
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code moveIfFree(const std::string& from, const std::string& to)
{
    // With RENAME_NOREPLACE a taken name fails with EEXIST. Only EINVAL and ENOSYS, where the flag
    // or the call is unsupported, lead to the fallback.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return lastError();
    // A file system without the no-replace move: a hard link, which fails as
    // well when the name is taken, then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0) return lastError();
    ::unlink(from.c_str());
    // A failed unlink is ignored, leaving both names on the file.
    return {};
}

std::error_code removeFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code makeFolder(const std::string& path)
{
    // 0777 is narrowed by the umask, as for new files.
    return ::mkdir(path.c_str(), 0777) == 0 ? std::error_code() : lastError();
}

std::optional<std::string> makeUniqueFolder(const std::string& prefix)
{
    // mkdtemp replaces the six X's and creates the folder with mode 0700.
    std::string name = prefix + "XXXXXX";
    if (!::mkdtemp(name.data())) return std::nullopt;
    return name;
}

std::string temporaryFolder()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    // Falls back to "/tmp" when no temporary folder can be determined.
    return ec ? std::string("/tmp") : folder.string();
}

std::string currentFolder()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string() : folder.string();
}

// An empty name is refused before chdir is called.
bool setCurrentFolder(const std::string& folder) { return !folder.empty() && ::chdir(folder.c_str()) == 0; }

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

std::tm utcCalendar(int64_t seconds)
{
    const time_t at = static_cast<time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&at, &utc);
    return utc;
}

}  // namespace platform
