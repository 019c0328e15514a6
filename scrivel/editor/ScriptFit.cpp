/*
 * Runs the script fit check, the progress count and the rewrap with the session's settings. Each
 * runs either over every loaded block's file in a folder or over the editor's own text for the
 * open block. Every call builds its block list from the data file and its FitSettings from the
 * state at that moment, so a changed format, font or VWF choice applies from the next call on. The
 * open-block functions take the editor's text as split by editorLines, and problemLine and
 * sectionText map results back onto that text.
 */
#include "ScriptFit.h"

#include <algorithm>

#include "files/TextLines.h"
#include "rom/DataFile.h"
#include "script/PreviewCompiler.h"
#include "script/Rewrap.h"

namespace scrivel::editor {

namespace {

// The loaded blocks, as the data file lists them.
std::vector<script::ScriptBlock> loadedBlocks(const EditorState& s)
{
    std::vector<script::ScriptBlock> blocks;
    // Keeps the data file's block order, which recheckOpenBlock uses to decide where a block's
    // problems belong.
    for (const rom::BlockLine& block : s.dataFile.blocks) blocks.push_back({block.address, block.stringCount});
    return blocks;
}

std::optional<script::SectionSpan> currentSection(const EditorState& s, const std::vector<std::string>& lines)
{
    return script::findStringSection(lines, s.currentString);
}

}  // namespace

script::FitSettings fitSettings(const EditorState& s)
{
    script::FitSettings settings;
    settings.format = s.format;
    settings.fonts = s.fonts;
    settings.variableWidth = s.checks.variableWidth;
    return settings;
}

std::vector<std::string> editorLines(const std::string& editorText)
{
    return common::splitLines(editorText, common::FinalBreak::StartsEmptyLine);
}

ScriptCheck checkWholeScript(const EditorState& s, const std::string& scriptsFolder, const OpenScript* open,
                             const FitProgress& progress, const script::TranslationChecks* checks)
{
    return script::checkScriptFolder(loadedBlocks(s), scriptsFolder, fitSettings(s), open, progress, checks);
}

std::vector<script::FitProblem> recheckOpenBlock(const EditorState& s, std::vector<script::FitProblem> problems,
                                                 const std::vector<std::string>& lines,
                                                 const script::TranslationChecks* checks)
{
    const std::vector<script::ScriptBlock> blocks = loadedBlocks(s);
    // A block's index in the loaded list. An address not in the list gets blocks.size(), so it
    // sorts after every listed block.
    auto order = [&blocks](uint32_t address) {
        return std::find_if(blocks.begin(), blocks.end(), [address](const auto& b) { return b.address == address; }) -
               blocks.begin();
    };
    const uint32_t open = s.currentBlockAddress;
    // The open block's old problems are dropped before it is measured again, so none appear twice.
    std::erase_if(problems, [open](const script::FitProblem& p) { return p.blockAddress == open; });
    std::vector<script::FitProblem> fresh;
    script::LineMeasure measure(fitSettings(s));
    script::checkScriptLines(lines, open, s.currentBlockStringCount, measure, fresh, checks);
    // Fresh problems go before the first problem of a later block. Example: with loaded order A,
    // B, C, B open and [A1, C1] left, they land between A1 and C1. When B is not listed, no
    // problem counts as later and they are appended.
    const auto at = std::find_if(problems.begin(), problems.end(),
                                 [&](const script::FitProblem& p) { return order(p.blockAddress) > order(open); });
    problems.insert(at, fresh.begin(), fresh.end());
    return problems;
}

std::vector<std::vector<script::StringProgress>> wholeScriptProgress(const EditorState& s, const std::string& scriptsFolder,
                                                                     const OpenScript* open)
{
    return script::scriptProgress(loadedBlocks(s), scriptsFolder, fitSettings(s), open);
}

std::vector<script::StringProgress> openBlockProgress(const EditorState& s, const std::vector<std::string>& lines)
{
    script::LineMeasure measure(fitSettings(s));
    return script::blockProgress(lines, s.currentBlockAddress, s.currentBlockStringCount, measure);
}

std::optional<size_t> problemLine(const std::vector<std::string>& lines, const script::FitProblem& problem)
{
    if (const auto section = script::findStringSection(lines, problem.stringNumber)) {
        const size_t line = section->firstLine + static_cast<size_t>(std::max(problem.line, 1) - 1);
        if (line < section->endLine) return line;
    }
    // Used when the string's section is gone or too short: the line's position in the file as it
    // was checked.
    if (problem.fileLine < lines.size()) return problem.fileLine;
    return std::nullopt;
}

std::optional<std::vector<std::string>> sectionText(const TextEditorView& editor, int stringNumber, int markerLine)
{
    const int count = editor.textLineCount();
    int marker = markerLine >= 0 ? editor.textLineOf(markerLine) : -1;
    // The given line is used only if it is in range and is exactly this string's marker. Otherwise
    // every line is scanned and the first exact marker wins.
    if (marker < 0 || marker >= count || !script::isStringMarker(editor.textLine(marker), stringNumber)) {
        marker = -1;
        for (int i = 0; i < count && marker < 0; ++i)
            if (script::isStringMarker(editor.textLine(i), stringNumber)) marker = i;
    }
    if (marker < 0) return std::nullopt;
    std::vector<std::string> text;
    // The section is the lines after the marker, up to but not including the section end, or to
    // the end of the text when no end follows.
    for (int i = marker + 1; i < count; ++i) {
        std::string line = editor.textLine(i);
        if (script::isSectionEnd(line)) break;
        text.push_back(std::move(line));
    }
    return text;
}

std::string fitStatusText(const EditorState& s, const std::vector<std::string>& sectionText)
{
    // The lines passed in are treated as one section spanning indices 0 to their count.
    const script::SectionSpan section{0, 0, sectionText.size(), true};
    if (!script::isTranslated(sectionText, section)) return {};
    script::LineMeasure measure(fitSettings(s));
    std::vector<script::FitProblem> problems;
    script::checkSection(sectionText, section, s.currentBlockAddress, s.currentString, measure, problems);
    if (problems.empty()) return "Fits";
    std::string text = "Line " + std::to_string(problems.front().line) + ": " + problems.front().brief;
    if (problems.size() > 1) text += " (+" + std::to_string(problems.size() - 1) + " more)";
    return text;
}

std::optional<SectionRewrap> rewrapCurrentSection(const EditorState& s, const std::vector<std::string>& lines)
{
    const std::optional<script::SectionSpan> section = currentSection(s, lines);
    if (!section) return std::nullopt;
    SectionRewrap rewrap;
    rewrap.section = *section;
    script::LineMeasure measure(fitSettings(s));
    for (size_t i = section->firstLine; i < section->endLine && i < lines.size(); ++i) {
        rewrap.pieces.push_back(script::rewrapLine(lines[i], measure));
        // Counts only lines split into more than one piece; pieces keeps one entry per section
        // line either way.
        if (rewrap.pieces.back().size() > 1) ++rewrap.linesRewrapped;
    }
    return rewrap;
}

std::vector<FileRewrap> rewrapWholeScript(const EditorState& s, const std::string& scriptsFolder)
{
    return script::rewrapScriptFolder(loadedBlocks(s), scriptsFolder, fitSettings(s));
}

}  // namespace scrivel::editor
