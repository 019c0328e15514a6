#pragma once
// Reads PO files through gettext's own library, which knows every variant
// that other programs write (wrapping, ordering, obsolete entries, comments
// of every kind).

#include <string>
#include <vector>

#include "PoEntry.h"

namespace scrivel::script {

struct PoRead {
    std::vector<PoEntry> entries;  // in file order, without the header and obsolete entries
    std::string language;          // the header's Language field
    // Why the file could not be read ("t.po:12: end-of-line within string"),
    // one line each; any error means the entries are not to be used.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// The file's strings as UTF-8 (a file in ISO-8859-1 is converted; any other
// charset than UTF-8 or ASCII is refused).
PoRead readPoFile(const std::string& path);
// False in a build without the library (the Windows build): there every
// file is refused with the reason.
bool poFilesReadable();

}  // namespace scrivel::script
