/*
 * Finds string sections in a script file's lines: a marker matched exactly, the number a marker
 * carries, and the span up to the next ".ENDS" line. findStringSections finds every string's span
 * in one pass, using the first ".ENDS" at or after each line, worked out from the end.
 */
#include "ScriptSections.h"

#include <cctype>
#include <string_view>

namespace scrivel::script {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only text is upper-cased, so prefix must already be upper case, as ".STRING " and ".ENDS" are;
// ".ends" then matches.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isStringMarker(const std::string& line, int stringNumber)
{
    std::string_view text(line);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    const std::string expected = ".STRING " + std::to_string(stringNumber);
    // Trailing blanks are trimmed but leading ones are not, and the lengths must match, so
    // ".STRING 1" does not accept ".STRING 12".
    return text.size() == expected.size() && startsWithNoCase(text, expected);
}

std::optional<int> markerNumber(const std::string& line)
{
    constexpr std::string_view Keyword = ".STRING ";
    if (!startsWithNoCase(line, Keyword)) return std::nullopt;
    // The number as isStringMarker will want it; it has the last word.
    size_t digitsEnd = Keyword.size();
    // Nine digits at most, so stoi cannot overflow an int. ".STRING 007" reads 7, but ".STRING 7"
    // is shorter than the line, so the check below rejects it, as it does any text after the
    // digits.
    while (digitsEnd < line.size() && digitsEnd < Keyword.size() + 9 &&
           std::isdigit(static_cast<unsigned char>(line[digitsEnd])))
        ++digitsEnd;
    if (digitsEnd == Keyword.size()) return std::nullopt;
    const int n = std::stoi(line.substr(Keyword.size(), digitsEnd - Keyword.size()));
    if (!isStringMarker(line, n)) return std::nullopt;
    return n;
}

std::optional<SectionSpan> findStringSection(const std::vector<std::string>& lines, int stringNumber)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!isStringMarker(lines[i], stringNumber)) continue;
        SectionSpan span{i, i + 1, lines.size(), false};
        // The end is the first ".ENDS" after the marker, even past another string's marker; with
        // none, the section runs to the end of the file.
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (startsWithNoCase(lines[j], ".ENDS")) {
                span.endLine = j;
                span.closed = true;
                break;
            }
        return span;
    }
    return std::nullopt;
}

std::vector<std::optional<SectionSpan>> findStringSections(const std::vector<std::string>& lines, int stringCount)
{
    std::vector<std::optional<SectionSpan>> sections(stringCount > 0 ? static_cast<size_t>(stringCount) : 0);
    // The first ".ENDS" line at or after each line, found from the end.
    std::vector<size_t> nextEnd(lines.size() + 1, lines.size());
    // nextEnd[lines.size()] stays the line count, so a marker with no later ".ENDS" gets an open
    // section.
    for (size_t i = lines.size(); i-- > 0;)
        nextEnd[i] = startsWithNoCase(lines[i], ".ENDS") ? i : nextEnd[i + 1];
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<int> n = markerNumber(lines[i]);
        if (!n || *n >= stringCount) continue;
        auto& section = sections[static_cast<size_t>(*n)];
        // A repeated marker is ignored, as in findStringSection, and nextEnd[i + 1] looks strictly
        // after the marker, as that loop does.
        if (section) continue;
        const size_t end = nextEnd[i + 1];
        section = SectionSpan{i, i + 1, end, end < lines.size()};
    }
    return sections;
}

bool isTranslated(const std::vector<std::string>& lines, const SectionSpan& section)
{
    for (size_t i = section.firstLine; i < section.endLine && i < lines.size(); ++i)
        for (char c : lines[i])
            if (!isBlank(c)) return true;
    return false;
}

}  // namespace scrivel::script
