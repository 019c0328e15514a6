#pragma once
// The checks of a translation against its original and the project's
// conventions, beside the fit check: the control codes the game acts on
// kept, the glossary's translation of each term the original holds, and the
// spelling of the translated words. Each is off unless asked for.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FitCheck.h"
#include "Glossary.h"
#include "ScriptSections.h"
#include "SpellChecker.h"

namespace scrivel::script {

struct OriginalString {
    std::vector<uint8_t> bytes;  // the game's bytes of the string, its closing FF included
    std::string text;            // as the script template writes it, lines joined by "\n"
};

using OriginalOf = std::function<OriginalString(uint32_t blockAddress, int stringNumber)>;

struct TranslationChecks {
    bool codes = false;
    const Glossary* glossary = nullptr;
    SpellChecker* spelling = nullptr;
    OriginalOf original;  // needed by the codes and the glossary
    bool any() const { return codes || glossary || spelling; }
};

// The problems of these kinds in one section (nothing when it is not
// translated), appended to problems: one for the codes, one per glossary
// term, one per line with misspelled words.
void checkTranslation(const std::vector<std::string>& lines, const SectionSpan& section, uint32_t blockAddress,
                      int stringNumber, const TranslationChecks& checks, std::vector<FitProblem>& problems);

}  // namespace scrivel::script
