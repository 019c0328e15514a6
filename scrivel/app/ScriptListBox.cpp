/*
 * Wraps a QListWidget as the session's list view. The programmatic operations (clear, add, select)
 * set programChange_ while they run, so the resulting currentRowChanged signals report nothing.
 * Row changes made by the user, and clicks on the row that was already current, both go through
 * postClick, which queues the click handler on the event loop. Each entry's text as added is kept
 * in Qt::UserRole, so setNote can change what is shown while entry() still returns the original.
 * Text is converted as Latin-1 in both directions.
 */
#include "ScriptListBox.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "EditorFonts.h"

namespace scrivel::app {

namespace {

// Every entry is 14 pixels high.
class EntryHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(14);
        return size;
    }
};

}  // namespace

ScriptListBox::ScriptListBox(QWidget* parent) : QListWidget(parent)
{
    setFont(courierFont(11));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new EntryHeightDelegate(this));
    // Fires on every change of the current row, including those made with arrow keys; programmatic
    // changes are filtered out by programChange_.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!programChange_) postClick();
    });
    // rowBeforePress_ was recorded before the base class handled the press, so equality means the
    // click landed on the row that was already current.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A click that changed the selection has already been reported.
        if (index.row() == rowBeforePress_) postClick();
    });
}

void ScriptListBox::postClick()
{
    QMetaObject::invokeMethod(
        this, [this] { if (onClick_) onClick_(); }, Qt::QueuedConnection);
}

void ScriptListBox::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base class runs, because its press handling can move the current row.
    rowBeforePress_ = currentRow();
    QListWidget::mousePressEvent(event);
}

void ScriptListBox::clear()
{
    programChange_ = true;
    QListWidget::clear();
    programChange_ = false;
}

void ScriptListBox::add(const std::string& entry)
{
    programChange_ = true;
    const QString text = QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
    addItem(text);
    // The plain text is also stored in UserRole, so setNote and entry can always recover the entry
    // as added, whatever note is shown.
    item(QListWidget::count() - 1)->setData(Qt::UserRole, text);
    programChange_ = false;
}

int ScriptListBox::count() const
{
    return QListWidget::count();
}

void ScriptListBox::select(int index)
{
    programChange_ = true;
    // An out-of-range index such as -1 leaves no row selected and no row current.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index);
        scrollToItem(item(index));
    }
    programChange_ = false;
}

int ScriptListBox::selected() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    // Reads the selection rather than currentRow, so a current row that is not selected gives -1.
    return items.isEmpty() ? -1 : row(items.first());
}

std::string ScriptListBox::entry(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).toString().toLatin1().toStdString() : std::string();
}

void ScriptListBox::setNote(int index, const QString& note)
{
    QListWidgetItem* it = item(index);
    if (it) it->setText(it->data(Qt::UserRole).toString() + QStringLiteral("  ") + note);
}

void ScriptListBox::setHint(const std::string& hint)
{
    setToolTip(QString::fromStdString(hint));
}

void ScriptListBox::focus()
{
    setFocus(Qt::OtherFocusReason);
}

}  // namespace scrivel::app
