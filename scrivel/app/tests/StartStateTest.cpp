// The three windows as the program starts: captions, places, sizes, panels
// and the menu's items with their states.

#include <QDockWidget>
#include <QStatusBar>
#include <QTest>

#include "GuiFixture.h"
#include "StartStateTest.h"

namespace scrivel::app::testing {

// Checks a fresh main window before any ROM is loaded: its caption, the screen, the status panels,
// every dock part, and the text editor and hex windows.
void StartStateTest::windowsCaptionsAndPlaces()
{
    GuiFixture f;
    // The fixture's form is the main window under test; a new fixture is built in each test
    // function.
    MainWindow& vo = *f.form;
    QCOMPARE(vo.windowTitle(), QStringLiteral("Script Editor: Varkel Osti"));
    QCOMPARE(vo.centralWidget()->objectName(), QStringLiteral("Client"));
    QCOMPARE(vo.screenWidget->size(), QSize(320, 369));
    // The bitmap has the same size as the widget, so the start-up view shows it unscaled, in
    // 16-bit RGB.
    QCOMPARE(vo.screenWidget->bitmap().size(), QSize(320, 369));
    QCOMPARE(vo.screenWidget->bitmap().format(), QImage::Format_RGB16);
    QCOMPARE(vo.statusLine->height(), 19);
    QCOMPARE(vo.blockListBox->font().pixelSize(), 11);
    QVERIFY(vo.blockListBox->font().fixedPitch());
    QCOMPARE(vo.statusText(0), QStringLiteral("Offset: 000000 | PTR: 0000"));
    QCOMPARE(vo.statusText(1), QStringLiteral("Control Codes: Visible | VWF: Inactive"));
    // Width and height are compared separately with defaultSize(), the size that Default Window
    // Size (Ctrl+W) restores.
    QCOMPARE(vo.defaultSize().width(), vo.width());
    QCOMPARE(vo.defaultSize().height(), vo.height());

    // Every part is a dock of the main window, named after it and captioned
    // as it is, docked where the default layout puts it.
    struct Part {
        const char* name;
        const char* caption;
        Qt::DockWidgetArea area;
    };
    for (const Part& part : {Part{"Panel1", "Blocks and Strings", Qt::LeftDockWidgetArea},
                             Part{"TxtForm", "Text Editor", Qt::RightDockWidgetArea},
                             Part{"HexForm", "Hex Data", Qt::BottomDockWidgetArea},
                             Part{"CheckFitForm", "Check Fit", Qt::BottomDockWidgetArea}}) {
        // findChild searches all descendants, so a part is found however deep it sits in its dock.
        auto* widget = vo.findChild<QWidget*>(QString::fromLatin1(part.name));
        // The part's name is the failure message, so a failing row tells which part was missing.
        QVERIFY2(widget, part.name);
        QCOMPARE(widget->windowTitle(), QString::fromLatin1(part.caption));
        // Each dock is named after its part plus "Dock", for example "HexForm" gives
        // "HexFormDock".
        auto* dock = vo.findChild<QDockWidget*>(QString::fromLatin1(part.name) + QStringLiteral("Dock"));
        QVERIFY2(dock, part.name);
        QCOMPARE(dock->windowTitle(), QString::fromLatin1(part.caption));
        // The widget must sit inside its own dock, not merely somewhere in the window.
        QVERIFY(dock->isAncestorOf(widget));
        QVERIFY(!dock->isFloating());
        QCOMPARE(vo.dockWidgetArea(dock), part.area);
    }
    // Hex Data and Check Fit share the bottom area as tabs, and the fit dock is the hex dock's
    // only tab partner.
    QCOMPARE(vo.tabifiedDockWidgets(vo.hexDock), QList<QDockWidget*>{vo.fitDock});
    // Only the presence of these named lists is checked.
    QVERIFY(vo.findChild<QWidget*>(QStringLiteral("bList")));
    QVERIFY(vo.findChild<QWidget*>(QStringLiteral("pList")));

    QWidget& txt = *vo.textEditorWindow;
    QVERIFY(txt.isVisible());
    QCOMPARE(f.memo().font().pixelSize(), 12);
    // Tab moves the focus out of the editor instead of inserting a tab.
    QVERIFY(f.memo().tabChangesFocus());
    QVERIFY(!f.memo().modified());
    // The editor starts unmodified and empty, with no script file loaded.
    QCOMPARE(f.memo().lineCount(), 0);

    QWidget& hex = *vo.hexWindow;
    QVERIFY(hex.isVisible());
    QCOMPARE(hex.size(), QSize(389, 141));
    // Minimum equals maximum, so the hex window cannot be resized.
    QCOMPARE(hex.minimumSize(), hex.maximumSize());
    QWidget* splitter = hex.findChild<QWidget*>(QStringLiteral("Splitter1"));
    QVERIFY(splitter);
    // The splitter is expected to start 3 pixels above the window and to be taller than it (146
    // against 141).
    QCOMPARE(splitter->geometry(), QRect(256, -3, 2, 146));

    // Nothing is drawn before a ROM is loaded: the screen stays black.
    const QImage picture = f.videoPicture();
    // The point sampled lies inside the picture, near its middle.
    QCOMPARE(picture.pixelColor(160, 180), QColor(Qt::black));
}

// One row per menu action: object name, caption with its & mnemonic, shortcut as QKeySequence
// text, start-up enabled state, and whether it is checkable. Load Data File is the only disabled
// row, and four rows are checkable.
void StartStateTest::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("open") << "OpenBinaryTextData1" << "&Open ROM File" << "Ctrl+O" << true << false;
    QTest::newRow("data") << "LoadDataFile" << "Load Text Block Data File" << "Ctrl+F" << false << false;
    QTest::newRow("save") << "SaveTextFile1" << "&Save Text File" << "Ctrl+S" << true << false;
    // An empty string means no shortcut, because an empty QKeySequence prints as "".
    QTest::newRow("all files") << "CreateAllScriptFiles" << "Create All Script Files" << "" << true << false;
    QTest::newRow("build") << "BuildTranslatedRom" << "Build Translated ROM..." << "Ctrl+B" << true << false;
    QTest::newRow("exit") << "Exit1" << "E&xit" << "Alt+X" << true << false;
    QTest::newRow("editor") << "DisplayTextEditor1" << "Display &Text Editor" << "Ctrl+T" << true << false;
    QTest::newRow("dtt") << "DTT" << "&Display Translated Text" << "Ctrl+D" << true << true;
    QTest::newRow("hex") << "ViewHexData1" << "Display He&x Data" << "Ctrl+X" << true << false;
    QTest::newRow("codes") << "HideCodes" << "&Hide Control Codes" << "Ctrl+H" << true << true;
    QTest::newRow("vwf") << "UseVWFRoutine1" << "&Use VWF Routine" << "Ctrl+U" << true << true;
    QTest::newRow("preview font") << "RomInPreviewFont1" << "Draw ROM Text in Preview Font" << "" << true << true;
    QTest::newRow("size") << "DefaultWindowSize1" << "Default Window Size" << "Ctrl+W" << true << false;
    QTest::newRow("rewrap") << "RewrapSection1" << "Rewrap Section" << "Ctrl+R" << true << false;
    QTest::newRow("checkfit") << "CheckFit1" << "Check Fit..." << "" << true << false;
    // "Ctrl++" is how QKeySequence writes Ctrl with the plus key.
    QTest::newRow("zoom in") << "ZoomIn1" << "Zoom &In" << "Ctrl++" << true << false;
    QTest::newRow("zoom out") << "ZoomOut1" << "Zoom &Out" << "Ctrl+-" << true << false;
    QTest::newRow("actual") << "ActualSize1" << "&Actual Size" << "Ctrl+0" << true << false;
    QTest::newRow("separate") << "SeparateWindows1" << "Separate Windows" << "" << true << false;
    QTest::newRow("docked") << "DockedLayout1" << "Docked Layout" << "" << true << false;
    QTest::newRow("untranslated") << "NextUntranslated1" << "Next Untranslated" << "Ctrl+J" << true << false;
    QTest::newRow("back untranslated") << "PreviousUntranslated1" << "Previous Untranslated" << "Ctrl+Shift+J" << true << false;
    QTest::newRow("problem") << "NextProblem1" << "Next Problem" << "F8" << true << false;
    QTest::newRow("back problem") << "PreviousProblem1" << "Previous Problem" << "Shift+F8" << true << false;
    QTest::newRow("go to") << "GoToString1" << "Go to String..." << "Ctrl+G" << true << false;
}

// Runs once per row from menuItems_data, each time with a fresh window.
void StartStateTest::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    GuiFixture f;
    auto* action = f.form->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(), shortcut);
    // WindowShortcut makes a shortcut fire only while its own top-level window is active.
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
    // Nothing starts checked, including the four checkable items.
    QVERIFY(!action->isChecked());
}

void StartStateTest::menuOrder()
{
    GuiFixture f;
    // Joins a menu's actions by object name. Separators are actions too, so N1 to N8 mark where
    // they fall.
    auto names = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions()) list << a->objectName();
        return list.join(' ');
    };
    QCOMPARE(f.form->menu.menuBar->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(f.form->menu.fileMenu->title(), QStringLiteral("&File"));
    QCOMPARE(f.form->menu.viewMenu->title(), QStringLiteral("&View"));
    // The File menu also holds actions that menuItems does not check, such as OpenRecent1 and the
    // PO items.
    QCOMPARE(names(f.form->menu.fileMenu),
             QStringLiteral("OpenBinaryTextData1 LoadDataFile OpenRecent1 N2 SaveTextFile1 CreateAllScriptFiles BuildTranslatedRom ExportPoFile1 ImportPoFile1 N1 Exit1"));
    QCOMPARE(names(f.form->menu.viewMenu),
             QStringLiteral("DisplayTextEditor1 DTT ViewHexData1 N3 HideCodes N4 UseVWFRoutine1 RomInPreviewFont1 "
                            "DefaultWindowSize1 N5 CheckFit1 CheckCodes1 SpellingLanguage1 DisplayGlossary1 N6 ZoomIn1 "
                            "ZoomOut1 ActualSize1 FitScreen1 N7 DisplayLists1 SeparateWindows1 DockedLayout1"));
    QCOMPARE(f.form->menu.editMenu->title(), QStringLiteral("&Edit"));
    QCOMPARE(names(f.form->menu.editMenu),
             QStringLiteral("RewrapSection1 N8 NextUntranslated1 PreviousUntranslated1 NextProblem1 PreviousProblem1 "
                            "GoToString1"));
}

}  // namespace scrivel::app::testing
