/*
 * Splits a file's bytes into lines that each keep their own line end, so a file can be changed and
 * rebuilt with every end it had. utf8Texts gives the lines' texts in UTF-8, and firstLineEnd gives
 * the end that new lines take.
 */
#include "RawLines.h"

namespace scrivel::script {

std::vector<RawLine> rawLines(std::string_view bytes)
{
    std::vector<RawLine> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // A CR directly followed by LF is one two-byte end, and a lone CR or LF is one byte:
        // "a\r\nb\rc" gives "a" with "\r\n", "b" with "\r", then "c" with an empty end.
        const size_t length = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        lines.push_back({bytes.substr(start, i - start), bytes.substr(i, length)});
        i += length;
        start = i;
    }
    if (start < bytes.size()) lines.push_back({bytes.substr(start), {}});
    return lines;
}

std::vector<std::string> utf8Texts(const std::vector<RawLine>& lines, TextEncoding encoding)
{
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const RawLine& line : lines)
        texts.push_back(encoding == TextEncoding::Utf8 ? std::string(line.text) : latin1ToUtf8(line.text));
    return texts;
}

std::string_view firstLineEnd(const std::vector<RawLine>& lines)
{
    for (const RawLine& line : lines)
        if (!line.end.empty()) return line.end;
    return "\r\n";
}

}  // namespace scrivel::script
