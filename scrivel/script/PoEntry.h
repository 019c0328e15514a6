#pragma once
// One translation unit of a gettext PO file as the translation platforms
// exchange them: the string's identity (msgctxt), its original (msgid), the
// translation (msgstr), the notes for the translator (extracted comments)
// and the flags.

#include <string>
#include <vector>

namespace scrivel::script {

struct PoEntry {
    std::string context;  // "001A8000 3": the block's address and the string number
    std::string original;
    std::string translation;  // empty: not translated
    std::vector<std::string> notes;  // "#. " lines, one per note
    bool fuzzy = false;
    bool placeholders = false;  // bracket codes are flagged for the platform to keep
};

struct PoHeader {
    std::string project;
    std::string revisionDate;  // "2026-12-13 06:00+0000"
    std::string language;      // "fr_FR"; may be empty
    std::string generator;
};

}  // namespace scrivel::script
