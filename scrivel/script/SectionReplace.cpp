#include "SectionReplace.h"

#include <optional>

#include "RawLines.h"
#include "ScriptEncoding.h"
#include "SectionIndex.h"

namespace scrivel::script {

SectionReplacement replaceSections(std::string_view bytes, const std::map<int, std::vector<std::string>>& sections)
{
    SectionReplacement result;
    const DecodedText decoded = decodeScriptBytes(bytes);
    const std::vector<RawLine> raw = rawLines(bytes);
    const std::vector<std::string> lines = utf8Texts(raw, decoded.encoding);
    const std::string_view fileEnd = firstLineEnd(raw);

    // By first line of the section: the section's end and its new lines.
    struct Span {
        size_t endLine;
        const std::vector<std::string>* lines;
        int number;
    };
    std::map<size_t, Span> spans;
    const SectionIndex index(lines);
    for (const auto& [number, newLines] : sections) {
        const std::optional<SectionSpan> section = index.find(number);
        if (!section) {
            result.missing.push_back(number);
            continue;
        }
        spans[section->firstLine] = {section->endLine, &newLines, number};
    }

    std::string text;
    text.reserve(bytes.size() + 256);
    auto next = spans.begin();
    for (size_t i = 0; i <= raw.size();) {
        // A section inside one already replaced (a marker before the first
        // one's ".ENDS") cannot be replaced on its own.
        for (; next != spans.end() && next->first < i; ++next) result.missing.push_back(next->second.number);
        if (next == spans.end() || next->first != i) {
            if (i == raw.size()) break;
            text.append(lines[i]).append(raw[i].end);
            ++i;
            continue;
        }
        const size_t end = next->second.endLine;
        // A new line ends as the section's first line did, else as its marker.
        std::string_view breakEnd = fileEnd;
        if (i < end && !raw[i].end.empty())
            breakEnd = raw[i].end;
        else if (i > 0 && !raw[i - 1].end.empty())
            breakEnd = raw[i - 1].end;
        // A section that runs to an unterminated end of the file stays so.
        const bool lastUnterminated = end == raw.size() && end > i && raw[end - 1].end.empty();
        const std::vector<std::string>& newLines = *next->second.lines;
        // A marker on the file's unterminated last line gets its end first.
        if (i == raw.size() && i > 0 && raw[i - 1].end.empty() && !newLines.empty()) text.append(fileEnd);
        for (size_t k = 0; k < newLines.size(); ++k) {
            text += newLines[k];
            if (!(lastUnterminated && k + 1 == newLines.size())) text.append(breakEnd);
        }
        i = end;
        ++next;
    }
    TextEncoding encoding = savingEncoding(decoded);
    result.bytes = encodeScriptText(text, encoding);
    return result;
}

}  // namespace scrivel::script
