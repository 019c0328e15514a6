#pragma once
// What the string list and Go to String read of the session: the first line
// of each original string of a block, and a block named by the user.

#include <optional>
#include <string>
#include <vector>

#include "EditorState.h"

namespace scrivel::editor {

// The first line of each string of block: through the session's table as a
// new script file writes it, or without a table the string's first bytes in
// hexadecimal ("01 02 03 0A ...").
std::vector<std::string> originalFirstLines(const EditorState& state, size_t block);

// The block that text names: its position in the block list (decimal, from
// 0, as the command-line twin takes it) or its pointer table address
// (hexadecimal, with or without "$", six digits or more). Nothing when no
// loaded block is meant.
std::optional<int> blockFromText(const EditorState& state, const std::string& text);

}  // namespace scrivel::editor
