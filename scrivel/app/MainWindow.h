#pragma once
// The main window of the script editor. It holds the session (state, hex
// model, commands), the game screen as its central widget, the status bar
// and the menus, and arranges the other window parts in docks: the block and
// string lists, the text editor, the hex window and the Check Fit list.
// Menu items and events call the editor's commands; this window only
// carries out the window-management commands itself.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "FitListWindow.h"
#include "GlossaryDock.h"
#include "HexWindow.h"
#include "ListsPanel.h"
#include "ReportWindow.h"
#include "MainMenu.h"
#include "PartDock.h"
#include "PresetChoices.h"
#include "ScreenWidget.h"
#include "ScriptListBox.h"
#include "TextEditorWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorState.h"
#include "editor/EditorView.h"
#include "editor/HexModel.h"
#include "platform/Platform.h"
#include "render/Screen.h"
#include "script/ScriptProgress.h"
#include "script/SpellChecker.h"

namespace scrivel::editor {
class SessionChecks;
}

class QLabel;
class QSettings;
class QStatusBar;
class QTimer;

namespace scrivel::app {

class MainWindow : public QMainWindow, public editor::EditorView {
    Q_OBJECT
public:
    // The status bar's height; the screen has the game screen's size times
    // the zoom.
    static constexpr int StatusBarHeight = 19;

    explicit MainWindow(platform::Platform& platform);
    ~MainWindow() override;

    // Shows the main window with its docks.
    void showAll();
    // Keeps the window's layout, zoom, View check items and recent files in
    // settings: restored now, saved when the window closes. Without it
    // nothing is remembered (the tests' windows).
    void useSettings(std::unique_ptr<QSettings> settings);
    // Opens rom with its data file as File > Open ROM File does, the files
    // chosen; with a block and string, goes there afterwards.
    void openFiles(const QString& rom, const QString& data, int block = -1, int string = -1);
    // In the empty window, a button that reopens the last ROM and data file
    // at the last block and string (when the settings know them).
    void offerLastFiles();
    // True when creation failed and the window asked to be closed.
    bool closeRequested() const { return closeRequested_; }

    editor::EditorState& state() { return state_; }
    editor::HexModel& hexModel() { return hex_; }
    editor::EditorCommands& commands() { return commands_; }
    // The window's size right after it was created, restored by Default
    // Window Size.
    QSize defaultSize() const { return defaultSize_; }

    // EditorView
    editor::ListView& blockList() override { return *blockListBox; }
    editor::ListView& stringList() override { return *stringListBox; }
    editor::TextEditorView& textEditor() override { return *textEditorWindow->scriptEdit; }
    editor::ScreenView& screen() override { return *screenWidget; }
    editor::HexView& hexView() override { return *hexWindow; }
    void setStatusText(int panel, const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void setLoadDataFileEnabled(bool enabled) override;
    void requestClose() override;
    void showReport(const std::string& title, const std::string& text) override;

    QString statusText(int panel) const;

    // The screen's zoom (1 to 4); with fit set, the largest the central area
    // holds, chosen again whenever it changes size.
    void setZoom(int zoom, bool fit);
    // Edit > Next Untranslated / Next Problem (forward) and their Previous
    // twins: selects the next such string, across blocks, and puts the caret
    // in its section.
    void nextWithStatus(script::StringStatus wanted, bool forward);
    // Edit > Go to String...: blockText is a block list position or a
    // pointer table address (see editor::blockFromText). False, with nothing
    // changed, when no such block or string is loaded.
    bool goToString(const std::string& blockText, int string);

    // View > Docked Layout: the screen in the middle, the lists on the left,
    // the text editor on the right, the hex window and the Check Fit list
    // below, tabbed; each part sized to the window.
    void dockedLayout();
    // View > Separate Windows: every part floating at the place and size it
    // had as a window of its own.
    void separateWindows();

    ScreenWidget* screenWidget = nullptr;
    ListsPanel* listPanel = nullptr;
    ScriptListBox* blockListBox = nullptr;
    ScriptListBox* stringListBox = nullptr;
    QStatusBar* statusLine = nullptr;
    MainMenu menu;
    TextEditorWindow* textEditorWindow = nullptr;
    HexWindow* hexWindow = nullptr;
    // The last report shown (Build Translated ROM...), kept open beside the
    // main window until the user closes it.
    ReportWindow* reportWindow = nullptr;
    FitListWindow* fitListWindow = nullptr;  // View > Check Fit...
    PartDock* listsDock = nullptr;
    PartDock* textEditorDock = nullptr;
    PartDock* hexDock = nullptr;
    PartDock* fitDock = nullptr;
    GlossaryDock* glossaryDock = nullptr;  // the current string's glossary terms
    // The button in the empty window that reopens the last files.
    class QPushButton* reopenButton = nullptr;

signals:
    // The main window has closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildLayout();
    void buildDocks();
    void nameWidgets();
    void connectMenu();
    void initialise();
    void endSession();
    void restoreDefaultSize();
    // The screen (and the reopen button) in the middle of the central area.
    void placeScreen();
    // View > Check Fit...: checks the whole script and lists the problems.
    void showCheckFit();
    // The Check Fit list follows the text editor: the open block's problems
    // measured again after an edit, once typing pauses.
    void refreshCheckFit();
    // The settings: saved on closing, and the recent files.
    void saveSettings();
    void rememberOpenFiles();
    void fillOpenRecent();
    void offerReopen();
    // The translation's state: every block's strings read again (whole) or
    // the open block's from the editor, then the lists and the status line.
    void refreshProgress(bool whole);
    void showProgress();
    // After a command: the progress follows a new data file or block.
    void afterCommand();
    // Selects block and string as the user would and puts the caret in the
    // string's section.
    void goToPlace(int block, int string);
    void askGoToString();
    // Selects the problem's block and string and puts the caret on its line.
    void goToFitProblem(const script::FitProblem& problem);
    // Edit > Rewrap Section: one edit, undone as one.
    void rewrapSection();
    // Translating as a team (MainWindowTeam.cpp): File > Export PO File...
    // and Import PO File..., the Glossary dock, the spell checking of the
    // text editor and View > Spelling Language.
    void buildTeamParts();
    void exportPoFile();
    void importPoFile();
    // The glossary and the spelling dictionary follow the data file; the
    // dock shows the current string's terms.
    void refreshTeamParts();
    void setSpellingLanguage(const std::string& language);
    void fillSpellingMenu();
    void showEditorMenu(const QPoint& at);
    // The translation checks of View > Check Codes (null when it is off).
    std::unique_ptr<editor::SessionChecks> codeChecks();
    // Runs a command; an error escaping it is shown and the program goes on.
    void run(const std::function<void()>& command);
    void syncCheckItems();

    platform::Platform& platform_;
    PresetChoices choices_;
    editor::EditorState state_;
    editor::HexModel hex_;
    editor::EditorCommands commands_;
    QWidget* client_ = nullptr;
    QLabel* statusPanels_[2] = {nullptr, nullptr};
    QLabel* fitPanel_ = nullptr;  // status panel 2: whether the current string fits
    QSize defaultSize_;
    bool closeRequested_ = false;
    bool fitZoom_ = true;
    bool checkFitShown_ = false;  // the list holds a whole-script check to keep up to date
    std::vector<script::FitProblem> fitProblems_;
    std::vector<std::string> fitNotes_;
    QTimer* fitRefresh_ = nullptr;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<editor::SessionChecks> teamChecks_;  // the glossary and originals of the data file
    std::string teamDataFile_;  // the data file (path, glossary and language lines) teamChecks_ was made for
    std::pair<uint32_t, int> glossaryShown_{0, -1};      // the string the Glossary dock shows
    std::unique_ptr<script::SpellChecker> speller_;
    std::string spellingLanguage_;  // chosen in View > Spelling Language; empty: the data file's
    class SpellHighlighter* spellHighlighter_ = nullptr;
    QLabel* progressPanel_ = nullptr;  // the whole script's count
    std::vector<std::vector<script::StringProgress>> progress_;
    std::vector<std::string> originals_;  // the open block's first lines
    std::string progressData_;            // the data file progress_ was read for
    int progressBlock_ = -1;              // the block the string table shows
};

}  // namespace scrivel::app
