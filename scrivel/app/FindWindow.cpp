/*
 * Builds the Find in Script panel, turns its option boxes into one QRegularExpression, and hands
 * that expression to the script engine as line matcher and line replacer closures. Buttons, Return
 * in the find box and list clicks only call the std::function handlers, and each call is skipped
 * while its handler is empty. showHits keeps the hits in hits_ and lists them in the same order,
 * so a list row is also an index into hits_. That index is what lets a click pass the right hit to
 * onChoose. Each listed line shows the first match of the current pattern between guillemets.
 */
#include "FindWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "EditorFonts.h"

namespace scrivel::app {

FindWindow::FindWindow(QWidget* parent) : QWidget(parent)
{
    // Narrow margins of 4 pixels on every side.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    findText = new QLineEdit(this);
    findButton = new QPushButton(QStringLiteral("Find"), this);
    replaceText = new QLineEdit(this);
    replaceButton = new QPushButton(QStringLiteral("Replace"), this);
    replaceAllButton = new QPushButton(QStringLiteral("Replace in All Files"), this);
    translations = new QCheckBox(QStringLiteral("Translations"), this);
    // Both scopes start checked, so a first search covers translations and originals.
    translations->setChecked(true);
    originals = new QCheckBox(QStringLiteral("Originals"), this);
    originals->setChecked(true);
    matchCase = new QCheckBox(QStringLiteral("Match case"), this);
    regularExpression = new QCheckBox(QStringLiteral("Regular expression"), this);
    summary = new QLabel(this);
    results = new QListWidget(this);
    results->setFont(courierFont(12));

    grid->addWidget(new QLabel(QStringLiteral("Find:"), this), 0, 0);
    // The find box spans columns 1 to 4 and the replace box spans 1 to 3, which leaves column 4
    // free in the second row for the Replace button.
    grid->addWidget(findText, 0, 1, 1, 4);
    grid->addWidget(findButton, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Replace:"), this), 1, 0);
    grid->addWidget(replaceText, 1, 1, 1, 3);
    grid->addWidget(replaceButton, 1, 4);
    grid->addWidget(replaceAllButton, 1, 5);
    grid->addWidget(translations, 2, 1);
    grid->addWidget(originals, 2, 2);
    grid->addWidget(matchCase, 2, 3);
    grid->addWidget(regularExpression, 2, 4);
    grid->addWidget(summary, 3, 0, 1, 6);
    grid->addWidget(results, 4, 0, 1, 6);
    // Only the results row and the text column grow when the window is resized.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    // Object names and caption: the window tests find the widgets by these
    // names; keep them exactly as they are.
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("Find in Script"));
    findText->setObjectName(QStringLiteral("FindText"));
    replaceText->setObjectName(QStringLiteral("ReplaceText"));
    results->setObjectName(QStringLiteral("FindResults"));
    summary->setObjectName(QStringLiteral("FindSummary"));

    // Skips a handler that was never set, so a button does nothing until the main window assigns
    // its handler.
    auto call = [](const std::function<void()>& handler) {
        if (handler) handler();
    };
    // Return in the find box acts the same as the Find button.
    connect(findText, &QLineEdit::returnPressed, this, [this, call] { call(onFind); });
    connect(findButton, &QPushButton::clicked, this, [this, call] { call(onFind); });
    connect(replaceButton, &QPushButton::clicked, this, [this, call] { call(onReplace); });
    connect(replaceAllButton, &QPushButton::clicked, this, [this, call] { call(onReplaceAll); });
    // Maps the clicked item to its row and then to hits_. The guard stops a row of -1 (an item not
    // in the list) and any row past the end of hits_.
    auto choose = [this](QListWidgetItem* item) {
        const int row = results->row(item);
        if (row >= 0 && static_cast<size_t>(row) < hits_.size() && onChoose) onChoose(hits_[static_cast<size_t>(row)]);
    };
    // Both a click and an activation of an item choose its hit.
    connect(results, &QListWidget::itemClicked, this, choose);
    connect(results, &QListWidget::itemActivated, this, choose);
}

QRegularExpression FindWindow::pattern() const
{
    // Without the Regular expression box the typed text is escaped, so it matches literally: "a.b"
    // matches only "a.b" and not "axb".
    const QString text = regularExpression->isChecked() ? findText->text() : QRegularExpression::escape(findText->text());
    // Letter case is ignored unless Match case is checked.
    return QRegularExpression(text, matchCase->isChecked() ? QRegularExpression::NoPatternOption
                                                           : QRegularExpression::CaseInsensitiveOption);
}

script::SearchScope FindWindow::scope() const
{
    return {translations->isChecked(), originals->isChecked()};
}

script::LineMatcher FindWindow::matcher() const
{
    // The expression is copied into the closure, so changing the options later does not change a
    // matcher that was already handed out.
    const QRegularExpression expression = pattern();
    // Each UTF-8 line is converted to a QString on every call and tested for any match.
    return [expression](const std::string& line) { return expression.match(QString::fromStdString(line)).hasMatch(); };
}

script::LineReplacer FindWindow::replacer() const
{
    const QRegularExpression expression = pattern();
    const QString replacement = replaceText->text();
    // Returns how many matches of one or more characters the line held, and rewrites the line only
    // when that count is above zero.
    return [expression, replacement](std::string& line) {
        QString text = QString::fromStdString(line);
        int count = 0;
        // Matches that take no characters would replace between every two.
        for (auto it = expression.globalMatch(text); it.hasNext();)
            if (it.next().capturedLength() > 0) ++count;
        // Returning here leaves a line with no non-empty match untouched, without a round trip
        // through QString.
        if (count == 0) return 0;
        // Replaces every match; the replacement may name capture groups as \1 and so on. Example:
        // pattern "b" and replacement "c" on "abb" gives a count of 2 and the line "acc".
        text.replace(expression, replacement);
        // Written back to the caller's line as UTF-8.
        line = text.toStdString();
        return count;
    };
}

void FindWindow::showHits(std::vector<script::SearchHit> hits, const std::vector<QString>& blockNames)
{
    // hits_ is replaced as a whole and the list is rebuilt in the same order, so row i stays
    // hits_[i].
    hits_ = std::move(hits);
    results->clear();
    // Uses the options as they are now, so a hit that the current pattern no longer matches is
    // listed without marks.
    const QRegularExpression expression = pattern();
    for (const script::SearchHit& hit : hits_) {
        QString text = QString::fromStdString(hit.text);
        // The match marked between guillemets.
        const QRegularExpressionMatch match = expression.match(text);
        // Only the first match in the line is marked.
        if (match.hasMatch())
            text = text.left(match.capturedStart()) + QStringLiteral("\u00AB") + match.captured() +
                   QStringLiteral("\u00BB") + text.mid(match.capturedEnd());
        // A block number with no name falls back to its number: block 7 with five names shows "7".
        const QString block = static_cast<size_t>(hit.block) < blockNames.size() ? blockNames[static_cast<size_t>(hit.block)]
                                                                                  : QString::number(hit.block);
        // Item text is block, string, line, an optional " (original)" and the marked text.
        // fileLine counts from 0, so the first line of a file shows as 1.
        results->addItem(QStringLiteral("%1 %2 %3%4: %5")
                             .arg(block)
                             .arg(hit.string)
                             .arg(hit.fileLine + 1)
                             .arg(hit.original ? QStringLiteral(" (original)") : QString())
                             .arg(text));
    }
    // Exactly one hit uses the singular form, and zero hits read "0 lines found.".
    summary->setText(hits_.size() == 1 ? QStringLiteral("1 line found.") : QStringLiteral("%1 lines found.").arg(hits_.size()));
}

void FindWindow::showSummary(const QString& text)
{
    // Overwrites the count text until the next showHits call.
    summary->setText(text);
}

}  // namespace scrivel::app
