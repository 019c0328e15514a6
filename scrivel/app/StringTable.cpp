/*
 * Builds the string table from three widgets stacked in a column: a filter combo, a separate
 * header that holds only column labels and widths, and the ScriptListBox whose rows are the
 * strings. ColumnsDelegate paints each row of the list's single column as four cells placed where
 * the header's sections are, so resizing a section needs only a repaint. showProgress attaches
 * each existing row's original, translation and status under custom roles. applyFilter hides rows
 * by status without changing the list's entries or its selection.
 */
#include "StringTable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace scrivel::app {

namespace {

// Custom item roles that carry the extra columns; the first column is the list entry's own display
// text.
constexpr int OriginalRole = Qt::UserRole + 1;
constexpr int TranslationRole = Qt::UserRole + 2;
constexpr int StatusRole = Qt::UserRole + 3;

// Paints each row's columns where the header has them; every row is 14
// pixels high, as in the block list.
class ColumnsDelegate : public QStyledItemDelegate {
public:
    ColumnsDelegate(QHeaderView* header, QObject* parent) : QStyledItemDelegate(parent), header_(header) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(14);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Lets the style draw the row's background, selection and focus with the text blanked out,
        // then paints the four columns itself.
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        base.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

        const bool selected = option.state & QStyle::State_Selected;
        const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const auto status = static_cast<script::StringStatus>(index.data(StatusRole).toInt());
        // The first column is the shown entry text with surrounding whitespace trimmed. The status
        // text stays empty when no status was stored, so that cell is blank rather than reading
        // "untranslated".
        const QString texts[4] = {index.data(Qt::DisplayRole).toString().trimmed(), index.data(OriginalRole).toString(),
                                  index.data(TranslationRole).toString(),
                                  index.data(StatusRole).isValid() ? StringTable::statusText(status) : QString()};
        painter->save();
        painter->setFont(option.font);
        for (int column = 0; column < 4; ++column) {
            // Follows the header's scroll offset and widths, with 2 pixels of padding on each
            // side; a 72-pixel section gives a 68-pixel cell.
            const QRect cell(header_->sectionViewportPosition(column) + 2, option.rect.y(),
                             header_->sectionSize(column) - 4, option.rect.height());
            QColor colour = ink;
            // On selected rows the status keeps the highlight ink so it stays readable against the
            // selection colour.
            if (column == 3 && !selected)
                colour = status == script::StringStatus::Problem      ? QColor(0xC0, 0x00, 0x00)
                         : status == script::StringStatus::Translated ? QColor(0x00, 0x80, 0x00)
                                                                      : option.palette.color(QPalette::PlaceholderText);
            painter->setPen(colour);
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(texts[column], Qt::ElideRight, cell.width()));
        }
        painter->restore();
    }

private:
    QHeaderView* header_;
};

}  // namespace

StringTable::StringTable(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    filter = new QComboBox(this);
    filter->addItems({QStringLiteral("All strings"), QStringLiteral("Untranslated"), QStringLiteral("With problems")});
    column->addWidget(filter);

    header = new QHeaderView(Qt::Horizontal, this);
    // This model exists only to give the header its four labels, and it is parented to the header
    // so it lives as long as the header does.
    auto* labels = new QStandardItemModel(0, 4, header);
    labels->setHorizontalHeaderLabels(
        {QStringLiteral("String"), QStringLiteral("Original"), QStringLiteral("Translation"), QStringLiteral("Status")});
    header->setModel(labels);
    header->setSectionsMovable(false);
    // The last column takes whatever width the first three leave.
    header->setStretchLastSection(true);
    header->resizeSection(0, 72);
    header->resizeSection(1, 84);
    header->resizeSection(2, 84);
    header->setFixedHeight(header->fontMetrics().height() + 6);
    column->addWidget(header);

    list = new ScriptListBox(this);
    // Replaces the list box's own height delegate; the 14-pixel rows still match the block list.
    list->setItemDelegate(new ColumnsDelegate(header, list));
    column->addWidget(list, 1);

    // The names the window tests find them by.
    filter->setObjectName(QStringLiteral("StringFilter"));
    header->setObjectName(QStringLiteral("StringHeader"));

    // The delegate reads the header at paint time, so a section resize only needs the viewport
    // repainted.
    connect(header, &QHeaderView::sectionResized, list->viewport(), qOverload<>(&QWidget::update));
    connect(filter, &QComboBox::currentIndexChanged, this, &StringTable::applyFilter);
}

QString StringTable::statusText(script::StringStatus status)
{
    switch (status) {
    case script::StringStatus::Translated:
        return QStringLiteral("translated");
    case script::StringStatus::Problem:
        return QStringLiteral("fit problem");
    case script::StringStatus::Untranslated:
        break;
    }
    // Untranslated, and any value outside the enum, ends up here.
    return QStringLiteral("untranslated");
}

void StringTable::showProgress(const std::vector<std::string>& originals, const std::vector<script::StringProgress>& strings)
{
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const auto n = static_cast<size_t>(row);
        // Rows past the end of either vector get empty text and an invalid status, so they paint
        // blank and the filters treat them by the status toInt reads from an invalid value.
        item->setData(OriginalRole, n < originals.size() ? QString::fromStdString(originals[n]) : QString());
        item->setData(TranslationRole, n < strings.size() ? QString::fromStdString(strings[n].translation) : QString());
        item->setData(StatusRole, n < strings.size() ? QVariant(static_cast<int>(strings[n].status)) : QVariant());
        item->setToolTip(item->data(OriginalRole).toString());
    }
    applyFilter();
}

bool StringTable::showsProgress() const
{
    // An empty list counts as showing progress. Otherwise row 0 decides, since add creates rows
    // without a status.
    return list->count() == 0 || list->item(0)->data(StatusRole).isValid();
}

void StringTable::setFilter(Filter chosen)
{
    // currentIndexChanged fires only when the index actually changes, so the filter is applied
    // again here to take effect in every case.
    filter->setCurrentIndex(chosen);
    applyFilter();
}

// The selected string stays in the list whatever the filter, so that the
// selection never changes behind the user's back.
void StringTable::applyFilter()
{
    const int chosen = filter->currentIndex();
    // selected() is -1 when nothing is selected, which matches no row.
    const int selected = list->selected();
    for (int row = 0; row < list->count(); ++row) {
        const auto status = static_cast<script::StringStatus>(list->item(row)->data(StatusRole).toInt());
        const bool shown = chosen == AllStrings || row == selected ||
                           (chosen == Untranslated && status == script::StringStatus::Untranslated) ||
                           (chosen == WithProblems && status == script::StringStatus::Problem);
        list->item(row)->setHidden(!shown);
    }
}

}  // namespace scrivel::app
