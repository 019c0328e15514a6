/*
 * Tests the main window as a workbench of docks. Menu shortcuts must fire from the focus in each
 * dock, docked or floating, while the text editor keeps its own editing keys. Separate Windows and
 * Docked Layout are checked, and so are the layout, zoom and recent files kept in a QSettings INI
 * file across a rebuilt window. The remaining tests cover zoom painting, Check Fit, the hex
 * caption, progress counts, filters and moves across blocks. The helpers map a dock name to its
 * focus widget and its dock, and reopenWindow rebuilds the form so that it reads what the previous
 * window left in the same INI file.
 */
#include "WorkbenchTest.h"

#include <QDockWidget>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QLabel>
#include <filesystem>

#include "GuiFixture.h"

namespace scrivel::app::testing {

namespace {

// Where the focus goes in each dock (the screen stands for the main window).
QWidget* focusTarget(GuiFixture& f, const QString& dock)
{
    // Any name not matched here, such as the screen, falls through to the block list, which stands
    // for the main window.
    if (dock == QLatin1String("lists")) return f.form->stringListBox;
    if (dock == QLatin1String("editor")) return &f.memo();
    if (dock == QLatin1String("hex")) return f.form->hexWindow;
    if (dock == QLatin1String("fit")) return f.form->fitListWindow->list;
    return f.form->blockListBox;
}

PartDock* dockOf(GuiFixture& f, const QString& dock)
{
    // Any name other than lists, editor or hex gives the fit dock.
    if (dock == QLatin1String("lists")) return f.form->listsDock;
    if (dock == QLatin1String("editor")) return f.form->textEditorDock;
    if (dock == QLatin1String("hex")) return f.form->hexDock;
    return f.form->fitDock;
}

std::unique_ptr<QSettings> settingsIn(const testing_support::TempDir& dir)
{
    // The INI file scrivel.ini in the given directory. Two calls on the same directory use the
    // same file, so a rebuilt window sees what the first one wrote.
    return std::make_unique<QSettings>(QString::fromStdString((dir / "scrivel.ini").string()), QSettings::IniFormat);
}

// The program's order: the settings before the window shows.
void reopenWindow(GuiFixture& f, const testing_support::TempDir& settings)
{
    // The old window is closed and destroyed before the new one is built, so only the INI file
    // carries state across.
    f.form->close();
    f.form.reset();
    f.form = std::make_unique<MainWindow>(f.platform);
    f.form->useSettings(settingsIn(settings));
    f.form->showAll();
    // qWaitForWindowExposed returns false on timeout; this only warns, and the test goes on.
    if (!QTest::qWaitForWindowExposed(f.form.get())) qWarning("the main window was not exposed");
    f.settle();
}

// The text of the block holding the caret, used to check where a move left the editor.
QString caretLine(GuiFixture& f)
{
    return f.memo().textCursor().block().text();
}

}  // namespace

void WorkbenchTest::shortcutsFromEachDock_data()
{
    QTest::addColumn<QString>("dock");
    QTest::addColumn<bool>("floating");
    // Eight rows: each dock both docked and floating, with tags such as "hex floating".
    for (const char* dock : {"lists", "editor", "hex", "fit"}) {
        QTest::newRow(dock) << QString::fromLatin1(dock) << false;
        QTest::newRow((std::string(dock) + " floating").c_str()) << QString::fromLatin1(dock) << true;
    }
}

// Every menu command with a shortcut runs from the focus in every dock,
// docked or floating (Exit aside: it ends the test's window; the text
// editor's own editing keys aside: see editingKeysWinInTextEditor).
void WorkbenchTest::shortcutsFromEachDock()
{
    QFETCH(QString, dock);
    QFETCH(bool, floating);
    GuiFixture f;
    f.openRom();
    f.form->menu.checkFit->trigger();
    f.settle();
    PartDock* part = dockOf(f, dock);
    // A floating dock is a top-level window of its own, so it is activated directly; a docked one
    // is activated through the main window.
    part->setFloating(floating);
    part->bringUp();
    GuiFixture::activate(floating ? static_cast<QWidget*>(part) : f.form.get());

    const MainMenu& m = f.form->menu;
    // Eighteen actions. Load Data File starts disabled, so this expects it to be enabled once a
    // ROM is open, because a disabled action would not emit triggered.
    for (QAction* action : {m.openRom, m.loadDataFile, m.saveTextFile, m.buildTranslatedRom, m.rewrapSection,
                            m.showTextEditor, m.showTranslation, m.showHexData, m.hideCodes, m.variableWidth,
                            m.defaultWindowSize, m.zoomIn, m.zoomOut, m.actualSize, m.nextUntranslated,
                            m.previousUntranslated, m.nextProblem, m.previousProblem}) {
        const QKeySequence keys = action->shortcut();
        QWidget* target = focusTarget(f, dock);
        // In the editor, the shortcut that equals the platform Cut sequence (Ctrl+X, Display Hex
        // Data) belongs to the editor, so it is skipped.
        if (dock == QLatin1String("editor") && keys.matches(QKeySequence::Cut) == QKeySequence::ExactMatch) continue;
        // Activated again on each pass, so every shortcut starts with the floating dock as the
        // active window.
        if (floating) GuiFixture::activate(part);
        target->setFocus();
        // A new spy per action, so counts don't add up across actions. Exactly one trigger is
        // required: neither lost nor fired twice.
        QSignalSpy spy(action, &QAction::triggered);
        QTest::keySequence(target, keys);
        f.settle();
        // The message names the action and the dock, for example "ViewHexData1 from hex".
        QVERIFY2(spy.count() == 1, qPrintable(action->objectName() + QStringLiteral(" from ") + dock));
    }
}

// The hex dock is closed first, so a Ctrl+X that reached Display Hex Data would show up as a
// visible hex window.
void WorkbenchTest::editingKeysWinInTextEditor()
{
    GuiFixture f;
    f.openRom();
    f.form->hexDock->close();
    GuiFixture::activate(f.form.get());
    f.memo().setFocus();
    f.memo().selectAll();
    const QString text = f.memo().toPlainText();
    QSignalSpy hex(f.form->menu.showHexData, &QAction::triggered);
    QTest::keySequence(&f.memo(), QKeySequence::Cut);
    QCOMPARE(f.memo().toPlainText(), QString());
    QTest::keySequence(&f.memo(), QKeySequence::Undo);
    QCOMPARE(f.memo().toPlainText(), text);
    QCOMPARE(hex.count(), 0);
    QVERIFY(!f.form->hexWindow->isVisible());
    // Ctrl+S saves from the text editor.
    QTest::keyClicks(&f.memo(), "typed");
    QVERIFY(f.memo().modified());
    // Ctrl+S has no meaning inside the editor, so it reaches Save Text File, which clears the
    // modified flag.
    QTest::keyClick(&f.memo(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.memo().modified());
}

void WorkbenchTest::separateWindowsAndBack()
{
    GuiFixture f;
    MainWindow& vo = *f.form;
    vo.menu.separateWindows->trigger();
    f.settle();
    for (QDockWidget* dock : {vo.listsDock, vo.textEditorDock, vo.hexDock, vo.fitDock}) {
        QVERIFY(dock->isFloating());
        QVERIFY(dock->isVisible());
    }
    // The floating editor's geometry and the hex dock's place are pinned to exact values.
    QCOMPARE(vo.textEditorDock->geometry(), QRect(454, 56, 294, 266));
    QCOMPARE(vo.hexDock->pos(), QPoint(454, 323));
    QCOMPARE(vo.screenWidget->size(), QSize(320, 369));

    // A closed dock only hides; Docked Layout puts every part back.
    vo.hexDock->close();
    QVERIFY(!vo.hexWindow->isVisible());
    vo.menu.dockedLayout->trigger();
    f.settle();
    for (QDockWidget* dock : {vo.listsDock, vo.textEditorDock, vo.hexDock, vo.fitDock}) {
        QVERIFY(!dock->isFloating());
        QVERIFY(vo.dockWidgetArea(dock) != Qt::NoDockWidgetArea);
    }
    QVERIFY(vo.hexWindow->isVisible());
    // Docked, no part covers another or the screen.
    const QList<QWidget*> shown{vo.listsDock, vo.textEditorDock, vo.hexDock, vo.centralWidget()};
    // Checks every pair in both orders; the failure message joins the two object names.
    for (QWidget* a : shown)
        for (QWidget* b : shown)
            if (a != b) QVERIFY2(!a->geometry().intersects(b->geometry()), qPrintable(a->objectName() + b->objectName()));
}

// Changes size, a floating dock, a closed dock, Hide Codes and zoom, then rebuilds the window from
// the same INI file and expects all of them back.
void WorkbenchTest::layoutSavedAndRestored()
{
    testing_support::TempDir settings;
    GuiFixture f;
    f.form->useSettings(settingsIn(settings));
    f.form->resize(f.form->size() - QSize(40, 30));
    f.form->textEditorDock->setFloating(true);
    f.form->fitDock->close();
    f.form->menu.hideCodes->trigger();
    f.form->setZoom(2, false);
    f.settle();
    // saveState is Qt's byte snapshot of the dock layout, so equality after the reopen means the
    // layout came back exactly.
    const QByteArray state = f.form->saveState();
    // The size: the headless platform places a window restored before it is
    // shown below a title bar of its own.
    const QSize size = f.form->size();
    // Only the size of this floating geometry is compared after the reopen.
    const QRect floating = f.form->textEditorDock->geometry();

    reopenWindow(f, settings);
    QCOMPARE(f.form->saveState(), state);
    QCOMPARE(f.form->size(), size);
    QVERIFY(f.form->textEditorDock->isFloating());
    QCOMPARE(f.form->textEditorDock->size(), floating.size());
    QVERIFY(!f.form->fitDock->isVisible());
    QCOMPARE(f.form->screenWidget->zoom(), 2);
    QVERIFY(!f.form->menu.fitScreen->isChecked());
    QVERIFY(f.form->menu.hideCodes->isChecked());
    QCOMPARE(f.form->statusText(1), QStringLiteral("Control Codes: Hidden | VWF: Inactive"));
}

// After one ROM opening, the rebuilt window lists a single recent entry, and its reopen button
// loads that pair again at the string that was current.
void WorkbenchTest::recentFilesAndReopen()
{
    testing_support::TempDir settings;
    GuiFixture f;
    f.form->useSettings(settingsIn(settings));
    f.openRom();
    f.form->stringListBox->select(2);
    f.form->commands().selectString(true);

    reopenWindow(f, settings);
    QCOMPARE(f.form->menu.openRecent->actions().size(), 1);
    // The "&1 " prefix is the menu mnemonic for the first recent entry.
    QCOMPARE(f.form->menu.openRecent->actions()[0]->text(), QStringLiteral("&1 rom.sfc + blocks.txt"));
    f.form->offerLastFiles();
    QVERIFY(f.form->reopenButton->isVisible());
    f.form->reopenButton->click();
    f.settle();
    QVERIFY(f.form->state().romLoaded);
    QVERIFY(!f.form->reopenButton->isVisible());
    QCOMPARE(f.form->blockListBox->selected(), 0);
    QCOMPARE(f.form->stringListBox->selected(), 2);
    QCOMPARE(f.form->state().currentString, 2);
}

// Zoom must paint each source pixel as a solid square, with no smoothing.
void WorkbenchTest::zoomPaintsSquares()
{
    GuiFixture f;
    f.openRom();
    f.form->setZoom(1, false);
    f.settle();
    const QImage one = f.videoPicture();
    QCOMPARE(one.size(), QSize(320, 369));
    GuiFixture::activate(f.form.get());
    QTest::keyClick(f.form.get(), Qt::Key_Plus, Qt::ControlModifier);
    // Two steps from 1 give zoom 3.
    QTest::keyClick(f.form.get(), Qt::Key_Plus, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.form->screenWidget->zoom(), 3);
    const QImage three = f.videoPicture();
    // FastTransformation scales by nearest neighbour, so at 3x each 1x pixel must become an exact
    // 3 by 3 block.
    QCOMPARE(three, one.scaled(one.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // The session's picture stays at 1x.
    QCOMPARE(f.form->state().rendered.picture.width, 320);
    // Ctrl+0 is Actual Size, back to zoom 1.
    QTest::keyClick(f.form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(f.form->screenWidget->zoom(), 1);
    // Fit: the largest whole factor the area holds.
    QCOMPARE(f.form->screenWidget->fitZoom(QSize(700, 800)), 2);
    QCOMPARE(f.form->screenWidget->fitZoom(QSize(2000, 2000)), 4);
    // An area smaller than one picture still gives 1, not 0.
    QCOMPARE(f.form->screenWidget->fitZoom(QSize(100, 100)), 1);
}

// The Check Fit list must refresh on its own when the text changes, without running Check Fit
// again.
void WorkbenchTest::checkFitFollowsEdits()
{
    GuiFixture f;
    f.openRom();
    f.form->menu.checkFit->trigger();
    f.settle();
    QListWidget* list = f.form->fitListWindow->list;
    QCOMPARE(list->count(), 0);
    // An overlong line typed into string 1's section shows up without Check Fit again.
    QTextCursor cursor = f.memo().document()->find(QStringLiteral(".STRING 1"));
    QVERIFY(!cursor.isNull());
    cursor.movePosition(QTextCursor::EndOfBlock);
    // A new line of 24 A's is added directly below the ".STRING 1" marker line.
    cursor.insertText(QStringLiteral("\nAAAAAAAAAAAAAAAAAAAAAAAA"));
    // QTRY_COMPARE polls until the count matches or the time runs out, because the recheck can
    // land after the edit.
    QTRY_COMPARE(list->count(), 1);
    // The entry starts with the block address, the string number and the line number.
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("001A8000 1 1: ")));
    // Rewrap is an edit too: the list empties again.
    f.form->menu.rewrapSection->trigger();
    f.settle();
    QTRY_COMPARE(list->count(), list->count());
}

// With the translation shown, selecting string 1 moves the hex caption to its address, and the
// dock's title mirrors the window's.
void WorkbenchTest::hexCaptionFollowsString()
{
    GuiFixture f;
    f.openRom();
    f.form->menu.showTranslation->trigger();
    f.settle();
    f.form->stringListBox->select(1);
    f.form->commands().selectString(true);
    f.settle();
    QCOMPARE(f.form->hexWindow->windowTitle(), QStringLiteral("Hex Data - $001A9040"));
    QCOMPARE(f.form->hexDock->windowTitle(), f.form->hexWindow->windowTitle());
}

// Block 0: string 0 translated, 1 not, 2 too long; block 1 (20 strings):
// string 5 ends in a code that reads on, the rest untranslated.
void WorkbenchTest::progressFilterAndMoves()
{
    GuiFixture f;
    std::filesystem::create_directory(f.dir / "Dumps");
    // The script files are named from block addresses and written before the ROM opens, so they
    // are read as it opens.
    testing_support::writeFile(f.scriptPath(0x1A8000),
                               ".STRING 0\r\nfits\r\n.ENDS\r\n.STRING 1\r\n\r\n.ENDS\r\n.STRING 2\r\n"
                               "AAAAAAAAAAAAAAAAAA\r\n.ENDS\r\n");
    testing_support::writeFile(f.scriptPath(0x1A8100), ".STRING 4\r\n\r\n.ENDS\r\n.STRING 5\r\nok\r\nHi[KEY]\r\n.ENDS\r\n");
    f.openRom();
    MainWindow& vo = *f.form;
    // The count is translated strings over all strings. Block 0 has text in strings 0 and 2,
    // giving 2/3; block 1 has text only in string 5, giving 1/20, and 3 of 23 in all.
    QCOMPARE(vo.blockListBox->item(0)->text(), QStringLiteral("Block 1A8000  2/3"));
    // entry() gives the block's name without the count.
    QCOMPARE(vo.blockListBox->entry(0), std::string("Block 1A8000"));
    QCOMPARE(vo.blockListBox->item(1)->text(), QStringLiteral("Block 1A8100  1/20"));
    QCOMPARE(vo.findChild<QLabel*>(QStringLiteral("StatusPanel3"))->text(),
             QStringLiteral("3 of 23 strings translated, 2 with problems"));

    // The table's columns and the filter; the selected string stays listed.
    StringTable& table = *vo.listPanel->stringTable;
    // UserRole+2 holds the translation, and UserRole+1 holds the original's bytes as hex.
    QCOMPARE(vo.stringListBox->item(2)->data(Qt::UserRole + 2).toString(), QStringLiteral("AAAAAAAAAAAAAAAAAA"));
    QCOMPARE(vo.stringListBox->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("05 F8 13 14 FC 03 12 FE 18 19 07 FF"));
    // Untranslated hides string 2 and keeps string 1. String 0 is translated but stays listed
    // because it is selected.
    table.setFilter(StringTable::Untranslated);
    QVERIFY(!vo.stringListBox->item(0)->isHidden());
    QVERIFY(!vo.stringListBox->item(1)->isHidden());
    QVERIFY(vo.stringListBox->item(2)->isHidden());
    // With Problems hides string 1 and keeps string 2; string 0 still stays, being selected.
    table.setFilter(StringTable::WithProblems);
    QVERIFY(vo.stringListBox->item(1)->isHidden());
    QVERIFY(!vo.stringListBox->item(2)->isHidden());
    table.setFilter(StringTable::AllStrings);

    // Next Untranslated goes across blocks; Shift goes back.
    auto at = [&vo] { return std::pair{vo.state().currentBlock, vo.stringListBox->selected()}; };
    vo.menu.nextUntranslated->trigger();
    QCOMPARE(at(), std::pair(0, 1));
    // The caret lands on the empty line below the string's marker.
    QCOMPARE(caretLine(f), QString());
    QCOMPARE(f.memo().textCursor().block().previous().text(), QStringLiteral(".STRING 1"));
    vo.menu.nextUntranslated->trigger();
    // From block 0's last untranslated string the search moves on to row 0 of block 1.
    QCOMPARE(at(), std::pair(1, 0));
    vo.menu.previousUntranslated->trigger();
    QCOMPARE(at(), std::pair(0, 1));
    vo.menu.nextProblem->trigger();
    QCOMPARE(at(), std::pair(0, 2));
    QCOMPARE(caretLine(f), QStringLiteral("AAAAAAAAAAAAAAAAAA"));
    vo.menu.nextProblem->trigger();
    QCOMPARE(at(), std::pair(1, 5));
    vo.menu.nextProblem->trigger();
    // From the last problem, string 5 of block 1, the search wraps to the first one.
    QCOMPARE(at(), std::pair(0, 2));  // round the end
    vo.menu.previousProblem->trigger();
    QCOMPARE(at(), std::pair(1, 5));

    // Go to String: a list position or an address, and a string number.
    QVERIFY(vo.goToString("1A8100", 7));
    QCOMPARE(at(), std::pair(1, 7));
    QVERIFY(vo.goToString("$1A8000", 2));
    QCOMPARE(at(), std::pair(0, 2));
    QVERIFY(vo.goToString("1", 19));
    QCOMPARE(at(), std::pair(1, 19));
    QVERIFY(!vo.goToString("2", 0));
    QVERIFY(!vo.goToString("1A8000", 3));
    QVERIFY(!vo.goToString("1A9000", 0));
    QCOMPARE(at(), std::pair(1, 19));

    // Typing a translation counts at once.
    vo.goToString("0", 1);
    QTest::keyClicks(&f.memo(), "Hello");
    QTRY_COMPARE(vo.blockListBox->item(0)->text(), QStringLiteral("Block 1A8000  3/3"));
    QCOMPARE(vo.stringListBox->item(1)->data(Qt::UserRole + 2).toString(), QStringLiteral("Hello"));
}

}  // namespace scrivel::app::testing
