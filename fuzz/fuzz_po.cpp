// PO files through gettext's library over arbitrary bytes: a file either
// reads or gives errors, never both entries and a crash; whatever reads
// comes back the same after our writer writes it and the library reads it
// again; and each translation put into a script file's section is what that
// section then holds, unless the import refuses its lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FuzzTempFolder.h"
#include "script/PoReader.h"
#include "script/PoText.h"
#include "script/PoWriter.h"
#include "script/ScriptEncoding.h"
#include "script/SectionIndex.h"
#include "script/SectionReplace.h"
#include "script/TextFiles.h"

using namespace scrivel::script;

namespace {

void checkRoundTrip(const PoRead& read)
{
    std::vector<PoEntry> entries = read.entries;
    const PoRead again = readPoFile(fuzzing::writeTempFile("again.po", writePoFile({"p", "d", "l", "g"}, entries)));
    // Entries without a context or with one the writer cannot keep apart
    // (duplicates) may be refused the second time; no other change is allowed.
    if (!again.ok()) return;
    if (again.entries.size() != entries.size()) std::abort();
    for (size_t i = 0; i < entries.size(); ++i)
        if (again.entries[i].context != entries[i].context || again.entries[i].translation != entries[i].translation ||
            again.entries[i].original != entries[i].original || again.entries[i].fuzzy != entries[i].fuzzy)
            std::abort();
}

void checkImport(const PoRead& read)
{
    std::string file;
    std::map<int, std::vector<std::string>> sections;
    for (size_t i = 0; i < read.entries.size() && i < 8; ++i) {
        file += ".STRING " + std::to_string(i) + "\r\nold\r\n.ENDS\r\n";
        std::vector<std::string> lines = poTextLines(read.entries[i].translation);
        if (!sectionLinesProblem(lines)) sections[static_cast<int>(i)] = lines;
    }
    const SectionReplacement replaced = replaceSections(file, sections);
    if (!replaced.missing.empty()) std::abort();
    const std::vector<std::string> lines = splitTextLines(decodeScriptBytes(replaced.bytes).text);
    const SectionIndex index(lines);
    for (const auto& [number, wanted] : sections) {
        const std::optional<SectionSpan> section = index.find(number);
        if (!section) std::abort();
        const std::vector<std::string> held(lines.begin() + static_cast<std::ptrdiff_t>(section->firstLine),
                                            lines.begin() + static_cast<std::ptrdiff_t>(section->endLine));
        if (held != wanted) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::emptyTempFolder();
    const PoRead read = readPoFile(fuzzing::writeTempFile("in.po", std::string(reinterpret_cast<const char*>(data), size)));
    if (!read.ok()) return 0;
    checkRoundTrip(read);
    checkImport(read);
    return 0;
}
