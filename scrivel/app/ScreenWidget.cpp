/*
 * Shows the game screen as an RGB16 image scaled by a whole-number zoom from 1 to MaxZoom, with
 * the widget's fixed size kept to that zoom. createBitmap must run before present can copy pixels
 * in, and paintEvent draws only while a ROM is loaded.
 */
#include "ScreenWidget.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "render/Screen.h"

namespace scrivel::app {

ScreenWidget::ScreenWidget(const editor::EditorState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setFixedSize(sizeAt(1));
}

// The factor counts device pixels: on a display of ratio 2, zoom 2 is one
// logical pixel per game pixel.
QSize ScreenWidget::sizeAt(int zoom) const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qCeil(render::ScreenWidth * zoom / ratio), qCeil(render::ScreenHeight * zoom / ratio));
}

// Steps down from MaxZoom until both sides fit; zoom 1 is returned even when it does not fit.
int ScreenWidget::fitZoom(QSize area) const
{
    int zoom = MaxZoom;
    while (zoom > 1 && (sizeAt(zoom).width() > area.width() || sizeAt(zoom).height() > area.height())) --zoom;
    return zoom;
}

void ScreenWidget::setZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 1, MaxZoom);
    setFixedSize(sizeAt(zoom_));
    update();
}

bool ScreenWidget::createBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    screenBitmap = QImage(width, height, QImage::Format_RGB16);
    if (screenBitmap.isNull()) return false;
    screenBitmap.fill(0);
    return true;
}

void ScreenWidget::clearBitmap()
{
    if (screenBitmap.isNull()) return;
    screenBitmap.fill(0);
    update();
}

void ScreenWidget::present(const uint16_t* pixels, int width, int height)
{
    // Each row is read at a stride of width and clipped to the image, so a 256-wide source in a
    // 240-wide image copies 240 pixels per row.
    if (screenBitmap.isNull() || !pixels) return;
    const int rows = std::min(height, screenBitmap.height());
    const int columns = std::min(width, screenBitmap.width());
    for (int k = 0; k < rows; ++k)
        std::memcpy(screenBitmap.scanLine(k), pixels + static_cast<size_t>(k) * width,
                    static_cast<size_t>(columns) * sizeof(uint16_t));
    update();
}

void ScreenWidget::paintEvent(QPaintEvent*)
{
    if (!state_.romLoaded || screenBitmap.isNull()) return;
    QPainter painter(this);
    // Turning off smoothing keeps each game pixel a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = devicePixelRatioF();
    painter.drawImage(QRectF(0, 0, screenBitmap.width() * zoom_ / ratio, screenBitmap.height() * zoom_ / ratio),
                      screenBitmap);
}

}  // namespace scrivel::app
