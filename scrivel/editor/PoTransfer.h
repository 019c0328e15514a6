#pragma once
// The translation as a PO file for translation platforms and editors, and
// back: every string of every loaded block is one entry, identified by its
// block's address and its number ("001A8000 3"), holding the original as
// the script template writes it and the section's text. Export writes the
// file; import puts each entry's translation into its section.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "EditorState.h"
#include "script/FolderFit.h"
#include "script/PoEntry.h"
#include "script/PoReader.h"

namespace scrivel::editor {

struct PoExportRequest {
    std::string scriptsFolder;
    std::string language;  // the header's Language; empty: the data file's .LANGUAGE line
    const script::OpenScript* open = nullptr;  // the text editor's text, standing for its file
};

struct PoExport {
    std::string bytes;                    // the whole PO file
    std::vector<std::string> unreadable;  // script files that exist but could not be read
};

// The PO file of the whole script.
PoExport exportPo(const EditorState& s, const PoExportRequest& request);

// "001A8000 3".
std::string entryContext(uint32_t blockAddress, int stringNumber);

// An entry of a PO file matched to its string.
struct PoTarget {
    size_t block = 0;  // index into the data file's blocks
    int stringNumber = 0;
    const script::PoEntry* entry = nullptr;
};

struct PoTargets {
    std::vector<PoTarget> targets;       // in file order
    std::vector<std::string> unmatched;  // "msgctxt "X": no such string", one per entry
};

// Matches every entry to the string its msgctxt names.
PoTargets matchPoEntries(const EditorState& s, const std::vector<script::PoEntry>& entries);

// Whether an entry's translation is to be used: not fuzzy, not empty.
bool isUsableTranslation(const script::PoEntry& entry);

struct PoImportRequest {
    std::string scriptsFolder;
    std::string poPath;
    // The text editor's file and whether its text is unsaved: such a file
    // is never overwritten.
    const script::OpenScript* open = nullptr;
    bool openModified = false;
};

struct BlockImport {
    uint32_t address = 0;
    int entries = 0;  // usable translations for the block
    int changed = 0;  // sections that changed
};

struct PoImport {
    // Why nothing was written: the file does not parse, or a file to change
    // is open with unsaved text.
    std::vector<std::string> refusals;
    std::vector<std::string> skipped;  // entries left out for an error, one line each
    std::vector<BlockImport> blocks;   // every loaded block, in order
    std::vector<std::string> written;  // the files replaced or made
    std::vector<std::string> writeErrors;
    script::ScriptCheck check;  // the fit check of the sections that changed
};

PoImport importPo(const EditorState& s, const PoImportRequest& request);

}  // namespace scrivel::editor
