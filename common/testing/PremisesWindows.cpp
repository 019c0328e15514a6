#include "Premises.h"

namespace testing_support {

const char* symbolicLinks() { return "Windows: making a symbolic link needs rights a user does not have"; }
const char* permissionBits() { return "Windows: files have no POSIX permission bits"; }
const char* namedPipes() { return "Windows: there are no named pipes among the files of a folder"; }

bool makeNamedPipe(const std::filesystem::path&) { return false; }

unsigned creationMask() { return 0; }

}  // namespace testing_support
