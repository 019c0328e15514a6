#include "SectionReplace.h"

#include <optional>

#include "ScriptEncoding.h"
#include "SectionIndex.h"

namespace scrivel::script {

namespace {

struct RawLine {
    std::string text;  // UTF-8
    std::string_view end;
};

std::vector<RawLine> rawLines(std::string_view bytes, TextEncoding encoding)
{
    std::vector<RawLine> lines;
    auto add = [&](std::string_view text, std::string_view end) {
        lines.push_back({encoding == TextEncoding::Utf8 ? std::string(text) : latin1ToUtf8(text), end});
    };
    size_t start = 0;
    for (size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const size_t length = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        add(bytes.substr(start, i - start), bytes.substr(i, length));
        i += length;
        start = i;
    }
    if (start < bytes.size()) add(bytes.substr(start), {});
    return lines;
}

}  // namespace

SectionReplacement replaceSections(std::string_view bytes, const std::map<int, std::vector<std::string>>& sections)
{
    SectionReplacement result;
    const DecodedText decoded = decodeScriptBytes(bytes);
    const std::vector<RawLine> raw = rawLines(bytes, decoded.encoding);
    std::vector<std::string> lines;
    lines.reserve(raw.size());
    for (const RawLine& line : raw) lines.push_back(line.text);

    std::string_view fileEnd = "\r\n";
    for (const RawLine& line : raw)
        if (!line.end.empty()) {
            fileEnd = line.end;
            break;
        }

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
            text.append(raw[i].text).append(raw[i].end);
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
