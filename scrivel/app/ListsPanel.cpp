#include "ListsPanel.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace scrivel::app {

ListsPanel::ListsPanel(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    blockList = new ScriptListBox(splitter);
    stringTable = new StringTable(splitter);
    stringList = stringTable->list;
    splitter->addWidget(blockList);
    splitter->addWidget(stringTable);
    splitter->setStretchFactor(1, 2);
    column->addWidget(splitter);

    // Object names and caption: the window tests find the lists by these
    // names; keep them exactly as they are.
    setObjectName(QStringLiteral("Panel1"));
    setWindowTitle(QStringLiteral("Blocks and Strings"));
    blockList->setObjectName(QStringLiteral("bList"));
    stringList->setObjectName(QStringLiteral("pList"));
    splitter->setObjectName(QStringLiteral("ListSplitter"));
}

}  // namespace scrivel::app
