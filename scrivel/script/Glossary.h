#pragma once
// The project's glossary: one spelling of every name and term. A UTF-8 file
// of "term<TAB>translation[<TAB>comment]" lines, as translation tools write
// and export it; empty lines and lines starting with "#" are skipped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scrivel::script {

struct GlossaryTerm {
    std::string term;
    std::string translation;
    std::string comment;
    std::string foldedTerm;  // in lower case, for matching
    std::string foldedTranslation;
};

struct Glossary {
    std::vector<GlossaryTerm> terms;
};

struct GlossaryLoad {
    Glossary glossary;
    std::vector<std::string> warnings;  // "Warning: ... line 3 ...", one per line left out
    std::string error;                  // the file could not be read
};

// fileName names the file in the warnings.
GlossaryLoad parseGlossary(std::string_view bytes, const std::string& fileName);
GlossaryLoad loadGlossary(const std::string& path);

// The terms that text holds as whole words (letter case ignored), in
// glossary order.
std::vector<const GlossaryTerm*> termsIn(const Glossary& glossary, std::string_view text);

// Whether text holds the term's translation (letter case ignored).
bool holdsTranslation(const GlossaryTerm& term, std::string_view text);

}  // namespace scrivel::script
