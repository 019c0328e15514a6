#pragma once
// The Find in Script dock: what to look for (plain text or a regular
// expression, letter case ignored unless asked), where (translations,
// originals), the hits with their block, string and line and the match
// marked, and the replacement, which acts on translations only: in the open
// script, or with "Replace in All Files" also in the other script files.
// Its buttons hand the work to the main window.

#include <QRegularExpression>
#include <QWidget>
#include <functional>
#include <vector>

#include "script/ScriptSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scrivel::app {

class FindWindow : public QWidget {
    Q_OBJECT
public:
    explicit FindWindow(QWidget* parent = nullptr);

    // The pattern as the options make it (invalid when the expression is).
    QRegularExpression pattern() const;
    script::SearchScope scope() const;
    // A matcher and a replacer over UTF-8 lines for the engine.
    script::LineMatcher matcher() const;
    script::LineReplacer replacer() const;

    // Lists the hits; blockNames names each block by its place.
    void showHits(std::vector<script::SearchHit> hits, const std::vector<QString>& blockNames);
    void showSummary(const QString& text);
    const std::vector<script::SearchHit>& hits() const { return hits_; }

    std::function<void()> onFind;
    std::function<void()> onReplace;
    std::function<void()> onReplaceAll;
    std::function<void(const script::SearchHit&)> onChoose;

    QLineEdit* findText = nullptr;
    QLineEdit* replaceText = nullptr;
    QCheckBox* translations = nullptr;
    QCheckBox* originals = nullptr;
    QCheckBox* matchCase = nullptr;
    QCheckBox* regularExpression = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    QListWidget* results = nullptr;
    QLabel* summary = nullptr;

private:
    std::vector<script::SearchHit> hits_;
};

}  // namespace scrivel::app
