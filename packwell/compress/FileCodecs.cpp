/*
 * Encodes or decodes one file into another with the Huffman and RLE coders, writing to a temporary
 * file that is renamed onto the output only when coding, writing and closing all succeed, so a
 * failed run leaves any earlier output as it was. InputFile and TemporaryOutput close their files
 * on every return path, and each failure becomes a FileOutcome carrying the message to show.
 */
#include "FileCodecs.h"

#include <cstdio>
#include <optional>

#include "EncodeMessages.h"
#include "HuffmanCoder.h"
#include "HuffmanDecoder.h"
#include "RleCoder.h"
#include "RleDecoder.h"
#include "platform/FileSystem.h"

namespace packwell::compress {
namespace {

// A new file beside the final output, renamed into place by commit() and
// removed when dropped without it.
class TemporaryOutput {
public:
    explicit TemporaryOutput(const std::string& finalPath) : finalPath_(finalPath)
    {
        // Up to 100 names are tried, made from the process id and an attempt number; CreateNew
        // never opens an existing file, so a name already taken moves on to the next, while any
        // other error leaves file_ null for the caller to report.
        for (unsigned attempt = 0; attempt < 100 && !file_; ++attempt) {
            path_ = finalPath + ".part" + std::to_string(platform::processId()) + "-" + std::to_string(attempt);
            std::error_code error;
            platform::SystemFile file = platform::SystemFile::open(path_, platform::OpenMode::CreateNew, error);
            if (error == std::errc::file_exists) continue;
            if (error) return;
            file_ = file.intoStream("wb");
            // The opened file is removed again when it can't become a stream, so nothing is left
            // behind.
            if (!file_) {
                (void)platform::removeFile(path_);
                return;
            }
        }
        // Replacing a file makes the system write the new one out at the
        // rename; started as the data comes, that overlaps the coding.
        if (file_ && platform::exists(finalPath)) writeback_.emplace(file_);
    }
    ~TemporaryOutput()
    {
        // The writeback is ended before the file is closed; without commit(), the temporary file
        // is closed and deleted here.
        writeback_.reset();
        if (file_) {
            std::fclose(file_);
            (void)platform::removeFile(path_);
        }
    }
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    std::FILE* file() const { return file_; }

    // Closes the file and gives it its final name; false when anything
    // failed (the temporary file is then gone).
    bool commit()
    {
        writeback_.reset();
        // Write errors are read before fclose, since the stream can't be queried after it.
        const bool written = std::ferror(file_) == 0;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        // replaceFile yields a false value on success, so true comes back only when writing,
        // closing and the rename all worked.
        if (written && closed && !platform::replaceFile(path_, finalPath_)) return true;
        (void)platform::removeFile(path_);
        return false;
    }

private:
    std::string finalPath_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::optional<platform::EarlyWriteback> writeback_;
};

class InputFile {
public:
    explicit InputFile(const std::string& path) : file_(platform::openStream(path, "rb")) {}
    ~InputFile()
    {
        if (file_) std::fclose(file_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
};

FileOutcome failure(std::string message) { return FileOutcome{false, std::move(message)}; }

// The input is opened before the output, so a missing input creates no temporary file; the output
// is committed only after the encoder reports Ok.
template <typename Encode>
FileOutcome encodeFile(const std::string& inPath, const std::string& outPath, const std::string& kind, Encode encode)
{
    InputFile in(inPath);
    if (!in.get()) return failure("Error: Could not open " + inPath + ".");
    TemporaryOutput out(outPath);
    if (!out.file()) return failure("Error: Could not create " + outPath + ".");
    const EncodeStatus status = encode(in.get(), out.file());
    if (status != EncodeStatus::Ok) return failure(encodeFailureMessage(status, inPath, kind));
    if (!out.commit()) return failure(writeFailureMessage(outPath));
    return {};
}

template <typename Decode>
FileOutcome decodeFile(const std::string& inPath, const std::string& outPath, const std::string& kind, Decode decode)
{
    InputFile in(inPath);
    if (!in.get()) return failure("Error: Could not open " + inPath + ".");
    TemporaryOutput out(outPath);
    if (!out.file()) return failure("Error: Could not create " + outPath + ".");
    const DecodeResult result = decode(in.get(), out.file());
    // A read error is checked before the decoder's verdict, so it is reported as a read failure
    // rather than as invalid data.
    if (std::ferror(in.get())) return failure("Error: Could not read " + inPath + ".");
    if (!result.ok) return failure("Error: " + inPath + " is not a valid " + kind + " file: " + result.reason + ".");
    if (!out.commit()) return failure(writeFailureMessage(outPath));
    return {};
}

}  // namespace

// kind is the extension named in the failure messages.
FileOutcome encodeHufFile(const std::string& inPath, const std::string& outPath)
{
    return encodeFile(inPath, outPath, ".huf", huffmanEncode);
}

FileOutcome encodeRleFile(const std::string& inPath, const std::string& outPath)
{
    return encodeFile(inPath, outPath, ".rle", rleEncode);
}

FileOutcome decodeHufFile(const std::string& inPath, const std::string& outPath)
{
    return decodeFile(inPath, outPath, ".huf", huffmanDecode);
}

FileOutcome decodeRleFile(const std::string& inPath, const std::string& outPath)
{
    return decodeFile(inPath, outPath, ".rle", rleDecode);
}

}  // namespace packwell::compress
