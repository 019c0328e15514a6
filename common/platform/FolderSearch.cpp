/*
 * Lists the regular, non-hidden files of a folder whose names match a wildcard pattern, and
 * returns them sorted. searchFolder walks the folder using error codes instead of exceptions,
 * filters each entry, and passes its name to wildcardMatch. lower and lowered fold only A to Z, so
 * every other byte, including the bytes of UTF-8 names, compares exactly.
 */
#include "FolderSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FileSystem.h"

namespace platform {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string s)
{
    for (char& c : s) c = lower(c);
    return s;
}

}  // namespace

bool wildcardMatch(const std::string& pattern, const std::string& name)
{
    // Iterative matcher with one backtrack point for the last "*".
    size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // After a mismatch, the last star takes one more character and matching resumes just
            // after it: "*c" against "abc" retries from n=1, then n=2, where "c" matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars match an empty rest, so "abc*" matches "abc".
    return p == pattern.size();
}

std::vector<std::string> searchFolder(const std::string& folder, const std::string& pattern)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder means the current folder.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : pathFromUtf8(folder), ec);
    if (ec) return names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = utf8Path(it->path().filename());
        // Names beginning with a dot count as hidden and are skipped.
        if (name.empty() || name[0] == '.') continue;
        std::error_code sec;
        // A failed status check drops only this entry; it does not end the search.
        if (!it->is_regular_file(sec) || sec) continue;
        if (wildcardMatch(pattern, name)) names.push_back(std::move(name));
    }
    // "A.txt" and "a.txt" fold to the same key, so exact byte order decides the tie and puts
    // "A.txt" first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = lowered(a), lb = lowered(b);
        if (la != lb) return la < lb;
        return a < b;
    });
    return names;
}

}  // namespace platform
