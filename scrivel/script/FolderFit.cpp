/*
 * Runs the fit check, or the rewrap, over the script file of every block in a folder.
 * checkScriptFolder checks the lines held in open when its path matches; otherwise it reads the
 * file. It lists a file as unreadable only when that file may exist, and it calls progress after
 * each block, which may cancel the pass. rewrapScriptFolder rewrites each file that has lines to
 * rewrap, replacing the file atomically, and lists only files that changed or failed. One
 * LineMeasure serves every block of a pass.
 */
#include "FolderFit.h"

#include "Rewrap.h"
#include "ScriptFile.h"
#include "TextFiles.h"
#include "platform/FileSystem.h"

namespace scrivel::script {

namespace {

// False only when nothing is there: a file that cannot be looked at (a
// folder without permission) may well exist.
bool mayExist(const std::string& path)
{
    std::error_code error;
    // Any error other than no_such_file_or_directory counts as "may exist".
    return platform::fileStatus(path, true, &error) || error != std::errc::no_such_file_or_directory;
}

}  // namespace

ScriptCheck checkScriptFolder(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                              const FitSettings& settings, const OpenScript* open, const FitProgress& progress,
                              const TranslationChecks* checks)
{
    ScriptCheck check;
    LineMeasure measure(settings);
    const int total = static_cast<int>(blocks.size());
    for (int b = 0; b < total; ++b) {
        const ScriptBlock& block = blocks[static_cast<size_t>(b)];
        const std::string path = scriptFileName(folder, block.address);
        // The lines held in open are checked instead of the file on disk.
        if (open && open->path == path) {
            checkScriptLines(open->lines, block.address, block.stringCount, measure, check.problems, checks);
        } else if (std::optional<ScriptFileText> file = readScriptFile(path)) {
            checkScriptLines(file->lines, block.address, block.stringCount, measure, check.problems, checks);
        } else if (mayExist(path)) {
            check.unreadable.push_back(path);
        }
        // progress gets the blocks done and the total, for example 1 of 40 after the first.
        // Returning false stops after that block, and the problems found so far are kept.
        if (progress && !progress(b + 1, total)) {
            check.cancelled = true;
            break;
        }
    }
    return check;
}

std::vector<FileRewrap> rewrapScriptFolder(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                           const FitSettings& settings)
{
    std::vector<FileRewrap> files;
    LineMeasure measure(settings);
    for (const ScriptBlock& block : blocks) {
        FileRewrap file;
        file.path = scriptFileName(folder, block.address);
        const std::optional<std::string> bytes = readWholeFile(file.path, MaxScriptFileBytes);
        if (!bytes) {
            if (mayExist(file.path)) {
                file.error = "Could not open script file!";
                files.push_back(std::move(file));
            }
            continue;
        }
        const ScriptRewrap rewrap = rewrapScriptBytes(*bytes, block.stringCount, measure);
        // Files with nothing to rewrap are neither written nor listed.
        if (rewrap.linesRewrapped == 0) continue;
        file.linesRewrapped = rewrap.linesRewrapped;
        // A failed write is still listed, with its count of rewrapped lines and the error.
        if (const std::error_code error = common::replaceFileAtomically(file.path, rewrap.bytes))
            file.error = "Could not write script file: " + error.message();
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace scrivel::script
