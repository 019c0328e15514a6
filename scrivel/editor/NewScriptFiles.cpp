/*
 * Makes new script files, one for each block of the loaded data file, in a folder, and never
 * replaces a file that already exists. blockOriginals decodes each string of a block from the ROM
 * image through its pointer. newScriptFileText builds a template from those strings, or from the
 * string count alone when no table is loaded. writeAllScriptFiles creates the folder and the
 * files, records each as created or kept, reports progress, and on a failure removes what this run
 * made.
 */
#include "NewScriptFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "rom/Pointers.h"
#include "rom/StringText.h"
#include "script/ScriptFile.h"

namespace scrivel::editor {

std::vector<std::vector<std::string>> blockOriginals(const EditorState& state, const rom::Table& table, size_t block)
{
    std::vector<std::vector<std::string>> originals;
    // A block index outside the data file gives an empty list.
    if (block >= state.dataFile.blocks.size()) return originals;
    const rom::BlockLine& line = state.dataFile.blocks[block];
    const std::span<const uint8_t> image(state.romImage);
    originals.reserve(line.stringCount);
    for (int n = 0; n < line.stringCount; ++n) {
        const uint16_t pointer = rom::readPointer(image, line.address, n);
        const int64_t start = rom::snesToFileOffset(rom::stringAddress(line.textBank, pointer));
        // A pointer that leads outside the image gives an empty original, so the list still has
        // one entry per string number.
        if (start < 0 || static_cast<uint64_t>(start) >= image.size())
            originals.emplace_back();
        else
            originals.push_back(rom::decodeString(table, image.data(), image.size(), static_cast<size_t>(start)));
    }
    return originals;
}

std::string newScriptFileText(const EditorState& state, size_t block)
{
    if (state.table) return script::scriptTemplateWithOriginals(blockOriginals(state, *state.table, block));
    // Without a table the template only knows how many strings there are; a block index outside
    // the data file gives 0.
    return script::scriptTemplate(block < state.dataFile.blocks.size() ? state.dataFile.blocks[block].stringCount : 0);
}

std::string reportLine(const ScriptFileLine& line)
{
    return line.fileName + (line.outcome == ScriptFileOutcome::Created ? " created" : " kept (exists)");
}

size_t ScriptFilesReport::created() const
{
    return static_cast<size_t>(std::count_if(files.begin(), files.end(), [](const ScriptFileLine& l) {
        return l.outcome == ScriptFileOutcome::Created;
    }));
}

// Every line that is not Created counts as kept.
size_t ScriptFilesReport::kept() const { return files.size() - created(); }

namespace {

// The folders of path that do not exist yet, the deepest last.
std::vector<std::filesystem::path> missingFolders(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // Walks up from path for as long as the path does not exist, inserting at the front so the
    // deepest folder ends up last; symlink_status makes a dangling link count as existing.
    for (std::filesystem::path p = path;
         !p.empty() && !std::filesystem::exists(std::filesystem::symlink_status(p, error));
         p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // A root is its own parent, so this stops the walk there.
        if (p == p.parent_path()) break;
    }
    return missing;
}

// Takes back what a failed run made: the files it created and the folders
// it made for them (only while they are empty), so that a failure leaves
// nothing behind.
void takeBack(const std::vector<std::string>& created, const std::vector<std::filesystem::path>& folders)
{
    std::error_code ignored;
    for (const std::string& path : created) (void)platform::removeFile(path);
    // Folders are removed deepest first, and std::filesystem::remove only deletes empty folders,
    // so a folder that holds other files stays.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) std::filesystem::remove(*folder, ignored);
}

}  // namespace

ScriptFilesReport writeAllScriptFiles(const EditorState& state, const std::string& folder,
                                      const ScriptFilesProgress& progress)
{
    ScriptFilesReport report;
    report.folder = folder;
    const std::filesystem::path folderPath = platform::pathFromUtf8(folder);
    // The missing folders are recorded before anything is created, so that a failure removes only
    // the folders this run made.
    const std::vector<std::filesystem::path> madeFolders = missingFolders(folderPath);
    std::error_code error;
    std::filesystem::create_directories(folderPath, error);
    // If the path already exists but is not a folder, the call reports no error, so isFolder
    // catches this case and the message uses not_a_directory.
    if (error || !platform::isFolder(folder)) {
        takeBack({}, madeFolders);
        report.error = "Error: Could not create the folder \"" + folder + "\". " +
                       (error ? error : std::make_error_code(std::errc::not_a_directory)).message();
        return report;
    }
    const size_t total = state.dataFile.blocks.size();
    report.files.reserve(total);
    std::vector<std::string> created;
    for (size_t b = 0; b < total; ++b) {
        const std::string path = script::scriptFileName(folder, state.dataFile.blocks[b].address);
        ScriptFileLine line{path.substr(platform::lastSeparator(path) + 1), ScriptFileOutcome::Created};
        // Checked first so that a kept file costs no decoding.
        std::error_code made = platform::exists(path)
                                   ? std::make_error_code(std::errc::file_exists)
                                   : common::createFileExclusively(path, newScriptFileText(state, b));
        // An exclusive create that finds the file already there is also counted as kept.
        if (made == std::errc::file_exists) {
            line.outcome = ScriptFileOutcome::Kept;
        } else if (made) {
            // Any other failure undoes the whole run and empties the list, so the report shows
            // only the error.
            takeBack(created, madeFolders);
            report.files.clear();
            report.error = "Error: Could not create script file!\n" + path + "\n" + made.message();
            return report;
        } else {
            created.push_back(path);
        }
        report.files.push_back(line);
        // When the callback returns false the loop stops and the files created so far stay;
        // cancelled is set only if blocks were left, so stopping after the last of 5 blocks (b + 1
        // = 5) gives false.
        if (progress && !progress(line, b + 1, total)) {
            report.cancelled = b + 1 < total;
            break;
        }
    }
    return report;
}

}  // namespace scrivel::editor
