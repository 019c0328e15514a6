#pragma once
// The words of a translated script line, outside its bracket codes: for the
// spell checker (runs of letters) and for the statistics (runs of non-blank
// characters).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scrivel::script {

struct WordSpan {
    size_t start = 0;  // byte offsets in the line
    size_t length = 0;
};

// Runs of letters (any character above U+007F counts as one) with
// apostrophes inside them, outside bracket codes; a run touching a digit is
// a number or a code, never a word.
std::vector<WordSpan> spellingWords(std::string_view line);

// How many blank-separated words the lines hold, bracket codes left out.
int countWords(const std::vector<std::string>& lines);

// UTF-8 text in lower case (ASCII and Latin-1 letters; others stay).
std::string foldCase(std::string_view text);

}  // namespace scrivel::script
