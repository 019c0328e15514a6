/*
 * Reads a PO file through libgettextpo and turns its messages into PoEntry values. readRaw sets
 * the module-level reading pointer and a setjmp point. The library's error callbacks then append
 * messages to the caller's error list and jump back out on a fatal error. readPoFile next checks
 * the header's charset and converts Latin-1 text to UTF-8. It then walks every domain's messages,
 * skipping obsolete ones and the header. Any error from the read itself stops before entries are
 * taken, while an entry with invalid UTF-8 is reported and skipped alone.
 */
#include "PoReader.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include <gettext-po.h>

#include "ScriptEncoding.h"

namespace scrivel::script {

namespace {

// The library reports through callbacks without a context pointer, and a
// fatal error must not return: the reader in progress is kept here and a
// fatal error jumps back to it. One file is read at a time.
struct ReadInProgress {
    // Points at the PoRead's error list for the length of one read.
    std::vector<std::string>* errors = nullptr;
    std::jmp_buf fatal;
};
// Non-null only while readRaw is inside po_file_read. record stores nothing when it is null.
ReadInProgress* reading = nullptr;

std::string place(const char* fileName, size_t line)
{
    std::string text = fileName ? fileName : "";
    // A line of static_cast<size_t>(-1) is left out, giving "t.po: " rather than "t.po:12: ". With
    // no file name the prefix is empty.
    if (fileName && line != static_cast<size_t>(-1)) text += ":" + std::to_string(line);
    return text.empty() ? text : text + ": ";
}

void record(int severity, const char* fileName, size_t line, const char* text)
{
    // Warnings are dropped, so a file with only warnings still reads as ok().
    if (severity == PO_SEVERITY_WARNING || !reading) return;
    std::string message = place(fileName, line) + (text ? text : "");
    while (!message.empty() && message.back() == '\n') message.pop_back();
    reading->errors->push_back(std::move(message));
}

void onError(int severity, po_message_t, const char* fileName, size_t line, size_t, int, const char* text)
{
    record(severity, fileName, line, text);
    // The jump lands at readRaw's setjmp, which then returns nullptr.
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(reading->fatal, 1);
}

void onError2(int severity, po_message_t, const char* fileName1, size_t line1, size_t, int, const char* text1,
              po_message_t, const char* fileName2, size_t line2, size_t, int, const char* text2)
{
    // Both locations of a two-part error are recorded, as two separate lines.
    record(severity, fileName1, line1, text1);
    record(severity, fileName2, line2, text2);
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(reading->fatal, 1);
}

const po_xerror_handler Handler{onError, onError2};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string headerField(const char* header, const char* field)
{
    if (!header) return {};
    // The returned copy is freed with std::free once it has been copied into text.
    char* value = po_header_field(header, field);
    if (!value) return {};
    std::string text = value;
    std::free(value);
    return text;
}

// The charset of a Content-Type value ("text/plain; charset=UTF-8").
std::string charsetOf(const std::string& contentType)
{
    const std::string lower = lowered(contentType);
    const size_t at = lower.find("charset=");
    if (at == std::string::npos) return {};
    // 8 is the length of "charset=". "text/plain; charset=UTF-8" yields "utf-8" because the value
    // was lowered first.
    size_t end = at + 8;
    while (end < lower.size() && !std::isspace(static_cast<unsigned char>(lower[end])) && lower[end] != ';') ++end;
    return lower.substr(at + 8, end - at - 8);
}

struct FileCloser {
    void operator()(po_file_t file) const { po_file_free(file); }
};
struct IteratorCloser {
    void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};

// Reads the file; only plain data lives in this frame, so the jump of a
// fatal error skips no destructor.
po_file_t readRaw(const char* path, ReadInProgress& progress)
{
    reading = &progress;
    // setjmp returns nonzero only when a fatal error jumps back. reading is cleared on both paths
    // so that later callbacks record nothing.
    if (setjmp(progress.fatal) != 0) {
        reading = nullptr;
        return nullptr;
    }
    po_file_t file = po_file_read(path, &Handler);
    reading = nullptr;
    return file;
}

}  // namespace

PoRead readPoFile(const std::string& path)
{
    PoRead result;
    ReadInProgress progress;
    progress.errors = &result.errors;
    // The unique_ptr frees the file on every return below.
    const std::unique_ptr<std::remove_pointer_t<po_file_t>, FileCloser> file(readRaw(path.c_str(), progress));
    if (!file) {
        // A null file with no error recorded still gets a reason, so ok() is false.
        if (result.errors.empty()) result.errors.push_back(path + ": Could not open the PO file!");
        return result;
    }
    // Errors recorded while a file was still returned also refuse the whole file.
    if (!result.errors.empty()) return result;

    const char* header = po_file_domain_header(file.get(), nullptr);
    result.language = headerField(header, "Language");
    const std::string charset = charsetOf(headerField(header, "Content-Type"));
    const bool latin1 = charset == "iso-8859-1" || charset == "latin1" || charset == "iso_8859-1";
    // An empty charset, from a missing Content-Type or a missing "charset=", is read as UTF-8. So
    // is "charset", the placeholder "CHARSET" of an unfilled header, lowered.
    if (!charset.empty() && charset != "utf-8" && charset != "utf8" && charset != "ascii" && charset != "us-ascii" &&
        charset != "charset" && !latin1) {
        result.errors.push_back(path + ": the charset " + charset + " is not read; save the file as UTF-8");
        return result;
    }
    // Converts each library string by the file's charset; a null string becomes empty.
    auto text = [&](const char* bytes) -> std::string {
        if (!bytes) return {};
        return latin1 ? latin1ToUtf8(bytes) : std::string(bytes);
    };

    for (const char* const* domain = po_file_domains(file.get()); domain && *domain; ++domain) {
        const std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, IteratorCloser> messages(po_message_iterator(file.get(), *domain));
        while (po_message_t message = po_next_message(messages.get())) {
            if (po_message_is_obsolete(message)) continue;
            const char* context = po_message_msgctxt(message);
            const std::string original = text(po_message_msgid(message));
            // The entry with no msgctxt and an empty msgid is the header, already read above.
            if (!context && original.empty()) continue;  // the header
            PoEntry entry;
            entry.context = text(context);
            entry.original = original;
            entry.translation = text(po_message_msgstr(message));
            entry.fuzzy = po_message_is_fuzzy(message) != 0;
            // Only the context and translation are checked. A bad entry is reported and left out
            // while reading goes on, and ok() then turns false.
            if (!latin1 && !(isValidUtf8(entry.context) && isValidUtf8(entry.translation))) {
                result.errors.push_back(path + ": the entry " + entry.context + " is not valid UTF-8");
                continue;
            }
            result.entries.push_back(std::move(entry));
        }
    }
    return result;
}

// Always true where the library is built in.
bool poFilesReadable() { return true; }

}  // namespace scrivel::script
