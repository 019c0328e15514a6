/*
 * Exports the whole script as a PO file and imports one back into the script files. exportPo walks
 * every block and string. For each it pairs the ROM original, decoded through blockOriginals, with
 * the section text from the script file, or from the editor's open text for that file. It adds a
 * line-width note and any fit problems as notes. importPo parses the file and maps each msgctxt to
 * a string through matchPoEntries. It rewrites only the sections whose text differs and refuses
 * when a file it would change is open with unsaved text. It writes each file atomically and then
 * fit-checks only the strings that changed.
 */
#include "PoTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

#include "NewScriptFiles.h"
#include "ScriptFit.h"
#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "rom/DataFile.h"
#include "script/FitCheck.h"
#include "script/PoText.h"
#include "script/PoWriter.h"
#include "script/ScriptFile.h"
#include "script/SectionIndex.h"
#include "script/SectionReplace.h"
#include "script/TextFiles.h"
#include "version/Version.h"

namespace scrivel::editor {

namespace {

const std::vector<rom::BlockLine>& blocksOf(const EditorState& s) { return s.dataFile.blocks; }

// The newest modification time of the files, as a PO revision date: a
// second export of an unchanged script gives the same file.
std::string revisionDate(const std::vector<std::string>& paths)
{
    // newest starts at 0, so when no file gives a status the date is the calendar time of 0.
    int64_t newest = 0;
    for (const std::string& path : paths) {
        const std::optional<platform::FileStatus> status = platform::fileStatus(path);
        if (status && status->modified > newest) newest = status->modified;
    }
    const std::tm utc = platform::utcCalendar(newest);
    char text[32];
    // The offset is written as +0000 because the calendar comes from utcCalendar.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
    return text;
}

// Whether text holds what the platforms' placeholder pattern matches: a "["
// with a "]" after it.
bool hasBracketCode(const std::string& text)
{
    // "[name]" matches, while "]x[" does not, because the "]" must come after the first "[".
    const size_t open = text.find('[');
    return open != std::string::npos && text.find(']', open + 1) != std::string::npos;
}

std::string limitNote(const EditorState& s)
{
    script::LineMeasure measure(fitSettings(s));
    // Measuring an empty text gives the width available to a line; for example, 224 px with an "n"
    // 7 px wide gives "about 32 characters". The max with 1 keeps the division from dividing by
    // zero.
    const int available = measure.measureWidth("").available;
    // Characters counted as a typical lower-case letter advances.
    const int letter = std::max(1, measure.measureWidth("n").width);
    return "Each line fits " + std::to_string(available) + " px in the game's window (about " +
           std::to_string(available / letter) + " characters)";
}

// The script file's lines: the editor's text for its own file, else the file.
std::optional<std::vector<std::string>> scriptLines(const std::string& path, const script::OpenScript* open,
                                                    bool& unreadable)
{
    unreadable = false;
    // When the editor holds this very file, its text, saved or not, is used instead of the file on
    // disk.
    if (open && open->path == path) return open->lines;
    if (std::optional<script::ScriptFileText> file = script::readScriptFile(path)) return std::move(file->lines);
    std::error_code error;
    // A file that is missing is not counted as unreadable, only as having no translation; one that
    // has a status, or whose status fails for any other reason, is counted as unreadable.
    unreadable = platform::fileStatus(path, true, &error) || error != std::errc::no_such_file_or_directory;
    return std::nullopt;
}

std::optional<std::pair<uint32_t, int>> parseContext(const std::string& context)
{
    unsigned address = 0;
    int number = 0;
    int consumed = 0;
    // The form wanted is exactly 8 hex digits, a space and a decimal number, as in "001A8000 3".
    if (context.size() < 10 || context[8] != ' ') return std::nullopt;
    if (std::sscanf(context.c_str(), "%8X %9d%n", &address, &number, &consumed) != 2) return std::nullopt;
    // %n gives how many characters were read, so text after the number is rejected, and so is a
    // negative number.
    if (static_cast<size_t>(consumed) != context.size() || number < 0) return std::nullopt;
    // These loops reject forms that sscanf alone accepts, such as "0x1A8000 3" for the address or
    // "001A8000 +3" for the number.
    for (size_t i = 0; i < 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(context[i]))) return std::nullopt;
    for (size_t i = 9; i < context.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(context[i]))) return std::nullopt;
    return std::make_pair(static_cast<uint32_t>(address), number);
}

}  // namespace

std::string entryContext(uint32_t blockAddress, int stringNumber)
{
    char text[32];
    // %08X pads to 8 upper-case hex digits, the form parseContext reads back.
    std::snprintf(text, sizeof text, "%08X %d", static_cast<unsigned>(blockAddress), stringNumber);
    return text;
}

PoExport exportPo(const EditorState& s, const PoExportRequest& request)
{
    PoExport result;
    std::vector<script::PoEntry> entries;
    std::vector<std::string> readPaths;
    const rom::Table noTable;
    // Without a loaded table, an empty one is passed so that blockOriginals can still be called
    // for every block.
    const rom::Table& table = s.table ? *s.table : noTable;
    const std::string note = limitNote(s);
    script::LineMeasure measure(fitSettings(s));
    const auto& blocks = blocksOf(s);
    for (size_t b = 0; b < blocks.size(); ++b) {
        const rom::BlockLine& block = blocks[b];
        const std::string path = script::scriptFileName(request.scriptsFolder, block.address);
        bool unreadable = false;
        const std::optional<std::vector<std::string>> lines = scriptLines(path, request.open, unreadable);
        // A path can be unreadable and not read at the same time; only the files actually read
        // count toward the revision date.
        if (unreadable) result.unreadable.push_back(path);
        if (lines) readPaths.push_back(path);
        const std::optional<script::SectionIndex> index =
            lines ? std::optional<script::SectionIndex>(std::in_place, *lines) : std::nullopt;
        const std::vector<std::vector<std::string>> originals = blockOriginals(s, table, b);
        for (int n = 0; n < block.stringCount; ++n) {
            script::PoEntry entry;
            entry.context = entryContext(block.address, n);
            if (static_cast<size_t>(n) < originals.size()) entry.original = script::poText(originals[static_cast<size_t>(n)]);
            entry.notes.push_back(note);
            // A string with no section keeps an empty translation but still gets its entry, with
            // the original and the note.
            if (index)
                if (const std::optional<script::SectionSpan> section = index->find(n)) {
                    entry.translation = script::sectionPoText(*lines, *section);
                    std::vector<script::FitProblem> problems;
                    script::checkSection(*lines, *section, block.address, n, measure, problems);
                    for (const script::FitProblem& problem : problems)
                        entry.notes.push_back("Line " + std::to_string(problem.line) + ": " + problem.description);
                }
            entry.placeholders = hasBracketCode(entry.original) || hasBracketCode(entry.translation);
            entries.push_back(std::move(entry));
        }
    }
    // When no script file was read, the data file's time dates the export, so exporting an
    // untouched folder twice gives the same bytes.
    if (readPaths.empty()) readPaths.push_back(s.dataFilePath);

    script::PoHeader header;
    header.project = platform::utf8Path(platform::pathFromUtf8(s.romPath).stem());
    header.revisionDate = revisionDate(readPaths);
    header.language = request.language;
    // A language given in the request wins over the data file's .LANGUAGE argument.
    if (header.language.empty() && s.dataFile.language) header.language = s.dataFile.language->argument;
    header.generator = std::string("Scrivel ") + common::ProjectVersion;
    result.bytes = script::writePoFile(header, entries);
    return result;
}

PoTargets matchPoEntries(const EditorState& s, const std::vector<script::PoEntry>& entries)
{
    PoTargets result;
    const auto& blocks = blocksOf(s);
    std::map<uint32_t, size_t> byAddress;
    // Filling from the last block to the first means that when two blocks share an address, the
    // lower index is the one kept.
    for (size_t b = blocks.size(); b-- > 0;) byAddress[blocks[b].address] = b;
    for (const script::PoEntry& entry : entries) {
        const auto context = parseContext(entry.context);
        const auto block = context ? byAddress.find(context->first) : byAddress.end();
        // When the context does not parse, the lookup yields end(), so context->second is only
        // read after a block was found.
        if (block == byAddress.end() || context->second >= blocks[block->second].stringCount) {
            result.unmatched.push_back("msgctxt \"" + entry.context + "\" names no string");
            continue;
        }
        // The stored pointer points into the caller's entries and is valid only while that vector
        // lives and is not changed.
        result.targets.push_back({block->second, context->second, &entry});
    }
    return result;
}

bool isUsableTranslation(const script::PoEntry& entry) { return !entry.fuzzy && !entry.translation.empty(); }

PoImport importPo(const EditorState& s, const PoImportRequest& request)
{
    PoImport result;
    const script::PoRead po = script::readPoFile(request.poPath);
    // If the file does not parse, the whole import is refused and nothing is matched or written.
    if (!po.ok()) {
        result.refusals = po.errors;
        return result;
    }
    const PoTargets matched = matchPoEntries(s, po.entries);
    result.skipped = matched.unmatched;

    // The new section lines of each block's strings.
    const auto& blocks = blocksOf(s);
    std::vector<std::map<int, std::vector<std::string>>> wanted(blocks.size());
    for (const PoTarget& target : matched.targets) {
        // Fuzzy or empty translations are left out silently, without a line in skipped.
        if (!isUsableTranslation(*target.entry)) continue;
        std::vector<std::string> lines = script::poTextLines(target.entry->translation);
        if (const auto problem = script::sectionLinesProblem(lines)) {
            result.skipped.push_back("msgctxt \"" + target.entry->context + "\": the translation " + *problem);
            continue;
        }
        // If two entries name the same string, the later one in the file replaces the earlier.
        wanted[target.block][target.stringNumber] = std::move(lines);
    }

    struct FileChange {
        std::string path;
        std::string bytes;
    };
    std::vector<FileChange> changes;
    std::vector<std::pair<size_t, int>> changedStrings;
    for (size_t b = 0; b < blocks.size(); ++b) {
        BlockImport report;
        report.address = blocks[b].address;
        report.entries = static_cast<int>(wanted[b].size());
        const std::string path = script::scriptFileName(request.scriptsFolder, blocks[b].address);
        if (!wanted[b].empty()) {
            std::optional<std::string> bytes = common::readWholeFile(path, script::MaxScriptFileBytes);
            // A script file that exists but cannot be read skips the whole block; a missing file
            // starts from the template instead.
            if (!bytes && platform::fileStatus(path)) {
                result.skipped.push_back(path + ": Could not open script file!");
                result.blocks.push_back(report);
                continue;
            }
            if (!bytes) bytes = newScriptFileText(s, b);
            const script::DecodedText decoded = script::decodeScriptBytes(*bytes);
            const std::vector<std::string> lines = script::splitTextLines(decoded.text);
            const script::SectionIndex index(lines);
            // Only the sections whose text differs from what export writes
            // change, so an export imported again changes no byte.
            std::map<int, std::vector<std::string>> different;
            for (auto& [number, newLines] : wanted[b]) {
                const std::optional<script::SectionSpan> section = index.find(number);
                // The comparison is made in PO form, the same text export would write for the
                // section.
                if (section && script::sectionPoText(lines, *section) == script::poText(newLines)) continue;
                different[number] = newLines;
            }
            if (!different.empty()) {
                script::SectionReplacement replaced = script::replaceSections(*bytes, different);
                for (const int number : replaced.missing) {
                    result.skipped.push_back("msgctxt \"" + entryContext(blocks[b].address, number) + "\": " +
                                             platform::fileNameOf(path) + " has no section for it");
                    // Numbers with no section are dropped, so that changed and changedStrings
                    // count only sections actually replaced.
                    different.erase(number);
                }
                if (!different.empty()) {
                    changes.push_back({path, std::move(replaced.bytes)});
                    for (const auto& changed : different) changedStrings.emplace_back(b, changed.first);
                }
                report.changed = static_cast<int>(different.size());
            }
        }
        result.blocks.push_back(report);
    }

    // This check comes before any write, so a refusal leaves every file as it was.
    if (request.open && request.openModified)
        for (const FileChange& change : changes)
            if (change.path == request.open->path) {
                result.refusals.push_back("Error: " + platform::fileNameOf(change.path) +
                                          " is open in the Text Editor with unsaved changes; save it first.");
                result.blocks.clear();
                return result;
            }

    std::error_code folderError;
    // The folder is made only when there is something to write; its error is not checked here, and
    // each file's own write result is what gets reported.
    if (!changes.empty()) std::filesystem::create_directories(platform::pathFromUtf8(request.scriptsFolder), folderError);
    for (const FileChange& change : changes) {
        // Each file is written on its own, so one failure does not stop the files after it.
        if (const std::error_code error = common::replaceFileAtomically(change.path, change.bytes))
            result.writeErrors.push_back(change.path + ": Could not write script file: " + error.message());
        else
            result.written.push_back(change.path);
    }

    // The fit check of what came in.
    if (!changedStrings.empty()) {
        // The whole script is checked from disk after writing, then filtered down to the changed
        // strings; the break adds each problem once.
        const ScriptCheck whole = checkWholeScript(s, request.scriptsFolder);
        for (const script::FitProblem& problem : whole.problems)
            for (const auto& [b, n] : changedStrings)
                if (blocks[b].address == problem.blockAddress && n == problem.stringNumber) {
                    result.check.problems.push_back(problem);
                    break;
                }
    }
    return result;
}

}  // namespace scrivel::editor
