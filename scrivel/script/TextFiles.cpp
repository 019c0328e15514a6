/*
 * Adds the editor's wording to a failed atomic save and checks that a path names a regular file.
 */
#include "TextFiles.h"

#include "platform/FileSystem.h"

namespace scrivel::script {

bool fileExists(const std::string& path)
{
    return !path.empty() && platform::isRegularFile(path);
}

std::string writeFileAtomically(const std::string& path, const std::string& bytes)
{
    // An empty path fails without touching the disk.
    const std::error_code error =
        path.empty() ? std::make_error_code(std::errc::no_such_file_or_directory) : common::replaceFileAtomically(path, bytes);
    if (!error) return std::string();
    return "Cannot create file \"" + path + "\". " + error.message();
}

}  // namespace scrivel::script
