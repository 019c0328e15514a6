/*
 * Finds and loads the session's character table from an explicit file or from the data file's
 * .TABLE line, reporting problems as notices.
 */
#include "SessionTable.h"

#include "platform/FileSystem.h"
#include "rom/TableFile.h"

namespace scrivel::editor {

std::string sessionTablePath(const EditorState& state, const std::string& tableFile)
{
    // An explicit table file wins. An empty result means no table is asked for.
    if (!tableFile.empty()) return tableFile;
    if (!state.dataFile.table) return {};
    return platform::pathBeside(state.dataFilePath, state.dataFile.table->argument);
}

std::vector<Notice> loadSessionTable(EditorState& state, const std::string& tableFile)
{
    // Cleared first, so any failure or absence leaves the session with no table.
    state.table.reset();
    std::vector<Notice> notices;
    // An empty .TABLE argument is an error only when no explicit file overrides it.
    if (tableFile.empty() && state.dataFile.table && state.dataFile.table->argument.empty()) {
        notices.push_back({Severity::Error, "Error: " + state.dataFilePath + ":" +
                                                std::to_string(state.dataFile.table->lineNumber) +
                                                ": the .TABLE line names no file"});
        return notices;
    }
    const std::string path = sessionTablePath(state, tableFile);
    if (path.empty()) return notices;

    rom::TableLoad load = rom::loadTable(path);
    if (!load.warnings.empty()) {
        std::string text;
        // Warnings are capped: with a cap of 10 and 25 warnings, 10 lines appear and then "(15
        // more warnings)". They are reported even when the load then fails.
        const size_t shown = std::min(load.warnings.size(), MaxTableWarningLines);
        for (size_t i = 0; i < shown; ++i) text += (i ? "\n" : "") + load.warnings[i];
        if (load.warnings.size() > shown)
            text += "\n(" + std::to_string(load.warnings.size() - shown) + " more warnings)";
        notices.push_back({Severity::Warning, text});
    }
    if (!load.table) {
        notices.push_back({Severity::Error, load.error});
        return notices;
    }
    state.table = std::move(load.table);
    return notices;
}

}  // namespace scrivel::editor
