/*
 * Draws the HexModel in a fixed-size black widget. On the left is a grid of two-digit hex bytes;
 * on the right, past a white 2-pixel bar, is a 16 by 16 picture of the glyph under the cursor,
 * stretched into GlyphRect. Before every draw and every arrow-key move, hex_.layout is called with
 * the widget's current height, so the rows and columns the model uses match the window. Nothing is
 * drawn and the caption is not changed until state_.romLoaded is true. The constructor resets the
 * model's grid size and cursor to zero, and releaseGlyphBitmap leaves an empty image that later
 * draws skip.
 */
#include "HexWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>

#include "EditorFonts.h"
#include "editor/HexToken.h"
#include "render/Palette.h"

namespace scrivel::app {

namespace {

// Grid colours.
const QColor CursorText(0xFF, 0x00, 0x00);
const QColor CursorBackground(0xFF, 0xFF, 0xFF);
const QColor OddColumnText(0xFF, 0xFF, 0xFF);
const QColor EvenColumnText(0x00, 0x80, 0x80);
const QColor CellBackground(0x00, 0x00, 0x00);

// Where the glyph picture is stretched to: (264,4) up to (390,128), the
// right and bottom edges excluded.
const QRect GlyphRect(264, 4, 390 - 264, 128 - 4);

}  // namespace

HexWindow::HexWindow(const editor::EditorState& state, editor::HexModel& hex, QWidget* parent)
    : QWidget(parent),
      state_(state),
      hex_(hex)
{
    // A plain frame serves as the white bar between the byte grid and the glyph picture.
    splitter_ = new QFrame(this);

    // Object names and captions: the window tests find the widgets by these
    // names, and users know the caption; keep both exactly as they are.
    setObjectName(QStringLiteral("HexForm"));
    setWindowTitle(QStringLiteral("Hex Data"));
    splitter_->setObjectName(QStringLiteral("Splitter1"));

    // The size is fixed, so layout always sees the same height while the window exists.
    setFixedSize(389, 141);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // Grid rows are LineHeight apart, 2 pixels more than this font's height.
    setFont(courierFont(FontHeight));
    // Strong focus is needed for the arrow keys to reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    QPalette white = splitter_->palette();
    white.setColor(QPalette::Window, Qt::white);
    splitter_->setPalette(white);
    splitter_->setAutoFillBackground(true);
    // From y -3 with height 146, the bar runs past both the top and the bottom edge of the
    // 141-pixel window, so it covers the full height.
    splitter_->setGeometry(256, -3, 2, 146);

    // The cursor at the first cell, and an empty glyph picture.
    hex_.columns = hex_.rows = hex_.cursorColumn = hex_.cursorRow = 0;
    // RGB16 makes each pixel one uint16_t, which showCursorByte writes straight into the scan
    // lines.
    glyphBitmap_ = QImage(16, 16, QImage::Format_RGB16);
    glyphBitmap_.fill(0);
}

void HexWindow::bytesChanged()
{
    // Before a ROM is loaded there is nothing to lay out or draw.
    if (!state_.romLoaded) return;
    hex_.layout(height(), LineHeight);
    showCursorByte();
    update();
}

void HexWindow::showCursorByte()
{
    if (!state_.romLoaded) return;
    // After releaseGlyphBitmap the image is null, so the picture is skipped but the caption is
    // still set.
    if (!glyphBitmap_.isNull()) {
        // 256 entries, 16 rows of 16, read row by row as r * 16 + c. Any non-zero entry takes
        // palette colour 15 and a zero entry takes colour 0.
        const std::array<uint8_t, 256> picture = hex_.cursorGlyph(state_.fonts.game);
        for (int r = 0; r < 16; ++r) {
            auto* row = reinterpret_cast<uint16_t*>(glyphBitmap_.scanLine(r));
            for (int c = 0; c < 16; ++c) row[c] = picture[static_cast<size_t>(r * 16 + c)] ? render::Palette[15] : render::Palette[0];
        }
    }
    setWindowTitle(QString::fromStdString(editor::hexCaption(state_, hex_)));
}

void HexWindow::drawBytes(QPainter& painter)
{
    // Laid out again before drawing so rows and columns follow the current height.
    hex_.layout(height(), LineHeight);
    const QFontMetrics metrics(font());
    for (int i = 0; i < hex_.rows; ++i) {
        int x = 0;
        for (int j = 0; j < hex_.columns; ++j) {
            // Rows are always 16 bytes apart, whatever the number of columns shown: with topOffset
            // 32, row 2, column 3 reads byte 67.
            const int index = hex_.topOffset + i * 16 + j;
            const unsigned value = hex_.byteAt(index);
            // Two uppercase digits with a leading zero: 10 shows as "0A".
            const QString text = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
            const bool cursor = j == hex_.cursorColumn && i == hex_.cursorRow;
            // Columns alternate colours by parity, and the cursor cell uses its own text and
            // background colours.
            const QColor& ink = cursor ? CursorText : (j % 2 ? OddColumnText : EvenColumnText);
            const QColor& paper = cursor ? CursorBackground : CellBackground;
            // Each cell is as wide as its text, and x moves by that width so cells sit side by
            // side.
            const int width = metrics.horizontalAdvance(text);
            const QRect cell(x, i * LineHeight, width, metrics.height());
            painter.fillRect(cell, paper);
            painter.setPen(ink);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
            x += width;
        }
    }
}

void HexWindow::drawGlyph(QPainter& painter)
{
    // Null after releaseGlyphBitmap.
    if (glyphBitmap_.isNull()) return;
    // The 16 by 16 image is scaled to the 126 by 124 GlyphRect.
    painter.drawImage(GlyphRect, glyphBitmap_);
}

void HexWindow::paintEvent(QPaintEvent*)
{
    // Before a ROM is loaded only the black auto-filled background shows.
    if (!state_.romLoaded) return;
    QPainter painter(this);
    painter.setFont(font());
    drawBytes(painter);
    drawGlyph(painter);
}

void HexWindow::keyPressEvent(QKeyEvent* event)
{
    // Laid out first so the cursor moves within the current rows and columns.
    hex_.layout(height(), LineHeight);
    switch (event->key()) {
    case Qt::Key_Left:
        hex_.left();
        break;
    case Qt::Key_Up:
        hex_.up();
        break;
    case Qt::Key_Right:
        hex_.right();
        break;
    case Qt::Key_Down:
        hex_.down();
        break;
    default:
        // Other keys go to QWidget and the window is not redrawn.
        QWidget::keyPressEvent(event);
        return;
    }
    // Each move updates the glyph picture and the caption before the repaint.
    showCursorByte();
    update();
}

}  // namespace scrivel::app
