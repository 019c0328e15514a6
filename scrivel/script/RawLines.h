#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ScriptEncoding.h"

namespace scrivel::script {

// A file's line as it stands: its text and the line end after it (empty for
// a last line without one). Lines end as common::splitLines ends them, so a
// file rewritten line by line keeps every line end it had.
struct RawLine {
    std::string_view text;
    std::string_view end;
};

std::vector<RawLine> rawLines(std::string_view bytes);

// The lines' texts in UTF-8, read in the file's encoding.
std::vector<std::string> utf8Texts(const std::vector<RawLine>& lines, TextEncoding encoding);

// The line end that new lines take: the file's first one, CR LF when it has none.
std::string_view firstLineEnd(const std::vector<RawLine>& lines);

}  // namespace scrivel::script
