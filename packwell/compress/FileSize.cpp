#include "FileSize.h"

#include "platform/FileSystem.h"

namespace packwell::compress {

std::optional<std::uint64_t> sizeAndRewind(std::FILE* input)
{
    // Only a regular file has a size to take (a folder opened for reading
    // seeks to odd places). A stream in memory has no file to ask.
    const auto status = platform::streamStatus(input);
    if (status && status->kind != platform::FileKind::Regular) return std::nullopt;
    if (!platform::seekStream(input, 0, SEEK_END)) return std::nullopt;
    const auto end = platform::streamPosition(input);
    if (!end || !platform::seekStream(input, 0, SEEK_SET)) return std::nullopt;
    return *end;
}

}  // namespace packwell::compress
