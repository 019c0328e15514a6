#pragma once
// Puts new text into string sections of a script file's bytes, as an import
// does: every byte outside the replaced sections stays as it was, line ends
// included; new lines take the line end of the section's first line (or of
// its marker), and the file keeps its encoding (see savingEncoding).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace scrivel::script {

struct SectionReplacement {
    std::string bytes;         // the whole file, with the sections replaced
    // String numbers whose section the file does not have (or has only inside
    // another replaced section); these are left as they are.
    std::vector<int> missing;
};

// sections maps a string number to the lines its section's text becomes.
SectionReplacement replaceSections(std::string_view bytes, const std::map<int, std::vector<std::string>>& sections);

}  // namespace scrivel::script
