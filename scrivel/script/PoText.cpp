/*
 * Converts between a section's lines and the single string a PO entry holds. poText and
 * sectionPoText go from lines to text, writing a newline at either edge as EdgeBreakName.
 * poTextLines splits text back into lines, and sectionLinesProblem vets those lines before they
 * become a section.
 */
#include "PoText.h"

#include "PreviewCompiler.h"
#include "SectionIndex.h"

namespace scrivel::script {

std::string poText(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    // For example, {"", "Hi"} joins to "\nHi", which becomes "[$FE]Hi". Only one break per edge is
    // replaced: {"", "", "Hi"} gives "[$FE]\nHi".
    if (!text.empty() && text.front() == '\n') text.replace(0, 1, EdgeBreakName);
    if (!text.empty() && text.back() == '\n') text.replace(text.size() - 1, 1, EdgeBreakName);
    return text;
}

std::string sectionPoText(const std::vector<std::string>& lines, const SectionSpan& section)
{
    if (!isTranslated(lines, section)) return {};
    size_t end = std::min(section.endLine, lines.size());
    while (end > section.firstLine && lines[end - 1].empty()) --end;
    return poText(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(section.firstLine),
                                           lines.begin() + static_cast<std::ptrdiff_t>(end)));
}

std::vector<std::string> poTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // Empty text gives one empty line, and "a\n" gives "a" and "".
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> sectionLinesProblem(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.find('\r') != std::string::npos) return "holds a carriage return";
        if (isSectionEnd(line)) return "a line starts with .ENDS, which would end the section";
        // Lines are checked in order, and the first problem found is the one returned.
        if (stringMarkerNumber(line)) return "the line \"" + line + "\" would start another string's section";
    }
    return std::nullopt;
}

}  // namespace scrivel::script
