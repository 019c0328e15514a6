/*
 * Opens a Hunspell dictionary behind the SpellChecker interface, or says why none opened, and
 * reads project word lists. The checker converts each UTF-8 word to the dictionary's encoding
 * before asking the library and converts suggestions back. In a build without the library,
 * openSpellChecker only returns an error.
 */
#include "SpellChecker.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#if TOOLS_WITH_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

#include "ScriptEncoding.h"
#include "files/TextLines.h"
#include "text/Utf8.h"

namespace scrivel::script {

namespace {

#if TOOLS_WITH_HUNSPELL
bool isUtf8Name(std::string encoding)
{
    for (char& c : encoding) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return encoding == "UTF-8" || encoding == "UTF8";
}

// Dictionaries in an 8-bit encoding are taken as Latin-1, which the common
// Western dictionaries use; a word that Latin-1 cannot hold is then unknown.
class HunspellChecker : public SpellChecker {
public:
    // hunspell_ is declared before utf8_, so it is built first and its encoding can be read here.
    HunspellChecker(const std::string& aff, const std::string& dic)
        : hunspell_(aff.c_str(), dic.c_str()), utf8_(isUtf8Name(hunspell_.get_dict_encoding()))
    {
    }

    bool isCorrect(const std::string& word) override
    {
        std::string native;
        // A word that the dictionary's encoding cannot hold is reported as incorrect.
        return toNative(word, native) && hunspell_.spell(native);
    }

    std::vector<std::string> suggestions(const std::string& word) override
    {
        std::string native;
        if (!toNative(word, native)) return {};
        std::vector<std::string> found = hunspell_.suggest(native);
        if (!utf8_)
            for (std::string& suggestion : found) suggestion = latin1ToUtf8(suggestion);
        return found;
    }

    void addWord(const std::string& word) override
    {
        std::string native;
        if (toNative(word, native)) hunspell_.add(native);
    }

private:
    // For a Latin-1 dictionary, each code point up to U+00FF becomes one byte: "é" (bytes C3 A9)
    // becomes E9, while "€" (U+20AC) fails the whole word.
    bool toNative(const std::string& word, std::string& native) const
    {
        if (utf8_) {
            native = word;
            return isValidUtf8(word);
        }
        native.clear();
        char32_t c = 0;
        for (size_t pos = 0; pos < word.size();) {
            pos += readCodePoint(word, pos, c);
            if (c > 0xFF) return false;
            native += static_cast<char>(c);
        }
        return true;
    }

    Hunspell hunspell_;
    bool utf8_;
};

#endif

}  // namespace

std::vector<std::string> dictionaryFolders()
{
    std::vector<std::string> folders;
    // Folders are searched in this order, so a dictionary in the user's folder, when HOME is set,
    // wins over a system one.
    if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.local/share/hunspell");
    folders.push_back("/usr/share/hunspell");
    folders.push_back("/usr/share/myspell");
    folders.push_back("/usr/share/myspell/dicts");
    return folders;
}

SpellCheckerOpen openSpellChecker(const std::string& language, const std::vector<std::string>& folders)
{
    SpellCheckerOpen open;
#if !TOOLS_WITH_HUNSPELL
    open.error = "Spelling is not part of this build of the program.";
    return open;
#endif
    // The language names a file: nothing that could reach another folder.
    const bool plainName = !language.empty() && language.find('/') == std::string::npos && language[0] != '.';
    std::string looked;
    for (const std::string& folder : folders) {
        looked += (looked.empty() ? "" : ", ") + folder;
        if (!plainName) continue;
        const std::string aff = folder + "/" + language + ".aff";
        const std::string dic = folder + "/" + language + ".dic";
        std::error_code error;
        // The error_code overloads turn a filesystem failure into "not found" rather than an
        // exception.
        if (std::filesystem::is_regular_file(aff, error) && std::filesystem::is_regular_file(dic, error)) {
#if TOOLS_WITH_HUNSPELL
            open.checker = std::make_unique<HunspellChecker>(aff, dic);
            return open;
#endif
        }
    }
    open.error = "No spelling dictionary for \"" + language + "\" is installed (looked in " + looked +
                 "); install one, such as hunspell-" + (language.size() >= 2 ? language.substr(0, 2) : language) + ".";
    return open;
}

std::vector<std::string> projectDictionaryWords(std::string_view bytes)
{
    std::vector<std::string> words;
    for (std::string line : common::splitLines(bytes)) {
        size_t first = 0;
        size_t last = line.size();
        while (first < last && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
        while (last > first && std::isspace(static_cast<unsigned char>(line[last - 1]))) --last;
        // Blanks are any isspace character; a word that appears twice is kept twice.
        if (last > first) words.push_back(line.substr(first, last - first));
    }
    return words;
}

bool spellingBuiltIn()
{
#if TOOLS_WITH_HUNSPELL
    return true;
#else
    return false;
#endif
}

}  // namespace scrivel::script
