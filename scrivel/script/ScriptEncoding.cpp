/*
 * Converts script file bytes to and from the UTF-8 text used inside the program. A file reads as
 * UTF-8 when its bytes are valid UTF-8 and as Latin-1 otherwise. savingEncoding and
 * encodeScriptText pick the bytes it is written back as, using appendLatin1 and readCodePoint to
 * turn UTF-8 back into one byte per character.
 */
#include "ScriptEncoding.h"

#include "text/Utf8.h"

#include <algorithm>

namespace scrivel::script {


bool isValidUtf8(std::string_view bytes) { return common::isValidUtf8(bytes); }

size_t readCodePoint(std::string_view text, size_t pos, char32_t& codePoint)
{
    const size_t length = common::utf8SequenceAt(text, pos, codePoint);
    if (length != 0) return length;
    // Taking the byte's own value means every call advances at least one byte, so loops over
    // readCodePoint never stall.
    codePoint = static_cast<unsigned char>(text[pos]);
    return 1;
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) common::appendUtf8(out, static_cast<unsigned char>(b));
    return out;
}

namespace {

// Text that both encodings read alike.
bool isPlainAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

DecodedText decodeScriptBytes(std::string_view bytes)
{
    if (isValidUtf8(bytes)) return {std::string(bytes), TextEncoding::Utf8};
    return {latin1ToUtf8(bytes), TextEncoding::Latin1};
}

TextEncoding savingEncoding(const DecodedText& decoded)
{
    if (decoded.encoding == TextEncoding::Latin1) return TextEncoding::Latin1;
    return isPlainAscii(decoded.text) ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

bool appendLatin1(std::string_view text, std::string& out)
{
    const size_t start = out.size();
    char32_t c = 0;
    for (size_t pos = 0; pos < text.size();) {
        // A byte that is not valid UTF-8 reads as a value up to 0xFF, so it passes through as that
        // same byte.
        pos += readCodePoint(text, pos, c);
        if (c > 0xFF) {
            out.resize(start);
            return false;
        }
        out += static_cast<char>(c);
    }
    return true;
}

std::string encodeScriptText(std::string_view text, TextEncoding& encoding)
{
    if (encoding == TextEncoding::Utf8) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size());
    // Bytes that are valid UTF-8 and not plain ASCII would be read back as
    // UTF-8, not as the Latin-1 they were written in.
    if (appendLatin1(text, bytes) && (isPlainAscii(bytes) || !isValidUtf8(bytes))) return bytes;
    // encoding is an in-out argument, and switching it tells the caller that these bytes are
    // UTF-8.
    encoding = TextEncoding::Utf8;
    return std::string(text);
}

}  // namespace scrivel::script
