#pragma once
// The bracket names a translator writes for control codes, in the order they
// are tried (the first match wins).

#include <array>
#include <cstdint>

namespace scrivel::script {

struct CodeName {
    const char* name;
    uint8_t code;
};

// The older names: a name is matched at the start of the bracket, and the
// character after it stands for the closing bracket whatever it is.
inline constexpr std::array<CodeName, 6> CodeNameTable{{
    {"NAME", 0xF4},
    {"CLRSCR", 0xF5},
    {"KEY", 0xF6},
    {"COLOR", 0xF7},
    {"PAUSE", 0xF8},
    {"CHOICE", 0xFD},
}};

// Names matched whole, brackets included, letter case ignored; tried first.
// [BR] is the line break the decoder writes for FD (beside [CHOICE]).
struct WholeCodeName {
    const char* name;
    uint8_t code;
};

inline constexpr std::array<WholeCodeName, 1> WholeCodeNames{{
    {"[BR]", 0xFD},
}};

}  // namespace scrivel::script
