// The team workflow end to end on the demo: po export, po import, check
// --po and stats through the built twin, and the exported file read by
// gettext's own tools and by another project's PO library where installed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CliRun.h"
#include "testing/TempDir.h"

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

using Outcome = CliRun;
using testing_support::runInShell;
using testing_support::shellQuoted;

// The shell's own `command -v` looks the name up and its output is thrown away, so only the status
// counts: zero means the program can be run, and the gettext checks below are skipped when it
// cannot.
bool haveProgram(const std::string& name) { return runInShell("command -v " + name + " >/dev/null").status == 0; }

// A copy of the demo folder with its translation script, where the twin runs.
class DemoFolderCli : public ::testing::Test {
protected:
    DemoFolderCli()
    {
        std::filesystem::copy(DEMO_DIR, dir.path(), std::filesystem::copy_options::recursive);
        // The recursive copy also brings the demo's own Dumps folder; removing it and making it
        // again leaves one script, block 001A8000's, so every test starts with no file for the
        // other blocks (the import test relies on 001D8000.txt being made and 001B8000.txt never
        // appearing).
        std::filesystem::remove_all(dir / "Dumps");
        std::filesystem::create_directory(dir / "Dumps");
        std::filesystem::copy_file(DEMO_SCRIPT, dir / "Dumps" / "001A8000.txt");
    }
    // Each call hands runCli the copied folder's path, so every command in a test works on the
    // same copy and later calls see the files that earlier ones wrote.
    Outcome twin(const std::string& arguments)
    {
        return runCli(arguments, dir.str());
    }
    // Read afresh on each call, so a value taken before a command and one taken after it show
    // whether that command wrote the script.
    std::string script() { return readFile(dir / "Dumps" / "001A8000.txt"); }
    TempDir dir;
};

// The same, for a twin that reads and writes PO files.
class PoCli : public DemoFolderCli {
protected:
    void SetUp() override
    {
        // Skipping in SetUp skips the whole test body, so the tests below can assume the twin has
        // PO support.
        if (twinLacks("po")) GTEST_SKIP() << "the twin under test reads no PO files (the Windows build has no libgettextpo)";
    }
};

TEST_F(PoCli, ExportIsValidForGettextAndOtherLibrariesAndRoundTripsByteForByte)
{
    Outcome run = twin("po export demo.sfc demo-blocks.txt out.po --language fr_FR");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string po = readFile(dir / "out.po");
    // The escaped \n inside the quotes is part of the header text, and the bare \n after the
    // closing quote ends the PO line.
    EXPECT_NE(po.find("\"Content-Type: text/plain; charset=UTF-8\\n\"\n"), std::string::npos);
    EXPECT_NE(po.find("\"Language: fr_FR\\n\"\n"), std::string::npos);
    // Originals through the table, the section as the translation, the
    // window's limit and the fit problem as notes, codes flagged.
    EXPECT_NE(po.find("#. Each line fits 128 px in the game's window (about 16 characters)\n"
                      "#. Line 1: 552 px wide, 424 px over\n"
                      "msgctxt \"001A8000 6\"\n"),
              std::string::npos)
        << po;
    // The flag line goes just before the msgctxt it belongs to, so the pattern also checks the
    // order of the lines within entry 1.
    EXPECT_NE(po.find("#, placeholders:r\"\\[[^\\]]*\\]\"\nmsgctxt \"001A8000 1\"\n"), std::string::npos) << po;
    EXPECT_NE(po.find("msgctxt \"001A8000 0\"\nmsgid \"\"\n"), std::string::npos);
    // Text of more than one line is written as an empty first string followed by one quoted string
    // per line; each ends in \n except the last.
    EXPECT_NE(po.find("msgstr \"\"\n\"Welcome, traveller!\\n\"\n\"This is the demo of the editor.\\n\"\n"
                      "\"Turn the page...\"\n"),
              std::string::npos)
        << po;
    EXPECT_NE(po.find("msgctxt \"001A8000 7\"\nmsgid "), std::string::npos);
    // A fresh export marks no entry fuzzy, so each msgstr that gets exported counts as a
    // translation when it is read back.
    EXPECT_EQ(po.find("fuzzy"), std::string::npos);

    if (haveProgram("msgfmt")) {
        const Outcome checked = runInShell("msgfmt --check -o /dev/null " + shellQuoted((dir / "out.po").string()));
        EXPECT_EQ(checked.status, 0) << checked.err;
        // Requiring an empty stderr as well as status zero makes a msgfmt warning fail the test
        // too.
        EXPECT_EQ(checked.err, "");
    }
    if (runInShell("/usr/bin/python3 -c 'import translate.storage.factory'").status == 0) {
        // The Python source is built in the shell command, with the PO path inside single quotes;
        // it finds the unit by its context and prints the unit count and that unit's target, which
        // must be the script's section text "Bank 1A".
        const Outcome library = runInShell("/usr/bin/python3 -c \"from translate.storage import factory\n"
                                  "store = factory.getobject('" + (dir / "out.po").string() + "')\n"
                                  "unit = [u for u in store.units if u.getcontext() == '001A8000 3'][0]\n"
                                  "print(len(store.units), repr(unit.target))\"");
        EXPECT_EQ(library.status, 0) << library.err;
        EXPECT_EQ(library.out, "16 'Bank 1A'\n");
    }

    // Round trip: importing the unchanged export must leave the script's bytes alone, and a second
    // export must match the first byte for byte.
    const std::string before = script();
    run = twin("po import demo.sfc demo-blocks.txt out.po");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(script(), before);
    run = twin("po export demo.sfc demo-blocks.txt again.po --language fr_FR");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "again.po"), po);
}

// The entries of an exported file with these msgstr values (by msgctxt);
// fuzzy ones get the flag.
std::string withTranslations(std::string po, const std::vector<std::pair<std::string, std::string>>& changes,
                             const std::vector<std::string>& fuzzy = {})
{
    // For each change the entry is found by its msgctxt line; its msgstr runs up to the blank line
    // that ends the entry. For the file's last entry there is no blank line, so the replacement
    // stops at size minus one and keeps the final newline. The translation goes between the quotes
    // as it is, so callers write PO escapes such as "\\n". A context that is not in the file makes
    // find return npos, and replace then throws.
    for (const auto& [context, translation] : changes) {
        const size_t entry = po.find("msgctxt \"" + context + "\"\n");
        const size_t msgstr = po.find("msgstr ", entry);
        const size_t end = po.find("\n\n", msgstr);
        po.replace(msgstr, (end == std::string::npos ? po.size() - 1 : end) - msgstr, "msgstr \"" + translation + "\"");
    }
    // The flag goes straight before the msgctxt line, after any notes or flags the entry already
    // has.
    for (const std::string& context : fuzzy) po.replace(po.find("msgctxt \"" + context + "\"\n"), 0, "#, fuzzy\n");
    return po;
}

TEST_F(PoCli, ImportChangesOnlyTheTranslatedSectionsAndReportsPerBlock)
{
    ASSERT_EQ(twin("po export demo.sfc demo-blocks.txt out.po").status, 0);
    const std::string exported = readFile(dir / "out.po");
    // Entry 5's empty msgstr and entry 8's fuzzy one must leave their sections alone. That is why
    // the report below counts 2 changes for 001A8000 (entries 3 and 4) and no file is written for
    // 001B8000.
    writeFile(dir / "in.po", withTranslations(exported,
                                              {{"001A8000 3", "Banque 1A"},
                                               {"001A8000 4", "Pointeur\\n[$FE]"},
                                               {"001A8000 5", ""},
                                               {"001A8000 8", "flou"},
                                               {"001D8000 0", "Aubergiste :\\nUne chambre co\xC3\xBBte 50 pi\xC3\xA8" "ces.\\nOui ou non, voyageur ?"}},
                                              {"001A8000 8"}));
    const std::string before = script();
    const Outcome run = twin("po import demo.sfc demo-blocks.txt in.po");
    EXPECT_EQ(run.status, 0) << run.err;
    // Each fit line names block, string and line. 216 px wide and 88 px over gives the window's
    // 128 px limit, the same limit as 176 − 48.
    EXPECT_EQ(run.out, "001A8000: 2 sections changed\n001D8000: 1 section changed\n001B8000: 0 sections changed\n"
                       "001D8000 0 2: 216 px wide, 88 px over\n"
                       "001D8000 0 2: no glyph for \"\xC3\xBB\", \"\xC3\xA8\"\n"
                       "001D8000 0 3: 176 px wide, 48 px over\n")
        << run.err;
    EXPECT_NE(run.err.find("Warning: The fit check found 3 problems in the imported sections."), std::string::npos);

    // Only the two sections differ; the file keeps its line ends, and the
    // new block's file is made from the template with its originals.
    std::string expected = before;
    // A failed ASSERT in this lambda only returns from the lambda, so the test goes on to the
    // comparison, which then fails as well.
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace(".STRING 3\r\nBank 1A\r\n", ".STRING 3\r\nBanque 1A\r\n");
    // The PO's \n splits the translation into two script lines, each ending in the file's own
    // \r\n.
    replace(".STRING 4\r\nPointer A800:\r\nread from bank 1D\r\n", ".STRING 4\r\nPointeur\r\n[$FE]\r\n");
    EXPECT_EQ(script(), expected);
    const std::string inn = readFile(dir / "Dumps" / "001D8000.txt");
    EXPECT_NE(inn.find(".STRING 0\r\nAubergiste :\r\nUne chambre co\xC3\xBBte 50 pi\xC3\xA8" "ces.\r\nOui ou non, voyageur ?\r\n.ENDS\r\n// Innkeeper:"),
              std::string::npos)
        << inn;
    // Every 001B8000 entry was left untranslated, so no script file is made for it.
    EXPECT_FALSE(std::filesystem::exists(dir / "Dumps" / "001B8000.txt"));
}

TEST_F(PoCli, UnknownEntriesAreSkippedWithExitOneAndABrokenFileWritesNothing)
{
    ASSERT_EQ(twin("po export demo.sfc demo-blocks.txt out.po").status, 0);
    // Entry 2's translation would put ".ENDS" at the start of a line, which would end its section
    // early, so only that entry is refused.
    std::string po = withTranslations(readFile(dir / "out.po"), {{"001A8000 3", "Banque"}, {"001A8000 2", "a\\n.ENDS"}});
    // Block 001A8000 has 9 strings (0 to 8, as the stats test counts), so "001A8000 9" is one past
    // the end; "nonsense" names no block and string at all.
    po += "\nmsgctxt \"001A8000 9\"\nmsgid \"x\"\nmsgstr \"y\"\n\nmsgctxt \"nonsense\"\nmsgid \"x\"\nmsgstr \"y\"\n";
    writeFile(dir / "in.po", po);
    Outcome run = twin("po import demo.sfc demo-blocks.txt in.po");
    // Skipped entries make the status 1, but the entries that are good are still written.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: Skipped msgctxt \"001A8000 9\" names no string\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Error: Skipped msgctxt \"nonsense\" names no string\n"), std::string::npos);
    EXPECT_NE(run.err.find("Error: Skipped msgctxt \"001A8000 2\": the translation a line starts with .ENDS"),
              std::string::npos);
    // The good entry still went in.
    EXPECT_NE(script().find(".STRING 3\r\nBanque\r\n.ENDS"), std::string::npos);

    const std::string before = script();
    // A file that does not parse writes nothing at all, not even its good entry, and prints
    // nothing to stdout.
    writeFile(dir / "broken.po", withTranslations(readFile(dir / "out.po"), {{"001A8000 3", "Bank"}}) + "msgid \"open\n");
    run = twin("po import demo.sfc demo-blocks.txt broken.po");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: Nothing was imported from"), std::string::npos) << run.err;
    EXPECT_EQ(script(), before);
    EXPECT_EQ(run.out, "");
}

TEST_F(PoCli, AFileRewrittenByGettextsToolsImportsToTheSameScripts)
{
    if (!haveProgram("msgcat")) GTEST_SKIP() << "msgcat is not installed";
    ASSERT_EQ(twin("po export demo.sfc demo-blocks.txt out.po").status, 0);
    writeFile(dir / "in.po", withTranslations(readFile(dir / "out.po"),
                                              {{"001A8000 3", "Une banque tr\xC3\xA8s tr\xC3\xA8s longue, qui ne tient pas"},
                                               {"001D8000 1", "Tu as [$FC0105] !\\nObjets : [$FC0200]"}}));
    // Two copies of the scripts: one imports our file, the other the same
    // file sorted and wrapped at another width by msgcat.
    std::filesystem::copy(dir / "Dumps", dir / "Other", std::filesystem::copy_options::recursive);
    const Outcome cat =
        runInShell("cd " + shellQuoted(dir.str()) + " && msgcat --sort-output --width=30 in.po -o rewritten.po");
    ASSERT_EQ(cat.status, 0) << cat.err;
    // This shows that msgcat really sorted and rewrapped the file; otherwise the comparison below
    // would prove nothing.
    ASSERT_NE(readFile(dir / "rewritten.po"), readFile(dir / "in.po"));
    EXPECT_EQ(twin("po import demo.sfc demo-blocks.txt in.po").status, 0);
    // With --scripts the import reads and writes the Other copy instead of Dumps.
    EXPECT_EQ(twin("po import demo.sfc demo-blocks.txt rewritten.po --scripts Other").status, 0);
    for (const char* name : {"001A8000.txt", "001D8000.txt"})
        EXPECT_EQ(readFile(dir / "Other" / name), readFile(dir / "Dumps" / name)) << name;
    // The demo's script is plain ASCII: the letters go in as the editor
    // saves them, one Latin-1 byte each.
    EXPECT_NE(script().find("Une banque tr\xE8s"), std::string::npos);
}

TEST_F(PoCli, CheckAndStatsReadThePoFileAsTheyReadTheScripts)
{
    ASSERT_EQ(twin("po export demo.sfc demo-blocks.txt out.po").status, 0);
    // The exported file measures as the scripts do.
    const Outcome scripts = twin("check demo.sfc demo-blocks.txt");
    const Outcome po = twin("check demo.sfc demo-blocks.txt --po out.po");
    // Status 1 because the export's own sections already have fit problems, such as entry 6's line
    // at 552 px.
    EXPECT_EQ(po.status, 1);
    EXPECT_EQ(po.out, scripts.out);
    EXPECT_EQ(po.err, scripts.err);

    // Entry 6's text is too long but fuzzy, so neither check nor stats takes it as a translation.
    // The emptied entries 1 to 5 count as untranslated.
    writeFile(dir / "fits.po", withTranslations(readFile(dir / "out.po"),
                                                {{"001A8000 0", "Bonjour"}, {"001A8000 1", ""}, {"001A8000 2", ""},
                                                 {"001A8000 3", ""}, {"001A8000 4", ""}, {"001A8000 5", ""},
                                                 {"001A8000 6", "Trop long pour la fenetre"}, {"001A8000 8", "ok"}},
                                                {"001A8000 6"}));
    const Outcome clean = twin("check demo.sfc demo-blocks.txt --po fits.po");
    EXPECT_EQ(clean.status, 0) << clean.err << clean.out;
    EXPECT_EQ(clean.out, "");

    const Outcome stats = twin("stats demo.sfc demo-blocks.txt --po fits.po");
    EXPECT_EQ(stats.status, 0) << stats.err;
    // Only "Bonjour" and "ok" count: 2 strings and one word each, so 2 words. The three blocks add
    // up to 9 + 4 + 2 = 15 strings.
    EXPECT_EQ(stats.out, "001A8000: 2 of 9 strings translated, 2 words, 0 fit problems.\n"
                         "001D8000: 0 of 4 strings translated, 0 words, 0 fit problems.\n"
                         "001B8000: 0 of 2 strings translated, 0 words, 0 fit problems.\n"
                         "Total: 2 of 15 strings translated, 2 words, 0 fit problems.\n");
    const Outcome json = twin("stats demo.sfc demo-blocks.txt --json");
    EXPECT_EQ(json.status, 0) << json.err;
    // Without --po, stats reads the scripts themselves, where 8 of block 001A8000's 9 sections
    // hold text.
    EXPECT_NE(json.out.find("{\"block\": \"001A8000\", \"strings\": 9, \"translated\": 8, \"words\": "), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"total\": {\"strings\": 15, \"translated\": 8, "), std::string::npos) << json.out;
    // --po and --scripts together are refused with status 2.
    EXPECT_EQ(twin("stats demo.sfc demo-blocks.txt --po fits.po --scripts Dumps").status, 2);
}


// The translation checks, each off until asked for: codes kept, the
// glossary, and spelling with a tiny dictionary made here.
class TranslationChecksCli : public DemoFolderCli {
protected:
    TranslationChecksCli()
    {
        // With block 001A8000's script removed, only 001D8000's two sections are checked, which
        // keeps each expected report short.
        std::filesystem::remove(dir / "Dumps" / "001A8000.txt");
        writeFile(dir / "Dumps" / "001D8000.txt",
                  std::string(".STRING 0\r\nAubergiste : une chambr\r\ncoute 50 pieces.[COLOR]Oui\r\n.ENDS\r\n"
                              "// Innkeeper:\r\n.STRING 1\r\nTu as [$FC0105] !\r\nObjets : [$FC0200]\r\n.ENDS\r\n"));
        writeFile(dir / "glossary.tsv", std::string("# term\ttranslation\r\nInnkeeper\tAubergiste\tthe inn's owner\r\n"
                                                    "gold\tpi\xC3\xA8" "ces\r\nroom\tchambre\r\nnot a line\r\n"));
        writeFile(dir / "xx_TEST.aff", std::string("SET UTF-8\n"));
        // The .dic file's first line, 7, is the count of words that follow. The .aff file declares
        // them UTF-8.
        writeFile(dir / "xx_TEST.dic", std::string("7\naubergiste\nune\nchambre\nco\xC3\xBBte\npi\xC3\xA8" "ces\noui\ntu\n"));
        // The two directives added to the data file make check find the glossary and the xx_TEST
        // dictionary in the copied folder.
        writeFile(dir / "demo-blocks.txt",
                  readFile(dir / "demo-blocks.txt") + ".GLOSSARY glossary.tsv\n.LANGUAGE xx_TEST\n");
    }
};

TEST_F(TranslationChecksCli, EachKindIsReportedOnlyWhenAskedFor)
{
    // Both lines are measured against 128 px: 184 − 56 and 152 − 24.
    const std::string fit = "001D8000 0 1: 184 px wide, 56 px over\n001D8000 0 2: 152 px wide, 24 px over\n";
    Outcome run = twin("check demo.sfc demo-blocks.txt");
    EXPECT_EQ(run.out, fit);

    // The demo's originals break their lines with FD ([BR]); a section's
    // line end compiles to FE, so a translation that keeps the lines but not
    // the code is reported.
    const std::string codes =
        "001D8000 0 1: codes differ: [CHOICE]/[BR]: 2 in the original, 0 in the translation; "
        "colours [COLOR] [COLOR] in the original, [COLOR] in the translation\n";
    run = twin("check demo.sfc demo-blocks.txt --codes");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, fit + codes + "001D8000 1 1: codes differ: [CHOICE]/[BR]: 1 in the original, 0 in the translation\n");
    // [CHOICE] compiles to FD.
    writeFile(dir / "Dumps" / "001D8000.txt",
              std::string(".STRING 0\r\nAubergiste : une chambr\r\ncoute 50 pieces.[COLOR]Oui\r\n.ENDS\r\n"
                          ".STRING 1\r\nTu as [$FC0105] ![CHOICE]Objets : [$FC0200]\r\n.ENDS\r\n"));
    // Once string 1's lines are joined by [CHOICE], its count matches the original, and only
    // string 0's report remains.
    run = twin("check demo.sfc demo-blocks.txt --codes");
    EXPECT_EQ(run.out, fit + codes);

    run = twin("check demo.sfc demo-blocks.txt --glossary");
    // "Aubergiste" is in the text, so Innkeeper is not reported. "chambr" does not contain
    // "chambre" and "pieces" is not "pièces", so room and gold are.
    EXPECT_EQ(run.out, fit +
                           "001D8000 0 1: glossary: \"gold\" is translated \"pi\xC3\xA8" "ces\", which the translation lacks\n"
                           "001D8000 0 1: glossary: \"room\" is translated \"chambre\", which the translation lacks\n");
    EXPECT_NE(run.err.find("Warning: " + (dir / "glossary.tsv").string() +
                           ", line 5 has no term and translation separated by a tab."),
              std::string::npos)
        << run.err;

    // Words the dictionary lacks, never numbers or codes; the project's own
    // words count as known.
    writeFile(dir / "project.dic", std::string("Objets\n"));
    // project.dic is written before the skip, and the spelling check then finds "Objets" there.
    if (twinLacks("spelling")) GTEST_SKIP() << "the twin under test checks no spelling (the Windows build has no Hunspell)";
    run = twin("check demo.sfc demo-blocks.txt --spell");
    // "Tu", "Oui" and "Aubergiste" match the dictionary's lowercase words; "50" and the codes are
    // never looked up.
    EXPECT_EQ(run.out, fit + "001D8000 0 1: misspelled \"chambr\"\n001D8000 0 2: misspelled \"coute\", \"pieces\"\n"
                             "001D8000 1 1: misspelled \"as\"\n");

    // The PO file's translations get the same checks.
    if (!twinLacks("po")) {
        ASSERT_EQ(twin("po export demo.sfc demo-blocks.txt out.po").status, 0);
        EXPECT_EQ(twin("check demo.sfc demo-blocks.txt --po out.po --codes --glossary --spell").out,
                  twin("check demo.sfc demo-blocks.txt --codes --glossary --spell").out);
    }

    // The missing dictionary stops the check before any report, so even the fit lines above are
    // missing from stdout.
    run = twin("check demo.sfc demo-blocks.txt --spell --language zz_ZZ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Error: No spelling dictionary for \"zz_ZZ\" is installed (looked in " + dir.str()),
              std::string::npos)
        << run.err;
}

}  // namespace
