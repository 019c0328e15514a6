/*
 * Builds the Check Fit panel, with a summary label above a single-selection list of fit problems.
 * showProblems keeps the problems and lists their texts in the same order, so a list row indexes
 * problems_. A click or an activation passes the problem at that row to the choose handler. The
 * summary counts the problems and adds any notes on lines of their own.
 */
#include "FitListWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "EditorFonts.h"

namespace scrivel::app {

FitListWindow::FitListWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CheckFitForm"));
    setWindowTitle(QStringLiteral("Check Fit"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("FitSummary"));
    // Word wrap lets long notes break across lines instead of widening the panel.
    summary->setWordWrap(true);
    column->addWidget(summary);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("FitList"));
    list->setFont(courierFont(12));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stretch factor 1 gives all extra height to the list.
    column->addWidget(list, 1);
    // Click and activation both go through choose, which checks the row before use.
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list->row(item)); });
    connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(list->row(item)); });
}

void FitListWindow::showProblems(std::vector<script::FitProblem> problems, const std::vector<std::string>& notes)
{
    // The list is rebuilt in the order of problems_, so row i stays problems_[i].
    problems_ = std::move(problems);
    list->clear();
    for (const script::FitProblem& problem : problems_)
        list->addItem(QString::fromStdString(script::problemText(problem)));

    // Zero problems give "Every translated line fits.", one gives "1 problem." and three give "3
    // problems.".
    QString text = problems_.empty() ? QStringLiteral("Every translated line fits.")
                   : problems_.size() == 1 ? QStringLiteral("1 problem.")
                                           : QStringLiteral("%1 problems.").arg(problems_.size());
    // Each note follows the count on a new line.
    for (const std::string& note : notes) text += QLatin1Char('\n') + QString::fromStdString(note);
    summary->setText(text);
}

void FitListWindow::choose(int row)
{
    // Row -1 (an item not in the list), a row past the end and a missing handler all do nothing.
    if (row < 0 || static_cast<size_t>(row) >= problems_.size() || !onChoose_) return;
    onChoose_(problems_[static_cast<size_t>(row)]);
}

}  // namespace scrivel::app
