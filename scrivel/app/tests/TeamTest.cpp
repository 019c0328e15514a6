// Translating as a team in the desktop program: the Glossary dock with the
// current string's terms, the spell checking of the text editor, View >
// Check Codes, and File > Export PO File... and Import PO File...

#include "TeamTest.h"

#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <functional>

#include "GuiFixture.h"
#include "SpellHighlighter.h"
#include "script/PoReader.h"
#include "script/SpellChecker.h"

namespace scrivel::app::testing {

namespace {

const std::filesystem::path DemoDir = SCRIVEL_DEMO_DIR;

struct TeamFixture : GuiFixture {
    explicit TeamFixture(const std::string& extraLines = {}, const std::function<void(GuiFixture&)>& before = {})
    {
        for (const char* name : {"demo.sfc", "demo.tbl"}) std::filesystem::copy_file(DemoDir / name, dir / name);
        testing_support::writeFile(dir / "demo-blocks.txt",
                                   testing_support::readFile(DemoDir / "demo-blocks.txt") + extraLines);
        std::filesystem::create_directory(dir / "Dumps");
        testing_support::writeFile(dir / "Dumps" / "001A8000.txt",
                                   std::string(".STRING 0\r\nWelcome, travler!\r\n.ENDS\r\n// Welcome, traveller!\r\n"
                                               ".STRING 1\r\nCodes[COLOR$02]on\r\n.ENDS\r\n"));
        if (before) before(*this);
        platform.queueChoice(path("demo.sfc"));
        platform.queueChoice(path("demo-blocks.txt"));
        form->menu.openRom->trigger();
        settle();
    }
};

// Whether the line's text from column start on is underlined as misspelled.
bool underlinedAt(const QTextBlock& block, int start)
{
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.start == start && range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) return true;
    return false;
}

}  // namespace

void TeamTest::glossaryDockAndSpellingFollowTheCurrentString()
{
    TeamFixture f(".GLOSSARY glossary.tsv\n.LANGUAGE xx_TEST\n", [](GuiFixture& g) {
        testing_support::writeFile(g.dir / "glossary.tsv", std::string("traveller\tvoyageur\tthe hero\ndemo\tdémo\n"));
        testing_support::writeFile(g.dir / "xx_TEST.aff", std::string("SET UTF-8\nTRY aeiourlt\n"));
        testing_support::writeFile(g.dir / "xx_TEST.dic", std::string("3\nwelcome\ntraveller\ncodes\n"));
    });

    GlossaryDock* dock = f.form->glossaryDock;
    QVERIFY(!dock->isHidden());
    QCOMPARE(dock->objectName(), QStringLiteral("GlossaryDock"));
    QCOMPARE(dock->list->count(), 2);  // string 0's original: "Welcome, traveller! This is the demo..."
    QCOMPARE(dock->list->item(0)->text(), QStringLiteral("traveller \u2192 voyageur  (the hero)"));

    // Double-clicking a term inserts its translation at the caret.
    QTextCursor caret(f.memo().document()->findBlockByNumber(1));
    caret.movePosition(QTextCursor::EndOfBlock);
    f.memo().setTextCursor(caret);
    QListWidget* list = dock->list;
    emit list->itemDoubleClicked(list->item(0));  // the window is not shown: no mouse
    f.settle();
    QCOMPARE(f.memo().document()->findBlockByNumber(1).text(), QStringLiteral("Welcome, travler!voyageur"));

    // The misspelled word of the translated line is underlined; the same in
    // the original's "// " line is not, nor the marker or a code.
    const QTextBlock line = f.memo().document()->findBlockByNumber(1);
    // (The Windows build checks no spelling.)
    QVERIFY(underlinedAt(line, 9) || !scrivel::script::spellingBuiltIn());  // "travler"
    QVERIFY(!underlinedAt(line, 0));  // "Welcome"
    const QTextBlock original = f.memo().document()->findBlockByNumber(3);
    QCOMPARE(original.text(), QStringLiteral("// Welcome, traveller!"));
    QVERIFY(original.layout()->formats().isEmpty());
    QVERIFY(SpellHighlighter::isTranslatedLine(QStringLiteral("Codes"), 1));
    QVERIFY(!SpellHighlighter::isTranslatedLine(QStringLiteral(".STRING 2"), 1));
    QVERIFY(!SpellHighlighter::isTranslatedLine(QStringLiteral("Codes"), 0));

    // Another string shows its own terms (none here).
    f.form->stringListBox->setCurrentRow(3);
    f.settle();
    QCOMPARE(list->count(), 0);
}

void TeamTest::poFilesGoOutAndComeBackThroughTheFileMenu()
{
    TeamFixture f;
    f.platform.queueChoice(f.path("out.po"));
    f.form->menu.exportPoFile->trigger();
    f.settle();
    const std::string po = testing_support::readFile(f.dir / "out.po");
    // The original's line breaks (FD) are written as [BR], which compiles back to FD.
    QVERIFY(po.find("msgctxt \"001A8000 0\"\nmsgid \"\"\n\"Welcome, traveller![BR]This is the demo[BR]of the editor.\\n\"") !=
            std::string::npos);
    QVERIFY(po.find("msgstr \"Welcome, travler!\"") != std::string::npos);

    // View > Check Codes adds the codes kept to the Check Fit list.
    f.form->menu.checkFit->trigger();
    f.settle();
    QListWidget* problems = f.form->fitListWindow->findChild<QListWidget*>(QStringLiteral("FitList"));
    QVERIFY(problems->findItems(QStringLiteral("001A8000 1 1: codes differ"), Qt::MatchStartsWith).isEmpty());
    f.form->menu.checkCodes->trigger();
    f.settle();
    QVERIFY(f.form->state().checks.checkCodes);
    QVERIFY(!problems->findItems(QStringLiteral("001A8000 1 1: codes differ"), Qt::MatchStartsWith).isEmpty());
    // The status panel tells it for the current string while its translation is shown.
    f.form->stringListBox->setCurrentRow(1);
    f.settle();
    if (!f.form->state().checks.showTranslation) f.form->menu.showTranslation->trigger();
    f.settle();
    QCOMPARE(f.form->statusText(2), QStringLiteral("Line 1: codes differ from the original's"));

    if (!scrivel::script::poFilesReadable()) QSKIP("this build reads no PO files (the Windows build has no libgettextpo)");
    // A translation coming in while the editor holds unsaved text is refused.
    std::string changed = po;
    changed.replace(changed.find("msgstr \"Welcome, travler!\""), 26, "msgstr \"Bienvenue !\"");
    testing_support::writeFile(f.dir / "in.po", changed);
    f.memo().moveCursor(QTextCursor::End);
    f.memo().insertPlainText(QStringLiteral("x"));
    f.platform.clearRecords();
    f.platform.queueChoice(f.path("in.po"));
    f.form->menu.importPoFile->trigger();
    f.settle();
    QCOMPARE(f.platform.messages().size(), size_t(1));
    QVERIFY(f.platform.messages()[0].find("001A8000.txt is open in the Text Editor with unsaved changes") !=
            std::string::npos);

    // Saved, it comes in and the editor shows the file as the import left it.
    f.form->menu.saveTextFile->trigger();
    f.platform.queueChoice(f.path("in.po"));
    f.form->menu.importPoFile->trigger();
    f.settle();
    QVERIFY(testing_support::readFile(f.dir / "Dumps" / "001A8000.txt").find(".STRING 0\r\nBienvenue !\r\n.ENDS") !=
            std::string::npos);
    QCOMPARE(f.memo().document()->findBlockByNumber(1).text(), QStringLiteral("Bienvenue !"));
    QVERIFY(!f.memo().modified());
}

}  // namespace scrivel::app::testing
