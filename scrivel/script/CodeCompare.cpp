/*
 * Reduces a string's game bytes to how many name and line-break codes it holds and to its colour
 * numbers in order. It then words how the signatures of an original and its translation differ.
 * codeSignature steps over two-byte glyphs and operand bytes so they are never counted as codes.
 * codeDifference compares the signatures field by field and joins the differences with "; ".
 */
#include "CodeCompare.h"

#include <cstdio>

#include "rom/ByteCode.h"

namespace scrivel::script {

namespace {

constexpr uint8_t NameCode = 0xF4;
constexpr uint8_t ColourCode = 0xF7;
constexpr uint8_t FirstTextByte = 0x20;

std::string colourList(const std::vector<int>& colours)
{
    if (colours.empty()) return "none";
    std::string text;
    char value[24];
    for (const int colour : colours) {
        // -1, an F7 without a colour number, is shown as bare [COLOR].
        if (colour < 0)
            std::snprintf(value, sizeof value, "[COLOR]");
        else
            std::snprintf(value, sizeof value, "[COLOR$%02X]", static_cast<unsigned>(colour));
        text += (text.empty() ? "" : " ") + std::string(value);
    }
    return text;
}

}  // namespace

CodeSignature codeSignature(const uint8_t* bytes, size_t count)
{
    CodeSignature signature;
    // Stops at the first FF read as a code or glyph byte, or at count.
    for (size_t i = 0; i < count && bytes[i] != rom::EndOfString; ++i) {
        const uint8_t b = bytes[i];
        if (b == NameCode) ++signature.names;
        if (b == rom::LineBreak) ++signature.breaks;
        if (b == ColourCode)
            signature.colours.push_back(i + 1 < count && bytes[i + 1] < FirstTextByte ? bytes[i + 1] : -1);
        // Operand bytes are not codes of their own.
        if (rom::isTwoByteLead(b))
            i += 1;
        else if (b == rom::OperandCode)
            i += 2;
    }
    return signature;
}

std::optional<std::string> codeDifference(const CodeSignature& original, const CodeSignature& translation)
{
    std::string text;
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    auto counts = [](int a, int b) {
        return std::to_string(a) + " in the original, " + std::to_string(b) + " in the translation";
    };
    if (original.names != translation.names) add("[NAME]: " + counts(original.names, translation.names));
    if (original.breaks != translation.breaks)
        add("[CHOICE]/[BR]: " + counts(original.breaks, translation.breaks));
    // The vectors are compared element by element, so the order and the number of colours both
    // matter.
    if (original.colours != translation.colours)
        add("colours " + colourList(original.colours) + " in the original, " + colourList(translation.colours) +
            " in the translation");
    if (text.empty()) return std::nullopt;
    return "codes differ: " + text;
}

}  // namespace scrivel::script
