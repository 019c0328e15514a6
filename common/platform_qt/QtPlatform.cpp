/*
 * Shows message boxes and file dialogs through Qt widgets, all parented to parent_, and converts
 * text between std::string and QString at each call. runOpenDialog and runSaveDialog both go
 * through runDialog, which sets the dialog's mode and builds its name filter with qtFilter.
 */
#include "QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace platform {

void QtPlatform::showMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, title_, QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.exec();
}

Answer QtPlatform::ask(const std::string& text, const std::string& caption, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text), buttons,
                    parent_);
    // Yes and No map straight across. Any other result, such as closing the box, counts as Cancel
    // when Cancel was offered and as No otherwise, so a caller that asked without Cancel never
    // receives Answer::Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

void QtPlatform::processEvents()
{
    QApplication::processEvents();
}

// Turns a "description|patterns" filter into Qt's "description (patterns)" form. For example,
// "Pictures|*.png; *.bmp" becomes "Pictures (*.png *.bmp)". A blank filter gives an empty QString,
// which runDialog then leaves unset.
QString QtPlatform::qtFilter(const std::string& filter)
{
    QString f = QString::fromStdString(filter);
    if (f.trimmed().isEmpty()) return QString();
    QStringList parts = f.split('|');
    QString description = parts.value(0).trimmed();
    // With no '|', the whole text is the description and every file matches: "Pictures" becomes
    // "Pictures (*)".
    QString patterns = parts.size() > 1 ? parts.value(1) : QStringLiteral("*");
    QStringList list;
    // Empty and all-blank patterns are dropped, so "*.png; ;*.bmp" still lists only two patterns.
    for (const QString& p : patterns.split(';', Qt::SkipEmptyParts)) {
        QString t = p.trimmed();
        if (!t.isEmpty()) list << t;
    }
    return QStringLiteral("%1 (%2)").arg(description, list.join(' '));
}

std::optional<std::string> QtPlatform::runOpenDialog(const FileDialogRequest& request)
{
    return runDialog(request, false);
}

std::optional<std::string> QtPlatform::runSaveDialog(const FileDialogRequest& request)
{
    return runDialog(request, true);
}

std::optional<std::string> QtPlatform::runDialog(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.initialFolder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save dialog accepts a name that does not exist yet; an open dialog accepts only an
    // existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString filter = qtFilter(request.filter);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    // A cancelled or closed dialog, or one that returns no file, gives nullopt; otherwise the
    // first selected file is returned.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    // Qt gives '/' on every system; Windows users read and paste '\'.
    return QDir::toNativeSeparators(files.first()).toStdString();
}

}  // namespace platform
