#pragma once
// The paint box of the emulated screen. It holds its own off-screen RGB565
// picture of the last finished render, and draws it whenever it is painted,
// as long as a ROM image is loaded: each game pixel a square of zoom x zoom
// device pixels (nearest neighbour, so the pixels stay sharp); the box is
// exactly that large. Painting never touches the session's picture.

#include <QImage>
#include <QWidget>

#include "editor/EditorState.h"
#include "editor/EditorView.h"

namespace scrivel::app {

class ScreenWidget : public QWidget, public editor::ScreenView {
    Q_OBJECT
public:
    ScreenWidget(const editor::EditorState& state, QWidget* parent);

    // Creates screenBitmap with width x height RGB565 pixels, all 0.
    // Returns false when it cannot be had.
    bool createBitmap(int width, int height);
    void releaseBitmap() { screenBitmap = QImage(); }
    const QImage& bitmap() const { return screenBitmap; }

    // Whole factors from 1 to 4; others are clamped.
    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // The box's size at a zoom on this widget's display.
    QSize sizeAt(int zoom) const;
    // The largest zoom whose picture fits in area (1 when none does).
    int fitZoom(QSize area) const;
    static constexpr int MaxZoom = 4;

    void clearBitmap() override;
    void present(const uint16_t* pixels, int width, int height) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const editor::EditorState& state_;
    QImage screenBitmap;
    int zoom_ = 1;
};

}  // namespace scrivel::app
