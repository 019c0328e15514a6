/*
 * Holds the shared, non-virtual part of Platform together with the free path helpers. Both dialog
 * wrappers pass the subclass's result through afterDialog, which makes the path absolute and then
 * moves the working folder to that path's folder. The default folder services forward to the file
 * layer.
 */
#include "Platform.h"

#include <filesystem>
#include <system_error>

#include "FileSystem.h"
#include "FolderSearch.h"

namespace platform {

std::optional<std::string> Platform::openFile(const FileDialogRequest& request)
{
    return afterDialog(runOpenDialog(request));
}

std::optional<std::string> Platform::saveFile(const FileDialogRequest& request)
{
    return afterDialog(runSaveDialog(request));
}

std::optional<std::string> Platform::afterDialog(std::optional<std::string> chosen)
{
    if (chosen) {
        *chosen = absolutePath(*chosen);
        setWorkingFolder(folderOf(*chosen));
    }
    return chosen;
}

std::string Platform::workingFolder()
{
    return currentFolder();
}

bool Platform::setWorkingFolder(const std::string& folder)
{
    return setCurrentFolder(folder);
}

std::vector<std::string> Platform::findFiles(const std::string& folder, const std::string& pattern)
{
    return searchFolder(folder, pattern);
}

std::string folderOf(const std::string& path)
{
    const size_t slash = lastSeparator(path);
    // A bare name with no separator has no folder part, so the result is an empty string.
    if (slash == std::string::npos) return std::string();
    // A root keeps its separator: "/", and on Windows "C:\\".
    if (slash == 0 || (slash == 2 && path[1] == ':' && isSeparator('\\'))) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    // Unlike folderOf, this splits at either slash on every system.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string absolutePath(const std::string& path)
{
    std::error_code ec;
    const auto abs = std::filesystem::absolute(pathFromUtf8(path), ec);
    // If absolute() fails, the input comes back unchanged.
    if (ec) return path;
    // lexically_normal works on the text only, without touching the disk: "/a/./b/../c" becomes
    // "/a/c".
    return utf8Path(abs.lexically_normal());
}

}  // namespace platform
