/*
 * Builds translation progress per block and in total, either from the script folder or from a PO
 * file's matched entries, and formats it as a text line or JSON. Both scriptStats and poStats
 * start from emptyStats, which lays out one BlockStats per loaded block, in order, with its string
 * count. They then add translated strings and words, credit fit problems to blocks by address, and
 * sum everything into total last. total only adds to a zeroed BlockStats, so it must run once,
 * after every block count is final.
 */
#include "TranslationStats.h"

#include <cstdio>
#include <map>

#include "ScriptFit.h"
#include "script/PoText.h"
#include "script/ScriptFile.h"
#include "script/SectionIndex.h"
#include "script/TextWords.h"

namespace scrivel::editor {

namespace {

void addTo(BlockStats& total, const BlockStats& block)
{
    total.strings += block.strings;
    total.translated += block.translated;
    total.words += block.words;
    total.problems += block.problems;
}

TranslationStats emptyStats(const EditorState& s)
{
    TranslationStats stats;
    for (const rom::BlockLine& block : s.dataFile.blocks) {
        BlockStats line;
        line.address = block.address;
        line.strings = block.stringCount;
        stats.blocks.push_back(line);
    }
    return stats;
}

void countProblems(TranslationStats& stats, const std::vector<script::FitProblem>& problems)
{
    // Each problem is credited to the first block with the same address; a problem whose address
    // matches no loaded block is counted nowhere, so the totals can be lower than the length of
    // the problem list.
    for (const script::FitProblem& problem : problems)
        for (BlockStats& block : stats.blocks)
            if (block.address == problem.blockAddress) {
                ++block.problems;
                break;
            }
}

void total(TranslationStats& stats)
{
    for (const BlockStats& block : stats.blocks) addTo(stats.total, block);
}

// Only exactly 1 takes the singular: plural(0, "string", "strings") gives "0 strings" and
// plural(1, ...) gives "1 string".
std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

TranslationStats scriptStats(const EditorState& s, const std::string& scriptsFolder)
{
    TranslationStats stats = emptyStats(s);
    for (BlockStats& block : stats.blocks) {
        const std::optional<script::ScriptFileText> file =
            script::readScriptFile(script::scriptFileName(scriptsFolder, block.address));
        // A block whose script file yields nothing counts as wholly untranslated; files that exist
        // but could not be read are reported through the whole-script check below.
        if (!file) continue;
        const script::SectionIndex index(file->lines);
        // Strings are looked up by number from 0 to strings - 1; one with no section, or whose
        // section gives empty PO text, stays untranslated.
        for (int n = 0; n < block.strings; ++n) {
            const std::optional<script::SectionSpan> section = index.find(n);
            if (!section) continue;
            const std::string text = script::sectionPoText(file->lines, *section);
            if (text.empty()) continue;
            ++block.translated;
            block.words += script::countWords(script::poTextLines(text));
        }
    }
    // Fit problems come from a separate pass over the whole folder and are matched to blocks by
    // address only afterwards.
    const script::ScriptCheck check = checkWholeScript(s, scriptsFolder);
    countProblems(stats, check.problems);
    stats.unreadable = check.unreadable;
    total(stats);
    return stats;
}

TranslationStats poStats(const EditorState& s, const PoTargets& targets)
{
    TranslationStats stats = emptyStats(s);
    for (const PoTarget& target : targets.targets) {
        // Entries rejected by isUsableTranslation add neither a translated string nor words, and
        // target.block indexes the blocks vector directly, so it must be an index into
        // s.dataFile.blocks.
        if (!isUsableTranslation(*target.entry)) continue;
        BlockStats& block = stats.blocks[target.block];
        ++block.translated;
        block.words += script::countWords(script::poTextLines(target.entry->translation));
    }
    countProblems(stats, checkPoTranslations(s, targets).problems);
    total(stats);
    return stats;
}

script::ScriptCheck checkPoTranslations(const EditorState& s, const PoTargets& targets,
                                        const script::TranslationChecks* checks)
{
    script::ScriptCheck check;
    script::LineMeasure measure(fitSettings(s));
    for (const PoTarget& target : targets.targets) {
        if (!isUsableTranslation(*target.entry)) continue;
        const std::vector<std::string> lines = script::poTextLines(target.entry->translation);
        const script::SectionSpan section{0, 0, lines.size(), true};
        const uint32_t address = s.dataFile.blocks[target.block].address;
        script::checkSection(lines, section, address, target.stringNumber, measure, check.problems);
        // Translation checks run only when a checks set is passed; both checks append to the same
        // problem list, in target order.
        if (checks) script::checkTranslation(lines, section, address, target.stringNumber, *checks, check.problems);
    }
    return check;
}

std::string statsLine(const std::string& name, const BlockStats& stats)
{
    return name + ": " + std::to_string(stats.translated) + " of " + plural(stats.strings, "string", "strings") +
           " translated, " + plural(stats.words, "word", "words") + ", " +
           plural(stats.problems, "fit problem", "fit problems") + ".";
}

std::string statsJson(const TranslationStats& stats)
{
    auto object = [](const BlockStats& block, bool named) {
        char address[16];
        // The address is formatted as 8 upper-case hex digits, so 0x1A8000 becomes "001A8000";
        // only block objects carry it, not the total.
        std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(block.address));
        std::string text = "{";
        if (named) text += "\"block\": \"" + std::string(address) + "\", ";
        text += "\"strings\": " + std::to_string(block.strings) + ", \"translated\": " +
                std::to_string(block.translated) + ", \"words\": " + std::to_string(block.words) +
                ", \"problems\": " + std::to_string(block.problems) + "}";
        return text;
    };
    std::string json = "{\n  \"blocks\": [";
    for (size_t i = 0; i < stats.blocks.size(); ++i)
        json += (i ? ",\n    " : "\n    ") + object(stats.blocks[i], true);
    // With no blocks the bracket closes on the same line, giving "blocks": [], instead of a
    // newline and an indented bracket.
    json += stats.blocks.empty() ? "],\n" : "\n  ],\n";
    json += "  \"total\": " + object(stats.total, false) + "\n}\n";
    return json;
}

}  // namespace scrivel::editor
