#include "DataFile.h"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace scrivel::rom {

namespace {

constexpr size_t LinePieceLength = 255;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool startsWithNoCase(const std::string& line, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= line.size()) return false;
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// Walks the items of a line the way formatted input does: blanks skipped,
// then one item at a time.
class LineReader {
public:
    explicit LineReader(const std::string& line) : s_(line) {}

    void skipWord()
    {
        skipBlanks();
        while (p_ < s_.size() && !isBlank(s_[p_])) ++p_;
    }

    // A decimal integer with optional sign; the value is kept modulo 2^32,
    // which keeps the low bits of any number exactly.
    bool readDecimal(uint32_t& value)
    {
        skipBlanks();
        size_t p = p_;
        bool negative = false;
        if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) negative = s_[p++] == '-';
        if (p >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p]))) return false;
        uint32_t v = 0;
        while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p])))
            v = v * 10u + static_cast<uint32_t>(s_[p++] - '0');
        p_ = p;
        value = negative ? 0u - v : v;
        return true;
    }

    // A hexadecimal number with optional sign and optional 0x prefix; one
    // that does not fit in 32 bits, or is negative, sets tooLarge.
    bool readHex(uint32_t& value, bool& tooLarge)
    {
        skipBlanks();
        size_t p = p_;
        bool negative = false;
        if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) negative = s_[p++] == '-';
        if (p + 2 < s_.size() && s_[p] == '0' && (s_[p + 1] == 'x' || s_[p + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(s_[p + 2])))
            p += 2;
        if (p >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[p]))) return false;
        uint32_t v = 0;
        tooLarge = false;
        while (p < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p]))) {
            char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[p++])));
            if (v > 0x0FFFFFFFu) tooLarge = true;
            v = v * 16u + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
        }
        p_ = p;
        if (negative && v != 0) tooLarge = true;
        value = negative ? 0u - v : v;
        return true;
    }

private:
    void skipBlanks()
    {
        while (p_ < s_.size() && isBlank(s_[p_])) ++p_;
    }

    const std::string& s_;
    size_t p_ = 0;
};

}  // namespace

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

size_t textStart(const std::string& bytes) { return bytes.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0; }

// Calls take(line, number) for each line of the file, numbered from 1, as
// a text file reads it (a line feed ends it, a carriage return before that
// is dropped).
template <typename Take>
void forEachLine(const std::string& bytes, Take take)
{
    size_t number = 0;
    for (size_t start = textStart(bytes); start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && end < bytes.size() && bytes[stop - 1] == '\r') --stop;
        take(bytes.substr(start, stop - start), ++number);
        start = next;
    }
}

// A line as pieces of at most 255 characters, the way the format and block
// rules have always read it.
std::vector<std::string> linePieces(const std::string& line)
{
    if (line.empty()) return {std::string()};
    std::vector<std::string> pieces;
    for (size_t p = 0; p < line.size(); p += LinePieceLength) pieces.push_back(line.substr(p, LinePieceLength));
    return pieces;
}

}  // namespace

std::vector<std::string> dataFileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    forEachLine(bytes, [&](const std::string& line, size_t) {
        for (std::string& piece : linePieces(line)) lines.push_back(std::move(piece));
    });
    return lines;
}

bool isFormatLine(const std::string& line) { return startsWithNoCase(line, ".FORMAT"); }

bool isBlockLine(const std::string& line) { return startsWithNoCase(line, ".BLOCK"); }

void readFormatLine(const std::string& line, FontFormat& format)
{
    LineReader in(line);
    in.skipWord();
    uint8_t* eightBit[8] = {&format.cellHeight,       &format.cellWidth,        &format.unusedNumbers[0],
                            &format.wideAdvance,      &format.unusedNumbers[1], &format.unusedNumbers[2],
                            &format.unusedNumbers[3], &format.unusedNumbers[4]};
    uint32_t v = 0;
    if (in.readDecimal(v)) {
        format.lineWidth = static_cast<uint16_t>(v);
        for (uint8_t* number : eightBit) {
            if (!in.readDecimal(v)) break;
            *number = static_cast<uint8_t>(v);
        }
    }
    format.lineWidth = static_cast<uint16_t>(format.lineWidth << 3);
}

bool readBlockLine(const std::string& line, BlockLine& block, std::string* error)
{
    LineReader in(line);
    in.skipWord();
    uint32_t address = 0, bank = 0, count = 0;
    bool wideAddress = false, wideBank = false, wideCount = false;
    if (!in.readHex(address, wideAddress) || !in.readHex(bank, wideBank) || !in.readHex(count, wideCount))
        return false;
    const char* tooLarge = wideAddress || address > 0xFFFFFF ? "the pointer table address does not fit in six hexadecimal digits"
                           : wideBank || bank > 0xFFFFFF    ? "the text bank does not fit in six hexadecimal digits"
                           : wideCount || count > 0xFFFF    ? "the string count does not fit in four hexadecimal digits"
                                                            : nullptr;
    if (tooLarge) {
        if (error) *error = tooLarge;
        return false;
    }
    block.address = address;
    block.textBank = bank;
    block.stringCount = static_cast<uint16_t>(count);
    return true;
}

namespace {

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The argument of line when it starts with keyword (letter case ignored)
// followed by a blank or the line end.
std::optional<std::string> directiveArgument(const std::string& line, std::string_view keyword)
{
    if (!startsWithNoCase(line, std::string(keyword).c_str())) return std::nullopt;
    if (line.size() > keyword.size() && !isBlankChar(line[keyword.size()])) return std::nullopt;
    size_t first = keyword.size();
    size_t last = line.size();
    while (first < last && isBlankChar(line[first])) ++first;
    while (last > first && isBlankChar(line[last - 1])) --last;
    return line.substr(first, last - first);
}

}  // namespace

void readDirectiveLines(const std::string& bytes, DataFileContents& contents)
{
    forEachLine(bytes, [&](const std::string& line, size_t lineNumber) {
        if (line.empty() || line[0] != '.') return;
        if (auto arg = directiveArgument(line, ".TABLE"))
            contents.table = DirectiveLine{lineNumber, *arg};
        else if (auto arg = directiveArgument(line, ".GAMEFONT"))
            contents.gameFont = DirectiveLine{lineNumber, *arg};
        else if (auto arg = directiveArgument(line, ".PREVIEWFONT"))
            contents.previewFont = DirectiveLine{lineNumber, *arg};
        else if (auto arg = directiveArgument(line, ".GLOSSARY"))
            contents.glossary = DirectiveLine{lineNumber, *arg};
        else if (auto arg = directiveArgument(line, ".LANGUAGE"))
            contents.language = DirectiveLine{lineNumber, *arg};
        else if (auto arg = directiveArgument(line, ".FREE"))
            contents.freeRanges.push_back(DirectiveLine{lineNumber, *arg});
    });
}

namespace {

std::string hexText(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(value));
    return text;
}

// The SNES addresses of a block's table entries, [first, end).
uint32_t tableEnd(const BlockLine& block) { return block.address + 2u * block.stringCount; }

// A table whose last entry lies past xxFFFF would have its pointers read
// from (and written to) the next bank, which holds something else.
void checkTables(DataFileContents& contents)
{
    const std::vector<BlockLine>& blocks = contents.blocks;
    for (const BlockLine& block : blocks)
        if (block.stringCount > 0 && (tableEnd(block) - 1) >> 16 != block.address >> 16)
            contents.errors.push_back("Error: data file line " + std::to_string(block.lineNumber) +
                                      ": the pointer table of block " + hexText(block.address) + " (" +
                                      std::to_string(block.stringCount) + " strings) runs past the end of bank " +
                                      hexText(block.address | 0xFFFF).substr(0, 2) + ".");
    // A file of many copies of one table would give thousands of lines:
    // the first few name the lines, one more says how many there are.
    constexpr size_t ShownOverlaps = 10;
    size_t overlaps = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j)
            if (blocks[i].address < tableEnd(blocks[j]) && blocks[j].address < tableEnd(blocks[i]) &&
                ++overlaps <= ShownOverlaps)
                contents.warnings.push_back("Warning: data file lines " + std::to_string(blocks[i].lineNumber) +
                                            " and " + std::to_string(blocks[j].lineNumber) +
                                            ": the pointer tables of blocks " + hexText(blocks[i].address) + " and " +
                                            hexText(blocks[j].address) + " overlap; their shared entries point to "
                                            "one string.");
    if (overlaps > ShownOverlaps)
        contents.warnings.push_back("Warning: " + std::to_string(overlaps - ShownOverlaps) +
                                    " more pairs of pointer tables overlap.");
}

}  // namespace

DataFileContents parseDataFile(const std::string& bytes, FontFormat& format)
{
    DataFileContents result;
    readDirectiveLines(bytes, result);
    forEachLine(bytes, [&](const std::string& fileLine, size_t lineNumber) {
        for (const std::string& line : linePieces(fileLine)) {
            if (isFormatLine(line)) readFormatLine(line, format);
            if (!isBlockLine(line)) continue;
            BlockLine block;
            std::string error;
            if (!readBlockLine(line, block, &error)) {
                if (!error.empty())
                    result.errors.push_back("Error: data file line " + std::to_string(lineNumber) + ": " + line +
                                            ": " + error + ".");
                continue;
            }
            block.lineNumber = lineNumber;
            if (result.blocks.size() < static_cast<size_t>(MaxBlocks))
                result.blocks.push_back(block);
            else
                result.truncated = true;
        }
    });
    checkTables(result);
    return result;
}

}  // namespace scrivel::rom
