/*
 * Opens name for writing beside a group member, refusing when the output is the very file member
 * is read from (compared by file identity). Truncation comes only after that check, so the member
 * being read is never emptied. Any failure returns nullptr.
 */
#include "CompressedOutput.h"

#include "platform/FileSystem.h"

namespace packwell::compress {

std::FILE* createBesideMember(const std::string& name, std::FILE* member)
{
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(name, platform::OpenMode::Write, error);
    if (error) return nullptr;
    const auto out = file.status();
    const auto in = member ? platform::streamStatus(member) : std::nullopt;
    if (!out || (in && out->identity == in->identity)) return nullptr;
    if (file.truncate(0)) return nullptr;
    return file.intoStream("wb");
}

}  // namespace packwell::compress
