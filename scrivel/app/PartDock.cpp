/*
 * Puts one window part in a dock whose title follows the part's. A part whose minimum and maximum
 * sizes are equal sits top-left in a filled, zero-margin holder and takes focus for the dock; any
 * other part becomes the dock's widget directly.
 */
#include "PartDock.h"

#include <QGridLayout>

namespace scrivel::app {

PartDock::PartDock(QWidget* part, QWidget* parent) : QDockWidget(part->windowTitle(), parent), part_(part)
{
    setObjectName(part->objectName() + QStringLiteral("Dock"));
    if (part->minimumSize() == part->maximumSize()) {
        auto* holder = new QWidget(this);
        holder->setObjectName(part->objectName() + QStringLiteral("Holder"));
        holder->setPalette(part->palette());
        holder->setAutoFillBackground(true);
        auto* grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(part, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        setWidget(holder);
        setFocusProxy(part);
    } else {
        setWidget(part);
    }
    connect(part, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
}

void PartDock::bringUp()
{
    part_->show();
    show();
    raise();
    // Only a floating dock is activated, since it is a window of its own.
    if (isFloating()) activateWindow();
}

}  // namespace scrivel::app
