#pragma once
// Spell checking behind a small interface, so that the checks and the
// windows do not depend on the library that does it. Words are UTF-8.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scrivel::script {

class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    virtual bool isCorrect(const std::string& word) = 0;
    virtual std::vector<std::string> suggestions(const std::string& word) = 0;
    // Accepts word from now on (for this checker only).
    virtual void addWord(const std::string& word) = 0;
};

struct SpellCheckerOpen {
    std::unique_ptr<SpellChecker> checker;
    std::string error;  // why none was opened: "No spelling dictionary for fr_FR (looked in ...)"
};

// The folders where installed dictionaries are looked for.
std::vector<std::string> dictionaryFolders();

// The dictionary language.aff and language.dic from the first folder that
// has both.
SpellCheckerOpen openSpellChecker(const std::string& language, const std::vector<std::string>& folders);
// False in a build without the spelling library (the Windows build).
bool spellingBuiltIn();

// The words of a project dictionary file: one a line, blanks around them and
// empty lines dropped.
std::vector<std::string> projectDictionaryWords(std::string_view bytes);

}  // namespace scrivel::script
