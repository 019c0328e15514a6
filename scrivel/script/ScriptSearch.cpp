/*
 * Searches and replaces text in script files. walkLines labels every line as a section's
 * translation, its original comment or other. searchScriptLines matches the labelled lines, and
 * replaceInScriptBytes runs a replacer over translation lines only, then writes back just the
 * sections that changed through replaceSections. searchScript and replaceInScriptFolder apply
 * these to every block's file; the search reads the open file's lines instead of the disk, and the
 * replace skips one given path.
 */
#include "ScriptSearch.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "ScriptEncoding.h"
#include "ScriptFile.h"
#include "SectionReplace.h"
#include "files/TextLines.h"
#include "files/WholeFile.h"
#include "SectionIndex.h"

namespace scrivel::script {

namespace {

bool startsWith(const std::string& line, const char* prefix)
{
    // Searching back from position 0 can only match at the very start, so this is a prefix test.
    return line.rfind(prefix, 0) == 0;
}

enum class LineKind { Other, Translation, Original };

// Walking the file: inside a section its lines are the string's
// translation; after its ".ENDS", "//" lines are the string's original.
// Calls visit(index, kind, string) for each line.
template <typename Visit>
void walkLines(const std::vector<std::string>& lines, Visit visit)
{
    // string stays -1 until the first marker, so "//" lines before any section are labelled Other.
    int string = -1;
    bool inside = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        LineKind kind = LineKind::Other;
        if (!inside) {
            if (const std::optional<int> marker = stringMarkerNumber(line)) {
                string = *marker;
                inside = true;
            } else if (string >= 0 && startsWith(line, "//")) {
                kind = LineKind::Original;
            }
        } else if (line.size() >= 5 && std::equal(line.begin(), line.begin() + 5, ".ENDS", [](char a, char b) {
                       return std::toupper(static_cast<unsigned char>(a)) == b;
                   })) {
            inside = false;
        } else {
            kind = LineKind::Translation;
        }
        // visit runs once for every line in order, so callers can index their own per-line data by
        // i.
        visit(i, kind, string);
    }
}

}  // namespace

void searchScriptLines(const std::vector<std::string>& lines, int block, const LineMatcher& matches,
                       const SearchScope& scope, std::vector<SearchHit>& hits)
{
    walkLines(lines, [&](size_t i, LineKind kind, int string) {
        if (kind == LineKind::Translation && scope.translations && matches(lines[i]))
            hits.push_back({block, string, i, false, lines[i]});
        if (kind == LineKind::Original && scope.originals) {
            // The original text drops "// " when present and just "//" otherwise, so "//abc" and
            // "// abc" both search as "abc".
            std::string text = lines[i].substr(startsWith(lines[i], "// ") ? 3 : 2);
            if (matches(text)) hits.push_back({block, string, i, true, std::move(text)});
        }
    });
}

std::vector<bool> translationLines(const std::vector<std::string>& lines)
{
    std::vector<bool> translation(lines.size(), false);
    walkLines(lines, [&](size_t i, LineKind kind, int) { translation[i] = kind == LineKind::Translation; });
    return translation;
}

ScriptReplace replaceInScriptBytes(std::string_view bytes, const LineReplacer& replace)
{
    const DecodedText decoded = decodeScriptBytes(bytes);
    // replace edits these lines in place; before, split from the same text below, keeps the
    // unedited lines to compare against.
    std::vector<std::string> lines = common::splitLines(decoded.text);
    const std::vector<bool> translation = translationLines(lines);
    ScriptReplace result;
    std::map<int, std::vector<std::string>> sections;
    for (size_t i = 0; i < lines.size(); ++i)
        if (translation[i]) result.replacements += replace(lines[i]);
    if (result.replacements == 0) {
        // With nothing replaced, the caller gets the original bytes back unchanged.
        result.bytes = std::string(bytes);
        return result;
    }
    // The sections that changed go back through the import's section writer,
    // which keeps every other byte, line ends and encoding as they were.
    const SectionIndex index(lines);
    const std::vector<std::string> before = common::splitLines(decoded.text);
    walkLines(before, [&](size_t i, LineKind kind, int string) {
        // Only translation lines that changed select a section, and each string's section is
        // collected once even when several of its lines changed.
        if (kind != LineKind::Translation || lines[i] == before[i] || sections.count(string)) return;
        // The whole edited section, from firstLine to endLine, goes to replaceSections under its
        // string number.
        if (const std::optional<SectionSpan> span = index.find(string))
            sections[string] = std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(span->firstLine),
                                                        lines.begin() + static_cast<std::ptrdiff_t>(span->endLine));
    });
    result.bytes = replaceSections(bytes, sections).bytes;
    return result;
}

std::vector<FileReplace> replaceInScriptFolder(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                               const std::string& skipPath, const LineReplacer& replace)
{
    std::vector<FileReplace> files;
    for (const ScriptBlock& block : blocks) {
        FileReplace file;
        file.path = scriptFileName(folder, block.address);
        // The skipped path gets no entry at all in the result.
        if (file.path == skipPath) continue;
        const std::optional<std::string> bytes = common::readWholeFile(file.path);
        if (!bytes) continue;
        const ScriptReplace replaced = replaceInScriptBytes(*bytes, replace);
        // A file without matches is neither written nor listed.
        if (replaced.replacements == 0) continue;
        file.replacements = replaced.replacements;
        // A failed write still lists the file, with its count and the error text, so the caller
        // can report it.
        if (const std::error_code error = common::replaceFileAtomically(file.path, replaced.bytes))
            file.error = "Could not write script file: " + error.message();
        files.push_back(std::move(file));
    }
    return files;
}

std::vector<SearchHit> searchScript(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                    const OpenScript* open, const LineMatcher& matches, const SearchScope& scope)
{
    std::vector<SearchHit> hits;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const std::string path = scriptFileName(folder, blocks[b].address);
        // The open script's lines are searched instead of its file on disk; b is the block's index
        // in blocks and becomes the hit's block number.
        if (open && open->path == path)
            searchScriptLines(open->lines, static_cast<int>(b), matches, scope, hits);
        else if (std::optional<ScriptFileText> file = readScriptFile(path))
            searchScriptLines(file->lines, static_cast<int>(b), matches, scope, hits);
    }
    return hits;
}

}  // namespace scrivel::script
