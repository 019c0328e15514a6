/*
 * Makes a uniquely named folder under the system's temporary folder for each TempDir. On
 * destruction it restores the current folder that enter() replaced, gives the owner full
 * permissions on everything inside and removes the folder. The destructor collects its errors in
 * one error_code and never throws, while writeFile and readFile throw on failure.
 */
#include "TempDir.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/FileSystem.h"

namespace testing_support {

TempDir::TempDir()
{
    // With the system's separators, as a file dialog gives a path there.
    const std::string stem = platform::utf8Path(platform::pathFromUtf8(platform::temporaryFolder()) / "tools-test-");
    const std::optional<std::string> made = platform::makeUniqueFolder(stem);
    if (!made) throw std::runtime_error("cannot create a temporary folder");
    path_ = platform::pathFromUtf8(*made);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The previous folder is restored first, so the folder being removed is no longer the
    // process's current folder.
    if (!previous_.empty()) std::filesystem::current_path(previous_, ec);
    // Give back write permission that a test may have taken away.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    // The top folder too, since removing its entries needs write permission on it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::str() const { return platform::utf8Path(path_); }

void TempDir::enter()
{
    // Only the first call records the folder to return to, so entering twice still restores the
    // one from before either call.
    if (previous_.empty()) previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + platform::utf8Path(path));
}

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + platform::utf8Path(path));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string withoutWinePaths(std::string text)
{
    // Each "Z:" is erased, and the backslashes after it, up to a blank or a quote, become '/'.
    // "Z:\tmp\x\a.txt" gives "/tmp/x/a.txt", and the next search starts at the kept slash.
    for (std::size_t at = text.find("Z:\\"); at != std::string::npos; at = text.find("Z:\\", at)) {
        text.erase(at, 2);
        for (std::size_t i = at; i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
                                 text[i] != '"' && text[i] != '\'';
             ++i)
            if (text[i] == '\\') text[i] = '/';
    }
    return text;
}

}  // namespace testing_support
