#pragma once
// How far the translation is: per block and in total, the strings
// translated of all, the words of the translation and the fit problems,
// counted over the script files or over a PO file's translations.

#include <cstdint>
#include <string>
#include <vector>

#include "EditorState.h"
#include "PoTransfer.h"
#include "script/FolderFit.h"
#include "script/TranslationChecks.h"

namespace scrivel::editor {

struct BlockStats {
    uint32_t address = 0;
    int strings = 0;
    int translated = 0;
    int words = 0;
    int problems = 0;
};

struct TranslationStats {
    std::vector<BlockStats> blocks;  // every loaded block, in order
    BlockStats total;
    std::vector<std::string> unreadable;  // script files that exist but could not be read
};

TranslationStats scriptStats(const EditorState& s, const std::string& scriptsFolder);

// The translations of a PO file's matched entries (fuzzy and empty ones
// count as not translated).
TranslationStats poStats(const EditorState& s, const PoTargets& targets);

// The fit check of a PO file's usable translations, in file order.
// checks adds the translation checks.
script::ScriptCheck checkPoTranslations(const EditorState& s, const PoTargets& targets,
                                        const script::TranslationChecks* checks = nullptr);

// "001A8000: 5 of 9 strings translated, 42 words, 1 fit problem." (name
// "Total" for the sum).
std::string statsLine(const std::string& name, const BlockStats& stats);

// The same as a JSON document: {"blocks": [...], "total": {...}}.
std::string statsJson(const TranslationStats& stats);

}  // namespace scrivel::editor
