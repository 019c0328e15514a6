// Windows: no mapping here; the coders read such a file through stdio, as
// they read a pipe.
#include "MappedFile.h"

namespace common {

MappedFile::~MappedFile() = default;
bool MappedFile::map(std::FILE*) { return false; }
std::uint64_t MappedFile::currentSize() const { return 0; }
void MappedFile::prefetch(std::size_t, std::size_t) const {}
void MappedFile::release(std::size_t, std::size_t) const {}

}  // namespace common
