/*
 * Drives parseDataFile over data-file text held in memory and checks what it writes into the
 * caller's FontFormat and what it returns: blocks, errors, warnings, a truncation flag and the
 * directive arguments. The format line writes straight into the FontFormat passed by reference, so
 * each test starts from a fresh or deliberately preset one. dataFileLines is checked separately
 * for how it splits text into lines. It drops a byte-order mark and cuts long lines into
 * 255-character pieces, which parseDataFile then reads as separate lines. Messages are compared as
 * whole strings, so these tests pin their exact wording.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "rom/DataFile.h"

using namespace scrivel::rom;

namespace {

TEST(DataFile, ReadsFormatAndBlockLinesInEitherLetterCase)
{
    FontFormat f;
    // Format numbers read as decimal and block numbers as hexadecimal in either letter case: 18
    // gives lineWidth 18 × 8 = 144, while 40 gives a string count of 0x40. The ';' line and the CR
    // LF endings produce no block.
    auto result = parseDataFile("; layout of the dialogue box\r\n"
                                ".FORMAT 18 16 16 1 16 0 1 2 3\r\n"
                                ".BLOCK 1A8000 1A0000 40\r\n"
                                ".block 1D8000 1d0000 2\r\n",
                                f);
    EXPECT_EQ(f.lineWidth, 144);
    EXPECT_EQ(f.cellHeight, 16);
    EXPECT_EQ(f.cellWidth, 16);
    EXPECT_EQ(f.unusedNumbers[0], 1);
    EXPECT_EQ(f.wideAdvance, 16);
    EXPECT_EQ(f.unusedNumbers[1], 0);
    EXPECT_EQ(f.unusedNumbers[2], 1);
    EXPECT_EQ(f.unusedNumbers[3], 2);
    EXPECT_EQ(f.unusedNumbers[4], 3);
    ASSERT_EQ(result.blocks.size(), 2u);
    EXPECT_EQ(result.blocks[0].address, 0x1A8000u);
    EXPECT_EQ(result.blocks[0].textBank, 0x1A0000u);
    EXPECT_EQ(result.blocks[0].stringCount, 0x40);
    EXPECT_EQ(result.blocks[1].address, 0x1D8000u);
    EXPECT_EQ(result.blocks[1].textBank, 0x1D0000u);
    EXPECT_EQ(result.blocks[1].stringCount, 2);
    EXPECT_FALSE(result.truncated);
}

TEST(DataFile, FormatLineKeepsNumbersItDoesNotGiveAndStoresLowBits)
{
    FontFormat f;
    f.unusedNumbers[0] = 7;
    f.wideAdvance = 9;
    // Only three numbers are given, so unusedNumbers[0] and wideAdvance keep the 7 and 9 set
    // above; lineWidth is 20 × 8 = 160.
    parseDataFile(".format 20 8 8\n", f);
    EXPECT_EQ(f.lineWidth, 160);
    EXPECT_EQ(f.cellHeight, 8);
    EXPECT_EQ(f.cellWidth, 8);
    EXPECT_EQ(f.unusedNumbers[0], 7);
    EXPECT_EQ(f.wideAdvance, 9);

    FontFormat g;
    // Fields keep the low byte of larger numbers: 264 − 256 = 8 and 300 − 256 = 44. The 5 after
    // "x" never reaches wideAdvance, which keeps its default 0.
    parseDataFile(".FORMAT 18 264 300 x 5\n", g);
    EXPECT_EQ(g.cellHeight, 8);   // 264
    EXPECT_EQ(g.cellWidth, 44);   // 300
    EXPECT_EQ(g.wideAdvance, 0);  // reading stopped at "x"

    // Number 1 is multiplied by 8 even when the line does not give it; the
    // multiplication is 16-bit.
    FontFormat h;
    // ".FORMATS" with no numbers still matches the keyword and multiplies the kept 144 by 8 again,
    // giving 1152.
    parseDataFile(".FORMAT 18\n.FORMATS\n", h);
    EXPECT_EQ(h.lineWidth, 144 * 8);
    FontFormat k;
    // 8193 × 8 = 65544 wraps to 8 in 16 bits, and -1 stored in a byte reads back as 255.
    parseDataFile(".FORMAT 8193 -1\n", k);
    EXPECT_EQ(k.lineWidth, 8);
    EXPECT_EQ(k.cellHeight, 255);
}

TEST(DataFile, BlockLinesAndWhatIsIgnored)
{
    FontFormat f;
    // Only a line whose first character is the dot counts. A 0x prefix is accepted, a line with
    // fewer than three numbers gives no block, and tabs separate numbers as blanks do. The last
    // line is read even though no line break ends it.
    auto result = parseDataFile("  .BLOCK 1A8000 1A0000 4\n"      // indented: ignored
                                ".BLOCKS 0x1B8000 1b0000 41\n"     // longer keyword counts
                                ".BLOCK 1C8000 1C0000\n"           // two numbers: skipped
                                "BLOCK 1C8000 1C0000 3\n"
                                "\n"
                                ".BLOCK\t1D8000\t1D0000\t3",        // tabs, no final line break
                                f);
    ASSERT_EQ(result.blocks.size(), 2u);
    EXPECT_EQ(result.blocks[0].address, 0x1B8000u);
    EXPECT_EQ(result.blocks[0].textBank, 0x1B0000u);
    EXPECT_EQ(result.blocks[0].stringCount, 0x41);
    EXPECT_EQ(result.blocks[1].address, 0x1D8000u);
    EXPECT_EQ(f.lineWidth, 0);  // no format line: untouched
}

// A number too large for its field is an error naming the line, never its
// low bits; the block is not used.
TEST(DataFile, NumbersThatDoNotFitAreErrorsNamingTheLine)
{
    struct Case {
        std::string line;
        const char* why;
    };
    const Case cases[] = {
        {".BLOCK 1A8000 1A0000 10009", "the string count does not fit in four hexadecimal digits"},
        {".BLOCK 1A8000 1A0000 FFFFFFFFF", "the string count does not fit in four hexadecimal digits"},
        {".BLOCK 1000000 1A0000 2", "the pointer table address does not fit in six hexadecimal digits"},
        {".BLOCK 1A8000 -1 2", "the text bank does not fit in six hexadecimal digits"},
        {".BLOCK 1A8000 1A0000 -2", "the string count does not fit in four hexadecimal digits"},
    };
    for (const Case& c : cases) {
        FontFormat f;
        const auto result = parseDataFile(".BLOCK 1D8000 1D0000 1\n" + c.line + "\n", f);
        EXPECT_EQ(result.blocks.size(), 1u) << c.line;
        ASSERT_EQ(result.errors.size(), 1u) << c.line;
        EXPECT_EQ(result.errors[0], "Error: data file line 2: " + c.line + ": " + c.why + ".");
    }
    FontFormat f;
    // The limits themselves load: address FFFFFF with zero strings, and 7FFF two-byte entries from
    // 1A0000, whose last entry ends exactly at 1A0000 + 0xFFFE + 2 = 1B0000.
    const auto fits = parseDataFile(".BLOCK FFFFFF FF0000 0\n.BLOCK 1A0000 1A0000 7FFF\n", f);
    // gtest builds the streamed message only when the expectation fails, which is when errors has
    // an entry to show.
    EXPECT_TRUE(fits.errors.empty()) << fits.errors[0];
    ASSERT_EQ(fits.blocks.size(), 2u);
    EXPECT_EQ(fits.blocks[1].stringCount, 0x7FFF);
}

// A table whose entries run past xxFFFF would take its last pointers from
// the next bank: an error naming the line. Tables that overlap load with a
// warning naming both lines.
TEST(DataFile, TablesPastTheBankEndAreErrorsAndOverlapsWarnings)
{
    FontFormat f;
    const auto result = parseDataFile(".BLOCK 1A8000 1A0000 9\n"
                                      ".BLOCK 1AFFFE 1A0000 2\n"
                                      ".BLOCK 1AFFFE 1A0000 1\n"
                                      ".BLOCK 1A8004 1A0000 3\n",
                                      f);
    EXPECT_EQ(result.errors, (std::vector<std::string>{"Error: data file line 2: the pointer table of block 1AFFFE "
                                                       "(2 strings) runs past the end of bank 1A."}));
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_EQ(result.warnings[0], "Warning: data file lines 1 and 4: the pointer tables of blocks 1A8000 and 1A8004 "
                                  "overlap; their shared entries point to one string.");
    EXPECT_NE(result.warnings[1].find("lines 2 and 3"), std::string::npos) << result.warnings[1];
}

// A byte-order mark (as some editors save UTF-8) is no part of the first line.
TEST(DataFile, AByteOrderMarkIsSkipped)
{
    FontFormat f;
    const auto result = parseDataFile("\xEF\xBB\xBF.BLOCK 1A8000 1A0000 2\r\n.TABLE t.tbl\n", f);
    ASSERT_EQ(result.blocks.size(), 1u);
    EXPECT_EQ(result.blocks[0].lineNumber, 1u);
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.table->lineNumber, 2u);
    EXPECT_EQ(dataFileLines("\xEF\xBB\xBF.FORMAT 20\n"), std::vector<std::string>{".FORMAT 20"});
}

TEST(DataFile, LongLinesAreReadInPiecesOf255)
{
    // A 22-character block line padded with blanks to 255, then a second block line of 22
    // characters plus 23 filler ones: 255 + 45 = 300.
    std::string line = ".BLOCK 1A8000 1A0000 2" + std::string(255 - 22, ' ');
    line += ".BLOCK 1B8000 1B0000 3" + std::string(23, 'x');  // the remaining 45 characters
    ASSERT_EQ(line.size(), 300u);
    auto lines = dataFileLines(line + "\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[1].size(), 45u);

    FontFormat f;
    // The cut at 255 starts a new line, so the second block is found, and the x's right after its
    // count do not keep it from loading.
    auto result = parseDataFile(line + "\n", f);
    ASSERT_EQ(result.blocks.size(), 2u);
    EXPECT_EQ(result.blocks[1].address, 0x1B8000u);
}

TEST(DataFile, KeepsTheFirst256Blocks)
{
    std::string text;
    // Each table holds one two-byte entry and starts two bytes after the previous one, so none
    // overlap and none leave bank 1A; only the block limit is exercised.
    for (int i = 0; i < 300; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, ".BLOCK %X 1D0000 1\n", 0x1A8000 + 2 * i);
        text += line;
    }
    FontFormat f;
    auto result = parseDataFile(text, f);
    EXPECT_EQ(result.blocks.size(), 256u);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.blocks[255].address, 0x1A8000u + 2 * 255);
}

}  // namespace

TEST(DataFileDirectives, CollectsTheLaterKindsOfLineWithTheirLineNumbers)
{
    FontFormat f;
    // Keywords match in any case, but ".tablet" is not ".TABLE" and gives no table. Arguments come
    // back as raw text with the blanks and CR around them dropped. ".FREE" lines collect in file
    // order, while a later ".TABLE" replaces an earlier one.
    const auto result = parseDataFile(".FORMAT 20 16 16\r\n"
                                      ".TABLE  tables/my game.tbl \r\n"
                                      ".tablet x\n"
                                      ".free 1DF000 1DFFFF\n"
                                      ".FREE 1AA000 1AA0FF\n"
                                      ".GAMEFONT ROM 3E0000\n"
                                      ".PREVIEWFONT fonts/preview.png\n"
                                      ".BLOCK 1A8000 1A0000 4\n"
                                      ".table second.tbl\n",
                                      f);
    ASSERT_EQ(result.blocks.size(), 1u);
    // The ".FORMAT" line among the directives still sets lineWidth to 20 × 8 = 160.
    EXPECT_EQ(f.lineWidth, 160);
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.table->argument, "second.tbl");  // the last line of a kind stands
    EXPECT_EQ(result.table->lineNumber, 9u);
    ASSERT_EQ(result.freeRanges.size(), 2u);
    EXPECT_EQ(result.freeRanges[0].argument, "1DF000 1DFFFF");
    EXPECT_EQ(result.freeRanges[1].lineNumber, 5u);
    ASSERT_TRUE(result.gameFont);
    EXPECT_EQ(result.gameFont->argument, "ROM 3E0000");
    ASSERT_TRUE(result.previewFont);
    EXPECT_EQ(result.previewFont->argument, "fonts/preview.png");

    const auto path = parseDataFile(".TABLE  tables/my game.tbl \r\n", f);
    ASSERT_TRUE(path.table);
    EXPECT_EQ(path.table->argument, "tables/my game.tbl");  // blanks inside kept, around dropped
    // ".TABLEx" gives no table, although ".BLOCKS" and ".FORMATS" above were read as their shorter
    // keywords.
    EXPECT_FALSE(parseDataFile(".TABLEx a\n", f).table);
}
