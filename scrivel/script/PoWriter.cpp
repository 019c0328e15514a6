/*
 * Builds a whole PO file as text. writePoFile writes the header as an entry with an empty msgid
 * whose msgstr holds the fields. Then, for each entry, it writes the notes, one flag line,
 * msgctxt, msgid and msgstr. appendString chooses between the one-line and the multi-line form,
 * and poEscape escapes every piece.
 */
#include "PoWriter.h"

#include <cstdio>

namespace scrivel::script {

std::string poEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\v': out += "\\v"; break;
        default:
            // Other control bytes and DEL become three-digit octal, so 0x1B is written as "\033".
            // Bytes of 0x80 and above pass through unchanged, so UTF-8 stays as it is.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char octal[8];
                std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += octal;
            } else {
                out += c;
            }
        }
    }
    return out;
}

namespace {

// keyword "text", or keyword "" and then one quoted line per piece when the
// text breaks inside (as gettext's tools write it).
void appendString(std::string& out, const char* keyword, const std::string& text)
{
    out += keyword;
    const size_t firstBreak = text.find('\n');
    // A text with no break, or whose first break is its last character, stays on one line: "Hi\n"
    // is written as msgid "Hi\n".
    if (firstBreak == std::string::npos || firstBreak + 1 == text.size()) {
        out += " \"" + poEscape(text) + "\"\n";
        return;
    }
    out += " \"\"\n";
    // Each piece keeps its own "\n": "a\nb" is written as "", then "a\n", then "b".
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        out += "\"" + poEscape(text.substr(start, end - start)) + "\"\n";
        start = end;
    }
}

}  // namespace

std::string writePoFile(const PoHeader& header, const std::vector<PoEntry>& entries)
{
    std::string out;
    std::string fields = "Project-Id-Version: " + header.project + "\n";
    fields += "PO-Revision-Date: " + header.revisionDate + "\n";
    fields += "Last-Translator: \nLanguage-Team: \n";
    fields += "Language: " + header.language + "\n";
    fields += "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n";
    fields += "X-Generator: " + header.generator + "\n";
    appendString(out, "msgid", "");
    // The fields hold several breaks, so the header's msgstr always takes the multi-line form.
    appendString(out, "msgstr", fields);
    for (const PoEntry& entry : entries) {
        out += '\n';
        for (const std::string& note : entry.notes) out += "#. " + note + "\n";
        // Both flags share one "#," line when both are set.
        if (entry.fuzzy && entry.placeholders)
            out += std::string("#, fuzzy, ") + PlaceholdersFlag + "\n";
        else if (entry.fuzzy)
            out += "#, fuzzy\n";
        else if (entry.placeholders)
            out += std::string("#, ") + PlaceholdersFlag + "\n";
        // msgctxt is written for every entry, even when the context is empty.
        appendString(out, "msgctxt", entry.context);
        appendString(out, "msgid", entry.original);
        appendString(out, "msgstr", entry.translation);
    }
    return out;
}

}  // namespace scrivel::script
