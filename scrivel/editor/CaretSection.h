#pragma once
// The section of the script text the text editor's caret is in: the caret
// picks the current string as much as the string list does.

#include <optional>

#include "EditorView.h"

namespace scrivel::editor {

struct CaretSection {
    int stringNumber = 0;
    int markerLine = 0;  // the displayed line of its ".STRING n" marker
};

// The section holding the caret, from its marker line to its ".ENDS" line
// (both included); nothing when the caret is outside every section.
std::optional<CaretSection> caretSection(const TextEditorView& editor);

}  // namespace scrivel::editor
