// The main window's Find in Script: the search over every block's script
// file, going to a hit, and replacing in translations: in the open script as
// one edit the editor can undo, and in the other files only through Replace
// in All Files, which writes each changed file whole and lists them. The
// open block's file is never written behind the editor's back.

#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "MainWindow.h"
#include "editor/ScriptFit.h"

namespace scrivel::app {

// Shows an empty hit list with a note instead of searching when no ROM or blocks are loaded, or
// when the pattern is invalid or empty. Otherwise the editor's lines stand in for the open block's
// file, so unsaved edits are searched.
void MainWindow::runFind()
{
    if (!state_.romLoaded || state_.dataFile.blocks.empty()) {
        findWindow->showHits({}, {});
        findWindow->showSummary(QStringLiteral("Load a ROM and its text block data file first."));
        return;
    }
    const QRegularExpression pattern = findWindow->pattern();
    if (!pattern.isValid() || findWindow->findText->text().isEmpty()) {
        findWindow->showHits({}, {});
        findWindow->showSummary(pattern.isValid() ? QStringLiteral("Type what to find.")
                                                  : QStringLiteral("Not a regular expression: ") + pattern.errorString());
        return;
    }
    std::vector<script::SearchHit> hits;
    // run reports an error escaping the search; hits then stays empty and the window shows no
    // hits.
    run([&] {
        const editor::OpenScript open{state_.scriptFilePath, editor::editorLines(textEditor().text())};
        // With no script file open there is no open script to pass, so only the files in the dumps
        // folder are read.
        hits = editor::searchWholeScript(state_, state_.dumpsFolder, state_.scriptFilePath.empty() ? nullptr : &open,
                                         findWindow->matcher(), findWindow->scope());
    });
    std::vector<QString> names;
    // Each block is named by its address as eight upper-case hex digits, e.g. 0x1a2b becomes
    // 00001A2B, in the data file's block order.
    for (const auto& block : state_.dataFile.blocks)
        names.push_back(QStringLiteral("%1").arg(block.address, 8, 16, QLatin1Char('0')).toUpper());
    findWindow->showHits(std::move(hits), names);
}

// Returns how many replacements were made in the open script's translation lines, or 0 when the
// search cannot run.
int MainWindow::replaceInOpenScript()
{
    if (!state_.romLoaded || state_.scriptFilePath.empty() || !findWindow->pattern().isValid() ||
        findWindow->findText->text().isEmpty())
        return 0;
    ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
    const std::vector<std::string> lines = editor::editorLines(memo.text());
    const std::vector<bool> translation = script::translationLines(lines);
    const script::LineReplacer replace = findWindow->replacer();
    int count = 0;
    QTextCursor cursor(memo.document());
    // One edit block makes every replaced line a single undo step.
    cursor.beginEditBlock();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!translation[i]) continue;
        std::string line = lines[i];
        const int replaced = replace(line);
        if (replaced == 0) continue;
        count += replaced;
        // The editor line index i is used as the document's block number, so each editor line must
        // be one text block.
        const QTextBlock block = memo.document()->findBlockByNumber(static_cast<int>(i));
        cursor.setPosition(block.position());
        // length() - 1 leaves out the block's separator, so the line break survives the
        // replacement.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromStdString(line));
    }
    cursor.endEditBlock();
    return count;
}

// The open script is changed in the editor and left unsaved; the other files are written by
// replaceInOtherScripts. The search then runs again so the hit list shows the new text, and every
// block's progress is read again.
void MainWindow::replaceInAllFiles()
{
    if (!state_.romLoaded || !findWindow->pattern().isValid() || findWindow->findText->text().isEmpty()) return;
    const int open = replaceInOpenScript();
    std::vector<script::FileReplace> files;
    run([&] { files = editor::replaceInOtherScripts(state_, state_.dumpsFolder, findWindow->replacer()); });
    runFind();
    QString text = QStringLiteral("%1 replaced in the open script (not saved yet).").arg(open);
    for (const script::FileReplace& file : files)
        text += QLatin1Char('\n') + QString::fromStdString(file.path) +
                (file.error.empty() ? QStringLiteral(": %1 replaced, saved").arg(file.replacements)
                                    : QStringLiteral(": ") + QString::fromStdString(file.error));
    findWindow->showSummary(text);
    refreshProgress(true);
}

void MainWindow::goToHit(const script::SearchHit& hit)
{
    goToPlace(hit.block, hit.string);
    // goToPlace may not reach the hit's block; the caret is then left where it is.
    if (state_.currentBlock != hit.block) return;
    ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
    const QTextBlock line = memo.document()->findBlockByNumber(static_cast<int>(hit.fileLine));
    // A line number past the end of the document gives an invalid block.
    if (!line.isValid()) return;
    memo.setTextCursor(QTextCursor(line));
    memo.ensureCursorVisible();
}

}  // namespace scrivel::app
