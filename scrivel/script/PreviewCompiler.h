#pragma once
// Compiles the translated text of one string (the lines of its section in
// the script file) back into script bytes for the preview.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rom/ByteCode.h"

namespace scrivel::script {

// Room for one compiled section, its closing 255 included.
constexpr size_t PreviewSize = 4096;

// A script line ends where the game waits for a key.
constexpr uint8_t EndOfLineByte = rom::KeyPrompt;
constexpr uint8_t EndOfStringByte = rom::EndOfString;
constexpr size_t MaxCompiledLineLength = 255;

// Appends bytes to the preview buffer; keeps room for the closing 255.
class PreviewOutput {
public:
    explicit PreviewOutput(std::array<uint8_t, PreviewSize>& bytes);
    void append(uint8_t byte);
    // Appends the closing 255 (always fits).
    void finish();
    bool full() const { return count_ >= PreviewSize - 1; }
    size_t count() const { return count_; }

private:
    std::array<uint8_t, PreviewSize>& bytes_;
    size_t count_ = 0;
};

// What a character that no 8-bit code holds compiles to: "?".
constexpr uint8_t UnknownCharacterByte = 0x3F;

// The first maxCharacters characters of UTF-8 text, one byte each: a
// character up to U+00FF as its 8-bit code, one above it as "?". A byte
// that does not start a valid UTF-8 sequence counts as a character of its
// own and stays as it is.
std::string eightBitLine(const std::string& text, size_t maxCharacters);

// Compiles one line of UTF-8 text: plain characters as their 8-bit codes
// (characters above U+00FF as "?"), "[NAME]" style code names, "[BR]" (FD),
// and "[$..]" hex runs. At most the first 255 characters count.
void compileLine(const std::string& line, PreviewOutput& out);

// True when line starts with ".ENDS", letter case ignored.
bool isSectionEnd(const std::string& line);

// The translation a section holds: its text lines (the file's own lines
// between the marker and ".ENDS"; a line an editor wraps on screen is still
// one line) without the lines at its end that hold nothing at all. A line
// of blanks still counts.
std::span<const std::string> translationLines(std::span<const std::string> text);

// The one compilation of a section, the same in the preview, the fit check,
// the twin and the translated ROM: the translation lines of text, one after
// the other with 254 (a key prompt) between two lines and the closing 255
// after the last. A section with no translation lines gives a single 255.
// Clears bytes to zeros first; output stops short at PreviewSize - 1 bytes
// before the closing 255. Returns the byte count, the closing 255 included.
size_t compileSectionText(std::span<const std::string> text, std::array<uint8_t, PreviewSize>& bytes);

// The full length compileSectionText gives, even past PreviewSize (where it
// stops short), the closing 255 included.
size_t compiledSectionLength(std::span<const std::string> text);

// The text lines of the section whose marker is line markerLine of lines:
// the lines after it up to the next ".ENDS" line or the end of the text.
std::span<const std::string> sectionTextAfter(std::span<const std::string> lines, int markerLine);

// compileSectionText over the text lines of the section whose marker is
// line markerLine of lines.
size_t compileSection(const std::vector<std::string>& lines, int markerLine, std::array<uint8_t, PreviewSize>& bytes);

}  // namespace scrivel::script
