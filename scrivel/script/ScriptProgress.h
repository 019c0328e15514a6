#pragma once
// The state of the translation: per string of a block's script file whether
// it is translated and whether it fits (the fit check's own findings), and
// the counts the lists and the status line show.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FolderFit.h"
#include "LineMeasure.h"

namespace scrivel::script {

enum class StringStatus { Untranslated, Translated, Problem };

struct StringProgress {
    StringStatus status = StringStatus::Untranslated;
    std::string translation;  // the section's first line that is not blank
};

// Strings 0 to stringCount - 1 of one script file's lines.
std::vector<StringProgress> blockProgress(const std::vector<std::string>& lines, uint32_t blockAddress, int stringCount,
                                          LineMeasure& measure);

// Every block's strings, from its script file in folder (open stands for its
// file); a block without a readable file has nothing translated.
std::vector<std::vector<StringProgress>> scriptProgress(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                                        const FitSettings& settings, const OpenScript* open = nullptr);

struct ProgressCount {
    int strings = 0;
    int translated = 0;  // those with problems included
    int problems = 0;
};

ProgressCount countProgress(const std::vector<StringProgress>& strings);
ProgressCount countProgress(const std::vector<std::vector<StringProgress>>& blocks);

// "123 of 456 strings translated, 3 with problems" (the problems left out
// when there are none).
std::string progressText(const ProgressCount& count);
// "9/14": a block list entry's count.
std::string blockCountText(const ProgressCount& count);

struct StringPlace {
    int block = 0;
    int string = 0;
    bool operator==(const StringPlace&) const = default;
};

// The next string after from (or before it, going back) whose status is
// wanted, across blocks and round the end; nothing when no other string has
// it.
std::optional<StringPlace> nextWithStatus(const std::vector<std::vector<StringProgress>>& blocks, StringPlace from,
                                          StringStatus wanted, bool forward);

}  // namespace scrivel::script
