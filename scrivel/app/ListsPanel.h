#pragma once
// The block list above the string list, split by a bar the user can drag.
// It lives in a dock of the main window, on the left by default.

#include <QWidget>

#include "ScriptListBox.h"

class QSplitter;

namespace scrivel::app {

class ListsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListsPanel(QWidget* parent = nullptr);

    ScriptListBox* blockList = nullptr;
    ScriptListBox* stringList = nullptr;
    QSplitter* splitter = nullptr;
};

}  // namespace scrivel::app
