#include "HuffmanCoder.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "ByteHistogram.h"
#include "files/MappedFile.h"
#include "FileSize.h"
#include "HelperThread.h"
#include "HuffmanBitPacker.h"
#include "HuffmanTree.h"

namespace packwell::compress {
namespace {

constexpr std::size_t kChunk = 256 * 1024;
constexpr std::uint64_t kPairsFrom = 1024 * 1024;

// The counting pass: byte counts of the input's first size bytes.
std::array<std::uint64_t, 256> countInput(std::FILE* input, std::uint64_t size, std::uint8_t* buffer)
{
    std::array<std::uint64_t, 256> counts{};
    while (size > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk));
        const std::size_t got = std::fread(buffer, 1, want, input);
        if (got == 0) break;
        countBytes(buffer, got, counts);
        size -= got;
    }
    return counts;
}

void writeHeader(std::FILE* output, std::uint64_t size, const HuffmanTable& t)
{
    std::vector<std::uint8_t> head;
    head.reserve(10 + 3 * t.distinct);
    head.insert(head.end(), {'Z', 'H', 'F'});
    for (int i = 0; i < 4; ++i) head.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    head.push_back(static_cast<std::uint8_t>(t.distinct));
    head.push_back(static_cast<std::uint8_t>(t.distinct >> 8));
    head.push_back(t.root);
    for (unsigned i = 0; i < t.distinct; ++i) {
        head.push_back(t.slots[i].tag);
        head.push_back(t.slots[i].left);
        head.push_back(t.slots[i].right);
    }
    std::fwrite(head.data(), 1, head.size(), output);
}

// The diagnostic of a byte that has no code, on standard output.
void reportMissingCodes(const std::uint8_t* data, std::size_t size, const std::array<HuffmanCode, 256>& codes)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (codes[data[i]].length == 0) std::printf("\nThe code for %02X was not found...", data[i]);
    }
}

// The input in pieces of pieceSize bytes, read in windows of kPiecesPerWindow
// pieces.
constexpr std::size_t kPiece = 1u << 20;
constexpr std::size_t kPiecesPerWindow = 8;

// The pieces of one window coded side by side, each by whichever thread
// takes it, apart from the pieces before it: each starts at the bit its
// pieces before take, known from their counts. A piece whose bits do not
// come out as counted (the file changed after it was counted) is marked so,
// and it and all after it are then coded one after another.
class PiecesSideBySide {
public:
    PiecesSideBySide(const HuffmanTable& table, bool pairs, std::size_t pieceSize)
        : table_(table), pieceSize_(pieceSize), packers_{HuffmanBitPacker(table.codes, pairs), HuffmanBitPacker(table.codes, pairs)}
    {
        for (Window& w : windows_) {
            for (auto& o : w.out) o.reset(new (std::nothrow) std::uint8_t[HuffmanBitPacker::bound(pieceSize)]);
        }
    }
    bool usable() const
    {
        for (const Window& w : windows_) {
            for (const auto& o : w.out) {
                if (!o) return false;
            }
        }
        return true;
    }

    // Bits of the stream before each piece, from each piece's counts.
    void takeCounts(const std::vector<std::array<std::uint64_t, 256>>& counts)
    {
        starts_.assign(counts.size() + 1, 0);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            std::uint64_t bits = 0;
            for (unsigned b = 0; b < 256; ++b) bits += counts[i][b] * table_.codes[b].length;
            starts_[i + 1] = starts_[i] + bits;
        }
    }

    // Hands the pieces [first, last) of a window of file to the helper to
    // be coded, each piece's pages brought in by the thread that codes it;
    // join() codes them here as well. The window before may be written out
    // meanwhile.
    void post(HelperThread& helper, const common::MappedFile& file, std::size_t first, std::size_t last)
    {
        Window& w = windows_[(first / kPiecesPerWindow) % 2];
        w.first = first;
        w.last = last;
        w.next = first;
        w.slot = 0;
        posted_ = &w;
        helper.post([this, &w, &file] { code(w, file); });
    }
    // Returns the first piece of the posted window not coded as counted, or
    // its last.
    std::size_t join(HelperThread& helper)
    {
        helper.join();
        const Window& w = *posted_;
        for (std::size_t i = w.first; i < w.last; ++i) {
            if (!w.counted[i - w.first]) return i;
        }
        return w.last;
    }

    // Writes piece i as coded: its first byte shares the bits of the
    // unfinished byte before it, and its own unfinished byte is held back.
    void write(std::size_t i, std::FILE* output)
    {
        Window& w = windows_[(i / kPiecesPerWindow) % 2];
        std::uint8_t* out = w.out[i - w.first].get();
        std::uint8_t* end = w.ends[i - w.first];
        if ((starts_[i] & 7) != 0) out[0] |= unfinished_;
        if ((starts_[i + 1] & 7) != 0) unfinished_ = *--end;
        std::fwrite(out, 1, static_cast<std::size_t>(end - out), output);
    }

    // Where piece i begins: the bits before it in the byte under way.
    unsigned phase(std::size_t i) const { return static_cast<unsigned>(starts_[i] & 7); }
    std::uint8_t unfinished() const { return unfinished_; }

private:
    struct Window {
        std::size_t first = 0, last = 0;
        std::atomic<std::size_t> next{0};
        std::atomic<unsigned> slot{0};
        std::unique_ptr<std::uint8_t[]> out[kPiecesPerWindow];
        std::uint8_t* ends[kPiecesPerWindow] = {};
        bool counted[kPiecesPerWindow] = {};
    };

    // Takes the window's pieces one at a time until none is left; run by
    // both threads at once, each with a packer of its own.
    void code(Window& w, const common::MappedFile& file)
    {
        HuffmanBitPacker& packer = packers_[w.slot.fetch_add(1)];
        const std::size_t size = file.size();
        for (std::size_t i; (i = w.next.fetch_add(1)) < w.last;) {
            const std::size_t from = i * pieceSize_;
            const std::size_t n = std::min(pieceSize_, size - from);
            const unsigned phase = static_cast<unsigned>(starts_[i] & 7);
            std::uint8_t* const out = w.out[i - w.first].get();
            file.prefetch(from, from + n);
            packer.restart(phase);
            std::uint8_t* end = packer.pack(file.data() + from, n, out);
            const std::uint64_t bits = static_cast<std::uint64_t>(end - out) * 8 + packer.pendingBits() - phase;
            w.ends[i - w.first] = packer.finish(end);
            w.counted[i - w.first] = !packer.missingSeen() && bits == starts_[i + 1] - starts_[i];
        }
    }

    const HuffmanTable& table_;
    std::size_t pieceSize_;
    HuffmanBitPacker packers_[2];
    Window windows_[2];
    const Window* posted_ = nullptr;
    std::vector<std::uint64_t> starts_;
    std::uint8_t unfinished_ = 0;
};

// The coder over a file seen in place: counted a window at a time, then
// coded the same way, each window's pages let go once done with, so that
// memory use stays that of a window. With a helper thread the pieces of a
// window are counted and coded by both threads; the file comes out the
// same. Nothing when the file was shortened before anything was written:
// it is then read the usual way.
std::optional<EncodeStatus> encodeMapped(const common::MappedFile& file, std::FILE* output, std::size_t pieceSize,
                                         unsigned threads, std::uint64_t& sideBySideBytes)
{
    const std::size_t window = pieceSize * kPiecesPerWindow;
    const std::size_t size = file.size();
    if (size > kLargestStoredSize) return EncodeStatus::TooLarge;
    const std::uint8_t* data = file.data();
    const std::size_t pieces = (size + pieceSize - 1) / pieceSize;

    // A thread is worth starting for a few pieces.
    HelperThread helperThread;
    HelperThread* helper = threads > 1 && size >= 4 * pieceSize && helperThread.start() ? &helperThread : nullptr;

    std::vector<std::array<std::uint64_t, 256>> pieceCounts;
    if (helper) pieceCounts.assign(pieces, {});
    std::array<std::uint64_t, 256> counts{};
    for (std::size_t from = 0; from < size; from += window) {
        const std::size_t to = std::min(size, from + window);
        if (file.currentSize() < to) return std::nullopt;
        if (helper) {
            // Each piece's pages brought in by the thread that counts it.
            std::atomic<std::size_t> next{from / pieceSize};
            const std::size_t last = (to + pieceSize - 1) / pieceSize;
            helper->post([&] {
                for (std::size_t i; (i = next.fetch_add(1)) < last;) {
                    const std::size_t at = i * pieceSize, n = std::min(pieceSize, size - at);
                    file.prefetch(at, at + n);
                    countBytes(data + at, n, pieceCounts[i]);
                }
            });
            helper->join();
        } else {
            file.prefetch(from, to);
            countBytes(data + from, to - from, counts);
        }
        file.release(from, to);
    }
    for (const auto& c : pieceCounts) {
        for (unsigned b = 0; b < 256; ++b) counts[b] += c[b];
    }
    const HuffmanTable table = buildHuffmanTable(counts);
    if (!table.codesFit) return EncodeStatus::TooLarge;

    std::unique_ptr<std::uint8_t[]> out(new (std::nothrow) std::uint8_t[HuffmanBitPacker::bound(pieceSize)]);
    if (!out) return EncodeStatus::NoMemory;
    std::unique_ptr<PiecesSideBySide> sideBySide;
    if (helper) {
        sideBySide = std::make_unique<PiecesSideBySide>(table, size >= kPairsFrom, pieceSize);
        if (!sideBySide->usable()) return EncodeStatus::NoMemory;
        sideBySide->takeCounts(pieceCounts);
    }
    writeHeader(output, size, table);
    // Side by side, this packer only takes over where a piece does not come
    // out as counted: no pair table for it (the bits are the same).
    HuffmanBitPacker packer(table.codes, !sideBySide && size >= kPairsFrom);
    bool uncounted = false;
    std::size_t from = 0;
    // The window at from handed to the helper already.
    bool posted = false;
    for (; from < size; from += window) {
        const std::size_t to = std::min(size, from + window);
        if (!posted && file.currentSize() < to) break;
        std::size_t piece = from;
        if (sideBySide) {
            const std::size_t first = from / pieceSize;
            const std::size_t last = (to + pieceSize - 1) / pieceSize;
            if (!posted) sideBySide->post(*helper, file, first, last);
            const std::size_t counted = sideBySide->join(*helper);
            // The next window goes to the helper before this one is written
            // out.
            const std::size_t nextTo = std::min(size, to + window);
            posted = counted == last && to < size && file.currentSize() >= nextTo;
            if (posted) sideBySide->post(*helper, file, last, (nextTo + pieceSize - 1) / pieceSize);
            for (std::size_t i = first; i < counted; ++i) sideBySide->write(i, output);
            piece = std::min(to, counted * pieceSize);
            sideBySideBytes += piece - from;
            if (counted < last) {
                // From here on one piece after another, as counted or not.
                packer.restart(sideBySide->phase(counted), sideBySide->unfinished());
                sideBySide.reset();
            }
        }
        if (piece < to) file.prefetch(piece, to);
        for (; piece < to; piece += pieceSize) {
            const std::size_t n = std::min(pieceSize, to - piece);
            std::uint8_t* end = packer.pack(data + piece, n, out.get());
            if (packer.missingSeen()) {
                // The file changed after it was counted.
                reportMissingCodes(data + piece, n, table.codes);
                packer.clearMissing();
                uncounted = true;
            }
            std::fwrite(out.get(), 1, static_cast<std::size_t>(end - out.get()), output);
        }
        file.release(from, to);
    }
    if (sideBySide) {
        const std::size_t next = std::min(from / pieceSize, pieces);
        packer.restart(sideBySide->phase(next), sideBySide->unfinished());
    }
    std::uint8_t* end = packer.finish(out.get());
    std::fwrite(out.get(), 1, static_cast<std::size_t>(end - out.get()), output);
    return from >= size && !uncounted ? EncodeStatus::Ok : EncodeStatus::ShortRead;
}

}  // namespace

EncodeStatus huffmanEncode(std::FILE* input, std::FILE* output)
{
    return huffmanEncodeInPieces(input, output, kPiece, HelperThread::worthwhile() ? 2 : 1);
}

EncodeStatus huffmanEncodeInPieces(std::FILE* input, std::FILE* output, std::size_t pieceSize, unsigned threads,
                                   std::uint64_t* sideBySideBytes)
{
    std::uint64_t sideBySide = 0;
    if (sideBySideBytes) *sideBySideBytes = 0;
    {
        common::MappedFile mapped;
        if (mapped.map(input)) {
            const auto status = encodeMapped(mapped, output, pieceSize, threads, sideBySide);
            if (sideBySideBytes) *sideBySideBytes = sideBySide;
            if (status) return *status;
        }
    }

    const auto counted = sizeAndRewind(input);
    if (!counted) return EncodeStatus::Unreadable;
    if (*counted > kLargestStoredSize) return EncodeStatus::TooLarge;

    std::unique_ptr<std::uint8_t[]> in(new (std::nothrow) std::uint8_t[kChunk]);
    std::unique_ptr<std::uint8_t[]> out(new (std::nothrow) std::uint8_t[HuffmanBitPacker::bound(kChunk)]);
    if (!in || !out) return EncodeStatus::NoMemory;

    const HuffmanTable table = buildHuffmanTable(countInput(input, *counted, in.get()));
    if (!table.codesFit) return EncodeStatus::TooLarge;

    // The writing pass takes the size afresh; it is what the header states
    // and how many bytes are coded.
    const auto size = sizeAndRewind(input);
    if (!size) return EncodeStatus::Unreadable;
    if (*size > kLargestStoredSize) return EncodeStatus::TooLarge;
    writeHeader(output, *size, table);

    // The pair table pays off from about a MiB on.
    HuffmanBitPacker packer(table.codes, *size >= kPairsFrom);
    // Bytes without a code: the file changed after it was counted.
    bool uncounted = false;
    std::uint64_t left = *size;
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunk));
        const std::size_t got = std::fread(in.get(), 1, want, input);
        if (got == 0) break;
        std::uint8_t* end = packer.pack(in.get(), got, out.get());
        if (packer.missingSeen()) {
            reportMissingCodes(in.get(), got, table.codes);
            packer.clearMissing();
            uncounted = true;
        }
        std::fwrite(out.get(), 1, static_cast<std::size_t>(end - out.get()), output);
        left -= got;
    }
    std::uint8_t* end = packer.finish(out.get());
    std::fwrite(out.get(), 1, static_cast<std::size_t>(end - out.get()), output);
    return left == 0 && !uncounted ? EncodeStatus::Ok : EncodeStatus::ShortRead;
}

}  // namespace packwell::compress
