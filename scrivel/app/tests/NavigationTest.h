/*
 * Declares the navigation tests as private slots, which QtTest runs as test functions in
 * declaration order; the _data slot supplies the rows for the unsaved-text block-switch test.
 */
#pragma once
#include <QObject>

namespace scrivel::app::testing {

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void openRomToFirstPicture();
    void stringSelectionByArrowKeys();
    void newBlockGetsTemplateFile();
    void blockSwitchAsksAboutUnsavedText_data();
    void blockSwitchAsksAboutUnsavedText();
    void saveWritesCrLfAndClearsFlag();
    void failedSaveKeepsFlag();
    void uncreatableScriptFileLeavesEditorEmpty();
    void markerSearchScrollsMarkerToTop();
    void wrappedLinesCountAsDisplayed();
    void caretPicksTheString();
    void previewFollowsTypingAndKeepsCaret();
};

}  // namespace scrivel::app::testing
