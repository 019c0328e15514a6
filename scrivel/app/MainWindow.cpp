/*
 * Builds the main window and routes every user action to the editor commands through run, which
 * shows the message of any std::exception thrown and otherwise refreshes the window after the
 * command. The constructor's steps depend on each other: nameWidgets and connectMenu use the
 * widgets from buildLayout and buildDocks and the menu from buildMainMenu, and initialise comes
 * last. The screen sits in a black central area and is centred by hand. An event filter re-centres
 * it on every resize and, with Fit on, sets the zoom from the area's size. Closing asks
 * commands_.confirmExit, then saves settings and ends the session.
 */
#include "MainWindow.h"

#include "editor/SessionChecks.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "EditorFonts.h"
#include "ScriptFilesWindow.h"

namespace scrivel::app {

namespace {

// Auto-fill is needed for the widget to paint the black window colour itself.
void paintBlack(QWidget* widget)
{
    QPalette black = widget->palette();
    black.setColor(QPalette::Window, Qt::black);
    widget->setPalette(black);
    widget->setAutoFillBackground(true);
}

// A sunken label parented to the status bar; the caller adds it to the bar.
QLabel* statusPanel(QStatusBar* bar)
{
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

}  // namespace

MainWindow::MainWindow(platform::Platform& platform)
    : platform_(platform), choices_(platform), commands_(state_, hex_, *this, choices_)
{
    // Layout and docks come before the menu and names, which refer to their widgets, and
    // initialise comes last.
    setFont(formFont());
    setAcceptDrops(true);
    buildLayout();
    buildDocks();
    menu = buildMainMenu(*this);
    nameWidgets();
    connectMenu();
    buildTeamParts();
    dockedLayout();
    initialise();
}

MainWindow::~MainWindow() = default;

// Object names and captions: the window tests find the widgets by these
// names, and users know the captions; keep both exactly as they are. (The
// menu's own are set in buildMainMenu, the parts' in their own files.)
void MainWindow::nameWidgets()
{
    setObjectName(QStringLiteral("VOForm"));
    setWindowTitle(QStringLiteral("Script Editor: Varkel Osti"));
    client_->setObjectName(QStringLiteral("Client"));
    screenWidget->setObjectName(QStringLiteral("Video"));
    statusLine->setObjectName(QStringLiteral("StatusBar1"));
    statusPanels_[0]->setObjectName(QStringLiteral("StatusPanel0"));
    statusPanels_[0]->setText(QStringLiteral("Offset: 000000 | PTR: 0000"));
    statusPanels_[1]->setObjectName(QStringLiteral("StatusPanel1"));
    statusPanels_[1]->setText(QStringLiteral("Control Codes: Visible | VWF: Inactive"));
    fitPanel_->setObjectName(QStringLiteral("StatusPanel2"));
    progressPanel_->setObjectName(QStringLiteral("StatusPanel3"));
    reopenButton->setObjectName(QStringLiteral("ReopenLast"));
}

void MainWindow::buildLayout()
{
    // The screen sits in the middle of a black area that grows with the
    // window; placed by hand (see placeScreen), so that a zoom larger than
    // the area clips the screen instead of growing the window past the
    // display.
    client_ = new QWidget(this);
    paintBlack(client_);
    // The filter lets eventFilter see the central area's resizes.
    client_->installEventFilter(this);
    // The central area is never smaller than the screen at its base size.
    client_->setMinimumSize(render::ScreenWidth, render::ScreenHeight);
    screenWidget = new ScreenWidget(state_, client_);
    reopenButton = new QPushButton(client_);
    // Hidden at start.
    reopenButton->hide();
    setCentralWidget(client_);

    statusLine = new QStatusBar(this);
    statusLine->setSizeGripEnabled(false);
    // Fixed height and no size grip.
    statusLine->setFixedHeight(StatusBarHeight);
    statusPanels_[0] = statusPanel(statusLine);
    statusPanels_[0]->setFixedWidth(200);
    statusPanels_[1] = statusPanel(statusLine);
    statusPanels_[1]->setMinimumWidth(50);
    statusLine->addWidget(statusPanels_[0]);
    // Panel 0 keeps a fixed 200 pixels and panel 1 takes the remaining width.
    statusLine->addWidget(statusPanels_[1], 1);
    // Shown only while it has something to tell, so that panel 1 keeps its
    // room otherwise.
    fitPanel_ = statusPanel(statusLine);
    fitPanel_->setMinimumWidth(50);
    statusLine->addWidget(fitPanel_);
    fitPanel_->hide();
    progressPanel_ = statusPanel(statusLine);
    // As a permanent widget the progress panel sits at the right end of the bar.
    statusLine->addPermanentWidget(progressPanel_);
    setStatusBar(statusLine);
}

void MainWindow::buildDocks()
{
    listPanel = new ListsPanel;
    blockListBox = listPanel->blockList;
    stringListBox = listPanel->stringList;
    // List clicks go through run, so a failing command shows its message.
    blockListBox->setClickHandler([this] { run([this] { commands_.selectBlock(); }); });
    stringListBox->setClickHandler([this] { run([this] { commands_.selectString(true); }); });
    listsDock = new PartDock(listPanel, this);

    textEditorWindow = new TextEditorWindow;
    textEditorWindow->setChangeHandler([this] {
        run([this] { commands_.textEditorChanged(); });
        // start on a running single-shot timer restarts it, so the fit check and the progress
        // refresh wait until 250 ms after the last change: edits at 0, 100 and 200 ms give one
        // refresh at 450 ms.
        fitRefresh_->start();
    });
    textEditorWindow->setCaretHandler([this] { run([this] { commands_.caretMoved(); }); });
    textEditorDock = new PartDock(textEditorWindow, this);

    hexWindow = new HexWindow(state_, hex_);
    hexDock = new PartDock(hexWindow, this);

    fitListWindow = new FitListWindow;
    // Choosing a listed fit problem moves the editor to it.
    fitListWindow->setChooseHandler([this](const script::FitProblem& problem) { goToFitProblem(problem); });
    fitDock = new PartDock(fitListWindow, this);

    // Created after the handler above that uses it; that lambda captures this and reads
    // fitRefresh_ only when it runs.
    fitRefresh_ = new QTimer(this);
    fitRefresh_->setSingleShot(true);
    fitRefresh_->setInterval(250);
    connect(fitRefresh_, &QTimer::timeout, this, [this] {
        refreshCheckFit();
        refreshProgress(false);
    });
}

void MainWindow::connectMenu()
{
    // Each menu command runs through run, and the check items are then reset from the editor
    // state, even when the command threw.
    auto on = [this](QAction* action, std::function<void()> command) {
        connect(action, &QAction::triggered, this, [this, command] {
            run(command);
            syncCheckItems();
        });
    };
    on(menu.openRom, [this] { commands_.openRom(); rememberOpenFiles(); });
    on(menu.loadDataFile, [this] { commands_.loadDataFile(); rememberOpenFiles(); });
    on(menu.saveTextFile, [this] { commands_.saveTextFile(); });
    on(menu.createAllScriptFiles, [this] { createAllScriptFiles(this, commands_); });
    on(menu.buildTranslatedRom, [this] { commands_.buildTranslatedRom(); });
    // Exit goes through close, so closeEvent's confirmation applies.
    on(menu.exit, [this] { close(); });
    on(menu.showTextEditor, [this] { textEditorDock->bringUp(); });
    on(menu.showTranslation, [this] { commands_.toggleTranslatedText(); });
    on(menu.showHexData, [this] { hexDock->bringUp(); });
    on(menu.hideCodes, [this] { commands_.toggleHideCodes(); });
    on(menu.variableWidth, [this] { commands_.toggleVariableWidth(); });
    on(menu.romInPreviewFont, [this] { commands_.toggleRomInPreviewFont(); });
    on(menu.defaultWindowSize, [this] { restoreDefaultSize(); });
    on(menu.rewrapSection, [this] { rewrapSection(); });
    on(menu.checkFit, [this] { showCheckFit(); });
    // Zoom steps by 1 from the current zoom and turns Fit off.
    on(menu.zoomIn, [this] { setZoom(screenWidget->zoom() + 1, false); });
    on(menu.zoomOut, [this] { setZoom(screenWidget->zoom() - 1, false); });
    on(menu.actualSize, [this] { setZoom(1, false); });
    // Qt has already toggled the item when triggered fires, so its state is the new Fit setting;
    // the zoom passed is ignored while Fit is on.
    on(menu.fitScreen, [this] { setZoom(screenWidget->zoom(), menu.fitScreen->isChecked()); });
    on(menu.showLists, [this] { listsDock->bringUp(); });
    on(menu.separateWindows, [this] { separateWindows(); });
    on(menu.dockedLayout, [this] { dockedLayout(); });
    on(menu.nextUntranslated, [this] { nextWithStatus(script::StringStatus::Untranslated, true); });
    on(menu.previousUntranslated, [this] { nextWithStatus(script::StringStatus::Untranslated, false); });
    on(menu.nextProblem, [this] { nextWithStatus(script::StringStatus::Problem, true); });
    on(menu.previousProblem, [this] { nextWithStatus(script::StringStatus::Problem, false); });
    on(menu.goToString, [this] { askGoToString(); });
    // The reopen button calls offerReopen directly, not through run.
    connect(reopenButton, &QPushButton::clicked, this, [this] { offerReopen(); });
}

void MainWindow::initialise()
{
    // Without the screen bitmap the window cannot work, so it shows the message and closes once
    // the event loop runs.
    if (!screenWidget->createBitmap(render::ScreenWidth, render::ScreenHeight)) {
        platform_.showMessage("Fatal Error: Could not acquire Video Pointer.");
        requestClose();
        return;
    }
    // defaultSize_ is recorded only when initialisation succeeds; Default Window Size returns to
    // it.
    if (commands_.initialise()) defaultSize_ = size();
}

void MainWindow::showAll()
{
    // Shown first so the central area has its real size before a fit zoom is worked out.
    show();
    setZoom(screenWidget->zoom(), fitZoom_);
}

void MainWindow::run(const std::function<void()>& command)
{
    // afterCommand and refreshTeamParts run only when the command did not throw. Only
    // std::exception is caught.
    try {
        command();
        afterCommand();
        refreshTeamParts();
    } catch (const std::exception& error) {
        platform_.showMessage(error.what());
    }
}

void MainWindow::syncCheckItems()
{
    // The check items mirror the editor state and the Fit flag.
    menu.showTranslation->setChecked(state_.checks.showTranslation);
    menu.hideCodes->setChecked(state_.checks.hideCodes);
    menu.variableWidth->setChecked(state_.checks.variableWidth);
    menu.romInPreviewFont->setChecked(state_.checks.romInPreviewFont);
    menu.fitScreen->setChecked(fitZoom_);
}

void MainWindow::setStatusText(int panel, const std::string& text)
{
    // Panel 2 is the fit panel: empty text hides it, and its tooltip holds the full text in case
    // the label cuts it short.
    if (panel == 2) {
        fitPanel_->setText(QString::fromStdString(text));
        fitPanel_->setToolTip(fitPanel_->text());
        fitPanel_->setVisible(!text.empty());
        return;
    }
    // Any other panel number is ignored, so only panels 0 to 2 can be set this way.
    if (panel < 0 || panel > 1) return;
    statusPanels_[panel]->setText(QString::fromStdString(text));
}

QString MainWindow::statusText(int panel) const
{
    if (panel == 2) return fitPanel_->text();
    // Numbers outside 0 to 2 give an empty string.
    return panel < 0 || panel > 1 ? QString() : statusPanels_[panel]->text();
}

void MainWindow::setCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::setLoadDataFileEnabled(bool enabled)
{
    menu.loadDataFile->setEnabled(enabled);
}

void MainWindow::requestClose()
{
    // The flag is set at once, while the close itself is queued.
    closeRequested_ = true;
    // Closed from the event loop, once the command that asked has ended.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::showReport(const std::string& title, const std::string& text)
{
    // Created on first use as a child of this window and reused afterwards.
    if (!reportWindow) reportWindow = new ReportWindow(this);
    reportWindow->showText(QString::fromStdString(title), QString::fromStdString(text));
}

// With Fit on, the zoom follows the central area's size.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize) {
        // With Fit on, every resize of the central area recomputes the zoom before the screen is
        // centred again.
        if (fitZoom_) screenWidget->setZoom(screenWidget->fitZoom(client_->size()));
        placeScreen();
    }
    // The event is always passed on; the filter never consumes it.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::placeScreen()
{
    auto centre = [this](QWidget* widget) {
        // room goes negative when the zoomed screen is larger than the area. Clamping to 0 pins
        // the screen top-left and clips it at the right and bottom: in an area 300 wide, a
        // 512-wide screen gives -106, which becomes x = 0.
        const QSize room = client_->size() - widget->size();
        widget->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
    };
    centre(screenWidget);
    // Sized to its text first so it is centred by its current size.
    reopenButton->adjustSize();
    centre(reopenButton);
}

void MainWindow::setZoom(int zoom, bool fit)
{
    // The Fit flag is kept so later resizes follow it; with Fit on the zoom argument is ignored.
    fitZoom_ = fit;
    screenWidget->setZoom(fit ? screenWidget->fitZoom(client_->size()) : zoom);
    placeScreen();
    menu.fitScreen->setChecked(fit);
}

void MainWindow::restoreDefaultSize()
{
    // Sets the height first while keeping the width, then the width, which ends at defaultSize_.
    resize(width(), defaultSize_.height());
    resize(defaultSize_.width(), height());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // If confirmExit throws, run shows the message and mayClose keeps its value of true.
    bool mayClose = true;
    run([&] { mayClose = commands_.confirmExit(); });
    if (!mayClose) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // Settings are saved before the session ends and the bitmaps are released.
    saveSettings();
    endSession();
    event->accept();
    // closed is emitted only after the close was accepted.
    emit closed();
}

void MainWindow::endSession()
{
    commands_.endSession();
    screenWidget->releaseBitmap();
    hexWindow->releaseGlyphBitmap();
    // Floating docks are top-level windows of their own, so they are hidden here; docked ones
    // close with the main window.
    for (PartDock* dock : {listsDock, textEditorDock, hexDock, fitDock})
        if (dock->isFloating()) dock->hide();
    // The report window exists only if a report was shown.
    if (reportWindow) reportWindow->hide();
}

}  // namespace scrivel::app
