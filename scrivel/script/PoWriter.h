#pragma once
// Writes PO files. gettext's library writes no flag it does not know, and
// the platforms read the placeholders flag, so the file is written here;
// the strings are escaped as gettext escapes them, and every file the tests
// write is read back through gettext's library.

#include <string>
#include <vector>

#include "PoEntry.h"

namespace scrivel::script {

// The PO string syntax of text: backslash, quote and control characters
// escaped, without the quotes around it.
std::string poEscape(const std::string& text);

// The whole file: the header entry (UTF-8), then one entry per unit in the
// order given. A string that holds line breaks is written one line per
// piece, each piece ending at its break.
std::string writePoFile(const PoHeader& header, const std::vector<PoEntry>& entries);

// The flag that marks bracket codes as placeholders.
inline constexpr const char* PlaceholdersFlag = R"(placeholders:r"\[[^\]]*\]")";

}  // namespace scrivel::script
