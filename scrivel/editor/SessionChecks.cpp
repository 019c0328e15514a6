/*
 * Builds a session's translation checks from the chosen code, glossary and spelling options. A
 * part that cannot be set up adds a notice and leaves that check off, rather than failing the
 * whole. checks_ holds pointers into this object: the glossary, the spell checker, and a callback
 * bound to this for original strings, which is why copying is deleted. original() reads a string's
 * ROM bytes on every call but decodes a block's originals through the table only once.
 */
#include "SessionChecks.h"

#include <filesystem>

#include "NewScriptFiles.h"
#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "rom/Pointers.h"
#include "rom/StringExtent.h"
#include "script/PoText.h"

namespace scrivel::editor {

namespace {

// The data file's folder, where project.dic lives.
std::filesystem::path dataFolder(const EditorState& s) { return platform::pathFromUtf8(s.dataFilePath).parent_path(); }

}  // namespace

std::string projectDictionaryPath(const EditorState& s) { return platform::utf8Path(dataFolder(s) / "project.dic"); }

std::string spellingLanguage(const EditorState& s, const std::string& chosen)
{
    if (!chosen.empty()) return chosen;
    // An empty result means there is neither a chosen language nor a .LANGUAGE line.
    return s.dataFile.language ? s.dataFile.language->argument : std::string();
}

script::SpellCheckerOpen openProjectSpellChecker(const EditorState& s, const std::string& language)
{
    if (language.empty())
        return {nullptr, "No spelling language is chosen: add a line such as \".LANGUAGE en_US\" to the data file."};
    std::vector<std::string> folders = script::dictionaryFolders();
    folders.insert(folders.begin(), platform::utf8Path(dataFolder(s)));
    script::SpellCheckerOpen open = script::openSpellChecker(language, folders);
    if (open.checker)
        if (const std::optional<std::string> words = common::readWholeFile(projectDictionaryPath(s), 64 * common::MiB))
            for (const std::string& word : script::projectDictionaryWords(*words)) open.checker->addWord(word);
    return open;
}

SessionChecks::SessionChecks(const EditorState& s, const CheckChoice& choice) : state_(s)
{
    checks_.codes = choice.codes;
    // The callback captures this, so a copy would still call into the object it was copied from.
    checks_.original = [this](uint32_t blockAddress, int stringNumber) { return original(blockAddress, stringNumber); };
    if (choice.glossary) {
        if (!s.dataFile.glossary) {
            notices_.push_back({Severity::Error, "Error: The data file names no glossary (a line \".GLOSSARY PATH\")."});
        } else {
            const std::string path = platform::pathBeside(s.dataFilePath, s.dataFile.glossary->argument);
            script::GlossaryLoad load = script::loadGlossary(path);
            if (!load.error.empty()) {
                notices_.push_back({Severity::Error, load.error});
            } else {
                for (const std::string& warning : load.warnings) notices_.push_back({Severity::Warning, warning});
                glossary_ = std::move(load.glossary);
                // checks_.glossary is set only after a load with no error, so after an error the
                // glossary check stays off and glossary() returns null.
                checks_.glossary = &glossary_;
            }
        }
    }
    if (choice.spelling) {
        script::SpellCheckerOpen open = openProjectSpellChecker(s, spellingLanguage(s, choice.language));
        if (!open.checker) {
            notices_.push_back({Severity::Error, "Error: " + open.error});
        } else {
            speller_ = std::move(open.checker);
            checks_.spelling = speller_.get();
        }
    }
}

script::OriginalString SessionChecks::original(uint32_t blockAddress, int stringNumber)
{
    script::OriginalString result;
    const std::vector<rom::BlockLine>& blocks = state_.dataFile.blocks;
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (blocks[b].address != blockAddress) continue;
        const std::span<const uint8_t> image(state_.romImage);
        // The pointer at stringNumber in the block's table is mapped through textBank to a file
        // offset. A negative or out-of-image offset leaves bytes empty.
        const uint16_t pointer = rom::readPointer(image, blockAddress, stringNumber);
        const int64_t start = rom::snesToFileOffset(rom::stringAddress(blocks[b].textBank, pointer));
        if (start >= 0 && static_cast<uint64_t>(start) < image.size()) {
            const rom::StringExtent extent = rom::stringExtent(image.data(), image.size(), static_cast<size_t>(start));
            result.bytes.assign(image.begin() + start, image.begin() + start + static_cast<std::ptrdiff_t>(extent.length));
        }
        if (state_.table) {
            auto found = originals_.find(blockAddress);
            // A block's originals are decoded on the first request for that block address and
            // reused on later calls.
            if (found == originals_.end())
                found = originals_.emplace(blockAddress, blockOriginals(state_, *state_.table, b)).first;
            // A string number past the block's originals, or a negative one (which converts to a
            // huge size_t), leaves the text empty.
            if (static_cast<size_t>(stringNumber) < found->second.size())
                result.text = script::poText(found->second[static_cast<size_t>(stringNumber)]);
        }
        break;
    }
    // An address that matches no loaded block gives empty bytes and empty text.
    return result;
}

}  // namespace scrivel::editor
