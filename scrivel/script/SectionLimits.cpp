/*
 * Checks one section against the compiler's limits: each line's character count against
 * MaxCompiledLineLength, then the whole section's compiled length against PreviewSize. Each excess
 * becomes a problem that carries its count.
 */
#include "SectionLimits.h"

#include <algorithm>
#include <span>
#include <limits>

#include "PreviewCompiler.h"

namespace scrivel::script {

std::string SectionLimitProblem::description() const
{
    if (kind == Kind::LineTooLong)
        return std::to_string(count) + " characters, the compiler reads only the first " +
               std::to_string(MaxCompiledLineLength);
    return "compiles to " + std::to_string(count) + " bytes, more than the " + std::to_string(PreviewSize) +
           " bytes a string may take";
}

std::vector<SectionLimitProblem> sectionLimitProblems(const std::vector<std::string>& lines, const SectionSpan& section)
{
    std::vector<SectionLimitProblem> found;
    // The line count bounds the loop too, so an open section, whose endLine equals the count,
    // stops at the file's end.
    for (size_t i = section.firstLine; i < section.endLine && i < lines.size(); ++i) {
        // Counted as the compiler counts: one per character, a stray byte one.
        const size_t characters = eightBitLine(lines[i], std::numeric_limits<size_t>::max()).size();
        if (characters > MaxCompiledLineLength)
            found.push_back({SectionLimitProblem::Kind::LineTooLong, i, static_cast<int>(i - section.firstLine) + 1,
                             characters});
    }
    const size_t end = std::min(section.endLine, lines.size());
    const std::span<const std::string> text(lines.data() + section.firstLine, end - section.firstLine);
    if (const size_t bytes = compiledSectionLength(text); bytes > PreviewSize)
        found.push_back({SectionLimitProblem::Kind::TooManyBytes, section.firstLine, 1, bytes});
    return found;
}

}  // namespace scrivel::script
