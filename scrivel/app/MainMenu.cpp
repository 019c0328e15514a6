/*
 * Builds the main window's menu bar through four small helpers. Each menu item gets its object
 * name, caption, shortcut and start state. Every action uses a window shortcut context, is created
 * by its menu and so is owned by that menu, and the menus are owned by the bar. buildMainMenu
 * returns a MainMenu of plain pointers, which stay valid as long as the window owns the menu bar.
 */
#include "MainMenu.h"

#include <QMainWindow>

#include "AppTitle.h"
#include "platform_qt/AboutBox.h"

namespace scrivel::app {

namespace {

// Adds a captioned, named action to the menu; an '&' in the caption marks its mnemonic letter.
QAction* item(QMenu* menu, const char* name, const char* caption, QKeySequence shortcut)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The shortcut is live while the window that holds the menu is the active window, and not only
    // while the menu has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// A checkable item that starts unchecked; the main window sets the real state afterwards from its
// editor state.
QAction* checkItem(QMenu* menu, const char* name, const char* caption, QKeySequence shortcut)
{
    QAction* action = item(menu, name, caption, shortcut);
    action->setCheckable(true);
    action->setChecked(false);
    return action;
}

// Separators are named as well, so they can be found like the other items.
QAction* separator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The menu and its menu-bar action get the same name, so a lookup by name finds whichever object
// is asked for.
QMenu* menu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* m = bar->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

}  // namespace

MainMenu buildMainMenu(QMainWindow& window)
{
    // Object names and captions: the window tests find the items by these
    // names, and users know the captions and shortcuts; keep them exactly as
    // they are.
    MainMenu m;
    m.menuBar = window.menuBar();
    m.menuBar->setObjectName(QStringLiteral("MainMenu1"));
    // Turning off the native menu bar keeps the bar inside the window on every platform.
    m.menuBar->setNativeMenuBar(false);

    m.fileMenu = menu(m.menuBar, "File1", "&File");
    m.openRom = item(m.fileMenu, "OpenBinaryTextData1", "&Open ROM File", QKeySequence(Qt::CTRL | Qt::Key_O));
    m.loadDataFile = item(m.fileMenu, "LoadDataFile", "Load Text Block Data File", QKeySequence(Qt::CTRL | Qt::Key_F));
    // Disabled at start; the main window turns it on through setLoadDataFileEnabled.
    m.loadDataFile->setEnabled(false);
    // The Open Recent submenu starts empty.
    m.openRecent = m.fileMenu->addMenu(QStringLiteral("Open &Recent"));
    m.openRecent->setObjectName(QStringLiteral("OpenRecent1"));
    m.openRecent->menuAction()->setObjectName(QStringLiteral("OpenRecent1"));
    m.separator2 = separator(m.fileMenu, "N2");
    m.saveTextFile = item(m.fileMenu, "SaveTextFile1", "&Save Text File", QKeySequence(Qt::CTRL | Qt::Key_S));
    // An empty QKeySequence leaves the item without a shortcut.
    m.createAllScriptFiles = item(m.fileMenu, "CreateAllScriptFiles", "Create All Script Files", QKeySequence());
    m.buildTranslatedRom = item(m.fileMenu, "BuildTranslatedRom", "Build Translated ROM...",
                                QKeySequence(Qt::CTRL | Qt::Key_B));
    m.exportPoFile = item(m.fileMenu, "ExportPoFile1", "Export PO File...", QKeySequence());
    m.importPoFile = item(m.fileMenu, "ImportPoFile1", "Import PO File...", QKeySequence());
    m.separator1 = separator(m.fileMenu, "N1");
    // Exit uses Alt+X.
    m.exit = item(m.fileMenu, "Exit1", "E&xit", QKeySequence(Qt::ALT | Qt::Key_X));

    m.editMenu = menu(m.menuBar, "Edit1", "&Edit");
    m.rewrapSection = item(m.editMenu, "RewrapSection1", "Rewrap Section", QKeySequence(Qt::CTRL | Qt::Key_R));
    m.separator8 = separator(m.editMenu, "N8");
    m.nextUntranslated = item(m.editMenu, "NextUntranslated1", "Next Untranslated", QKeySequence(Qt::CTRL | Qt::Key_J));
    m.previousUntranslated = item(m.editMenu, "PreviousUntranslated1", "Previous Untranslated",
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
    m.nextProblem = item(m.editMenu, "NextProblem1", "Next Problem", QKeySequence(Qt::Key_F8));
    m.previousProblem = item(m.editMenu, "PreviousProblem1", "Previous Problem", QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m.goToString = item(m.editMenu, "GoToString1", "Go to String...", QKeySequence(Qt::CTRL | Qt::Key_G));

    m.viewMenu = menu(m.menuBar, "View1", "&View");
    m.showTextEditor =
        item(m.viewMenu, "DisplayTextEditor1", "Display &Text Editor", QKeySequence(Qt::CTRL | Qt::Key_T));
    // Checked while translated text is shown.
    m.showTranslation = checkItem(m.viewMenu, "DTT", "&Display Translated Text", QKeySequence(Qt::CTRL | Qt::Key_D));
    m.showHexData = item(m.viewMenu, "ViewHexData1", "Display He&x Data", QKeySequence(Qt::CTRL | Qt::Key_X));
    m.separator3 = separator(m.viewMenu, "N3");
    // Checked while control codes are hidden.
    m.hideCodes = checkItem(m.viewMenu, "HideCodes", "&Hide Control Codes", QKeySequence(Qt::CTRL | Qt::Key_H));
    m.separator4 = separator(m.viewMenu, "N4");
    // Checked while the VWF routine is in use.
    m.variableWidth = checkItem(m.viewMenu, "UseVWFRoutine1", "&Use VWF Routine", QKeySequence(Qt::CTRL | Qt::Key_U));
    m.romInPreviewFont = checkItem(m.viewMenu, "RomInPreviewFont1", "Draw ROM Text in Preview Font", QKeySequence());
    m.defaultWindowSize =
        item(m.viewMenu, "DefaultWindowSize1", "Default Window Size", QKeySequence(Qt::CTRL | Qt::Key_W));
    m.separator5 = separator(m.viewMenu, "N5");
    m.checkFit = item(m.viewMenu, "CheckFit1", "Check Fit...", QKeySequence());
    m.checkCodes = checkItem(m.viewMenu, "CheckCodes1", "Check Codes", QKeySequence());
    m.spellingLanguage = m.viewMenu->addMenu(QStringLiteral("Spelling Language"));
    m.spellingLanguage->setObjectName(QStringLiteral("SpellingLanguage1"));
    m.spellingLanguage->menuAction()->setObjectName(QStringLiteral("SpellingLanguage1"));
    m.showGlossary = item(m.viewMenu, "DisplayGlossary1", "Display &Glossary", QKeySequence());
    m.separator6 = separator(m.viewMenu, "N6");
    // Ctrl++ is set here first and then replaced by the two-shortcut list below.
    m.zoomIn = item(m.viewMenu, "ZoomIn1", "Zoom &In", QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    m.zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m.zoomOut = item(m.viewMenu, "ZoomOut1", "Zoom &Out", QKeySequence(Qt::CTRL | Qt::Key_Minus));
    // Ctrl+0 returns to zoom 1.
    m.actualSize = item(m.viewMenu, "ActualSize1", "&Actual Size", QKeySequence(Qt::CTRL | Qt::Key_0));
    // Checked while the zoom follows the window size.
    m.fitScreen = checkItem(m.viewMenu, "FitScreen1", "&Fit", QKeySequence());
    m.separator7 = separator(m.viewMenu, "N7");
    m.showLists = item(m.viewMenu, "DisplayLists1", "Display Block and String &Lists", QKeySequence());
    m.separateWindows = item(m.viewMenu, "SeparateWindows1", "Separate Windows", QKeySequence());
    m.dockedLayout = item(m.viewMenu, "DockedLayout1", "Docked Layout", QKeySequence());
    // The platform helper builds the Help menu from the application title and name.
    m.helpMenu = platform::addHelpMenu(m.menuBar, QString::fromUtf8(ApplicationTitle), QStringLiteral("Scrivel"));
    return m;
}

}  // namespace scrivel::app
