#include "Premises.h"

#include <sys/stat.h>

namespace testing_support {

const char* symbolicLinks() { return ""; }
const char* permissionBits() { return ""; }
const char* namedPipes() { return ""; }

bool makeNamedPipe(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

unsigned creationMask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace testing_support
