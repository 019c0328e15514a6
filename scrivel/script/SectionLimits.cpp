#include "SectionLimits.h"

#include <array>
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

size_t compiledSectionLength(const std::vector<std::string>& lines, const SectionSpan& section)
{
    if (section.firstLine >= section.endLine) return 1;
    // No line compiles to more bytes than the compiler reads characters, so
    // one preview buffer holds any line.
    std::array<uint8_t, PreviewSize> scratch{};
    size_t total = 0;
    for (size_t i = section.firstLine; i < section.endLine && i < lines.size(); ++i) {
        PreviewOutput out(scratch);
        compileLine(lines[i], out);
        total += out.count() + 1;  // the line's bytes and the FE after it (the last line: the closing FF)
    }
    return total;
}

std::vector<SectionLimitProblem> sectionLimitProblems(const std::vector<std::string>& lines, const SectionSpan& section)
{
    std::vector<SectionLimitProblem> found;
    for (size_t i = section.firstLine; i < section.endLine && i < lines.size(); ++i) {
        // Counted as the compiler counts: one per character, a stray byte one.
        const size_t characters = eightBitLine(lines[i], std::numeric_limits<size_t>::max()).size();
        if (characters > MaxCompiledLineLength)
            found.push_back({SectionLimitProblem::Kind::LineTooLong, i, static_cast<int>(i - section.firstLine) + 1,
                             characters});
    }
    if (const size_t bytes = compiledSectionLength(lines, section); bytes > PreviewSize)
        found.push_back({SectionLimitProblem::Kind::TooManyBytes, section.firstLine, 1, bytes});
    return found;
}

}  // namespace scrivel::script
