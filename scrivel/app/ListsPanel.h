#pragma once
// The block list above the string table, split by a bar the user can drag.
// It lives in a dock of the main window, on the left by default.

#include <QWidget>

#include "ScriptListBox.h"
#include "StringTable.h"

class QSplitter;

namespace scrivel::app {

class ListsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListsPanel(QWidget* parent = nullptr);

    ScriptListBox* blockList = nullptr;
    StringTable* stringTable = nullptr;
    ScriptListBox* stringList = nullptr;  // the table's list
    QSplitter* splitter = nullptr;
};

}  // namespace scrivel::app
