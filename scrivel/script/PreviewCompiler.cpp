/*
 * Compiles script text into the byte string the preview renders. compileLine narrows a line to one
 * byte per character. It then copies plain bytes and turns bracket codes into bytes through
 * WholeCodeNames, CodeNameTable rows or "$" hex runs. PreviewOutput gathers the bytes in a fixed
 * array. compileSectionText joins a section's lines with EndOfLineByte and ends them with
 * EndOfStringByte. compiledSectionLength counts the same bytes without keeping them, and
 * sectionTextAfter and compileSection find a section's lines after its marker line.
 */
#include "PreviewCompiler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "CodeNameTable.h"
#include "ScriptEncoding.h"

namespace scrivel::script {

namespace {

bool matchesNoCase(const std::string& text, size_t at, const char* name)
{
    for (size_t i = 0; name[i]; ++i) {
        // Running past the end of text fails the match; an empty name always matches.
        if (at + i >= text.size()) return false;
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

const WholeCodeName* wholeCodeNameAt(const std::string& line, size_t at)
{
    for (const WholeCodeName& row : WholeCodeNames)
        if (matchesNoCase(line, at, row.name)) return &row;
    return nullptr;
}

// A hex run starting at the "$" at dollar: two characters at a time, each
// pair read as a base-16 number, up to the "]" (or the end of the line).
// Returns the position after the run.
size_t compileHexRun(const std::string& line, size_t dollar, PreviewOutput& out)
{
    size_t i = dollar + 1;
    while (i < line.size() && line[i] != ']') {
        // Each pair is read as base 16, so "$0A1B]" gives 0x0A and 0x1B. A pair strtol cannot
        // parse gives 0.
        char pair[3] = {line[i], i + 1 < line.size() ? line[i + 1] : '\0', '\0'};
        long value = std::strtol(pair, nullptr, 16);
        out.append(static_cast<uint8_t>(value & 0xFF));
        i += 2;
    }
    // Returns the position just past the "]", or the line's size when there is no "]".
    return i < line.size() ? i + 1 : line.size();
}

}  // namespace

PreviewOutput::PreviewOutput(std::array<uint8_t, PreviewSize>& bytes) : bytes_(bytes) {}

void PreviewOutput::append(uint8_t byte)
{
    // Bytes appended once full() is true are dropped without notice.
    if (!full()) bytes_[count_++] = byte;
}

// count_ grows here as well, so count() after finish includes the end byte.
void PreviewOutput::finish() { bytes_[count_++] = EndOfStringByte; }

std::string eightBitLine(const std::string& text, size_t maxCharacters)
{
    std::string line;
    line.reserve(std::min(text.size(), maxCharacters));
    char32_t c = 0;
    for (size_t pos = 0; pos < text.size() && line.size() < maxCharacters;) {
        pos += readCodePoint(text, pos, c);
        // Code points above 0xFF become UnknownCharacterByte. maxCharacters caps the characters
        // produced, not the input bytes read.
        line += static_cast<char>(c <= 0xFF ? c : UnknownCharacterByte);
    }
    return line;
}

void compileLine(const std::string& fullLine, PreviewOutput& out)
{
    // One byte per character from here on, so a Latin-1 text compiles as it
    // always has, byte for byte.
    const std::string line = eightBitLine(fullLine, MaxCompiledLineLength);
    size_t p = 0;
    while (p < line.size() && !out.full()) {
        if (line[p] != '[') {
            out.append(static_cast<uint8_t>(line[p]));
            ++p;
            continue;
        }
        // Names matched whole, closing bracket and all.
        if (const WholeCodeName* whole = wholeCodeNameAt(line, p)) {
            out.append(whole->code);
            p += std::char_traits<char>::length(whole->name);
            continue;
        }
        bool named = false;
        for (const CodeName& row : CodeNameTable) {
            // Rows are tried in table order with case ignored, and the first match wins.
            if (!matchesNoCase(line, p + 1, row.name)) continue;
            out.append(row.code);
            size_t q = p + 1 + std::char_traits<char>::length(row.name);
            if (q < line.size() && line[q] == '$')
                p = compileHexRun(line, q, out);
            else
                p = q + 1;  // the character after the name stands for the closing bracket
            named = true;
            break;
        }
        if (named) continue;
        // "[$" with no name is a bare hex run; any other "[" is copied as itself.
        if (p + 1 < line.size() && line[p + 1] == '$') {
            p = compileHexRun(line, p + 1, out);
        } else {
            out.append('[');
            ++p;
        }
    }
}

bool isSectionEnd(const std::string& line) { return matchesNoCase(line, 0, ".ENDS"); }

std::span<const std::string> translationLines(std::span<const std::string> text)
{
    size_t count = text.size();
    while (count > 0 && text[count - 1].empty()) --count;
    return text.first(count);
}

size_t compileSectionText(std::span<const std::string> text, std::array<uint8_t, PreviewSize>& bytes)
{
    // The zero fill leaves every byte after the compiled string at 0.
    bytes.fill(0);
    PreviewOutput out(bytes);
    const std::span<const std::string> lines = translationLines(text);
    for (size_t i = 0; i < lines.size() && !out.full(); ++i) {
        if (i > 0) out.append(EndOfLineByte);
        compileLine(lines[i], out);
    }
    out.finish();
    return out.count();
}

size_t compiledSectionLength(std::span<const std::string> text)
{
    const std::span<const std::string> lines = translationLines(text);
    // No line compiles to more bytes than it has characters, so one line's
    // scratch never fills.
    std::array<uint8_t, PreviewSize> scratch{};
    // The total is one end byte, plus each line's bytes, plus one line-end byte between lines. For
    // example, "ab" and "c" give 1 + 2 + 1 + 1 = 5.
    size_t total = 1;  // the closing 255
    for (size_t i = 0; i < lines.size(); ++i) {
        PreviewOutput out(scratch);
        compileLine(lines[i], out);
        total += out.count() + (i > 0 ? 1 : 0);
    }
    return total;
}

std::span<const std::string> sectionTextAfter(std::span<const std::string> lines, int markerLine)
{
    const size_t first = std::min(static_cast<size_t>(std::max(markerLine + 1, 0)), lines.size());
    size_t end = first;
    while (end < lines.size() && !isSectionEnd(lines[end])) ++end;
    return lines.subspan(first, end - first);
}

size_t compileSection(const std::vector<std::string>& lines, int markerLine, std::array<uint8_t, PreviewSize>& bytes)
{
    return compileSectionText(sectionTextAfter(lines, markerLine), bytes);
}

}  // namespace scrivel::script
