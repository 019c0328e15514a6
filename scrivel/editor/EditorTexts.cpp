/*
 * Builds the display strings the editor shows: block and string list entries, the item count hint,
 * the status line's addresses, the view options and the window caption. Each one is formatted from
 * the numbers or flags passed in, or from the session state.
 */
#include "EditorTexts.h"

#include <cstdio>

#include "platform/Platform.h"

namespace scrivel::editor {

std::string blockEntryText(uint32_t blockAddress)
{
    char text[32];
    // The address is written in uppercase hex with no padding, so 0x1A8000 gives "Block 1A8000".
    std::snprintf(text, sizeof text, "Block %X", static_cast<unsigned>(blockAddress));
    return text;
}

std::string stringEntryText(int stringNumber)
{
    char text[32];
    // %-5d left-justifies the number in five columns, so 7 gives "String# 7    " and list entries
    // line up.
    std::snprintf(text, sizeof text, "String# %-5d", stringNumber);
    return text;
}

std::string itemsHint(int count) { return std::to_string(count) + " item(s)"; }

std::string stringPositionText(const EditorState& state)
{
    uint32_t tableAddress = state.block(state.currentBlock).address;
    // The pointer address takes the table address's high byte and puts the 16-bit pointer below
    // it. With table 0x1A8000 and pointer 0x9234 it is 0x1A9234. The entry address steps two bytes
    // per string, so string 3 reads 0x1A8006.
    uint32_t pointerAddress = (tableAddress & 0xFF0000u) | state.currentPointer;
    uint32_t entryAddress = tableAddress + 2u * static_cast<uint32_t>(state.currentString);
    char text[64];
    std::snprintf(text, sizeof text, "Offset: %06X | PTR: %04X -> %06X", static_cast<unsigned>(pointerAddress),
                  static_cast<unsigned>(state.currentPointer), static_cast<unsigned>(entryAddress));
    return text;
}

std::string viewOptionsText(const ViewChecks& checks)
{
    // Both arrays are indexed by the flag, with false at 0 and true at 1.
    static const char* const codeWords[2] = {"Visible", "Hidden"};
    static const char* const vwfWords[2] = {"Inactive", "Active"};
    return std::string("Control Codes: ") + codeWords[checks.hideCodes ? 1 : 0] + " | VWF: " +
           vwfWords[checks.variableWidth ? 1 : 0];
}

std::string dataFileCaption(const std::string& dataFilePath)
{
    return "Script Editor: Varkel Osti - [ " + platform::fileNameOf(dataFilePath) + " ]";
}

}  // namespace scrivel::editor
