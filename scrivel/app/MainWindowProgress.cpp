// The main window's view of the work: the string table's columns, the
// block list's counts and the status line's total, and the commands that
// move through the work (Next Untranslated, Next Problem, Go to String...).

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextBlock>

#include "AppTitle.h"
#include "MainWindow.h"
#include "editor/ScriptFit.h"
#include "editor/StringListTexts.h"
#include "script/ScriptSections.h"

namespace scrivel::app {

// With no ROM or no blocks, the cached progress is dropped once (only while non-empty, so later
// calls do nothing) and progressBlock_ goes back to -1, which makes the next refresh read the
// originals again. Otherwise the whole script is measured again when the data file, the block
// count or the current block differs from what the cache was built for. If the cache still matches
// but the string table has lost its columns, the table is only repainted.
void MainWindow::afterCommand()
{
    if (!state_.romLoaded || state_.dataFile.blocks.empty()) {
        if (!progress_.empty()) {
            progress_.clear();
            progressBlock_ = -1;
            progressPanel_->clear();
        }
        return;
    }
    if (progressData_ != state_.dataFilePath || progress_.size() != static_cast<size_t>(blockListBox->count()) ||
        progressBlock_ != state_.currentBlock)
        refreshProgress(true);
    else if (!listPanel->stringTable->showsProgress())
        showProgress();
}

// With whole set, or when the cache size no longer matches the block list, every block is measured
// again. Otherwise only the current block is measured, from the editor's lines, so that unsaved
// edits count. The originals are read again only when the current block has changed.
void MainWindow::refreshProgress(bool whole)
{
    if (!state_.romLoaded || state_.dataFile.blocks.empty()) return;
    const bool open = !state_.scriptFilePath.empty();
    // With no script open, the lines stay empty and both branches read them from this single copy.
    const std::vector<std::string> lines = open ? editor::editorLines(textEditor().text()) : std::vector<std::string>();
    if (whole || progress_.size() != static_cast<size_t>(blockListBox->count())) {
        const editor::OpenScript script{state_.scriptFilePath, lines};
        // The editor's path and lines are passed only while a script is open; otherwise nullptr is
        // passed.
        progress_ = editor::wholeScriptProgress(state_, state_.dumpsFolder, open ? &script : nullptr);
        // Records which data file the cache belongs to, so that afterCommand rebuilds it after
        // another data file loads.
        progressData_ = state_.dataFilePath;
    } else if (open && state_.currentBlock >= 0 && static_cast<size_t>(state_.currentBlock) < progress_.size()) {
        progress_[static_cast<size_t>(state_.currentBlock)] = editor::openBlockProgress(state_, lines);
    }
    if (progressBlock_ != state_.currentBlock) {
        // A current block of -1 reads block 0's originals, but -1 is still stored, so the next
        // change of block reads them again.
        originals_ = editor::originalFirstLines(state_, static_cast<size_t>(std::max(state_.currentBlock, 0)));
        progressBlock_ = state_.currentBlock;
    }
    showProgress();
}

void MainWindow::showProgress()
{
    // Bounded by both sizes, so a list with fewer rows than the cache gets no notes beyond its
    // last row.
    for (size_t b = 0; b < progress_.size() && b < static_cast<size_t>(blockListBox->count()); ++b)
        blockListBox->setNote(static_cast<int>(b),
                              QString::fromStdString(script::blockCountText(script::countProgress(progress_[b]))));
    // A current block of -1 shows block 0; a block beyond the cache gets an empty vector, which
    // clears the table's columns.
    const size_t block = static_cast<size_t>(std::max(state_.currentBlock, 0));
    listPanel->stringTable->showProgress(originals_, block < progress_.size() ? progress_[block]
                                                                              : std::vector<script::StringProgress>());
    progressPanel_->setText(QString::fromStdString(script::progressText(script::countProgress(progress_))));
}

// Refreshes only the current block first, so unsaved text counts, then searches from the current
// block and selected string. When nothing matches, the selection stays where it was.
void MainWindow::nextWithStatus(script::StringStatus wanted, bool forward)
{
    if (!state_.romLoaded) return;
    refreshProgress(false);
    const script::StringPlace from{state_.currentBlock, stringListBox->selected()};
    if (const auto place = script::nextWithStatus(progress_, from, wanted, forward))
        goToPlace(place->block, place->string);
}

bool MainWindow::goToString(const std::string& blockText, int string)
{
    if (!state_.romLoaded) return false;
    // Fails when the text names no block, the block lies past the list, or the string is outside
    // the block's stringCount; a block of 12 strings accepts 0 to 11.
    const std::optional<int> block = editor::blockFromText(state_, blockText);
    if (!block || *block >= blockListBox->count() || string < 0 ||
        string >= static_cast<int>(state_.dataFile.blocks[static_cast<size_t>(*block)].stringCount))
        return false;
    goToPlace(*block, string);
    return true;
}

void MainWindow::goToPlace(int block, int string)
{
    run([&] {
        // The block is selected again only when it differs from the state or from the list's own
        // selection.
        if (block != state_.currentBlock || blockListBox->selected() != block) {
            blockListBox->select(block);
            commands_.selectBlock();
        }
        // The block stays when the user kept it (Cancel on its unsaved text).
        if (state_.currentBlock != block || string >= stringListBox->count()) return;
        stringListBox->select(string);
        commands_.selectString(true);

        ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
        // Moves the caret to the first editor line of that string's section; with no section
        // found, the string stays selected but the editor does not move.
        const auto section = script::findStringSection(editor::editorLines(memo.text()), string);
        if (!section) return;
        QTextCursor cursor(memo.document()->findBlockByNumber(static_cast<int>(section->firstLine)));
        memo.setTextCursor(cursor);
        memo.ensureCursorVisible();
        textEditorDock->bringUp();
        memo.setFocus();
    });
}

// The block field is free text, so it takes either a list index or an address, which goToString
// resolves. A false result from goToString is reported with both values as typed.
void MainWindow::askGoToString()
{
    if (!state_.romLoaded) return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("GoToStringForm"));
    dialog.setWindowTitle(QString::fromUtf8(ApplicationTitle));
    auto* form = new QFormLayout(&dialog);
    auto* block = new QLineEdit(QString::number(state_.currentBlock), &dialog);
    block->setToolTip(QStringLiteral("The block's place in the list (from 0) or its address (1A8000)"));
    auto* string = new QSpinBox(&dialog);
    string->setRange(0, 65535);
    string->setValue(state_.currentString);
    form->addRow(QStringLiteral("Block:"), block);
    form->addRow(QStringLiteral("String#:"), string);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!goToString(block->text().toStdString(), string->value()))
        platform_.showMessage("There is no string " + std::to_string(string->value()) + " in block " +
                              block->text().toStdString() + ".");
}

}  // namespace scrivel::app
