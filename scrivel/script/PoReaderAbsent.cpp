// The build without libgettextpo (the Windows build): a PO file is refused
// with the reason, and nothing is imported from it.
#include "PoReader.h"

namespace scrivel::script {

PoRead readPoFile(const std::string& path)
{
    PoRead read;
    read.errors.push_back(path + ": reading PO files is not part of this build of the program");
    return read;
}

bool poFilesReadable() { return false; }

}  // namespace scrivel::script
