/*
 * Finds the current string: its pointer is read from the block's pointer table into the state,
 * then combined with the block's text bank into an address. currentStringAddress uses the stored
 * pointer, so it needs readCurrentPointer first.
 */
#include "CurrentString.h"

#include "rom/Pointers.h"

namespace scrivel::editor {

uint16_t readCurrentPointer(EditorState& s)
{
    s.currentPointer = rom::readPointer(s.romImage, s.currentBlockAddress, s.currentString);
    return s.currentPointer;
}

uint32_t currentStringAddress(const EditorState& s)
{
    return rom::stringAddress(s.block(s.currentBlock).textBank, s.currentPointer);
}

int64_t lookupCurrentString(EditorState& s)
{
    readCurrentPointer(s);
    return rom::snesToFileOffset(currentStringAddress(s));
}

}  // namespace scrivel::editor
