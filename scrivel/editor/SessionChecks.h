#pragma once
// The translation checks as a session sets them up: the codes compared
// with the ROM's own string, the glossary the data file's .GLOSSARY line
// names, and the spelling dictionary of its .LANGUAGE line (or a language
// chosen in its place) with the project's own words from project.dic beside
// the data file. Dictionaries are looked for beside the data file first,
// then where the system keeps them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EditorState.h"
#include "SessionTable.h"
#include "script/Glossary.h"
#include "script/SpellChecker.h"
#include "script/TranslationChecks.h"

namespace scrivel::editor {

struct CheckChoice {
    bool codes = false;
    bool glossary = false;
    bool spelling = false;
    std::string language;  // empty: the data file's .LANGUAGE line
};

// The path of the project dictionary: project.dic beside the data file.
std::string projectDictionaryPath(const EditorState& s);

// The spelling language: chosen, else the data file's .LANGUAGE line.
std::string spellingLanguage(const EditorState& s, const std::string& chosen);

// The spell checker for language with the project's words added, or why
// there is none.
script::SpellCheckerOpen openProjectSpellChecker(const EditorState& s, const std::string& language);

class SessionChecks {
public:
    // The session (s) must outlive this object.
    SessionChecks(const EditorState& s, const CheckChoice& choice);
    SessionChecks(const SessionChecks&) = delete;
    SessionChecks& operator=(const SessionChecks&) = delete;

    // Null when no check was chosen or none could be set up.
    const script::TranslationChecks* checks() const { return checks_.any() ? &checks_ : nullptr; }
    // What could not be set up (a missing glossary or dictionary), as errors.
    const std::vector<Notice>& notices() const { return notices_; }
    // The glossary loaded, if chosen and read.
    const script::Glossary* glossary() const { return checks_.glossary; }

    // The original of a string: its bytes in the ROM and its text through
    // the session's table (the text is empty without one).
    script::OriginalString original(uint32_t blockAddress, int stringNumber);

private:
    const EditorState& state_;
    script::Glossary glossary_;
    std::unique_ptr<script::SpellChecker> speller_;
    script::TranslationChecks checks_;
    std::vector<Notice> notices_;
    std::map<uint32_t, std::vector<std::vector<std::string>>> originals_;  // by block address
};

}  // namespace scrivel::editor
