// The pieces of the translation checks: the codes of game bytes, glossary
// lines and terms, the words of a line, and a spelling dictionary made here.

#include <gtest/gtest.h>

#include "script/CodeCompare.h"
#include "script/Glossary.h"
#include "script/SpellChecker.h"
#include "script/TextWords.h"
#include "testing/TempDir.h"

using namespace scrivel::script;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Takes the byte lists by value so each test can pass brace lists; both sides are reduced to a
// code signature, and nullopt means the signatures agree.
std::optional<std::string> differenceOf(std::vector<uint8_t> original, std::vector<uint8_t> translation)
{
    return codeDifference(codeSignature(original.data(), original.size()),
                          codeSignature(translation.data(), translation.size()));
}

TEST(CodeCompare, CountsAndColoursAsTheGameReadsThem)
{
    // Same codes, other text: nothing to say.
    EXPECT_EQ(differenceOf({'A', 0xF4, 0x01, 0xFD, 0xF7, 0x02, 'b', 0xFF}, {0xF4, 0x07, 'x', 0xFD, 0xF7, 0x02, 0xFF}),
              std::nullopt);
    // An operand byte is no code of its own, and nothing after FF counts.
    EXPECT_EQ(differenceOf({0xF0, 0xFD, 0xFC, 0xF4, 0xF7, 0xFF, 0xF4}, {0xFF}), std::nullopt);
    // Counts matter, not mere presence: two name codes against one are reported with both counts.
    EXPECT_EQ(differenceOf({0xF4, 0x00, 0xF4, 0x00, 0xFF}, {0xF4, 0x00, 0xFF}),
              "codes differ: [NAME]: 2 in the original, 1 in the translation");
    EXPECT_EQ(differenceOf({0xFF}, {0xFD, 0xFF}), "codes differ: [CHOICE]/[BR]: 0 in the original, 1 in the translation");
    // Both sides hold the same two colours, yet swapping their order is reported, so colours are
    // compared as an ordered list with their operands.
    EXPECT_EQ(differenceOf({0xF7, 0x02, 'a', 0xF7, 0x00, 0xFF}, {0xF7, 0x00, 'a', 0xF7, 0x02, 0xFF}),
              "codes differ: colours [COLOR$02] [COLOR$00] in the original, [COLOR$00] [COLOR$02] in the translation");
    // A translation without colours reads as "none" in the message.
    EXPECT_EQ(differenceOf({0xF7, 'a', 0xFF}, {0xFF}), "codes differ: colours [COLOR] in the original, none in the translation");
}

TEST(Glossary, LinesTermsAndTranslations)
{
    // The input opens with a UTF-8 byte-order mark and mixes CRLF with LF; the comment and blank
    // lines are dropped without a warning.
    const GlossaryLoad load = parseGlossary("\xEF\xBB\xBF# comment\r\nPotion\tTrank\tan item\r\n\r\nno tab\n"
                                            "\tempty term\n\xC3\x89p\xC3\xA9" "e\tSchwert\nart\tKunst\nbad\xFF\tx\n",
                                            "g.tsv");
    ASSERT_EQ(load.glossary.terms.size(), 3u);
    // The third tab field is the comment, and the trailing CR is gone from it.
    EXPECT_EQ(load.glossary.terms[0].comment, "an item");
    // Line numbers count from 1 and include the comment and blank lines; an empty term gets the
    // same warning as a line with no tab.
    EXPECT_EQ(load.warnings, (std::vector<std::string>{
                                 "Warning: g.tsv, line 4 has no term and translation separated by a tab.",
                                 "Warning: g.tsv, line 5 has no term and translation separated by a tab.",
                                 "Warning: g.tsv, line 8 is not UTF-8 and was left out.",
                             }));
    // Whole words, letter case ignored (Latin-1 letters included); "art" is
    // not found inside "start".
    const std::vector<const GlossaryTerm*> found = termsIn(load.glossary, "Drink the POTION, take the \xC3\xA9P\xC3\xA9" "E, start.");
    // "POTION" and the upper-case accented word match, "start" does not match "art", so two terms
    // come back in glossary order.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->term, "Potion");
    EXPECT_EQ(found[1]->translation, "Schwert");
    EXPECT_TRUE(holdsTranslation(*found[0], "Trink den TRANK"));
    // "Schwer" is one letter short of "Schwert", so it does not hold the translation.
    EXPECT_FALSE(holdsTranslation(*found[1], "Schwer"));
}

TEST(TextWords, SpellingSkipsCodesAndNumbers)
{
    // Bracketed codes and tokens with digits ("50", "x2") are dropped, inner apostrophes stay, a
    // trailing one is trimmed, and a code inside "gold" splits it into "g" and "old".
    const std::string line = "Hi [NAME], it's 50 g[COLOR$02]old caf\xC3\xA9 x2 l'\xC3\xA9t\xC3\xA9 end'";
    std::vector<std::string> words;
    for (const WordSpan& span : spellingWords(line)) words.push_back(line.substr(span.start, span.length));
    EXPECT_EQ(words, (std::vector<std::string>{"Hi", "it's", "g", "old", "caf\xC3\xA9", "l'\xC3\xA9t\xC3\xA9", "end"}));
    // The spelling rules alone would give 4 words for these lines, so countWords counts
    // differently; it returns 6.
    EXPECT_EQ(countWords({"Hi [NAME], it's 50", "[PAUSE]", " two  words "}), 6);
    // Only letters change case; the invalid byte passes through unchanged.
    EXPECT_EQ(foldCase("\xC3\x89T\xC3\x89 Ab\xFF"), "\xC3\xA9t\xC3\xA9 ab\xFF");
}

TEST(SpellChecker, ATinyDictionaryTheProjectWordsAndAMissingOne)
{
    if (!spellingBuiltIn()) GTEST_SKIP() << "this build checks no spelling (the Windows build has no Hunspell)";
    TempDir dir;
    // Writes a minimal affix file declaring UTF-8 and a dictionary whose first line is its word
    // count.
    writeFile(dir / "xx_TEST.aff", std::string("SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n"));
    writeFile(dir / "xx_TEST.dic", std::string("3\nhello\nworld\n\xC3\xA9t\xC3\xA9\n"));
    // The first folder does not exist, so the search must go on to the second.
    SpellCheckerOpen open = openSpellChecker("xx_TEST", {(dir / "none").string(), dir.str()});
    ASSERT_TRUE(open.checker) << open.error;
    // The dictionary lists "hello" only in lower case, yet the capitalised form is accepted.
    EXPECT_TRUE(open.checker->isCorrect("Hello"));
    EXPECT_TRUE(open.checker->isCorrect("\xC3\xA9t\xC3\xA9"));
    EXPECT_FALSE(open.checker->isCorrect("helo"));
    const std::vector<std::string> suggestions = open.checker->suggestions("helo");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "hello");
    // projectDictionaryWords trims spaces and CR and skips blank lines before each word is added.
    for (const std::string& word : projectDictionaryWords("  Varkel \r\n\nOsti\n")) open.checker->addWord(word);
    EXPECT_TRUE(open.checker->isCorrect("Varkel"));

    const SpellCheckerOpen missing = openSpellChecker("zz_ZZ", {dir.str()});
    EXPECT_FALSE(missing.checker);
    // The error names every folder searched and a package named after the language's first part.
    EXPECT_EQ(missing.error, "No spelling dictionary for \"zz_ZZ\" is installed (looked in " + dir.str() +
                                 "); install one, such as hunspell-zz.");
    // A language is a file name, never a path to elsewhere.
    EXPECT_FALSE(openSpellChecker("../" + dir.path().filename().string() + "/xx_TEST", {dir.str()}).checker);
}

}  // namespace
