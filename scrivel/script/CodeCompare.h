#pragma once
// Whether a translation keeps the control codes of its original that the
// game acts on: how many names ([NAME], F4) and line breaks or choices
// ([BR], [CHOICE]: FD) a string has, and its colours in order ([COLOR$..]:
// F7 and the colour number after it, a byte below 20; a text byte after F7
// is no colour number). Both sides are compared as the game reads their
// bytes, so a code written by name or as "[$..]" counts alike.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scrivel::script {

struct CodeSignature {
    int names = 0;
    int breaks = 0;
    std::vector<int> colours;  // per F7 in order: the colour number after it, or -1
};

// The codes of count game bytes, read up to the first FF.
CodeSignature codeSignature(const uint8_t* bytes, size_t count);

// What differs, worded for the check ("[NAME]: 1 in the original, 0 in the
// translation"), or nothing.
std::optional<std::string> codeDifference(const CodeSignature& original, const CodeSignature& translation);

}  // namespace scrivel::script
