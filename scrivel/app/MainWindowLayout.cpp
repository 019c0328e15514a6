// The main window's arrangements of its docks: View > Docked Layout, the
// default, and View > Separate Windows.

#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "MainWindow.h"
#include "render/Screen.h"

namespace scrivel::app {

namespace {

// Shares of the window's width: the lists and their table a column, the
// text editor a wider one, the screen the rest.
constexpr double ListsShare = 0.25;
constexpr double TextEditorShare = 0.33;
constexpr int ListsMinimum = 170;
// As wide as the text editor window was: the preview compiles the lines as
// the editor shows them, wrapped at its width.
constexpr int TextEditorMinimum = 300;

// The separate windows, as they were placed before the parts were docks
// (outer frames, in screen coordinates).
const QPoint MainWindowPlace(5, 56);
const QRect TextEditorPlace(454, 56, 294, 266);
const QPoint HexPlace(454, 323);
const QRect CheckFitPlace(5, 490, 743, 230);
constexpr int ListsWidth = 120;

}  // namespace

void MainWindow::dockedLayout()
{
    // Until the window is shown it has no size of its own: it takes the
    // screen's free area, so that the parts get their shares of it.
    // The frame the system draws around it counts too (Windows knows it once
    // the window exists, and would cut a window too tall for the screen).
    if (!isVisible()) {
        const QRect area = QWidget::screen()->availableGeometry();
        winId();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        move(area.topLeft());
        resize(area.size().shrunkBy(frame));
    }
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    for (PartDock* dock : {listsDock, textEditorDock, hexDock, fitDock}) {
        dock->setFloating(false);
        dock->show();
    }
    addDockWidget(Qt::LeftDockWidgetArea, listsDock);
    addDockWidget(Qt::RightDockWidgetArea, textEditorDock);
    addDockWidget(Qt::BottomDockWidgetArea, hexDock);
    tabifyDockWidget(hexDock, fitDock);
    // Find in Script joins them when asked for.
    const bool finding = findDock->isVisible();
    findDock->setFloating(false);
    tabifyDockWidget(hexDock, findDock);
    findDock->setVisible(finding);
    hexDock->raise();

    const int lists = std::max(ListsMinimum, static_cast<int>(width() * ListsShare));
    const int text = std::max(TextEditorMinimum, static_cast<int>(width() * TextEditorShare));
    resizeDocks({listsDock, textEditorDock}, {lists, text}, Qt::Horizontal);
    resizeDocks({hexDock}, {hexWindow->height()}, Qt::Vertical);
}

void MainWindow::separateWindows()
{
    setZoom(1, false);
    for (PartDock* dock : {listsDock, textEditorDock, hexDock, fitDock}) {
        dock->setFloating(true);
        dock->show();
    }
    const int menuHeight = menuBar()->sizeHint().height();
    resize(render::ScreenWidth + ListsWidth, menuHeight + render::ScreenHeight + StatusBarHeight);
    move(MainWindowPlace);
    // The lists stand where their panel was: right of the screen.
    const QPoint client = geometry().topLeft();
    listsDock->setGeometry(client.x() + render::ScreenWidth, client.y() + menuHeight, ListsWidth,
                           render::ScreenHeight);
    textEditorDock->setGeometry(TextEditorPlace);
    hexDock->move(HexPlace);
    hexDock->adjustSize();
    fitDock->setGeometry(CheckFitPlace);
    if (findDock->isVisible()) {
        findDock->setFloating(true);
        findDock->setGeometry(CheckFitPlace.translated(40, -40));
    }
}

}  // namespace scrivel::app
