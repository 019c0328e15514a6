// The glossary's lines and the project dictionary over arbitrary bytes:
// every term kept has a term and a translation without tabs or line breaks,
// every other line is a warning naming its line, each term is found in its
// own text, and a dictionary word is never empty or blank-edged.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/Glossary.h"
#include "script/SpellChecker.h"
#include "script/TextWords.h"

using namespace scrivel::script;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const GlossaryLoad load = parseGlossary(bytes, "g.tsv");
    for (const GlossaryTerm& term : load.glossary.terms) {
        if (term.term.empty() || term.translation.empty()) std::abort();
        for (const std::string* field : {&term.term, &term.translation, &term.comment})
            if (field->find_first_of("\t\r\n") != std::string::npos) std::abort();
        if (termsIn(load.glossary, term.term).empty()) std::abort();
        if (!holdsTranslation(term, term.translation)) std::abort();
    }
    for (const std::string& warning : load.warnings)
        if (warning.rfind("Warning: g.tsv, line ", 0) != 0) std::abort();

    for (const std::string& word : projectDictionaryWords(bytes)) {
        if (word.empty() || std::isspace(static_cast<unsigned char>(word.front())) ||
            std::isspace(static_cast<unsigned char>(word.back())))
            std::abort();
        if (word.find_first_of("\r\n") != std::string::npos) std::abort();
    }
    for (const WordSpan& word : spellingWords(bytes))
        if (word.length == 0 || word.start + word.length > bytes.size()) std::abort();
    return 0;
}
