#pragma once
// Underlines the words the spelling dictionary does not know in the text
// editor, in translated lines only: the lines of a section between its
// ".STRING n" marker and its ".ENDS", never a marker, a "// " line, a
// bracket code or a number.

#include <QSyntaxHighlighter>

#include "script/SpellChecker.h"

namespace scrivel::app {

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SpellHighlighter(QTextDocument* document);

    // Null: no underlining.
    void setChecker(script::SpellChecker* checker);
    script::SpellChecker* checker() const { return checker_; }

    // Whether a line at this state (see highlightBlock) is translated text.
    static bool isTranslatedLine(const QString& line, int previousState);

protected:
    void highlightBlock(const QString& text) override;

private:
    script::SpellChecker* checker_ = nullptr;
};

}  // namespace scrivel::app
