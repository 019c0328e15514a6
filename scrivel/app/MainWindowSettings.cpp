// What the main window remembers between runs (its layout, the zoom, the
// View menu's check items, the last ROM and data files with the last block
// and string), File > Open Recent, the offer to reopen the last files and a
// ROM dropped on the window.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include "MainWindow.h"

namespace scrivel::app {

namespace {

constexpr int RecentPairs = 8;
const char* const OpenRomTitle = "Open ROM File";
const char* const OpenDataTitle = "Open Text Block Data File";

// The recent files: ROM and data file paths, one pair after the other,
// newest first.
QStringList recentFiles(const QSettings& settings)
{
    QStringList files = settings.value(QStringLiteral("recent/files")).toStringList();
    if (files.size() % 2) files.removeLast();
    return files;
}

QString pairCaption(const QString& rom, const QString& data)
{
    return QFileInfo(rom).fileName() + QStringLiteral(" + ") + QFileInfo(data).fileName();
}

}  // namespace

void MainWindow::useSettings(std::unique_ptr<QSettings> settings)
{
    settings_ = std::move(settings);
    QSettings& s = *settings_;
    if (s.contains(QStringLiteral("window/geometry"))) restoreGeometry(s.value(QStringLiteral("window/geometry")).toByteArray());
    if (s.contains(QStringLiteral("window/state"))) restoreState(s.value(QStringLiteral("window/state")).toByteArray());
    setZoom(s.value(QStringLiteral("view/zoom"), 1).toInt(), s.value(QStringLiteral("view/fit"), true).toBool());
    // The check items as they were: no ROM is open yet, so only the choices change.
    state_.checks.showTranslation = s.value(QStringLiteral("view/showTranslation"), false).toBool();
    if (s.value(QStringLiteral("view/hideCodes"), false).toBool() != state_.checks.hideCodes)
        run([this] { commands_.toggleHideCodes(); });
    if (s.value(QStringLiteral("view/variableWidth"), false).toBool() != state_.checks.variableWidth)
        run([this] { commands_.toggleVariableWidth(); });
    syncCheckItems();
    fillOpenRecent();
}

void MainWindow::saveSettings()
{
    if (!settings_) return;
    QSettings& s = *settings_;
    s.setValue(QStringLiteral("window/geometry"), saveGeometry());
    s.setValue(QStringLiteral("window/state"), saveState());
    s.setValue(QStringLiteral("view/zoom"), screenWidget->zoom());
    s.setValue(QStringLiteral("view/fit"), fitZoom_);
    s.setValue(QStringLiteral("view/showTranslation"), state_.checks.showTranslation);
    s.setValue(QStringLiteral("view/hideCodes"), state_.checks.hideCodes);
    s.setValue(QStringLiteral("view/variableWidth"), state_.checks.variableWidth);
    if (state_.romLoaded) {
        s.setValue(QStringLiteral("recent/block"), state_.currentBlock);
        s.setValue(QStringLiteral("recent/string"), state_.currentString);
    }
    s.sync();
}

// After Open ROM or Load Text Block Data File: a ROM and data file that
// loaded become the newest pair.
void MainWindow::rememberOpenFiles()
{
    if (!state_.romLoaded) return;
    reopenButton->hide();
    if (!settings_ || state_.dataFilePath.empty()) return;
    const QString rom = QString::fromStdString(state_.romPath);
    const QString data = QString::fromStdString(state_.dataFilePath);
    QStringList files = recentFiles(*settings_);
    for (qsizetype k = files.size() - 2; k >= 0; k -= 2)
        if (files[k] == rom && files[k + 1] == data) files.remove(k, 2);
    files.prepend(data);
    files.prepend(rom);
    while (files.size() > 2 * RecentPairs) files.remove(files.size() - 2, 2);
    settings_->setValue(QStringLiteral("recent/files"), files);
    settings_->setValue(QStringLiteral("recent/block"), 0);
    settings_->setValue(QStringLiteral("recent/string"), 0);
    fillOpenRecent();
}

void MainWindow::fillOpenRecent()
{
    menu.openRecent->clear();
    const QStringList files = settings_ ? recentFiles(*settings_) : QStringList();
    for (qsizetype k = 0; k < files.size(); k += 2) {
        const QString rom = files[k];
        const QString data = files[k + 1];
        QAction* entry = menu.openRecent->addAction(
            QStringLiteral("&%1 %2").arg(k / 2 + 1).arg(pairCaption(rom, data)));
        entry->setToolTip(rom + QLatin1Char('\n') + data);
        connect(entry, &QAction::triggered, this, [this, rom, data] { openFiles(rom, data); });
    }
    menu.openRecent->setEnabled(!files.isEmpty());
}

void MainWindow::offerLastFiles()
{
    const QStringList files = settings_ ? recentFiles(*settings_) : QStringList();
    if (files.isEmpty() || state_.romLoaded) return;
    const int block = settings_->value(QStringLiteral("recent/block"), 0).toInt();
    const int string = settings_->value(QStringLiteral("recent/string"), 0).toInt();
    reopenButton->setText(QStringLiteral("Reopen %1\nat block %2, String# %3")
                              .arg(pairCaption(files[0], files[1]))
                              .arg(block + 1)
                              .arg(string));
    reopenButton->setToolTip(files[0] + QLatin1Char('\n') + files[1]);
    reopenButton->show();
    placeScreen();
}

void MainWindow::offerReopen()
{
    const QStringList files = settings_ ? recentFiles(*settings_) : QStringList();
    if (files.isEmpty()) return;
    openFiles(files[0], files[1], settings_->value(QStringLiteral("recent/block"), 0).toInt(),
              settings_->value(QStringLiteral("recent/string"), 0).toInt());
}

void MainWindow::openFiles(const QString& rom, const QString& data, int block, int string)
{
    choices_.preset(OpenRomTitle, rom.toStdString());
    choices_.preset(OpenDataTitle, data.toStdString());
    menu.openRom->trigger();
    choices_.clear();
    if (!state_.romLoaded || block < 0 || block >= blockListBox->count()) return;
    run([&] {
        if (block != blockListBox->selected()) {
            blockListBox->select(block);
            commands_.selectBlock();
        }
        if (string < 0 || string >= stringListBox->count()) return;
        stringListBox->select(string);
        commands_.selectString(true);
    });
}

// A ROM dropped on the window opens as File > Open ROM File does, with the
// data file asked for as usual.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls[0].isLocalFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return;
    event->acceptProposedAction();
    const QString rom = urls[0].toLocalFile();
    // After the drop has ended, so that the questions and messages do not
    // run inside the drag.
    QMetaObject::invokeMethod(
        this,
        [this, rom] {
            choices_.preset(OpenRomTitle, rom.toStdString());
            menu.openRom->trigger();
            choices_.clear();
        },
        Qt::QueuedConnection);
}

}  // namespace scrivel::app
