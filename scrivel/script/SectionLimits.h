#pragma once
// What keeps a translated section from going into the ROM as it is written.
// The preview compiles such a section anyway (it cuts it short), so that a
// translator sees something while typing; insertion refuses it, and the fit
// check reports the same findings with the same numbers, so that whatever
// insertion would refuse is found by the check first.

#include <cstddef>
#include <string>
#include <vector>

#include "ScriptSections.h"

namespace scrivel::script {

struct SectionLimitProblem {
    enum class Kind {
        LineTooLong,   // more characters than the compiler reads of a line
        TooManyBytes,  // compiles to more than a string may take
    };
    Kind kind = Kind::LineTooLong;
    size_t fileLine = 0;  // the line within the script file, from 0
    int line = 0;         // the line within the section, from 1
    size_t count = 0;     // the line's characters, or the section's bytes
    // "412 characters, the compiler reads only the first 255"
    std::string description() const;
};

// The findings of one closed, translated section, in line order (a section
// too large comes last, at its first line).
std::vector<SectionLimitProblem> sectionLimitProblems(const std::vector<std::string>& lines, const SectionSpan& section);

}  // namespace scrivel::script
