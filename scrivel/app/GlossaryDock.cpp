/*
 * Fills the Glossary dock's list with one item per term. Each item shows "term → translation",
 * plus the comment when there is one, and also keeps the plain translation under a user data role.
 * A double click passes that stored translation, and not the displayed text, to the insert
 * handler.
 */
#include "GlossaryDock.h"

#include <QListWidget>

namespace scrivel::app {

namespace {

// The item data role that holds the translation alone.
constexpr int TranslationRole = Qt::UserRole;

}  // namespace

GlossaryDock::GlossaryDock(QWidget* parent) : QDockWidget(QStringLiteral("Glossary"), parent)
{
    setObjectName(QStringLiteral("GlossaryDock"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("GlossaryList"));
    setWidget(list);
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Nothing happens while no insert handler is set.
        if (onInsert_) onInsert_(item->data(TranslationRole).toString());
    });
}

void GlossaryDock::showTerms(const std::vector<const script::GlossaryTerm*>& terms)
{
    list->clear();
    // Each pointer is dereferenced, so none may be null.
    for (const script::GlossaryTerm* term : terms) {
        QString text = QString::fromStdString(term->term) + QStringLiteral(" \u2192 ") +
                       QString::fromStdString(term->translation);
        // The comment part is added only for a non-empty comment, after two spaces.
        if (!term->comment.empty()) text += QStringLiteral("  (") + QString::fromStdString(term->comment) + ')';
        auto* item = new QListWidgetItem(text, list);
        item->setData(TranslationRole, QString::fromStdString(term->translation));
        item->setToolTip(QStringLiteral("Double-click to insert at the caret"));
    }
}

}  // namespace scrivel::app
