#pragma once
// A string's text as a PO file holds it: lines joined by "\n". gettext's
// check refuses an entry whose original and translation disagree on a line
// break at the very start or end, so neither is ever written there: such a
// break is written as the code a section's line end compiles to, "[$FE]",
// which compiles to the same bytes.

#include <optional>
#include <string>
#include <vector>

#include "ScriptSections.h"

namespace scrivel::script {

// The name a break at the start or end of a PO text is written as.
inline constexpr const char* EdgeBreakName = "[$FE]";

// lines joined by "\n", a break at the start or end written as EdgeBreakName.
std::string poText(const std::vector<std::string>& lines);

// The translation a section holds as a PO text: its lines without the empty
// lines at its end (which compile to nothing); empty when it is not
// translated.
std::string sectionPoText(const std::vector<std::string>& lines, const SectionSpan& section);

// The section lines a PO translation becomes: the text cut at each "\n".
std::vector<std::string> poTextLines(const std::string& text);

// Why a translation cannot become a section's lines (a line that would end
// the section or start another one, a carriage return), or nothing.
std::optional<std::string> sectionLinesProblem(const std::vector<std::string>& lines);

}  // namespace scrivel::script
