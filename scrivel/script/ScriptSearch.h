#pragma once
// Find in the whole script: the lines of every block's script file that a
// matcher accepts, in the translations (the lines of a string's section)
// and in the originals (the "// " lines a new script file carries after a
// section), each searched or not. The matcher is the caller's (plain text,
// a regular expression, letter case), so the search knows nothing of how
// a line is matched.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderFit.h"

namespace scrivel::script {

struct SearchHit {
    int block = 0;   // the block's place in the list
    int string = 0;
    size_t fileLine = 0;   // the line within the script file, from 0
    bool original = false; // an original's line ("// " taken off text)
    std::string text;
};

using LineMatcher = std::function<bool(const std::string& line)>;

struct SearchScope {
    bool translations = true;
    bool originals = true;
};

// The hits in one script file's lines, for the block at place block.
void searchScriptLines(const std::vector<std::string>& lines, int block, const LineMatcher& matches,
                       const SearchScope& scope, std::vector<SearchHit>& hits);

// The hits in every block's script file in folder (open stands for its
// file), in block order, then by line.
std::vector<SearchHit> searchScript(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                    const OpenScript* open, const LineMatcher& matches, const SearchScope& scope);

// Replaces in one translation line (UTF-8) in place; returns how many
// replacements it made.
using LineReplacer = std::function<int(std::string& line)>;

// Whether each of a script file's lines is a translation's (see
// searchScriptLines): only those are replaced in.
std::vector<bool> translationLines(const std::vector<std::string>& lines);

struct ScriptReplace {
    std::string bytes;  // the file as it becomes: its encoding and line ends kept
    int replacements = 0;
};
ScriptReplace replaceInScriptBytes(std::string_view bytes, const LineReplacer& replace);

struct FileReplace {
    std::string path;
    int replacements = 0;
    std::string error;  // why the file was not read or written; empty on success
};

// Replace in All Files: every block's script file in folder but skipPath
// (the file open in the editor, which the editor replaces in itself), each
// changed file replaced atomically. Lists the files changed or failed.
std::vector<FileReplace> replaceInScriptFolder(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                               const std::string& skipPath, const LineReplacer& replace);

}  // namespace scrivel::script
