// The main window's parts for translating as a team: File > Export PO
// File... and Import PO File..., the Glossary dock, the spell checking of
// the text editor (underlines, suggestions, Add to Project Dictionary) and
// View > Spelling Language.

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <filesystem>
#include <fstream>

#include "MainWindow.h"
#include "SpellHighlighter.h"
#include "editor/PoTransfer.h"
#include "editor/ScriptFit.h"
#include "editor/SessionChecks.h"
#include "files/WholeFile.h"
#include "script/FitCheck.h"
#include "script/TextWords.h"

namespace scrivel::app {

namespace {

// Returns the parent folder; a bare file name gives an empty string.
std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

// The glossary dock starts hidden and inserts a chosen translation at the editor's caret. The
// spell highlighter works on the editor's document, and a custom menu policy routes right clicks
// to showEditorMenu. PO export and import run through run().
void MainWindow::buildTeamParts()
{
    glossaryDock = new GlossaryDock(this);
    addDockWidget(Qt::RightDockWidgetArea, glossaryDock);
    glossaryDock->hide();  // View > Display Glossary, or a data file that names a glossary
    glossaryDock->setInsertHandler([this](const QString& translation) {
        ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
        // Focus goes back to the editor so that typing goes on straight after the insert.
        memo.insertPlainText(translation);
        memo.setFocus();
    });

    ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
    spellHighlighter_ = new SpellHighlighter(memo.document());
    memo.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&memo, &QWidget::customContextMenuRequested, this, &MainWindow::showEditorMenu);

    connect(menu.exportPoFile, &QAction::triggered, this, [this] { run([this] { exportPoFile(); }); });
    connect(menu.importPoFile, &QAction::triggered, this, [this] { run([this] { importPoFile(); }); });
    // Toggling Check Codes runs the fit check again only while its results are shown.
    connect(menu.checkCodes, &QAction::triggered, this, [this] {
        if (checkFitShown_) showCheckFit();
    });
    connect(menu.showGlossary, &QAction::triggered, this, [this] {
        glossaryDock->show();
        glossaryDock->raise();
    });
    connect(menu.spellingLanguage, &QMenu::aboutToShow, this, &MainWindow::fillSpellingMenu);
}

// Returns nullptr while Check Codes is unchecked; otherwise the caller owns a new SessionChecks
// that has only the code checks chosen.
std::unique_ptr<editor::SessionChecks> MainWindow::codeChecks()
{
    if (!menu.checkCodes->isChecked()) return nullptr;
    editor::CheckChoice choice;
    choice.codes = true;
    return std::make_unique<editor::SessionChecks>(state_, choice);
}

void MainWindow::exportPoFile()
{
    if (!state_.romLoaded || state_.dataFile.blocks.empty()) {
        platform_.showMessage("Error: Load a ROM and its text block data file first.");
        return;
    }
    platform::FileDialogRequest request;
    request.title = "Export PO File";
    request.filter = "PO Files (*.po) | *.po; All Files (*.*) | *.*";
    request.initialFolder = folderOf(state_.dataFilePath);
    // The default name is the ROM's stem plus .po, so "game.gba" gives "game.po".
    request.fileName = std::filesystem::path(state_.romPath).stem().string() + ".po";
    const std::optional<std::string> path = platform_.saveFile(request);
    if (!path) return;
    const editor::OpenScript open{state_.scriptFilePath, editor::editorLines(textEditor().text())};
    editor::PoExportRequest exportRequest;
    exportRequest.scriptsFolder = state_.dumpsFolder;
    exportRequest.language = spellingLanguage_;
    // The editor's lines go along only while a script is open.
    exportRequest.open = state_.scriptFilePath.empty() ? nullptr : &open;
    const editor::PoExport result = editor::exportPo(state_, exportRequest);
    // Any unreadable script stops the export before anything is written; only the first such path
    // is shown.
    if (!result.unreadable.empty()) {
        platform_.showMessage("Error: Could not open script file!\n" + result.unreadable.front());
        return;
    }
    // A nonzero error code from the write is reported with the target path.
    if (const std::error_code error = common::replaceFileAtomically(*path, result.bytes))
        platform_.showMessage("Error: Could not write the PO file: " + error.message() + "\n" + *path);
}

void MainWindow::importPoFile()
{
    if (!state_.romLoaded || state_.dataFile.blocks.empty()) {
        platform_.showMessage("Error: Load a ROM and its text block data file first.");
        return;
    }
    platform::FileDialogRequest request;
    request.title = "Import PO File";
    request.filter = "PO Files (*.po) | *.po; All Files (*.*) | *.*";
    request.initialFolder = folderOf(state_.dataFilePath);
    const std::optional<std::string> path = platform_.openFile(request);
    if (!path) return;
    ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
    const editor::OpenScript open{state_.scriptFilePath, editor::editorLines(textEditor().text())};
    editor::PoImportRequest importRequest;
    importRequest.scriptsFolder = state_.dumpsFolder;
    importRequest.poPath = *path;
    importRequest.open = state_.scriptFilePath.empty() ? nullptr : &open;
    // Tells the import whether the open script has unsaved changes.
    importRequest.openModified = memo.modified();
    const editor::PoImport result = editor::importPo(state_, importRequest);
    // Any refusal means nothing was imported; each refusal line is listed under the PO path.
    if (!result.refusals.empty()) {
        std::string text = "Error: Nothing was imported from " + *path + ":";
        for (const std::string& line : result.refusals) text += "\n" + line;
        platform_.showMessage(text);
        return;
    }
    // The editor shows its file as the import left it.
    for (const std::string& written : result.written)
        if (written == state_.scriptFilePath && memo.loadFromFile(written)) {
            // After the reload, the editor is marked unmodified and the commands are told its text
            // changed.
            memo.setModified(false);
            commands_.textEditorChanged();
        }
    std::string report;
    for (const editor::BlockImport& block : result.blocks)
        report += editor::entryContext(block.address, 0).substr(0, 8) + ": " + std::to_string(block.changed) +
                  (block.changed == 1 ? " section changed\n" : " sections changed\n");
    for (const std::string& line : result.skipped) report += "Skipped " + line + "\n";
    for (const std::string& line : result.writeErrors) report += "Error: " + line + "\n";
    for (const script::FitProblem& problem : result.check.problems) report += script::problemText(problem) + "\n";
    // The report also lists skipped entries, write errors and fit problems.
    showReport("Import PO File", report);
}

// Sets the glossary, checks and spelling up again whenever the data file's path or its glossary or
// language line changes. It then shows the glossary terms found in the current string's original
// text.
void MainWindow::refreshTeamParts()
{
    if (!glossaryDock) return;
    // The data file's path and its glossary and language lines: loading it
    // again after an edit sets the parts up anew.
    const auto argument = [](const std::optional<rom::DirectiveLine>& line) {
        // Gives "lineNumber argument", or an empty string when the line is absent, so moving a
        // directive line also changes the key.
        return line ? std::to_string(line->lineNumber) + " " + line->argument : std::string();
    };
    const std::string key = state_.dataFilePath + "\n" + argument(state_.dataFile.glossary) + "\n" +
                            argument(state_.dataFile.language);
    if (key != teamDataFile_) {
        teamDataFile_ = key;
        teamChecks_.reset();
        speller_.reset();
        spellHighlighter_->setChecker(nullptr);
        // {0, -1} matches no current place, so the terms are shown again below.
        glossaryShown_ = {0, -1};
        if (!state_.dataFilePath.empty()) {
            editor::CheckChoice choice;
            choice.glossary = state_.dataFile.glossary.has_value();
            teamChecks_ = std::make_unique<editor::SessionChecks>(state_, choice);
            // Each notice from building the checks appears as its own message.
            for (const editor::Notice& notice : teamChecks_->notices()) platform_.showMessage(notice.text);
            if (teamChecks_->glossary()) glossaryDock->show();
            // The spelling is set up again only when a language was chosen or the data file names
            // one.
            if (!spellingLanguage_.empty() || state_.dataFile.language) setSpellingLanguage(spellingLanguage_);
        }
    }
    const std::pair<uint32_t, int> current{state_.currentBlockAddress, state_.currentString};
    // Terms are worked out again only when the block address or the string has changed since they
    // were last shown.
    if (!teamChecks_ || !state_.romLoaded || current == glossaryShown_) return;
    glossaryShown_ = current;
    const script::Glossary* glossary = teamChecks_->glossary();
    // With no glossary, an empty list clears the dock.
    glossaryDock->showTerms(glossary ? script::termsIn(*glossary, teamChecks_->original(current.first, current.second).text)
                                     : std::vector<const script::GlossaryTerm*>{});
}

// The old checker is dropped before the new one opens, so a failure leaves spelling off. The
// requested language is kept in spellingLanguage_ even when it fails or resolves to nothing.
void MainWindow::setSpellingLanguage(const std::string& language)
{
    spellingLanguage_ = language;
    speller_.reset();
    spellHighlighter_->setChecker(nullptr);
    const std::string chosen = editor::spellingLanguage(state_, language);
    // An empty resolved language means no spell checking.
    if (chosen.empty()) return;
    script::SpellCheckerOpen open = editor::openProjectSpellChecker(state_, chosen);
    if (!open.checker) {
        platform_.showMessage("Error: " + open.error);
        return;
    }
    speller_ = std::move(open.checker);
    spellHighlighter_->setChecker(speller_.get());
}

// Rebuilt each time the menu opens. The data file's folder is searched first, and each *.aff file
// gives a name without its extension ("en_US.aff" gives "en_US"). A name found in several folders
// is listed once, and the list is sorted.
void MainWindow::fillSpellingMenu()
{
    QMenu* languages = menu.spellingLanguage;
    languages->clear();
    std::vector<std::string> folders = script::dictionaryFolders();
    if (!state_.dataFilePath.empty()) folders.insert(folders.begin(), folderOf(state_.dataFilePath));
    QStringList found;
    for (const std::string& folder : folders)
        for (const QString& aff : QDir(QString::fromStdString(folder)).entryList({QStringLiteral("*.aff")}, QDir::Files)) {
            const QString name = aff.chopped(4);
            if (!found.contains(name)) found << name;
        }
    found.sort();
    const std::string current = editor::spellingLanguage(state_, spellingLanguage_);
    QAction* none = languages->addAction(QStringLiteral("None"));
    none->setCheckable(true);
    // None is checked while no checker is open; choosing it drops the checker but keeps
    // spellingLanguage_.
    none->setChecked(!speller_);
    connect(none, &QAction::triggered, this, [this] {
        speller_.reset();
        spellHighlighter_->setChecker(nullptr);
    });
    if (found.isEmpty()) languages->addAction(QStringLiteral("(no dictionary installed)"))->setEnabled(false);
    for (const QString& name : found) {
        QAction* item = languages->addAction(name);
        item->setCheckable(true);
        // A language is checked only while a checker is open and its name equals the resolved
        // language.
        item->setChecked(speller_ && name.toStdString() == current);
        connect(item, &QAction::triggered, this, [this, name] { setSpellingLanguage(name.toStdString()); });
    }
}

// Builds on the standard menu. On a line the highlighter treats as translated, the first
// misspelled word under the click puts its suggestions, Add to Project Dictionary and a separator
// above the standard items.
void MainWindow::showEditorMenu(const QPoint& at)
{
    ScriptTextEdit& memo = *textEditorWindow->scriptEdit;
    std::unique_ptr<QMenu> popup(memo.createStandardContextMenu(at));
    QTextCursor cursor = memo.cursorForPosition(at);
    const QTextBlock block = cursor.block();
    // The previous block's state tells the highlighter what kind of line this is; the first block
    // gets -1.
    const int previous = block.previous().isValid() ? block.previous().userState() : -1;
    if (speller_ && SpellHighlighter::isTranslatedLine(block.text(), previous)) {
        const std::string line = block.text().toStdString();
        const int column = cursor.positionInBlock();
        for (const script::WordSpan& span : script::spellingWords(line)) {
            // span.start counts UTF-8 bytes, but positionInBlock counts QString units, so both are
            // converted: in "café x" the x sits at byte 6 but at index 5.
            const int start = static_cast<int>(QString::fromUtf8(line.data(), static_cast<qsizetype>(span.start)).size());
            const std::string word = line.substr(span.start, span.length);
            const int length = static_cast<int>(QString::fromStdString(word).size());
            // A column equal to start + length still counts, so a click just after the last letter
            // hits the word.
            if (column < start || column > start + length || speller_->isCorrect(word)) continue;
            QAction* first = popup->actions().isEmpty() ? nullptr : popup->actions().first();
            // Captures the block and offsets by value, selects the word's range and replaces it
            // with the chosen text.
            auto replaceWith = [&memo, block, start, length](const QString& text) {
                QTextCursor edit(block);
                edit.setPosition(block.position() + start);
                edit.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
                edit.insertText(text);
                memo.setTextCursor(edit);
            };
            for (const std::string& suggestion : speller_->suggestions(word)) {
                QAction* use = new QAction(QString::fromStdString(suggestion), popup.get());
                connect(use, &QAction::triggered, this, [replaceWith, suggestion] { replaceWith(QString::fromStdString(suggestion)); });
                popup->insertAction(first, use);
            }
            QAction* add = new QAction(QStringLiteral("Add to Project Dictionary"), popup.get());
            add->setObjectName(QStringLiteral("AddToProjectDictionary"));
            connect(add, &QAction::triggered, this, [this, word] {
                // Appends the word in binary append mode; if the write fails, the speller is left
                // unchanged.
                std::ofstream out(editor::projectDictionaryPath(state_), std::ios::app | std::ios::binary);
                out << word << '\n';
                if (!out) {
                    platform_.showMessage("Error: Could not write the project dictionary!\n" +
                                          editor::projectDictionaryPath(state_));
                    return;
                }
                speller_->addWord(word);
                // Rehighlighting removes the word's underline at once.
                spellHighlighter_->rehighlight();
            });
            popup->insertAction(first, add);
            popup->insertSeparator(first);
            break;
        }
    }
    // exec blocks until the menu closes; the unique_ptr then deletes it together with its actions.
    popup->exec(memo.mapToGlobal(at));
}

}  // namespace scrivel::app
