/*
 * Declares QtTest slots for the glossary, spelling, and PO export and import tests.
 */
#pragma once
#include <QObject>

namespace scrivel::app::testing {

class TeamTest : public QObject {
    Q_OBJECT
private slots:
    void glossaryDockAndSpellingFollowTheCurrentString();
    void poFilesGoOutAndComeBackThroughTheFileMenu();
};

}  // namespace scrivel::app::testing
