// View > Check Fit... with its list, Edit > Rewrap Section, and status panel
// 2 telling whether the current string fits.

#include "FitTest.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "GuiFixture.h"

namespace scrivel::app::testing {

namespace {

// Writes the scripts before the ROM is opened, so the editor reads these files instead of making
// templates; Dumps must exist first.
void writeScripts(GuiFixture& f, const std::string& block0, const std::string& block1)
{
    std::filesystem::create_directory(f.dir / "Dumps");
    testing_support::writeFile(f.scriptPath(0x1A8000), block0);
    testing_support::writeFile(f.scriptPath(0x1A8100), block1);
}

void clickRow(QListWidget* list, int row)
{
    // A real mouse click on the row's centre goes through the list's click handling, which
    // setCurrentRow does not.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

void FitTest::checkFitListGoesToTheProblem()
{
    GuiFixture f;
    // Only string 2's eighteen A's and string 5's line ending in [KEY] are problems, which gives
    // two entries; string 4's empty section and the short lines pass.
    writeScripts(f, ".STRING 0\r\nfits\r\n.ENDS\r\n.STRING 2\r\nAAAAAAAAAAAAAAAAAA\r\n.ENDS\r\n",
                 "// header\r\n.STRING 4\r\n\r\n.ENDS\r\n.STRING 5\r\nok\r\nHi[KEY]\r\n.ENDS\r\n");
    f.openRom();
    f.form->menu.checkFit->trigger();
    f.settle();

    FitListWindow* window = f.form->fitListWindow;
    QVERIFY(window->isVisible());
    QListWidget* list = window->findChild<QListWidget*>(QStringLiteral("FitList"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    // The entry gives the block, the string and the line within the section: 18 characters at 8 px
    // make 144 px, 16 over a width of 128.
    QCOMPARE(list->item(0)->text(), QStringLiteral("001A8000 2 1: 144 px wide, 16 px over"));
    QCOMPARE(list->item(1)->text(),
             QStringLiteral("001A8100 5 2: ends in [KEY] (F6), which takes the byte after it: the game reads on "
                            "past the line"));
    QCOMPARE(window->summary->text(), QStringLiteral("2 problems."));

    // Choosing an entry selects its block and string and puts the caret on its line.
    clickRow(list, 1);
    f.settle();
    QCOMPARE(f.form->blockListBox->selected(), 1);
    QCOMPARE(f.form->stringListBox->selected(), 5);
    QCOMPARE(f.form->state().currentString, 5);
    QCOMPARE(f.memo().textCursor().blockNumber(), 6);
    QCOMPARE(f.memo().textCursor().block().text(), QStringLiteral("Hi[KEY]"));

    clickRow(list, 0);
    f.settle();
    QCOMPARE(f.form->blockListBox->selected(), 0);
    QCOMPARE(f.form->stringListBox->selected(), 2);
    QCOMPARE(f.memo().textCursor().block().text(), QStringLiteral("AAAAAAAAAAAAAAAAAA"));
}

void FitTest::rewrapSectionIsOneUndoableEdit()
{
    GuiFixture f;
    // 30 characters at 8 px make 240 px, which is 112 over the 128 px width reported below.
    writeScripts(f, ".STRING 0\r\nThe quick brown fox jumps over\r\nfits\r\n.ENDS\r\n", "");
    f.openRom();
    QLabel* panel = f.form->findChild<QLabel*>(QStringLiteral("StatusPanel2"));
    QVERIFY(panel);
    // The fit panel stays empty until the preview is on.
    QCOMPARE(panel->text(), QString());

    f.form->menu.showTranslation->trigger();
    f.settle();
    QCOMPARE(f.form->statusText(2), QStringLiteral("Line 1: 112 px over"));
    // The two panels the window always had keep their texts.
    QCOMPARE(f.form->statusText(1), QStringLiteral("Control Codes: Visible | VWF: Inactive"));

    const QString before = f.memo().toPlainText();
    GuiFixture::activate(f.form.get());
    QTest::keyClick(f.form.get(), Qt::Key_R, Qt::ControlModifier);
    f.settle();
    const QString rewrapped = QStringLiteral(".STRING 0\nThe quick brown\nfox jumps over\nfits\n.ENDS");
    // "The quick brown" is 120 px and fits; adding " fox" would make it 152 px.
    QCOMPARE(f.memo().toPlainText(), rewrapped);
    QVERIFY(f.memo().modified());
    QCOMPARE(f.form->statusText(2), QStringLiteral("Fits"));

    // One undo restores the whole section, so the rewrap was a single edit.
    f.memo().undo();
    f.settle();
    QCOMPARE(f.memo().toPlainText(), before);
    QCOMPARE(f.form->statusText(2), QStringLiteral("Line 1: 112 px over"));

    // The shortcut also acts while the text editor is the active window.
    GuiFixture::activate(f.form->textEditorWindow);
    // After the undo the text is as before, so the same rewrap is expected.
    QTest::keyClick(&f.memo(), Qt::Key_R, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.memo().toPlainText(), rewrapped);

    // Without the preview the panel is empty.
    f.form->menu.showTranslation->trigger();
    f.settle();
    QCOMPARE(f.form->statusText(2), QString());
}

}  // namespace scrivel::app::testing
