#pragma once
// A dock of the main window holding one window part. The part keeps its own
// object name and caption (tests and users know them); the dock shows that
// caption in its title bar and follows it when it changes. Closing the dock
// only hides it: the View menu shows it again. A part of fixed size sits in
// the top-left corner of a black holder that grows with the dock, so that it
// never holds the docks beside it to its own size.

#include <QDockWidget>

namespace scrivel::app {

class PartDock : public QDockWidget {
    Q_OBJECT
public:
    // The dock is named after the part ("TxtForm" -> "TxtFormDock"), which
    // is the name the saved layout knows it by.
    PartDock(QWidget* part, QWidget* parent);

    QWidget* part() const { return part_; }
    // Shows the dock (floating or docked) and puts it in front of its tabs.
    void bringUp();

private:
    QWidget* part_;
};

}  // namespace scrivel::app
