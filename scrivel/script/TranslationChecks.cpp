/*
 * Runs the enabled checks over one translated section and appends a FitProblem for each finding:
 * bracket codes changed from the original string's bytes, glossary terms the translation lacks,
 * and misspelled words, a line at a time. The original is fetched once and shared by the code and
 * glossary checks.
 */
#include "TranslationChecks.h"

#include <array>

#include "CodeCompare.h"
#include "PreviewCompiler.h"
#include "TextWords.h"

namespace scrivel::script {

namespace {

void add(std::vector<FitProblem>& problems, uint32_t blockAddress, int stringNumber, int line, size_t fileLine,
         FitProblemKind kind, const std::string& description)
{
    FitProblem problem;
    problem.blockAddress = blockAddress;
    problem.stringNumber = stringNumber;
    problem.line = line;
    problem.fileLine = fileLine;
    problem.kind = kind;
    problem.description = description;
    // The brief text is the same as the full description.
    problem.brief = description;
    problems.push_back(std::move(problem));
}

}  // namespace

void checkTranslation(const std::vector<std::string>& lines, const SectionSpan& section, uint32_t blockAddress,
                      int stringNumber, const TranslationChecks& checks, std::vector<FitProblem>& problems)
{
    if (!checks.any() || !isTranslated(lines, section)) return;
    const size_t end = std::min(section.endLine, lines.size());
    // Without a callback, or when neither check that needs it is on, the original is empty.
    const OriginalString original =
        (checks.codes || checks.glossary) && checks.original ? checks.original(blockAddress, stringNumber)
                                                             : OriginalString{};

    if (checks.codes) {
        std::vector<std::string> text(lines.begin() + static_cast<std::ptrdiff_t>(section.firstLine),
                                      lines.begin() + static_cast<std::ptrdiff_t>(end));
        text.insert(text.begin(), ".STRING");
        std::array<uint8_t, PreviewSize> bytes{};
        const size_t count = compileSection(text, 0, bytes);
        const auto difference = codeDifference(codeSignature(original.bytes.data(), original.bytes.size()),
                                               codeSignature(bytes.data(), count));
        if (difference)
            add(problems, blockAddress, stringNumber, 1, section.firstLine, FitProblemKind::CodesChanged, *difference);
    }

    if (checks.glossary) {
        std::string translation;
        // The lines are joined with "\n" into one text, so terms are looked for in the whole
        // section at once.
        for (size_t i = section.firstLine; i < end; ++i) translation += lines[i] + "\n";
        for (const GlossaryTerm* term : termsIn(*checks.glossary, original.text))
            if (!holdsTranslation(*term, translation))
                add(problems, blockAddress, stringNumber, 1, section.firstLine, FitProblemKind::GlossaryTerm,
                    "glossary: \"" + term->term + "\" is translated \"" + term->translation +
                        "\", which the translation lacks");
    }

    if (checks.spelling)
        for (size_t i = section.firstLine; i < end; ++i) {
            std::string misspelled;
            for (const WordSpan& span : spellingWords(lines[i])) {
                const std::string word = lines[i].substr(span.start, span.length);
                if (!checks.spelling->isCorrect(word)) misspelled += (misspelled.empty() ? "\"" : ", \"") + word + "\"";
            }
            if (!misspelled.empty())
                add(problems, blockAddress, stringNumber, static_cast<int>(i - section.firstLine) + 1, i,
                    FitProblemKind::Misspelling, "misspelled " + misspelled);
        }
}

}  // namespace scrivel::script
