#pragma once
// The text editor, a dock of the main window holding the script editor over
// its whole area. Hiding it keeps its text, saved or not.

#include <QWidget>
#include <functional>

#include "ScriptTextEdit.h"

namespace scrivel::app {

class TextEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit TextEditorWindow(QWidget* parent = nullptr);

    // Run on every change of the editor's text and of the window's size.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // Run on every move of the editor's caret.
    void setCaretHandler(std::function<void()> handler) { onCaret_ = std::move(handler); }

    ScriptTextEdit* scriptEdit;

private:
    void changed();

    std::function<void()> onChange_;
    std::function<void()> onCaret_;
};

}  // namespace scrivel::app
