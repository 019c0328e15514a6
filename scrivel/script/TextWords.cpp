/*
 * Splits script lines into words and steps over bracket codes whole. spellingWords returns byte
 * spans of letter runs, countWords counts blank-separated runs, and foldCase lowers ASCII and
 * Latin-1 letters.
 */
#include "TextWords.h"

#include "BracketCode.h"
#include "ScriptEncoding.h"
#include "text/Utf8.h"

namespace scrivel::script {

namespace {

// Any code point above U+007F except the no-break space counts, so an em dash is a letter too.
bool isLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c > 0x7F && c != 0xA0); }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Where the bracket code at at ends, or at itself when none starts there.
size_t skipCode(std::string_view line, size_t at)
{
    // An end from bracketCodeEnd that is not past at means no code starts here.
    if (line[at] != '[') return at;
    const size_t end = bracketCodeEnd(line, at);
    return end > at ? end : at;
}

}  // namespace

std::vector<WordSpan> spellingWords(std::string_view line)
{
    std::vector<WordSpan> words;
    size_t pos = 0;
    while (pos < line.size()) {
        if (const size_t end = skipCode(line, pos); end != pos) {
            pos = end;
            continue;
        }
        char32_t c = 0;
        size_t length = readCodePoint(line, pos, c);
        if (!isLetter(c) && !isDigit(c)) {
            pos += length;
            continue;
        }
        // A run of letters, digits and inner apostrophes.
        const size_t start = pos;
        bool digit = false;
        size_t end = pos;
        while (end < line.size()) {
            length = readCodePoint(line, end, c);
            // An apostrophe stays in the word only after its first character and before a letter:
            // "don't" is one word, and "dogs'" gives "dogs".
            if (c == '\'' && end > start && end + 1 < line.size()) {
                char32_t next = 0;
                readCodePoint(line, end + 1, next);
                if (!isLetter(next)) break;
            } else if (isDigit(c)) {
                digit = true;
            } else if (!isLetter(c)) {
                break;
            }
            end += length;
        }
        // A run holding any digit is skipped whole, so "4th" and "A4" yield nothing.
        if (!digit) words.push_back({start, end - start});
        pos = end;
    }
    return words;
}

int countWords(const std::vector<std::string>& lines)
{
    int count = 0;
    for (const std::string& line : lines) {
        bool inWord = false;
        for (size_t pos = 0; pos < line.size();) {
            // A skipped code leaves inWord as it was, so "foo[X]bar" counts as one word and a code
            // between blanks counts as none.
            if (const size_t end = skipCode(line, pos); end != pos) {
                pos = end;
                continue;
            }
            const bool blank = line[pos] == ' ' || line[pos] == '\t';
            if (!blank && !inWord) ++count;
            inWord = !blank;
            ++pos;
        }
    }
    return count;
}

std::string foldCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        const size_t length = readCodePoint(text, pos, c);
        if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) {
            out += text[pos++];  // a stray byte stays itself
            continue;
        }
        // U+00D7 (×) is left out and U+00DF is not folded; "É" (U+00C9) becomes U+00E9.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
        common::appendUtf8(out, c);
        pos += length;
    }
    return out;
}

}  // namespace scrivel::script
