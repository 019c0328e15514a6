/*
 * Converts between PNG file bytes and Image values through libpng, reading from and writing to
 * memory buffers instead of files. decodePng checks the signature, creates the libpng structures
 * and lets readRows turn any PNG into 8-bit RGBA. readPng first checks the file kind, the 24-byte
 * head and the size limit, then reads the whole file and passes it to decodePng. encodePng
 * validates an Image and lets writeRows code it into a byte vector, and writePng writes those
 * bytes with replaceFileAtomically. Each read or write shares one character buffer with onError,
 * which gives libpng's failure text to the caller after the jump back to setjmp.
 */
#include "png/Png.h"

#include <png.h>

#include "files/WholeFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

namespace common {

namespace {

// libpng reports a failure by calling our error function, which keeps its
// text and jumps back to the setjmp of the function that made the call.
// Everything that runs between that setjmp and the jump (readRows,
// writeRows, the callbacks below) creates no object with a destructor, so
// the jump skips none. The structures themselves are owned by guards in the
// callers, outside the jump.
constexpr size_t ErrorTextSize = 200;

// The error pointer is the caller's ErrorTextSize buffer. snprintf cuts a longer message to 199
// characters plus the terminator. png_longjmp does not return, so control resumes at the setjmp in
// readRows or writeRows.
void onError(png_structp png, png_const_charp message)
{
    auto* text = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(text, ErrorTextSize, "%s", message);
    png_longjmp(png, 1);
}

// The engine never prints; libpng's warnings are about chunks we ignore.
void onWarning(png_structp, png_const_charp) {}

// Walks over the caller's span. readFromMemory keeps position between 0 and size, advancing it by
// each amount copied.
struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Because position never passes size, the subtraction cannot wrap. For example, with size 100
    // and position 96, a request for 8 bytes fails instead of reading past the end.
    if (length > source->size - source->position) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

// Points at the caller's output vector, which writeToMemory appends to.
struct MemoryTarget {
    std::vector<uint8_t>* bytes;
};

void writeToMemory(png_structp png, png_bytep data, size_t length)
{
    auto* target = static_cast<MemoryTarget*>(png_get_io_ptr(png));
    bool full = false;
    try {
        target->bytes->insert(target->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    // Outside the handler: jumping out of a catch block would leak the exception.
    if (full) png_error(png, "not enough memory");
}

// All output goes into a vector, so there is nothing to flush.
void flushNothing(png_structp) {}

// Owns a read struct and its info struct. info_ stays null when png_ could not be made, and
// callers test both before use. Copying is deleted so that one object destroys the pair exactly
// once.
class ReadStructs {
public:
    explicit ReadStructs(char* errorText)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, errorText, onError, onWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr)
    {
    }
    ~ReadStructs() { png_destroy_read_struct(&png_, &info_, nullptr); }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// Same ownership as ReadStructs, for writing.
class WriteStructs {
public:
    explicit WriteStructs(char* errorText)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, errorText, onError, onWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr)
    {
    }
    ~WriteStructs() { png_destroy_write_struct(&png_, &info_); }
    WriteStructs(const WriteStructs&) = delete;
    WriteStructs& operator=(const WriteStructs&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// Failed leaves its text in the error buffer; TooLarge carries no text, so decodePng builds the
// message from the size.
enum class ReadOutcome { Ok, Failed, TooLarge };

// Filled before the size check, so decodePng can quote the declared size after TooLarge.
struct ReadSize {
    png_uint_32 width;
    png_uint_32 height;
};

ReadOutcome readRows(png_structp png, png_infop info, MemorySource* source, int maxSide, ReadSize* size, Image* out)
{
    // setjmp returns nonzero only when onError jumps back. Any libpng failure after this line
    // therefore ends as Failed.
    if (setjmp(png_jmpbuf(png))) return ReadOutcome::Failed;
    png_set_read_fn(png, source, readFromMemory);
    // libpng's own default limit (a million pixels a side) would answer
    // first with its own words; ours is smaller and checked below.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    size->width = png_get_image_width(png, info);
    size->height = png_get_image_height(png, info);
    // maxSide is at least 1 after decodePng's clamp, so the cast is exact. The return comes before
    // any pixel memory is taken.
    if (size->width > static_cast<png_uint_32>(maxSide) || size->height > static_cast<png_uint_32>(maxSide))
        return ReadOutcome::TooLarge;

    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency chunk to alpha
    // After these steps every input has four 8-bit channels. For example, 16-bit grey without
    // alpha is cut to 8 bits, copied to RGB (three bytes) and given an opaque fourth byte. When a
    // tRNS chunk is present, png_set_expand already supplies the alpha, so no filler is added.
    png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // 7 for an Adam7 picture and 1 otherwise; libpng then merges each pass into the rows passed to
    // it.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = static_cast<size_t>(size->width) * 4;
    // A 3-pixel-wide picture must now have 12 bytes a row. Any other layout is reported through
    // png_error and becomes Failed.
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row layout after conversion");

    out->width = static_cast<int>(size->width);
    out->height = static_cast<int>(size->height);
    out->channels = 4;
    // Zero-filled so that rows start from a defined value before the passes write into them.
    out->pixels.assign(stride * size->height, 0);
    // Row by row, each pass of an interlaced picture filling in its pixels.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < size->height; ++y) png_read_row(png, out->pixels.data() + y * stride, nullptr);
    // Reads the chunks after the image data, so damage there also ends as Failed.
    png_read_end(png, nullptr);
    return ReadOutcome::Ok;
}

bool writeRows(png_structp png, png_infop info, MemoryTarget* target, const Image* image)
{
    // Same jump target as in readRows; any coding failure returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, target, writeToMemory, flushNothing);
    // encodePng has already limited channels to 3 or 4 and each side to 1..MaxPngSide, so the
    // casts and the colour type are exact.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                 image->channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image->width) * static_cast<size_t>(image->channels);
    // y is widened before the multiply. For example, a 16384 x 16384 RGBA picture has offsets
    // above what an int holds.
    for (int y = 0; y < image->height; ++y) png_write_row(png, image->pixels.data() + static_cast<size_t>(y) * stride);
    png_write_end(png, info);
    return true;
}

// For example, systemError("cannot be read", e) gives "cannot be read: " followed by the system's
// text for e.
std::string systemError(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

PngReadResult decodePng(std::span<const uint8_t> bytes, int maxSide)
{
    // 0 becomes 1 and 100000 becomes 16384, so no caller can raise the limit.
    maxSide = std::clamp(maxSide, 1, MaxPngSide);
    PngReadResult result;
    // Checked before any libpng structure is made; an empty or 7-byte input never reaches libpng.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.error = "not a PNG picture";
        return result;
    }
    // onError writes into this buffer. It stays empty unless libpng reports a failure.
    char errorText[ErrorTextSize] = "";
    ReadStructs structs(errorText);
    if (!structs.png() || !structs.info()) {
        result.error = "not enough memory to read the picture";
        return result;
    }
    MemorySource source{bytes.data(), bytes.size(), 0};
    ReadSize size{0, 0};
    ReadOutcome outcome;
    // A bad_alloc, for example from pixels.assign in readRows, is caught here. result is reset so
    // no half-filled image escapes.
    try {
        outcome = readRows(structs.png(), structs.info(), &source, maxSide, &size, &result.image);
    } catch (const std::bad_alloc&) {
        result = {};
        result.error = "not enough memory to read the picture";
        return result;
    }
    if (outcome == ReadOutcome::Ok) return result;
    // A failed or refused read never returns pixels, even those filled before the failure.
    result.image = {};
    if (outcome == ReadOutcome::TooLarge)
        result.error = "a picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                       " pixels is too large (at most " + std::to_string(maxSide) + " x " +
                       std::to_string(maxSide) + ")";
    else
        result.error = std::string("a damaged PNG picture (") + errorText + ")";
    return result;
}

namespace {

// Reads up to n bytes at the file position; how many came, or -1.
ptrdiff_t readUpTo(platform::SystemFile& file, uint8_t* out, size_t n)
{
    size_t done = 0;
    // A single read may return fewer bytes than asked for, so reading continues until n bytes have
    // come. A read of 0 means end of file and stops early with a short count.
    while (done < n) {
        const std::optional<size_t> got = file.read(out + done, n - done);
        if (!got) return -1;
        if (*got == 0) break;
        done += *got;
    }
    return static_cast<ptrdiff_t>(done);
}

// PNG stores its integers most significant byte first. For example, bytes 00 00 01 00 give 256.
uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The signature (8 bytes) and the header chunk (its length, "IHDR", width
// and height) that every PNG file starts with.
constexpr size_t HeadLength = 8 + 4 + 4 + 4 + 4;

}  // namespace

// The checks run in this order: open, file kind, signature, IHDR position, required size, file
// size. Only then is the rest of the file read. A file refused for its declared size is therefore
// reported even when it is also over MaxPngFileBytes.
PngReadResult readPng(const std::string& path, int maxSide, PngRequiredSize required)
{
    PngReadResult result;
    // The open does not wait for a pipe's writer; only a plain file is read.
    std::error_code error;
    platform::SystemFile file = platform::SystemFile::open(path, platform::OpenMode::Read, error);
    if (error) {
        result.error = "cannot be opened: " + error.message();
        return result;
    }
    const std::optional<platform::FileStatus> status = file.status();
    // Directories, devices, pipes and a failed status are all refused here, before any read.
    if (!status || status->kind != platform::FileKind::Regular) {
        result.error = "is not a file";
        return result;
    }
    std::vector<uint8_t> bytes(HeadLength);
    const ptrdiff_t head = readUpTo(file, bytes.data(), HeadLength);
    if (head < 0) {
        result.error = systemError("cannot be read", errno);
        return result;
    }
    // A file shorter than 8 bytes, or one whose first 8 bytes are not the signature, is "not a PNG
    // picture" rather than damaged.
    if (head < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.error = "not a PNG picture";
        return result;
    }
    // Bytes 8-11 hold the chunk length and bytes 12-15 the chunk type. Width and height follow at
    // offsets 16 and 20.
    if (static_cast<size_t>(head) < HeadLength || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        result.error = "a damaged PNG picture (no header chunk at its start)";
        return result;
    }
    const uint32_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
    // The check runs only when a required width is given; height is then compared too. For
    // example, a 32 x 32 file with 16 x 16 required sets wrongSize and reports the declared 32 x
    // 32.
    if (required.width > 0 && (width != static_cast<uint32_t>(required.width) ||
                               height != static_cast<uint32_t>(required.height))) {
        result.wrongSize = true;
        // The clamp keeps an out-of-range header value from wrapping into a negative int:
        // 0xFFFFFFFF becomes 2147483647.
        result.declaredWidth = static_cast<int>(std::min<uint32_t>(width, INT32_MAX));
        result.declaredHeight = static_cast<int>(std::min<uint32_t>(height, INT32_MAX));
        result.error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; expected " + std::to_string(required.width) + " x " +
                       std::to_string(required.height);
        return result;
    }
    if (status->size > MaxPngFileBytes) {
        result.error = "is larger than " + sizeLimitText(MaxPngFileBytes);
        return result;
    }
    try {
        // Leaves room for one byte beyond the reported size. The resize below keeps only the bytes
        // actually read.
        bytes.resize(static_cast<size_t>(status->size) + 1);
        const ptrdiff_t rest = readUpTo(file, bytes.data() + HeadLength, bytes.size() - HeadLength);
        if (rest < 0) {
            result.error = systemError("cannot be read", errno);
            return result;
        }
        bytes.resize(HeadLength + static_cast<size_t>(rest));
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to read the file";
        return result;
    }
    // libpng parses from the start again, signature included, so the head read above is part of
    // bytes.
    return decodePng(bytes, maxSide);
}

PngEncodeResult encodePng(const Image& image)
{
    PngEncodeResult result;
    // Checked in this order: channels, size, pixel byte count, then the libpng structures. Each
    // failure returns before any byte is produced.
    if (image.channels != 3 && image.channels != 4) {
        result.error = "only RGB and RGBA pictures can be written";
        return result;
    }
    if (image.width < 1 || image.height < 1 || image.width > MaxPngSide || image.height > MaxPngSide) {
        result.error = "a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                       " pixels cannot be written";
        return result;
    }
    // For example, a 4 x 4 RGBA picture needs exactly 64 bytes.
    if (image.pixels.size() != image.pixelCount() * static_cast<size_t>(image.channels)) {
        result.error = "the picture's pixels do not match its size";
        return result;
    }
    char errorText[ErrorTextSize] = "";
    WriteStructs structs(errorText);
    if (!structs.png() || !structs.info()) {
        result.error = "not enough memory to write the picture";
        return result;
    }
    MemoryTarget target{&result.bytes};
    if (!writeRows(structs.png(), structs.info(), &target, &image)) {
        // Bytes already appended before the failure are dropped, so a failed result carries no
        // partial file.
        result.bytes.clear();
        result.error = std::string("the picture cannot be coded (") + errorText + ")";
    }
    return result;
}

std::string writePng(const std::string& path, const Image& image)
{
    // Encoding comes first, so a picture that cannot be coded never touches the file at path.
    PngEncodeResult png = encodePng(image);
    if (!png.ok()) return png.error;
    // An empty path is reported in the same words as a missing file or folder.
    if (path.empty()) return systemError("cannot be created", ENOENT);

    const std::error_code error = replaceFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size()));
    if (error) return std::string("cannot be created: ") + error.message();
    return {};
}

}  // namespace common
