/*
 * Underlines misspelled words in the editor and tracks, block by block, whether each line lies
 * inside a section. A string marker line sets the block state to Inside, a section-end line sets
 * it to Outside, and any other line takes the previous block's state. Only lines judged translated
 * are checked, word by word, and each word's UTF-8 byte span is converted to QString positions.
 */
#include "SpellHighlighter.h"

#include "script/PreviewCompiler.h"
#include "script/SectionIndex.h"
#include "script/TextWords.h"

namespace scrivel::app {

namespace {

// The block states: outside a section, or inside one.
constexpr int Outside = 0;
constexpr int Inside = 1;

}  // namespace

SpellHighlighter::SpellHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void SpellHighlighter::setChecker(script::SpellChecker* checker)
{
    checker_ = checker;
    rehighlight();
}

bool SpellHighlighter::isTranslatedLine(const QString& line, int previousState)
{
    const std::string text = line.toStdString();
    return previousState == Inside && !script::isSectionEnd(text) && !script::stringMarkerNumber(text) &&
           !line.startsWith(QStringLiteral("//"));
}

void SpellHighlighter::highlightBlock(const QString& text)
{
    const std::string line = text.toStdString();
    // previousBlockState is -1 for the first block, which counts as Outside.
    const int before = previousBlockState() == Inside ? Inside : Outside;
    if (script::stringMarkerNumber(line))
        setCurrentBlockState(Inside);
    else if (script::isSectionEnd(line))
        setCurrentBlockState(Outside);
    else
        setCurrentBlockState(before);
    // The state is set before this return, so section tracking stays right for later blocks even
    // when no checker is set.
    if (!checker_ || !isTranslatedLine(text, before)) return;

    QTextCharFormat misspelled;
    misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelled.setUnderlineColor(Qt::red);
    for (const script::WordSpan& span : script::spellingWords(line)) {
        const std::string word = line.substr(span.start, span.length);
        if (checker_->isCorrect(word)) continue;
        // span.start is a byte offset into the UTF-8 line. Decoding the prefix gives the QString
        // index; for example, an "é" before the word takes 2 bytes but 1 character.
        const int start = static_cast<int>(QString::fromUtf8(line.data(), static_cast<qsizetype>(span.start)).size());
        const int length = static_cast<int>(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())).size());
        setFormat(start, length, misspelled);
    }
}

}  // namespace scrivel::app
