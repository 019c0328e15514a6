/*
 * Keeps the editor's list, text editor, screen and status panels in memory, with no windows.
 * Entries, text lines, caret, selection, scroll position and pixels live in plain containers. The
 * text editor holds its text as a vector of lines. Wrapping splits those lines into display
 * pieces, and line counts, line lookup and caret-to-line mapping all go through those pieces.
 * Every change of text goes through changed(), which counts the change and calls the change
 * callback.
 */
#include "HeadlessViews.h"

#include <algorithm>
#include <cctype>

#include "script/TextFiles.h"

namespace scrivel::editor {

using script::joinTextLines;
using script::readWholeFile;
using script::splitTextLines;
using script::writeFileAtomically;

void HeadlessListView::clear()
{
    entries_.clear();
    // -1 stands for no selection.
    selected_ = -1;
}

void HeadlessListView::add(const std::string& entry) { entries_.push_back(entry); }

// An index out of range clears the selection rather than keeping the old one.
void HeadlessListView::select(int index) { selected_ = index >= 0 && index < count() ? index : -1; }

std::string HeadlessListView::entry(int index) const
{
    return index >= 0 && index < count() ? entries_[static_cast<size_t>(index)] : std::string();
}

// Cuts each text line into pieces of at most wrapWidth_ characters, or one whole piece when there
// is no wrap width. The do-while gives an empty line one piece of length 0. With width 4,
// "abcdefghij" yields (0,4), (4,4) and (8,2).
std::vector<HeadlessTextEditor::Piece> HeadlessTextEditor::pieces() const
{
    std::vector<Piece> pieces;
    const size_t width = wrapWidth_ > 0 ? static_cast<size_t>(wrapWidth_) : std::string::npos;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const size_t size = lines_[i].size();
        size_t start = 0;
        do {
            const size_t length = std::min(width, size - start);
            pieces.push_back({i, start, length});
            start += length;
        } while (start < size);
    }
    return pieces;
}

int HeadlessTextEditor::lineCount() const
{
    return wrapWidth_ > 0 ? static_cast<int>(pieces().size()) : static_cast<int>(lines_.size());
}

std::string HeadlessTextEditor::line(int index) const
{
    if (wrapWidth_ <= 0) return textLine(index);
    const std::vector<Piece> all = pieces();
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return {};
    const Piece& p = all[static_cast<size_t>(index)];
    return lines_[p.textLine].substr(p.start, p.length);
}

std::string HeadlessTextEditor::textLine(int index) const
{
    return index >= 0 && index < textLineCount() ? lines_[static_cast<size_t>(index)] : std::string();
}

int HeadlessTextEditor::textLineOf(int displayLine) const
{
    // Without wrapping, display lines and text lines are the same, and -1 marks a number out of
    // range.
    if (wrapWidth_ <= 0) return displayLine >= 0 && displayLine < textLineCount() ? displayLine : -1;
    const std::vector<Piece> all = pieces();
    if (displayLine < 0 || static_cast<size_t>(displayLine) >= all.size()) return -1;
    return static_cast<int>(all[static_cast<size_t>(displayLine)].textLine);
}

std::string HeadlessTextEditor::text() const
{
    std::string all;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) all += '\n';
        all += lines_[i];
    }
    return all;
}

int HeadlessTextEditor::textLength() const
{
    // One newline is counted between each pair of lines to match text(). Lines "ab" and "c" give 2
    // + 1 + 1 = 4.
    size_t length = lines_.empty() ? 0 : lines_.size() - 1;
    for (const std::string& l : lines_) length += l.size();
    return static_cast<int>(length);
}

void HeadlessTextEditor::changed()
{
    ++changeCount_;
    if (onChange_) onChange_();
}

// A file that cannot be read leaves the text as it was. The decoded encoding is kept for saving,
// and the caret, selection and scroll return to the start. modified_ is not set.
bool HeadlessTextEditor::loadFromFile(const std::string& path)
{
    auto bytes = readWholeFile(path);
    if (!bytes) return false;
    script::DecodedText decoded = script::decodeScriptBytes(*bytes);
    lines_ = splitTextLines(decoded.text);
    encoding_ = script::savingEncoding(decoded);
    caret_ = 0;
    selection_ = 0;
    firstVisible_ = 0;
    changed();
    return true;
}

std::string HeadlessTextEditor::saveToFile(const std::string& path)
{
    script::TextEncoding encoding = encoding_;
    const std::string bytes = script::encodeScriptText(joinTextLines(lines_), encoding);
    std::string error = writeFileAtomically(path, bytes);
    // The kept encoding changes only when the write succeeded.
    if (error.empty()) encoding_ = encoding;
    return error;
}

void HeadlessTextEditor::clearText()
{
    lines_.clear();
    caret_ = 0;
    selection_ = 0;
    firstVisible_ = 0;
    changed();
}

void HeadlessTextEditor::setText(const std::string& text)
{
    lines_ = splitTextLines(text);
    // A text ending in a line break gets an empty last line after splitting. The caret is clamped
    // to the new length, not reset.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) lines_.emplace_back();
    caret_ = std::min(caret_, textLength());
    selection_ = 0;
    changed();
}

// Rebuilds the whole text with the selection replaced by typed, then leaves the caret after the
// insertion. For "hello" with caret 1 and selection 3, typing "X" gives "hXo" with the caret at 2.
// Only this path sets modified_.
void HeadlessTextEditor::type(const std::string& typed)
{
    std::string all = text();
    int at = std::clamp(caret_, 0, static_cast<int>(all.size()));
    int end = std::clamp(at + selection_, at, static_cast<int>(all.size()));
    all.replace(static_cast<size_t>(at), static_cast<size_t>(end - at), typed);
    lines_ = splitTextLines(all);
    if (!all.empty() && all.back() == '\n') lines_.emplace_back();
    caret_ = at + static_cast<int>(typed.size());
    selection_ = 0;
    modified_ = true;
    changed();
}

void HeadlessTextEditor::setCaret(int position, int selectionLength)
{
    int length = textLength();
    caret_ = std::clamp(position, 0, length);
    // The selection is clamped so that caret plus selection never runs past the end.
    selection_ = std::clamp(selectionLength, 0, length - caret_);
}

void HeadlessTextEditor::scrollLines(int delta)
{
    // The first visible line stops where the view is still full. With 10 display lines and 4
    // visible, it ranges over 0..6; a visible count of 0 is taken as 1.
    int last = lineCount() - (visibleLines_ > 0 ? visibleLines_ : 1);
    firstVisible_ = std::clamp(firstVisible_ + delta, 0, std::max(0, last));
}

// The search ignores ASCII case. A negative start counts as 0, and an empty needle or a start past
// the end gives -1.
int HeadlessTextEditor::find(const std::string& needle, int from) const
{
    std::string all = text();
    if (from < 0) from = 0;
    if (needle.empty() || static_cast<size_t>(from) > all.size()) return -1;
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto it = std::search(all.begin() + from, all.end(), needle.begin(), needle.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

// Walks the pieces while keeping the text offset of the current text line. When a new line's first
// piece comes, the offset grows by the previous line's length plus its newline. A position on a
// piece boundary belongs to the next piece, except at the end of a text line. With width 4,
// "abcdefghij" maps 4 to piece 1 and 10 to piece 2; anything past the end maps to the last piece,
// or 0 when there are none.
int HeadlessTextEditor::lineFromPosition(int position) const
{
    const std::vector<Piece> all = pieces();
    int start = 0;  // where the current text line starts in the text
    for (size_t i = 0; i < all.size(); ++i) {
        const Piece& p = all[i];
        if (p.start == 0 && i > 0) start += static_cast<int>(lines_[all[i - 1].textLine].size()) + 1;
        const bool lastPiece = i + 1 == all.size() || all[i + 1].textLine != p.textLine;
        const int end = start + static_cast<int>(p.start + p.length);
        if (position < end || (lastPiece && position == end)) return static_cast<int>(i);
    }
    return std::max(0, static_cast<int>(all.size()) - 1);
}

void HeadlessScreen::clearBitmap()
{
    // The pixels are zeroed while the size stays the same.
    std::fill(pixels_.begin(), pixels_.end(), 0);
}

void HeadlessScreen::present(const uint16_t* pixels, int width, int height)
{
    width_ = width;
    height_ = height;
    // width * height pixels are copied, so the buffer must hold at least that many.
    pixels_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    ++presentCount_;
}

void HeadlessEditorView::setStatusText(int panel, const std::string& text)
{
    // Only panels 0 to 2 exist, and other numbers are ignored.
    if (panel >= 0 && panel <= 2) status[panel] = text;
}

}  // namespace scrivel::editor
