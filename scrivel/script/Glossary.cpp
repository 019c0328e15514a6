/*
 * Turns glossary file bytes into terms and finds those terms in text. parseGlossary strips a UTF-8
 * byte order mark, cuts the bytes into lines, splits each line at its tabs and trims spaces. It
 * also stores a case-folded copy of each term and its translation. loadGlossary only reads the
 * file and hands the bytes on. termsIn and holdsTranslation compare against the folded copies, so
 * they depend on parseGlossary having filled them.
 */
#include "Glossary.h"

#include "ScriptEncoding.h"
#include "TextWords.h"
#include "files/TextLines.h"
#include "files/WholeFile.h"

namespace scrivel::script {

namespace {

// Always yields at least one field. An empty line gives one empty field, "a\t\tb" gives "a", ""
// and "b", and a trailing tab adds a final empty field.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Only ASCII spaces are removed, not tabs. Text made only of spaces becomes empty.
std::string trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    return text.substr(first, last - first);
}

// A letter or digit, as far as word bounds go (any character above U+007F
// counts as a letter).
bool isWordByte(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

}  // namespace

GlossaryLoad parseGlossary(std::string_view bytes, const std::string& fileName)
{
    GlossaryLoad load;
    // The mark is dropped before splitting so that it does not end up at the start of the first
    // term.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::vector<std::string> lines = common::splitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Blank and "#" lines are skipped before the UTF-8 check, so they draw no warning. The "#"
        // test looks at the untrimmed line, so " #x" is read as a term.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = splitTabs(line);
        // Numbered from 1 over every line, skipped ones included, so the number matches the file.
        const std::string where = fileName + ", line " + std::to_string(i + 1);
        if (!isValidUtf8(line)) {
            load.warnings.push_back("Warning: " + where + " is not UTF-8 and was left out.");
            continue;
        }
        GlossaryTerm term;
        // fields[0] always exists because splitTabs never returns an empty list.
        term.term = trimmed(fields[0]);
        term.translation = fields.size() > 1 ? trimmed(fields[1]) : std::string();
        if (term.term.empty() || term.translation.empty()) {
            load.warnings.push_back("Warning: " + where + " has no term and translation separated by a tab.");
            continue;
        }
        // Fields after the third are ignored.
        if (fields.size() > 2) term.comment = trimmed(fields[2]);
        term.foldedTerm = foldCase(term.term);
        term.foldedTranslation = foldCase(term.translation);
        load.glossary.terms.push_back(std::move(term));
    }
    return load;
}

GlossaryLoad loadGlossary(const std::string& path)
{
    const std::optional<std::string> bytes = common::readWholeFile(path);
    if (!bytes) {
        GlossaryLoad load;
        load.error = "Error: Could not open the glossary!\n" + path;
        return load;
    }
    return parseGlossary(*bytes, path);
}

std::vector<const GlossaryTerm*> termsIn(const Glossary& glossary, std::string_view text)
{
    std::vector<const GlossaryTerm*> found;
    const std::string folded = foldCase(text);
    for (const GlossaryTerm& term : glossary.terms) {
        for (size_t at = folded.find(term.foldedTerm); at != std::string::npos;
             at = folded.find(term.foldedTerm, at + 1)) {
            const size_t end = at + term.foldedTerm.size();
            // A hit is bounded when the neighbouring byte is not a word byte, or when the term's
            // own edge byte is not one. For example, "cat" in "concat" at 3 has 'n' before it and
            // 'c' inside, so it is rejected.
            const bool startsWord = at == 0 || !isWordByte(folded[at - 1]) || !isWordByte(folded[at]);
            const bool endsWord = end == folded.size() || !isWordByte(folded[end]) || !isWordByte(folded[end - 1]);
            if (startsWord && endsWord) {
                found.push_back(&term);
                // Each term is reported at most once, however often it occurs.
                break;
            }
        }
    }
    return found;
}

bool holdsTranslation(const GlossaryTerm& term, std::string_view text)
{
    // No word bounds are checked here, unlike termsIn, so "cats" holds "cat".
    return foldCase(text).find(term.foldedTranslation) != std::string::npos;
}

}  // namespace scrivel::script
