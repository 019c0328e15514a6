// PO files: what the writer writes is what gettext's library reads back,
// the text of a section as a PO string and back, and new section text put
// into a script file's bytes.

#include <gtest/gtest.h>

#include "script/PoReader.h"
#include "script/PoText.h"
#include "script/PoWriter.h"
#include "script/SectionReplace.h"
#include "testing/TempDir.h"

using namespace scrivel::script;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Each call writes the bytes into its own temporary folder and parses them with readPoFile.
PoRead readBack(const std::string& bytes)
{
    TempDir dir;
    writeFile(dir / "t.po", bytes);
    return readPoFile((dir / "t.po").string());
}

TEST(PoFile, EveryStringTheWriterWritesReadsBackThroughTheLibrary)
{
    if (!poFilesReadable()) GTEST_SKIP() << "this build reads no PO files (the Windows build has no libgettextpo)";
    const std::vector<std::string> texts = {
        "plain",
        "two\nlines",
        "three\nlines\nhere",
        "quote \" and back\\slash",
        "tab\there, bell\a, escape\x1B, delete\x7F",
        "caf\xC3\xA9 \xE6\xBC\xA2",
        "[$FE]edge[$FE]",
        "ends in a break\n\n[$FE]",
        "",
    };
    std::vector<PoEntry> entries;
    for (size_t i = 0; i < texts.size(); ++i) {
        PoEntry entry;
        entry.context = "001A8000 " + std::to_string(i);
        // An empty msgid would be taken for the PO header, so an empty text gets "x" as its
        // original while its translation stays empty.
        entry.original = texts[i].empty() ? "x" : texts[i];
        entry.translation = texts[i];
        entry.notes = {"a note"};
        // Placeholders go on even entries and fuzzy only on entry 3, so both flags are written in
        // both states.
        entry.placeholders = i % 2 == 0;
        entry.fuzzy = i == 3;
        entries.push_back(entry);
    }
    const PoRead read = readBack(writePoFile({"demo", "2026-12-13 06:00+0000", "fr_FR", "Scrivel"}, entries));
    ASSERT_TRUE(read.ok()) << read.errors.front();
    EXPECT_EQ(read.language, "fr_FR");
    ASSERT_EQ(read.entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read.entries[i].context, entries[i].context);
        EXPECT_EQ(read.entries[i].original, entries[i].original);
        EXPECT_EQ(read.entries[i].translation, entries[i].translation);
        EXPECT_EQ(read.entries[i].fuzzy, entries[i].fuzzy);
    }
}

TEST(PoFile, BrokenFilesAreErrorsNotEntries)
{
    if (!poFilesReadable()) GTEST_SKIP() << "this build reads no PO files (the Windows build has no libgettextpo)";
    // In turn: an unterminated string, the same context and msgid twice, an unknown escape \q, 300
    // bare quotes, and a header that declares KOI8-R.
    const std::vector<std::string> broken = {
        "msgid \"unterminated\nmsgstr \"\"\n",
        "msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"1\"\n\nmsgctxt \"a\"\nmsgid \"x\"\nmsgstr \"2\"\n",  // duplicate
        "msgid \"x\"\nmsgstr \"\\q\"\n",
        std::string(300, '"'),
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KOI8-R\\n\"\n\nmsgid \"a\"\nmsgstr \"b\"\n",
    };
    for (const std::string& bytes : broken) EXPECT_FALSE(readBack(bytes).ok()) << bytes;

    TempDir dir;
    EXPECT_FALSE(readPoFile((dir / "missing.po").string()).ok());
    const PoRead latin1 = readBack("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                                   "msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"caf\xE9\"\n");
    ASSERT_TRUE(latin1.ok()) << latin1.errors.front();
    // A Latin-1 file is read into UTF-8: the single byte E9 becomes C3 A9.
    EXPECT_EQ(latin1.entries.at(0).translation, "caf\xC3\xA9");
}

TEST(PoText, SectionsBecomeTextWithoutEdgeBreaksAndComeBackAsLines)
{
    struct Case {
        std::vector<std::string> section;
        std::string text;
    };
    // Blank-only sections give ""; empty lines at the end are dropped; an empty first line becomes
    // a leading [$FE]; a line of spaces after text is kept.
    const std::vector<Case> cases = {
        {{"", "", ""}, ""},
        {{"  ", "\t"}, ""},
        {{"Hello", "", ""}, "Hello"},
        {{"Hello", "", "there"}, "Hello\n\nthere"},
        {{"", "Hello"}, "[$FE]Hello"},
        {{"Hello", " "}, "Hello\n "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {".STRING 0"};
        lines.insert(lines.end(), c.section.begin(), c.section.end());
        lines.push_back(".ENDS");
        EXPECT_EQ(sectionPoText(lines, {0, 1, lines.size() - 1, true}), c.text);
    }
    EXPECT_EQ(poText({"", "a", ""}), "[$FE]a[$FE]");
    EXPECT_EQ(poTextLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    // ".ENDS" at the start of a line is refused even when more follows it, as are a lowercase
    // marker and a CR inside a line. The marker words are allowed when no number follows or when
    // they are not at the line's start.
    EXPECT_FALSE(sectionLinesProblem({"fine", ".ENDSx"}) == std::nullopt);
    EXPECT_FALSE(sectionLinesProblem({".string 4"}) == std::nullopt);
    EXPECT_FALSE(sectionLinesProblem({"a\rb"}) == std::nullopt);
    EXPECT_EQ(sectionLinesProblem({".STRING is a word", "x.ENDS"}), std::nullopt);
}

TEST(SectionReplace, KeepsEveryOtherByteTheLineEndsAndTheEncoding)
{
    // Mixed line ends: new lines take the line end of the section's first line.
    const std::string bytes = "// head\r\n.STRING 0\nold\n\n.ENDS\r\n.STRING 1\r\n.ENDS\r\n.STRING 2\r\nx\r\n.ENDS";
    // Section 0's marker line ends in \n, so its new lines get \n while the rest keep \r\n. Index
    // 5 has no section and comes back in missing.
    SectionReplacement replaced = replaceSections(bytes, {{0, {"new", "two"}}, {1, {"b"}}, {5, {"z"}}});
    EXPECT_EQ(replaced.bytes, "// head\r\n.STRING 0\nnew\ntwo\n.ENDS\r\n.STRING 1\r\nb\r\n.ENDS\r\n.STRING 2\r\nx\r\n.ENDS");
    EXPECT_EQ(replaced.missing, std::vector<int>{5});

    // A Latin-1 file stays Latin-1; one that must hold a character above
    // U+00FF becomes UTF-8 as a whole.
    const std::string latin1 = ".STRING 0\r\n\xE9t\xE9\r\n.ENDS\r\n.STRING 1\r\n.ENDS\r\n";
    // The UTF-8 é fits in Latin-1 and is written as the one byte E9.
    EXPECT_EQ(replaceSections(latin1, {{1, {"caf\xC3\xA9"}}}).bytes,
              ".STRING 0\r\n\xE9t\xE9\r\n.ENDS\r\n.STRING 1\r\ncaf\xE9\r\n.ENDS\r\n");
    // U+6F22 is above U+00FF, so the whole file turns into UTF-8, and the E9 bytes already in
    // section 0 become C3 A9.
    EXPECT_EQ(replaceSections(latin1, {{1, {"\xE6\xBC\xA2"}}}).bytes,
              ".STRING 0\r\n\xC3\xA9t\xC3\xA9\r\n.ENDS\r\n.STRING 1\r\n\xE6\xBC\xA2\r\n.ENDS\r\n");

    // An unclosed section on an unterminated last line.
    EXPECT_EQ(replaceSections(".STRING 0\nold", {{0, {"a", "b"}}}).bytes, ".STRING 0\na\nb");
    // A marker with no line end at all gets \r\n lines, and the last one ends in \r\n too.
    EXPECT_EQ(replaceSections(".STRING 0", {{0, {"a"}}}).bytes, ".STRING 0\r\na\r\n");
}

}  // namespace
