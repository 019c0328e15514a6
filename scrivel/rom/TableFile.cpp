/*
 * Parses table file text into a byte trie of entries and answers lookups by exact key or by
 * longest prefix. parseTable strips a UTF-8 byte order mark and refuses invalid UTF-8. It then
 * reads the text line by line, skips comment lines, turns each remaining line into an entry with
 * parseEntry and adds it to a Table. The first line that is not an entry refuses the whole file.
 * Table keeps entries in entries_ and nodes in nodes_, with node 0 as the root. No node is ever
 * created as node 0, so child number 0 means "none". loadTable reads the file, capped at
 * MaxTableFileBytes, and passes the text to parseTable.
 */
#include "TableFile.h"

#include "files/WholeFile.h"
#include "text/Utf8.h"

#include <algorithm>

namespace scrivel::rom {

namespace {

// The upper end of the 0 to 8 range of "$HEX=TEXT,N". A larger count refuses the line.
constexpr unsigned MaxParameterCount = 8;

// Returns -1 for any character that is not a hexadecimal digit, which makes parseKey refuse the
// key.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An even number of hexadecimal digits, at least two.
std::optional<std::vector<uint8_t>> parseKey(std::string_view digits)
{
    // An odd count or a single digit refuses the key. For example, "123" fails, and "0A1B" gives
    // 0*16+10 = 0A, then 1*16+11 = 1B.
    if (digits.size() < 2 || digits.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexValue(digits[i]);
        const int low = hexValue(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

// The two characters \n stand for a line end.
std::string unescapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Only a backslash followed by n changes. A backslash before anything else, or a backslash at
    // the very end, is copied as written.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            // Steps past the 'n' as well, so "a\nb" becomes a, a line end, b.
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<unsigned> parseParameterCount(std::string_view digits)
{
    // Three digits at most means value cannot overflow before the range check. For example, "12"
    // parses to 12, which MaxParameterCount then refuses.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > MaxParameterCount) return std::nullopt;
    return value;
}

std::optional<TableEntry> parseEntry(std::string_view line)
{
    TableEntry entry;
    std::string_view rest = line;
    // With no prefix the kind stays Text.
    if (!rest.empty() && (rest[0] == '/' || rest[0] == '*' || rest[0] == '$')) {
        entry.kind = rest[0] == '/' ? EntryKind::End : rest[0] == '*' ? EntryKind::LineBreak : EntryKind::Control;
        rest.remove_prefix(1);
    }
    const size_t equals = rest.find('=');
    const bool textOptional = entry.kind == EntryKind::End || entry.kind == EntryKind::LineBreak;
    // Only End and LineBreak entries may leave out "=TEXT"; their text then stays empty. Nothing
    // is trimmed, so "41 =A" gives the odd key "41 " and is refused.
    if (equals == std::string_view::npos && !textOptional) return std::nullopt;

    // With no '=', substr(0, npos) takes all of rest as the key.
    auto key = parseKey(rest.substr(0, equals));
    if (!key) return std::nullopt;
    entry.bytes = std::move(*key);
    if (equals == std::string_view::npos) return entry;

    std::string_view text = rest.substr(equals + 1);
    if (entry.kind == EntryKind::Control) {
        // rfind, so the text itself may hold commas: "$F0=a,b,2" gives the text "a,b" and 2
        // parameter bytes.
        const size_t comma = text.rfind(',');
        if (comma == std::string_view::npos) return std::nullopt;
        auto count = parseParameterCount(text.substr(comma + 1));
        if (!count) return std::nullopt;
        entry.parameterCount = *count;
        text = text.substr(0, comma);
    }
    // Unescaped only after the count is cut off. "41=" is accepted with empty text.
    entry.text = unescapeText(text);
    return entry;
}

bool isBlank(std::string_view line)
{
    // An empty line counts as blank, because all_of over nothing is true.
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool isSkipped(std::string_view line)
{
    // The marks count only in the first column. " #x" is not skipped and refuses the file in
    // parseEntry.
    return isBlank(line) || line.starts_with('#') || line.starts_with(';') || line.starts_with("//") ||
           line.starts_with('@') || line.starts_with('!');
}

}  // namespace

std::string hexDigits(std::span<const uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High nibble, then low: {0A, FF} gives "0AFF".
        out.push_back(Digits[b >> 4]);
        out.push_back(Digits[b & 15]);
    }
    return out;
}

// A listed node scans up to ListedChildren pairs. An indexed node answers in one step. byByte is
// checked first.
uint32_t Table::child(uint32_t node, uint8_t byte) const
{
    const Node& n = nodes_[node];
    if (!n.byByte.empty()) return n.byByte[byte];
    for (const auto& [b, next] : n.children)
        if (b == byte) return next;
    return 0;
}

const TableEntry* Table::add(TableEntry entry)
{
    uint32_t node = 0;
    for (uint8_t byte : entry.bytes) {
        if (const uint32_t next = child(node, byte)) {
            node = next;
            continue;
        }
        const auto created = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(Node{});
        // The reference is taken after push_back, because push_back may reallocate nodes_ and
        // leave an earlier reference dangling.
        Node& parent = nodes_[node];
        if (parent.byByte.empty() && parent.children.size() < ListedChildren) {
            parent.children.emplace_back(byte, created);
        } else {
            // The ninth distinct byte under one node moves the list into a 256-slot array. The
            // list is then released, because child() reads byByte first.
            if (parent.byByte.empty()) {
                parent.byByte.assign(256, 0);
                for (const auto& [b, next] : parent.children) parent.byByte[b] = next;
                parent.children.clear();
                parent.children.shrink_to_fit();
            }
            parent.byByte[byte] = created;
        }
        node = created;
    }
    // A duplicate key keeps the first entry and drops the moved-in one. A duplicate creates no
    // nodes, because its whole path already exists.
    if (nodes_[node].entry >= 0) return &entries_[static_cast<size_t>(nodes_[node].entry)];
    nodes_[node].entry = static_cast<int32_t>(entries_.size());
    entries_.push_back(std::move(entry));
    return nullptr;
}

const TableEntry* Table::find(std::span<const uint8_t> bytes) const
{
    // Exact match only: a key that is only a prefix of longer keys has no entry, so the result is
    // null.
    uint32_t node = 0;
    for (uint8_t byte : bytes) {
        node = child(node, byte);
        if (node == 0) return nullptr;
    }
    const int32_t entry = nodes_[node].entry;
    return entry >= 0 ? &entries_[static_cast<size_t>(entry)] : nullptr;
}

const TableEntry* Table::longestMatch(const uint8_t* data, size_t pos, size_t end) const
{
    const TableEntry* best = nullptr;
    uint32_t node = 0;
    // Each node that carries an entry whose parameter bytes fit replaces the best so far. With
    // keys 81 and 8140 and data 81 40, the result is 8140; with end at pos+1, it is 81.
    for (size_t i = pos; i < end; ++i) {
        node = child(node, data[i]);
        if (node == 0) break;
        const int32_t index = nodes_[node].entry;
        if (index < 0) continue;
        const TableEntry& entry = entries_[static_cast<size_t>(index)];
        // The key ends at i; the parameter bytes must fit before end too.
        if (entry.parameterCount <= end - (i + 1)) best = &entry;
    }
    return best;
}

TableLoad parseTable(std::string_view bytes, const std::string& fileName)
{
    TableLoad result;
    // The byte order mark is removed before the UTF-8 check, so the offsets below count from after
    // it.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);

    if (const size_t bad = common::firstInvalidUtf8(bytes); bad != std::string_view::npos) {
        // The line of the bad byte is one more than the line ends before it: a bad byte on the
        // third line has two '\n' before it.
        const size_t line = 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(bad), '\n'));
        result.error = "Error: " + fileName + ":" + std::to_string(line) + ": not valid UTF-8 text";
        return result;
    }

    Table table;
    size_t lineNumber = 0;
    size_t start = 0;
    // A last line without '\n' is still read. A final '\n' adds no empty line, because start then
    // equals the size.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (isSkipped(line)) continue;

        auto entry = parseEntry(line);
        if (!entry) {
            // A refused table reports only its error, so warnings gathered so far are dropped.
            result.warnings.clear();
            result.error = "Error: " + fileName + ":" + std::to_string(lineNumber) + ": not a table entry: " + std::string(line);
            return result;
        }
        entry->line = lineNumber;
        // The key is worded before the entry is moved into add.
        const std::string key = hexDigits(entry->bytes);
        // earlier->line is the line of the kept entry, so the warning names the line that stands.
        if (const TableEntry* earlier = table.add(std::move(*entry)))
            result.warnings.push_back("Warning: " + fileName + ":" + std::to_string(lineNumber) + ": the bytes " + key +
                                      " are given again; line " + std::to_string(earlier->line) + " stands");
    }
    result.table = std::move(table);
    return result;
}

TableLoad loadTable(const std::string& path)
{
    std::string why;
    // why is filled by readWholeFile on failure, and the error message quotes it.
    const std::optional<std::string> bytes = common::readWholeFile(path, MaxTableFileBytes, &why);
    if (!bytes) {
        TableLoad failed;
        failed.error = "Error: " + path + ": cannot read the table (" + why + ")";
        return failed;
    }
    return parseTable(*bytes, path);
}

}  // namespace scrivel::rom
