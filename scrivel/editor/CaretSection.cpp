#include "CaretSection.h"

#include "script/PreviewCompiler.h"
#include "script/ScriptSections.h"

namespace scrivel::editor {

std::optional<CaretSection> caretSection(const TextEditorView& editor)
{
    const int caretLine = editor.textLineOf(editor.lineFromPosition(editor.caretPosition()));
    if (caretLine < 0) return std::nullopt;
    // Back from the caret's line to the marker, over the file's own lines;
    // an ".ENDS" above the caret's line closes the section it would be in.
    for (int line = caretLine; line >= 0; --line) {
        const std::string text = editor.textLine(line);
        if (const std::optional<int> n = script::markerNumber(text)) {
            // The marker's first displayed line: back from the caret's.
            int display = editor.lineFromPosition(editor.caretPosition());
            while (display > 0 && editor.textLineOf(display) > line) --display;
            while (display > 0 && editor.textLineOf(display - 1) == line) --display;
            return CaretSection{*n, display};
        }
        if (line < caretLine && script::isSectionEnd(text)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace scrivel::editor
