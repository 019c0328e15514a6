#pragma once
// The main window's File, Edit, View and Help menus, every item with its name,
// caption, shortcut and start state. The shortcuts act in the main window
// and in its docks, floating ones included.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

class QMainWindow;

namespace scrivel::app {

struct MainMenu {
    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* openRom = nullptr;
    QAction* loadDataFile = nullptr;
    QMenu* openRecent = nullptr;  // the last ROM and data file pairs, filled by the main window
    QAction* separator2 = nullptr;
    QAction* saveTextFile = nullptr;
    QAction* createAllScriptFiles = nullptr;
    QAction* buildTranslatedRom = nullptr;
    QAction* exportPoFile = nullptr;
    QAction* importPoFile = nullptr;
    QAction* separator1 = nullptr;
    QAction* exit = nullptr;
    QMenu* editMenu = nullptr;
    QAction* rewrapSection = nullptr;
    QAction* separator8 = nullptr;
    QAction* nextUntranslated = nullptr;
    QAction* previousUntranslated = nullptr;
    QAction* nextProblem = nullptr;
    QAction* previousProblem = nullptr;
    QAction* goToString = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* showTextEditor = nullptr;
    QAction* showTranslation = nullptr;
    QAction* showHexData = nullptr;
    QAction* separator3 = nullptr;
    QAction* hideCodes = nullptr;
    QAction* separator4 = nullptr;
    QAction* variableWidth = nullptr;
    QAction* romInPreviewFont = nullptr;
    QAction* defaultWindowSize = nullptr;
    QAction* separator5 = nullptr;
    QAction* checkFit = nullptr;
    QAction* checkCodes = nullptr;      // adds the codes kept to Check Fit
    QMenu* spellingLanguage = nullptr;  // filled by the main window when it opens
    QAction* showGlossary = nullptr;
    QAction* separator6 = nullptr;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* actualSize = nullptr;
    QAction* fitScreen = nullptr;
    QAction* separator7 = nullptr;
    QAction* showLists = nullptr;
    QAction* separateWindows = nullptr;
    QAction* dockedLayout = nullptr;
    QMenu* helpMenu = nullptr;  // About, shown by the menu itself
};

MainMenu buildMainMenu(QMainWindow& window);

}  // namespace scrivel::app
