/*
 * Works out, for each string of each block, whether its script section is translated and whether
 * the fit check finds problems, then counts and searches the results. blockProgress finds each
 * string's section through SectionIndex and runs checkSection on it. scriptProgress calls
 * blockProgress for every block, using the lines held in open instead of reading that path from
 * disk. countProgress and the text helpers summarize the lists, and nextWithStatus steps through
 * them in block order.
 */
#include "ScriptProgress.h"

#include <algorithm>

#include "ScriptFile.h"
#include "ScriptSections.h"
#include "SectionIndex.h"
#include "TextFiles.h"

namespace scrivel::script {

namespace {

// An empty line counts as blank, as does a line of only spaces and tabs.
bool isBlankLine(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::vector<StringProgress> blockProgress(const std::vector<std::string>& lines, uint32_t blockAddress, int stringCount,
                                          LineMeasure& measure)
{
    // A negative stringCount gives an empty list, and the loop below then runs no times.
    std::vector<StringProgress> strings(static_cast<size_t>(std::max(stringCount, 0)));
    const SectionIndex index(lines);
    for (int n = 0; n < stringCount; ++n) {
        const std::optional<SectionSpan> section = index.find(n);
        // A string without a marker, or whose section holds no translation, keeps the default
        // Untranslated status and an empty translation.
        if (!section || !isTranslated(lines, *section)) continue;
        StringProgress& string = strings[static_cast<size_t>(n)];
        string.status = StringStatus::Translated;
        // The scan stops at endLine or at the end of lines, whichever comes first.
        for (size_t i = section->firstLine; i < section->endLine && i < lines.size(); ++i)
            if (!isBlankLine(lines[i])) {
                string.translation = lines[i];
                break;
            }
        std::vector<FitProblem> problems;
        checkSection(lines, *section, blockAddress, n, measure, problems);
        // A single finding marks the string Problem; the findings themselves are not kept.
        if (!problems.empty()) string.status = StringStatus::Problem;
    }
    return strings;
}

std::vector<std::vector<StringProgress>> scriptProgress(const std::vector<ScriptBlock>& blocks, const std::string& folder,
                                                        const FitSettings& settings, const OpenScript* open)
{
    std::vector<std::vector<StringProgress>> progress;
    progress.reserve(blocks.size());
    // One LineMeasure, built once from settings, serves every block.
    LineMeasure measure(settings);
    for (const ScriptBlock& block : blocks) {
        const std::string path = scriptFileName(folder, block.address);
        if (open && open->path == path) {
            progress.push_back(blockProgress(open->lines, block.address, block.stringCount, measure));
        } else if (std::optional<ScriptFileText> file = readScriptFile(path)) {
            progress.push_back(blockProgress(file->lines, block.address, block.stringCount, measure));
        } else {
            // A block without a readable file still gets stringCount Untranslated entries, so
            // progress keeps one list per block in the same order as blocks.
            progress.emplace_back(static_cast<size_t>(std::max(block.stringCount, 0)));
        }
    }
    return progress;
}

ProgressCount countProgress(const std::vector<StringProgress>& strings)
{
    ProgressCount count;
    count.strings = static_cast<int>(strings.size());
    for (const StringProgress& string : strings) {
        // Problem strings also count as translated, so problems is always part of translated.
        count.translated += string.status != StringStatus::Untranslated;
        count.problems += string.status == StringStatus::Problem;
    }
    return count;
}

ProgressCount countProgress(const std::vector<std::vector<StringProgress>>& blocks)
{
    ProgressCount total;
    for (const auto& block : blocks) {
        const ProgressCount count = countProgress(block);
        total.strings += count.strings;
        total.translated += count.translated;
        total.problems += count.problems;
    }
    return total;
}

std::string progressText(const ProgressCount& count)
{
    std::string text = std::to_string(count.translated) + " of " + std::to_string(count.strings) + " strings translated";
    if (count.problems > 0) text += ", " + std::to_string(count.problems) + " with problems";
    return text;
}

std::string blockCountText(const ProgressCount& count)
{
    return std::to_string(count.translated) + "/" + std::to_string(count.strings);
}

std::optional<StringPlace> nextWithStatus(const std::vector<std::vector<StringProgress>>& blocks, StringPlace from,
                                          StringStatus wanted, bool forward)
{
    // Every string in a row, block after block; the search starts beside
    // from and goes once round.
    std::vector<StringPlace> places;
    size_t start = 0;
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t s = 0; s < blocks[b].size(); ++s) {
            const StringPlace place{static_cast<int>(b), static_cast<int>(s)};
            // When from matches no place, start stays 0 and the search begins beside the first
            // string.
            if (place == from) start = places.size();
            places.push_back(place);
        }
    const size_t total = places.size();
    for (size_t step = 1; step <= total; ++step) {
        // Adding total before subtracting keeps the unsigned index from wrapping. With 5 places
        // and start 0, going back at step 1 gives 4, and going forward from start 3 at step 2
        // gives 0.
        const size_t at = forward ? (start + step) % total : (start + total - step) % total;
        const StringPlace place = places[at];
        // The last step lands on from itself, which is skipped, so from is never its own answer.
        if (blocks[static_cast<size_t>(place.block)][static_cast<size_t>(place.string)].status == wanted &&
            !(place == from))
            return place;
    }
    // With no strings at all the loop runs no steps and this is reached at once.
    return std::nullopt;
}

}  // namespace scrivel::script
