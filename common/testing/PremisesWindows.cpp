/*
 * Gives each premise a reason why it is not met on Windows, so SKIP_WITHOUT skips those tests, and
 * makes the helpers that depend on them return false, 0 or null.
 */
#include "Premises.h"

#include <cstdio>

namespace testing_support {

const char* symbolicLinks() { return "Windows: making a symbolic link needs rights a user does not have"; }
const char* permissionBits() { return "Windows: files have no POSIX permission bits"; }
const char* namedPipes() { return "Windows: there are no named pipes among the files of a folder"; }

const char* deviceFiles() { return "Windows: devices are not files in a folder (/dev/zero)"; }

const char* fileMappings() { return "Windows: files are read through stdio there, not mapped"; }

bool makeNamedPipe(const std::filesystem::path&) { return false; }

unsigned creationMask() { return 0; }

std::string withSlashes(std::string path)
{
    // Only backslashes change: "C:\a\b.txt" becomes "C:/a/b.txt".
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

const char* callbackStreams()
{
    return "Windows: its C library has no streams over memory or callbacks (fmemopen, fopencookie)";
}

std::FILE* callbackStream(StreamSource) { return nullptr; }
std::FILE* memoryStream(const std::string&) { return nullptr; }

}  // namespace testing_support
