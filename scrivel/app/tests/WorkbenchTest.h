#pragma once
#include <QObject>

namespace scrivel::app::testing {

// The main window as a workbench: its docks, their layouts and what it
// remembers, shortcuts from every dock, the zoomed screen and the Check Fit
// list that follows the editor.
class WorkbenchTest : public QObject {
    Q_OBJECT
private slots:
    void shortcutsFromEachDock_data();
    void shortcutsFromEachDock();
    void editingKeysWinInTextEditor();
    void separateWindowsAndBack();
    void layoutSavedAndRestored();
    void recentFilesAndReopen();
    void zoomPaintsSquares();
    void checkFitFollowsEdits();
    void hexCaptionFollowsString();
    void progressFilterAndMoves();
};

}  // namespace scrivel::app::testing
