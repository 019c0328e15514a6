#pragma once
// The Glossary dock: the glossary terms that the current string's original
// holds, each with its translation (and comment). Double-clicking a term
// inserts its translation at the text editor's caret.

#include <QDockWidget>
#include <functional>
#include <vector>

#include "script/Glossary.h"

class QListWidget;

namespace scrivel::app {

class GlossaryDock : public QDockWidget {
    Q_OBJECT
public:
    explicit GlossaryDock(QWidget* parent);

    void showTerms(const std::vector<const script::GlossaryTerm*>& terms);
    // Told the translation of the term the user double-clicked.
    void setInsertHandler(std::function<void(const QString&)> handler) { onInsert_ = std::move(handler); }

    QListWidget* list = nullptr;

private:
    std::function<void(const QString&)> onInsert_;
};

}  // namespace scrivel::app
