/*
 * Builds a translated ROM in memory from the ROM file's bytes, the parsed data file and each
 * block's script file, then writes it and its patches to disk all or nothing. buildTranslatedRom
 * passes one BuildWork through fixed steps: collect and compile the strings, keep one translation
 * per pointer table entry, mark the free space, place the strings, write the image and its
 * checksum, report, and make the patches. A Report appends every line to the TranslatedRom and
 * raises its worst severity. Failure is checked only after the space step and after placement, so
 * errors from the first three steps are all reported together. On the writing side, buildInputs
 * and outputPathConflict keep outputs off inputs and off each other, and writeTranslatedRom saves
 * what each output path held so a failed write can be rolled back.
 */
#include "TranslatedRom.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "SessionFonts.h"
#include "files/WholeFile.h"
#include "platform/FileSystem.h"
#include "rom/BpsPatch.h"
#include "rom/Checksum.h"
#include "rom/IpsPatch.h"
#include "rom/Pointers.h"
#include "rom/SpaceMap.h"
#include "rom/StringExtent.h"
#include "rom/StringPlacement.h"
#include "script/PreviewCompiler.h"
#include "script/ScriptFile.h"
#include "script/ScriptSections.h"
#include "script/SectionLimits.h"
#include "script/TextFiles.h"

namespace scrivel::editor {

namespace {

// Something has that name: a file, a folder, a pipe, or a name that cannot
// be looked at. Only a name that is plainly missing counts as free.
bool isThere(const std::string& path)
{
    std::error_code missing;
    // A default (zero) error code also compares unequal to no_such_file_or_directory, so only that
    // one error makes a name count as free.
    return platform::fileStatus(path, true, &missing) || missing != std::errc::no_such_file_or_directory;
}

using rom::loRomFileOffset;

// Upper-case and zero-padded to at least digits places, never cut: hex(0x1A8000, 6) gives "1A8000"
// and hex(5, 2) gives "05".
std::string hex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// block.address is where the block's pointer table starts, since the string pointers are read from
// it two bytes per string.
std::string blockName(const rom::BlockLine& block) { return "block " + hex(block.address, 6); }

// Every line goes into result.report and raises result.worst, so failed() is true once any error
// has been added, through TranslatedRom::ok.
class Report {
public:
    // Holds the result by reference, so a Report must not outlive the TranslatedRom it fills.
    explicit Report(TranslatedRom& result) : result_(result) {}
    void add(Severity severity, std::string text)
    {
        result_.report.push_back({severity, std::move(text)});
        // Severities are compared by order, so worst only rises: an Info line added after an Error
        // leaves the build failed.
        if (severity > result_.worst) result_.worst = severity;
    }
    void error(std::string text) { add(Severity::Error, std::move(text)); }
    bool failed() const { return !result_.ok(); }

private:
    TranslatedRom& result_;
};

// A hexadecimal SNES address of one to six digits.
bool readAddress(const std::string& text, size_t& at, uint32_t& value)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Leading blanks are skipped first, so first marks the first digit and the count below is a
    // count of digits only.
    const size_t first = at;
    value = 0;
    // The loop stops after seven digits, which still fit in uint32_t, so a long run of digits
    // cannot overflow value; any run longer than six is refused below.
    while (at < text.size() && at - first < 7 && std::isxdigit(static_cast<unsigned char>(text[at]))) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
        // '0'-'9' give 0-9 and the upper-cased 'A'-'F' give 10-15; "1a8" builds 0x1, then 0x1A,
        // then 0x1A8.
        value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
        ++at;
    }
    const size_t digits = at - first;
    // Only one to six digits that end at the end of text or at a blank pass, so "8000x" and ""
    // fail; at is left just past the digits for the next call.
    return digits >= 1 && digits <= 6 && (at == text.size() || text[at] == ' ' || text[at] == '\t');
}

// A ".FREE START END" line as a range of file offsets, or an error naming the line.
std::optional<rom::ByteRange> freeRange(const rom::DirectiveLine& line, size_t imageSize, std::string& error)
{
    const std::string where = "Error: data file line " + std::to_string(line.lineNumber) + ": .FREE " + line.argument;
    size_t at = 0;
    uint32_t start = 0, end = 0;
    // The second call starts where the first stopped, so the end address must follow the start on
    // the same line.
    bool read = readAddress(line.argument, at, start) && readAddress(line.argument, at, end);
    while (at < line.argument.size() && (line.argument[at] == ' ' || line.argument[at] == '\t')) ++at;
    // After the trailing blanks anything left, such as a third address, makes the line fail.
    if (!read || at != line.argument.size()) {
        error = where + ": needs a start and an end SNES address in hexadecimal.";
        return std::nullopt;
    }
    if (end < start) {
        error = where + ": the end comes before the start.";
        return std::nullopt;
    }
    // Both ends must share a bank (the bits above 16) and start at 8000 or above: 1D8000 1DFFFF
    // passes, 1D7FFF 1D8010 fails on the low half and 1CFFF0 1D0010 on the bank. With end >= start
    // in one bank, end is then in the upper half too.
    if ((start >> 16) != (end >> 16) || (start & 0xFFFF) < 0x8000) {
        error = where + ": the range must lie in the upper half (8000-FFFF) of one bank.";
        return std::nullopt;
    }
    const uint32_t first = loRomFileOffset(start), last = loRomFileOffset(end);
    // The range is checked against the image by the file offset of its last byte.
    if (last >= imageSize) {
        error = where + ": the range lies outside the ROM image (" + std::to_string(imageSize) + " bytes).";
        return std::nullopt;
    }
    // START and END are both inclusive on the .FREE line, while ByteRange ends one past its last
    // byte, hence last + 1.
    return rom::ByteRange{first, last + 1};
}

// "3, 5, 7-12": string numbers, ascending, runs joined.
std::string numberRuns(const std::vector<int>& numbers)
{
    std::string text;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        // A run of one number is written alone; for {3, 5, 7, 8, 9} the loop gives "3", then "5",
        // then "7-9".
        if (j > i) text += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

// The bank field holds a full address; its top byte names the bank, so 0x1A0000 gives "Bank 1A".
std::string bankName(const rom::BankSpace& bank) { return "Bank " + hex(bank.bank >> 16, 2); }

// Byte ranges of the image, clamped to it.
rom::ByteRange clampToImage(int64_t begin, int64_t end, size_t imageSize)
{
    const auto size = static_cast<int64_t>(imageSize);
    begin = std::clamp<int64_t>(begin, 0, size);
    // begin is clamped first so that end is clamped to no less than begin; a negative start, as
    // when an address has no file offset, with length 0 gives the empty range {0, 0}, and a string
    // running past the image is cut at imageSize.
    end = std::clamp<int64_t>(end, begin, size);
    return rom::ByteRange{static_cast<uint32_t>(begin), static_cast<uint32_t>(end)};
}

// Per-block counts for the report: strings translated, their compiled bytes including each closing
// byte, and whether a script file was read.
struct BlockTally {
    int translated = 0;
    size_t bytes = 0;
    bool hasScript = false;
};

// One string of a block as the build sees it.
struct StringEntry {
    // The index of the block in data.blocks, and below the string's index within that block's
    // table.
    size_t block = 0;
    int string = 0;
    uint16_t pointer = 0;                             // the table entry as the ROM has it
    rom::ByteRange original;                          // the string's bytes in the image
    std::optional<uint32_t> entryOffset;              // the file offset of its table entry, when in the image
    std::optional<std::vector<uint8_t>> translation;  // compiled, closing FF included
};

// What the build carries from step to step.
struct BuildWork {
    // Every collected string, block by block and string by string in table order.
    std::vector<StringEntry> strings;
    std::vector<BlockTally> tallies;
    std::vector<std::string> warnings;         // for the report of a build that succeeds
    // Points into strings, so strings must not grow or be reordered once resolveSharedPointers has
    // filled this.
    std::vector<const StringEntry*> toPlace;   // one translated string per table entry
    // Element i matches toPlace[i], and after placement placed.placements[i].
    std::vector<rom::StringRequest> requests;  // the same, as the placement takes them
};

std::string stringName(const rom::DataFileContents& data, const StringEntry& entry)
{
    return blockName(data.blocks[entry.block]) + " string " + std::to_string(entry.string);
}

// The compiled bytes of one translated section, or nothing after an error
// for what would not go in as written (a line the compiler would cut, a
// section longer than a string may be). The fit check reports the same.
std::optional<std::vector<uint8_t>> compileTranslation(const std::vector<std::string>& lines,
                                                       const script::SectionSpan& section, const std::string& where,
                                                       const std::string& path, int n, Report& report)
{
    bool refused = false;
    // Every problem is reported before returning, so one build names them all; an overlong line is
    // reported with its line number, other limits against the section as a whole.
    for (const script::SectionLimitProblem& problem : script::sectionLimitProblems(lines, section)) {
        refused = true;
        if (problem.kind == script::SectionLimitProblem::Kind::LineTooLong)
            report.error("Error: " + path + ": " + where + " line " + std::to_string(problem.line) + ": " +
                         problem.description() + "; nothing was written.");
        else
            report.error("Error: " + path + ": the section .STRING " + std::to_string(n) + " " +
                         problem.description() + ".");
    }
    if (refused) return std::nullopt;
    // The buffer has the preview's size, so the build compiles a section into the same room the
    // preview gives it.
    std::array<uint8_t, script::PreviewSize> compiled{};
    // The span covers the lines from firstLine up to but not including endLine.
    const size_t length = script::compileSectionText(
        std::span<const std::string>(lines.data() + section.firstLine, section.endLine - section.firstLine), compiled);
    // Only the first length bytes of the buffer are kept as the string's compiled bytes.
    return std::vector<uint8_t>(compiled.begin(), compiled.begin() + static_cast<long>(length));
}

// Step 1: every string of every block, with the compiled translation of
// each translated section of the blocks' script files.
void collectTranslatedSections(std::span<const uint8_t> image, const rom::DataFileContents& data,
                               const std::string& scriptsFolder, BuildWork& work, Report& report)
{
    // Sized to the blocks, so tallies[b] exists for every block, including one without a script
    // file.
    work.tallies.resize(data.blocks.size());
    for (size_t b = 0; b < data.blocks.size(); ++b) {
        const rom::BlockLine& block = data.blocks[b];
        const int count = block.stringCount;
        const std::string path = script::scriptFileName(scriptsFolder, block.address);
        std::optional<script::ScriptFileText> file;
        // Whatever is there (a pipe, a folder) is read or refused, never
        // taken for a missing file, which would build the block untranslated.
        if (isThere(path)) {
            file = script::readScriptFile(path);
            // After a read error the block goes on without sections, so its strings are still
            // collected untranslated and later steps can report more errors before the build
            // stops.
            if (!file) report.error("Error: Could not read script file " + path);
        }
        // True only when the file was read, not merely found.
        work.tallies[b].hasScript = file.has_value();
        // Indexed by string number below, one entry for each of the count strings.
        const auto sections = file ? script::findStringSections(file->lines, count)
                                   : std::vector<std::optional<script::SectionSpan>>();

        for (int n = 0; n < count; ++n) {
            StringEntry entry;
            entry.block = b;
            entry.string = n;
            entry.pointer = rom::readPointer(image, block.address, n);
            // The string's address is built from the block's text bank and its pointer; a negative
            // result means it has no place in the file.
            const int64_t start = rom::snesToFileOffset(rom::stringAddress(block.textBank, entry.pointer));
            const rom::StringExtent extent = start >= 0
                                                 ? rom::stringExtent(image.data(), image.size(), static_cast<size_t>(start))
                                                 : rom::StringExtent{};
            entry.original = clampToImage(start, start + static_cast<int64_t>(extent.length), image.size());
            const int64_t table = rom::snesToFileOffset(block.address + 2u * static_cast<uint32_t>(n));
            // The entry is kept only when both of its bytes lie in the image: with an image of N
            // bytes, an entry at N-1 is dropped, since N-1+2 > N.
            if (table >= 0 && table + 2 <= static_cast<int64_t>(image.size()))
                entry.entryOffset = static_cast<uint32_t>(table);

            const std::optional<script::SectionSpan>& section = file ? sections[static_cast<size_t>(n)] : std::nullopt;
            // An unclosed section is an error, but the string is still added below, untranslated.
            if (section && !section->closed) {
                report.error("Error: " + path + ": the section .STRING " + std::to_string(n) +
                             " has no closing .ENDS line.");
            } else if (section && script::isTranslated(file->lines, *section)) {
                if (!entry.entryOffset) {
                    report.error("Error: The pointer table entry of " + stringName(data, entry) +
                                 " lies outside the ROM image.");
                    // The continue also skips the push below, so this string is not in
                    // work.strings; the error stops the build after the space step in any case.
                    continue;
                }
                entry.translation = compileTranslation(file->lines, *section, stringName(data, entry), path, n, report);
                if (!entry.translation) continue;
                const std::vector<uint8_t>& bytes = *entry.translation;
                // The closing byte is left out of the check, which only yields a warning; the
                // string is still built.
                if (auto code = rom::codeShortOfOperands(bytes.data(), bytes.size() - 1))
                    work.warnings.push_back("Warning: " + stringName(data, entry) + " ends in code " + hex(*code, 2) +
                                            ", which takes the end byte as its operand: the game reads on past it.");
                ++work.tallies[b].translated;
                work.tallies[b].bytes += bytes.size();
            }
            work.strings.push_back(std::move(entry));
        }
    }
}

// Step 2: one translated string per pointer table entry. Tables that
// overlap share entries: two translations of one entry that differ cannot
// both go in; one translation (or two alike) goes in once, and the report
// says that every string of that entry shows it. Half an entry shared (a
// table at an odd distance) cannot be translated at all.
void resolveSharedPointers(const rom::DataFileContents& data, BuildWork& work, Report& report)
{
    // Groups strings by the file offset of their table entry; std::map keeps offsets ascending, so
    // toPlace and requests come out in entry order.
    std::map<uint32_t, std::vector<const StringEntry*>> byEntry;
    for (const StringEntry& entry : work.strings)
        if (entry.entryOffset) byEntry[*entry.entryOffset].push_back(&entry);

    // The first translated string at an offset, in work.strings order (block, then string), or
    // null when none is.
    auto translatedAt = [&](uint32_t offset) -> const StringEntry* {
        const auto it = byEntry.find(offset);
        if (it == byEntry.end()) return nullptr;
        for (const StringEntry* entry : it->second)
            if (entry->translation) return entry;
        return nullptr;
    };
    for (const auto& [offset, entries] : byEntry) {
        const StringEntry* translated = translatedAt(offset);
        // An entry that no string translates keeps its pointer and places nothing.
        if (!translated) continue;
        // An entry one byte higher holds this entry's high byte, so rewriting either breaks the
        // other, whether or not that one is translated.
        if (const auto next = byEntry.find(offset + 1); next != byEntry.end())
            report.error("Error: " + stringName(data, *translated) + " and " + stringName(data, *next->second.front()) +
                         " have pointers that overlap by one byte; a new pointer for one would break the other.");
        // The lower neighbour is checked only when it is untranslated; a translated one already
        // reported the pair from its own turn. With translated entries at 100 and 101, the pair is
        // named once, at 100.
        if (const auto before = byEntry.find(offset - 1); before != byEntry.end() && !translatedAt(offset - 1))
            report.error("Error: " + stringName(data, *translated) + " and " +
                         stringName(data, *before->second.front()) +
                         " have pointers that overlap by one byte; a new pointer for one would break the other.");
        // Added even after an overlap error; the failure check after the space step keeps it from
        // being placed.
        work.toPlace.push_back(translated);
        if (entries.size() < 2) continue;
        std::string names;
        bool conflict = false;
        for (const StringEntry* entry : entries) {
            names += (names.empty() ? "" : " and ") + stringName(data, *entry);
            // Only differing translations conflict; untranslated strings that share the entry
            // simply show the translation.
            if (entry->translation && *entry->translation != *translated->translation) conflict = true;
        }
        if (conflict)
            report.error("Error: " + names + " share one pointer but are translated differently.");
        else
            work.warnings.push_back("Warning: " + names + " share one pointer; all of them show the translation.");
    }
    for (const StringEntry* entry : work.toPlace)
        work.requests.push_back({*entry->translation, data.blocks[entry->block].textBank == 0x1A0000,
                                 static_cast<int>(entry->block), entry->string});
}

// Step 3: where new strings may go: the data file's .FREE areas and the
// bytes of the strings that are replaced, less the pointer tables and the
// strings that stay. A .FREE line of which no byte can ever hold a string
// is named.
rom::SpaceMap reserveSpace(const rom::DataFileContents& data, size_t imageSize, const BuildWork& work, Report& report)
{
    rom::SpaceMap map;
    std::vector<std::pair<const rom::DirectiveLine*, rom::ByteRange>> freeLines;
    for (const rom::DirectiveLine& line : data.freeRanges) {
        std::string error;
        // A valid line adds free space and is kept with its range for the check at the end; an
        // invalid one is only an error.
        if (auto range = freeRange(line, imageSize, error)) {
            map.addFree(range->begin, range->end);
            freeLines.push_back({&line, *range});
        } else {
            report.error(error);
        }
    }
    for (const rom::BlockLine& block : data.blocks) {
        // The tables are never free, whatever else says so.
        const int64_t table = rom::snesToFileOffset(block.address);
        // Two bytes per string from the table's start, clamped so that a table running past the
        // image, or with no file offset, stays inside it.
        const rom::ByteRange bytes = clampToImage(table, table + 2 * int64_t{block.stringCount}, imageSize);
        map.addTaken(bytes.begin, bytes.end);
    }
    std::set<uint32_t> replaced;
    // Every entry in toPlace has an entryOffset, since step 1 compiles no translation for a string
    // without one.
    for (const StringEntry* entry : work.toPlace) replaced.insert(*entry->entryOffset);
    for (const StringEntry& entry : work.strings) {
        // Below 8000 the pointer does not reach the bytes the editor shows
        // there, so those bytes are not this string's to give away.
        if (entry.entryOffset && replaced.count(*entry.entryOffset) && entry.pointer >= 0x8000)
            map.addFree(entry.original.begin, entry.original.end);
        else
            map.addTaken(entry.original.begin, entry.original.end);
    }

    // The free ranges are filtered by rom::usableFreeRanges against the image size before the
    // .FREE lines are checked against them.
    const std::vector<rom::ByteRange> usable = rom::usableFreeRanges(map.freeRanges(), imageSize);
    for (const auto& [line, range] : freeLines) {
        // Half-open overlap: u {10, 20} and r {19, 30} overlap, while {20, 30} does not.
        const bool used = std::any_of(usable.begin(), usable.end(), [&, r = range](const rom::ByteRange& u) {
            return u.begin < r.end && r.begin < u.end;
        });
        // Only a warning: an unusable .FREE line does not stop the build.
        if (!used)
            report.add(Severity::Warning, "Warning: data file line " + std::to_string(line->lineNumber) + ": .FREE " +
                                              line->argument + ": no byte of it can hold a string (new strings start "
                                              "at 1A8000-1AA7FF or in 1D8000-1DFFFF).");
    }
    return map;
}

// Step 4 on failure: how much room was missing, and which strings found none.
void reportUnplaced(const rom::PlacementResult& placed, const BuildWork& work, const rom::DataFileContents& data,
                    Report& report)
{
    report.error("Error: The translated strings do not fit in the free space; nothing was written.");
    // Both banks are described, whichever one ran short.
    for (const rom::BankSpace* bank : {&placed.bank1A, &placed.bank1D})
        report.error(bankName(*bank) + ": " + std::to_string(bank->needed) + " bytes needed, " +
                     std::to_string(bank->freeBefore) + " free, the largest free piece " +
                     std::to_string(bank->largestFree) + " bytes.");
    std::map<int, std::vector<int>> unplaced;  // block -> strings
    std::map<int, size_t> unplacedBytes;
    // unplaced holds request indices; grouping them by block gives each block one "Not placed"
    // line, in ascending block order.
    for (size_t i : placed.unplaced) {
        const rom::StringRequest& request = work.requests[i];
        unplaced[request.block].push_back(request.string);
        unplacedBytes[request.block] += request.bytes.size();
    }
    // "string" or "strings" follows how many of the block's strings were left out.
    for (const auto& [b, strings] : unplaced)
        report.error("Not placed: " + blockName(data.blocks[static_cast<size_t>(b)]) + " string" +
                     (strings.size() > 1 ? "s " : " ") + numberRuns(strings) + " (" +
                     std::to_string(unplacedBytes[b]) + " bytes)");
}

// Step 5: the translated ROM file: the strings at their places, the table
// entries pointing at them, and the header's checksum made right again.
void writeImage(std::span<const uint8_t> romFile, size_t headerLength, const rom::PlacementResult& placed,
                const BuildWork& work, TranslatedRom& result)
{
    // The whole file is copied, header and all, so bytes no string touches stay as they were.
    result.romFile.assign(romFile.begin(), romFile.end());
    // out is the image's start past the header, so placement and table offsets, which are image
    // offsets, index it directly.
    uint8_t* out = result.romFile.data() + headerLength;
    for (size_t i = 0; i < work.requests.size(); ++i) {
        const rom::StringPlacement& p = placed.placements[i];
        const std::vector<uint8_t>& bytes = work.requests[i].bytes;
        std::copy(bytes.begin(), bytes.end(), out + p.fileOffset);
        const uint32_t entry = *work.toPlace[i]->entryOffset;
        // Pointers are stored low byte first: pointer A123 is written as 23, then A1.
        out[entry] = static_cast<uint8_t>(p.pointer & 0xFF);
        out[entry + 1] = static_cast<uint8_t>(p.pointer >> 8);
    }
    const std::span<uint8_t> image(out, result.romFile.size() - headerLength);
    // The checksum is computed after every string and pointer is written; when imageChecksum gives
    // nothing, the header is left as it was.
    if (const std::optional<uint16_t> sum = rom::imageChecksum(image)) rom::writeChecksum(image, *sum);
}

// Step 6: the report of a build that succeeded.
void reportBuild(std::span<const uint8_t> originalImage, const rom::PlacementResult& placed, const BuildWork& work,
                 const rom::DataFileContents& data, std::span<const uint8_t> translatedImage, Report& report)
{
    int total = 0, translated = 0;
    size_t bytes = 0, storedBytes = 0;
    for (size_t b = 0; b < data.blocks.size(); ++b) {
        const rom::BlockLine& block = data.blocks[b];
        const BlockTally& tally = work.tallies[b];
        std::string line = "Block " + hex(block.address, 6) + ": " + std::to_string(tally.translated) + " of " +
                           std::to_string(block.stringCount) + " strings translated";
        // Blocks without a script file say so instead of giving a byte count.
        line += tally.hasScript ? ", " + std::to_string(tally.bytes) + " bytes" : " (no script file)";
        report.add(Severity::Info, line);
        total += block.stringCount;
        translated += tally.translated;
        // bytes counts each translated string, shared or identical ones included, unlike the
        // stored total below.
        bytes += tally.bytes;
    }
    for (const std::string& warning : work.warnings) report.add(Severity::Warning, warning);
    std::map<uint32_t, size_t> stored;  // offset -> bytes, identical strings counted once
    // Keyed by file offset, so requests placed at one offset count once: two 12-byte requests at
    // the same offset add 12, not 24.
    for (size_t i = 0; i < work.requests.size(); ++i) stored[placed.placements[i].fileOffset] = work.requests[i].bytes.size();
    for (const auto& entry : stored) storedBytes += entry.second;
    report.add(Severity::Info, "All blocks: " + std::to_string(translated) + " of " + std::to_string(total) +
                                   " strings translated, " + std::to_string(bytes) + " bytes (" +
                                   std::to_string(storedBytes) + " written, identical strings stored once)");
    for (const rom::BankSpace* bank : {&placed.bank1A, &placed.bank1D})
        report.add(Severity::Info, bankName(*bank) + ": " + std::to_string(bank->freeAfter) + " bytes left free (of " +
                                       std::to_string(bank->freeBefore) + ")");

    const std::optional<uint16_t> before = rom::headerChecksum(originalImage);
    const std::optional<uint16_t> after = rom::headerChecksum(translatedImage);
    // No checksum lines when either header checksum cannot be read.
    if (!before || !after) return;
    // The original's wrong checksum is only a warning, since the output gets a right one.
    if (!rom::hasValidChecksum(originalImage))
        report.add(Severity::Warning, "Warning: The ROM's checksum was wrong before the build (" + hex(*before, 4) +
                                          ", the bytes sum to " + hex(*rom::imageChecksum(originalImage), 4) +
                                          "); the translated ROM has the right one.");
    report.add(Severity::Info, "Checksum: " + hex(*after, 4) + " (was " + hex(*before, 4) + ")");
}

// Step 7: the patches from the ROM file as opened to the translated one.
void makePatches(std::span<const uint8_t> romFile, TranslatedRom& result, Report& report)
{
    rom::PatchResult ips = rom::makeIpsPatch(romFile, result.romFile);
    // An IPS failure is only a warning, so the build stays ok with the BPS patch alone.
    if (ips.ok()) {
        result.ipsPatch = std::move(ips.bytes);
    } else {
        result.ipsRefusal = ips.error;
        // The maker's reason, without its own "Error: ": here it only costs the IPS patch.
        const std::string reason = ips.error.rfind("Error: ", 0) == 0 ? ips.error.substr(7) : ips.error;
        report.add(Severity::Warning, "Warning: No IPS patch was made: " + reason + " The BPS patch holds the translation.");
    }
    rom::PatchResult bps = rom::makeBpsPatch(romFile, result.romFile);
    // A BPS failure is an error, so the build is not ok and writeTranslatedRom will refuse it.
    if (!bps.ok()) {
        report.error(bps.error);
        return;
    }
    result.bpsPatch = std::move(bps.bytes);
}

}  // namespace

TranslatedRom buildTranslatedRom(std::span<const uint8_t> romFile, size_t headerLength,
                                 const rom::DataFileContents& data, const std::string& scriptsFolder)
{
    TranslatedRom result;
    Report report(result);
    // Checked before subspan, which needs headerLength within the file.
    if (headerLength > romFile.size()) {
        report.error("Error: The ROM file is shorter than its copier header.");
        return result;
    }
    for (const std::string& error : data.errors) report.error(error);
    // Errors in the data file stop the build before any script file is read.
    if (report.failed()) return result;
    const std::span<const uint8_t> image = romFile.subspan(headerLength);

    BuildWork work;
    // The three steps run even after errors in earlier ones, so all of their problems are reported
    // together before the one failure check.
    collectTranslatedSections(image, data, scriptsFolder, work, report);
    resolveSharedPointers(data, work, report);
    const rom::SpaceMap map = reserveSpace(data, image.size(), work, report);
    if (report.failed()) return result;

    // Placement runs only on a build without errors, so every request has a compiled translation
    // and a table entry.
    const rom::PlacementResult placed = rom::placeStrings(map, work.requests, image.size());
    if (!placed.ok()) {
        reportUnplaced(placed, work, data, report);
        return result;
    }
    writeImage(romFile, headerLength, placed, work, result);
    // The translated image is the result's bytes past the same header length, for the checksum
    // lines.
    reportBuild(image, placed, work, data, std::span<const uint8_t>(result.romFile).subspan(headerLength), report);
    makePatches(romFile, result, report);
    return result;
}

std::string patchPathBeside(const std::string& romPath, const std::string& extension)
{
    const size_t slash = platform::lastSeparator(romPath);
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "dir/game.sfc" with ".ips" gives "dir/game.ips"; "dir.v2/game" has its dot before the name,
    // so it gives "dir.v2/game.ips".
    const size_t dot = romPath.find_last_of('.');
    // A leading dot (".rom") names a hidden file, not an extension.
    if (dot == std::string::npos || dot <= nameStart) return romPath + extension;
    return romPath.substr(0, dot) + extension;
}

bool namesSameFile(const std::string& a, const std::string& b)
{
    const auto sa = platform::fileStatus(a), sb = platform::fileStatus(b);
    // When both names exist, the file identity decides, which catches hard links and differently
    // spelled paths alike.
    if (sa && sb) return sa->identity == sb->identity;
    // One existing name and one missing one cannot be the same file.
    if (sa.has_value() != sb.has_value()) return false;
    const std::filesystem::path pa = platform::pathFromUtf8(a), pb = platform::pathFromUtf8(b);
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(pa), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(pb), eb);
    // When resolving fails, the two absolute paths are compared after lexical clean-up only.
    if (ea || eb) return std::filesystem::absolute(pa).lexically_normal() == std::filesystem::absolute(pb).lexically_normal();
    return ca == cb;
}

std::vector<std::string> buildInputs(const std::string& romPath, const std::string& dataFilePath,
                                     const rom::DataFileContents& data, const std::string& scriptsFolder,
                                     const std::string& tablePath)
{
    std::vector<std::string> inputs = {romPath, dataFilePath};
    // A given tablePath takes the place of the table the data file names.
    if (!tablePath.empty())
        inputs.push_back(tablePath);
    else if (data.table)
        inputs.push_back(fontFilePath(dataFilePath, data.table->argument));
    if (data.gameFont) {
        const GameFontSource source = parseGameFontArgument(data.gameFont->argument);
        // A game font read from a ROM address reads no file, so only a path source is an input.
        if (!source.romAddress && !source.path.empty()) inputs.push_back(fontFilePath(dataFilePath, source.path));
    }
    if (data.previewFont && !data.previewFont->argument.empty())
        inputs.push_back(fontFilePath(dataFilePath, data.previewFont->argument));
    for (const rom::BlockLine& block : data.blocks) {
        const std::string path = script::scriptFileName(scriptsFolder, block.address);
        // Only script files that exist are inputs, as a block without one reads nothing.
        if (script::fileExists(path)) inputs.push_back(path);
    }
    return inputs;
}

std::string outputPathConflict(const OutputPaths& paths, const std::vector<std::string>& inputs)
{
    // The ROM and BPS paths are always outputs; the IPS path only when given.
    std::vector<std::string> outputs = {paths.rom};
    if (!paths.ips.empty()) outputs.push_back(paths.ips);
    outputs.push_back(paths.bps);
    for (size_t i = 0; i < outputs.size(); ++i) {
        // An empty ROM or BPS path stops the check at once.
        if (outputs[i].empty()) return "Error: An output file name is missing; nothing was written.";
        // Empty input names are skipped, as with a table path not given.
        for (const std::string& input : inputs)
            if (!input.empty() && namesSameFile(outputs[i], input))
                return "Error: The output " + outputs[i] + " names the input file " + input +
                       ", which is never written; nothing was written.";
        // Each output is compared only with earlier ones, so a clashing pair is reported once.
        for (size_t j = 0; j < i; ++j)
            if (namesSameFile(outputs[i], outputs[j]))
                return "Error: The outputs " + outputs[j] + " and " + outputs[i] +
                       " name the same file; nothing was written.";
    }
    // An empty string means no conflict.
    return {};
}

std::vector<ReportLine> writeTranslatedRom(const TranslatedRom& built, const OutputPaths& paths,
                                           const std::vector<std::string>& inputs)
{
    if (!built.ok()) return {{Severity::Error, "Error: The translated ROM was not built; nothing was written."}};
    if (std::string conflict = outputPathConflict(paths, inputs); !conflict.empty())
        return {{Severity::Error, conflict}};

    struct Output {
        std::string path;
        const std::vector<uint8_t>* bytes;    // null: the file is removed
        std::optional<std::string> previous;  // what the path held before, put back on failure
    };
    // Outputs are written in this order: the ROM, then the IPS patch or the removal of an old one,
    // then the BPS patch.
    std::vector<Output> outputs = {{paths.rom, &built.romFile, {}}};
    if (!paths.ips.empty() && !built.ipsPatch.empty())
        outputs.push_back({paths.ips, &built.ipsPatch, {}});
    else if (!paths.ips.empty() && isThere(paths.ips))
        // An earlier build's patch would no longer give the new ROM.
        outputs.push_back({paths.ips, nullptr, {}});
    outputs.push_back({paths.bps, &built.bpsPatch, {}});

    // Every existing output is read before anything is written, so a failure later can put it
    // back; one that cannot be read stops everything before the first write.
    for (Output& o : outputs) {
        if (!isThere(o.path)) continue;
        // An output bigger than this is no earlier build of ours; it is left
        // alone rather than read whole.
        o.previous = common::readWholeFile(o.path, 1024 * common::MiB);
        if (!o.previous)
            return {{Severity::Error, "Error: " + o.path + " is there already and cannot be read, so it could not "
                                      "be put back if writing failed; nothing was written."}};
    }

    auto view = [](const std::vector<uint8_t>& bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    auto put = [&](const Output& o) {
        if (o.bytes) return common::replaceFileAtomically(o.path, view(*o.bytes));
        return platform::removeFile(o.path);
    };
    // On the first failure, only the outputs before it are undone, each put back or removed,
    // newest first.
    for (size_t k = 0; k < outputs.size(); ++k) {
        if (const std::error_code ec = put(outputs[k])) {
            std::vector<ReportLine> lines = {
                {Severity::Error, "Error: Could not write " + outputs[k].path + ": " + ec.message() + "."}};
            bool undone = true;
            // j-- > 0 counts j down from k - 1 to 0.
            for (size_t j = k; j-- > 0;) {
                const Output& o = outputs[j];
                std::error_code back;
                if (o.previous)
                    back = common::replaceFileAtomically(o.path, *o.previous);
                else
                    back = platform::removeFile(o.path);
                // A failed put-back is reported, and the closing "Nothing was written." is then
                // left out.
                if (back) {
                    undone = false;
                    lines.push_back({Severity::Error, "Error: Could not put back " + o.path + ": " + back.message()});
                }
            }
            if (undone) lines.push_back({Severity::Error, "Nothing was written."});
            return lines;
        }
    }
    std::vector<ReportLine> lines;
    // One line per output, written or removed, in the order they went out.
    for (const Output& o : outputs)
        lines.push_back({Severity::Info, o.bytes ? "Wrote " + o.path + " (" + std::to_string(o.bytes->size()) + " bytes)"
                                                 : "Removed " + o.path + ", an earlier build's IPS patch, which would "
                                                   "no longer give " + paths.rom});
    return lines;
}

std::string reportText(const std::vector<ReportLine>& lines)
{
    std::string text;
    // Each line ends with a newline; no lines give an empty string.
    for (const ReportLine& line : lines) text += line.text + "\n";
    return text;
}

}  // namespace scrivel::editor
