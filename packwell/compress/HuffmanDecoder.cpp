#include "HuffmanDecoder.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "HelperThread.h"
#include "HuffmanDecodeTree.h"
#include "ProcessorBuilds.h"
#include "StreamBuffers.h"

namespace packwell::compress {
namespace {

constexpr unsigned kGroupBits = HuffmanDecodeTree::kGroupBits;
constexpr unsigned kLookupBits = HuffmanDecodeTree::kLookupBits;

// Eight decoders run side by side, each on its own segment of the bit
// stream: one decoder's chain of dependent table lookups leaves most of the
// processor idle (four gave about 30 % less, six about 7 % less). A decoder that starts inside the stream does not know
// where a code begins, but codes fall into step after a few symbols: the
// decoder records where its codes begin over its first kSyncBits bits, and
// the decoder before it, going on past its segment's end, stops at the
// first such place it meets too. From there on both decode the same.
// Where they have not met by then (a stretch of one repeated code can keep
// them out of step), both go on, one symbol at a time, for up to
// kResyncBits bits more.
constexpr unsigned kDecoders = 8;
constexpr unsigned kSyncBits = 2048;
constexpr unsigned kResyncBits = 6144;
constexpr unsigned kSegmentBits = 1u << 18;
constexpr unsigned kLeastSegmentBits = 1024;
// Bytes of the stream past a chunk's last segment that its decoders may
// read: groups and long codes past the end, a decoder's syncing run (into
// the last segment, of at least kLeastSegmentBits bits), the 8-byte loads.
constexpr std::size_t kChunkMargin = kSyncBits / 8 + 1024;
static_assert(kSyncBits + kResyncBits - kLeastSegmentBits + 256 <= 8 * kChunkMargin);
// Output room per decoder beyond one symbol per bit of its segment.
constexpr std::size_t kOutputSlack = kSyncBits + kResyncBits + 4096;

inline std::uint64_t loadBigEndian64(const std::uint8_t* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
}

// A reader of the bit stream in memory, most significant bit first: bits
// holds n bits in its high end, and the bits behind them are either the
// stream's next bits or 0; next is the first byte not yet loaded.
struct Cursor {
    const std::uint8_t* next;
    std::uint64_t bits;
    unsigned n;

    // Brings n to at least 56; reads next[0, 8).
    void refill()
    {
        bits |= loadBigEndian64(next) >> n;
        next += (63 - n) >> 3;
        n |= 56;
    }
    void skip(unsigned k)
    {
        bits <<= k;
        n -= k;
    }
    // Bit position relative to base.
    std::int64_t position(const std::uint8_t* base) const { return (next - base) * 8 - static_cast<std::int64_t>(n); }
};

// One symbol the long way, from a cursor over memory: the single-code
// lookup, then the tree bit by bit. Returns false, having taken one bit, when
// the bits lead nowhere. Leaves at least 56 bits in the cursor.
[[gnu::noinline]] bool oneSymbol(const HuffmanDecodeTree& tree, Cursor& c, std::uint8_t*& o)
{
    using Kind = HuffmanDecodeTree::Kind;
    c.refill();
    const auto& e = tree.lookup(static_cast<unsigned>(c.bits >> (64 - kLookupBits)));
    if (e.kind == static_cast<std::uint8_t>(Kind::Nowhere)) {
        c.skip(1);
        return false;
    }
    c.skip(e.length);
    if (e.kind == static_cast<std::uint8_t>(Kind::Symbol)) {
        *o++ = e.value;
        return true;
    }
    unsigned slot = e.value;
    bool found = false;
    for (;;) {
        if (c.n == 0) c.refill();
        const auto& child = tree.child(slot, static_cast<unsigned>(c.bits >> 63));
        c.skip(1);
        if (child.kind == Kind::Symbol) {
            *o++ = child.value;
            found = true;
            break;
        }
        if (child.kind == Kind::Nowhere) break;
        slot = child.value;
    }
    c.refill();
    return found;
}

// Writes a group's symbols (its low three bytes, of which groupCount count)
// and moves o past them; o must have 8 bytes of room.
[[gnu::always_inline]] inline void putGroup(std::uint64_t g, std::uint8_t*& o)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(o, &g, 8);
    } else {
        o[0] = static_cast<std::uint8_t>(g);
        o[1] = static_cast<std::uint8_t>(g >> 8);
        o[2] = static_cast<std::uint8_t>(g >> 16);
    }
    o += HuffmanDecodeTree::groupCount(g);
}

// One group lookup: up to three symbols, or one the long way. The cursor
// must hold at least kGroupBits bits; o must have 8 bytes of room.
[[gnu::always_inline]] inline bool groupStep(const std::uint64_t* groups, const HuffmanDecodeTree& tree, Cursor& c, std::uint8_t*& o)
{
    const std::uint64_t g = groups[c.bits >> (64 - kGroupBits)];
    if (g == 0) return oneSymbol(tree, c, o);
    putGroup(g, o);
    c.skip(HuffmanDecodeTree::groupLength(g));
    return true;
}


// A decoder that runs beside others keeps one 64-bit value: its bit
// position from a chunk's first byte in the low half and its output's
// offset from its group's first output in the high half, so that one group
// entry (shifted) moves both with one addition and the eight decoders fit
// in the registers beside the pointers to the stream, the table and the
// output.
constexpr std::uint64_t lane(std::uint64_t position, std::uint64_t offset) { return offset << 32 | position; }
constexpr std::uint32_t lanePosition(std::uint64_t lane) { return static_cast<std::uint32_t>(lane); }
constexpr std::uint32_t laneOffset(std::uint64_t lane) { return static_cast<std::uint32_t>(lane >> 32); }

Cursor cursorAt(const std::uint8_t* base, std::uint64_t position)
{
    Cursor c{base + position / 8, 0, 0};
    c.refill();
    c.skip(static_cast<unsigned>(position & 7));
    return c;
}

struct LaneStep {
    std::uint64_t lane;
    bool ok;
};

// Returned by value, so that the decoders' lanes never have to leave the
// registers on the fast path.
[[gnu::noinline]] LaneStep laneSymbol(const HuffmanDecodeTree& tree, const std::uint8_t* base, std::uint8_t* output,
                                      std::uint64_t l)
{
    Cursor c = cursorAt(base, lanePosition(l));
    std::uint8_t* o = output + laneOffset(l);
    const bool ok = oneSymbol(tree, c, o);
    return LaneStep{lane(static_cast<std::uint64_t>(c.position(base)), static_cast<std::uint64_t>(o - output)), ok};
}

// A load of 8 bytes, shifted to a decoder's bit, holds at least 57 of the
// stream's bits: enough for this many lookups one after another, each
// shifting out the bits its codes took.
constexpr unsigned kLookupsPerLoad = 57 / kGroupBits;

[[gnu::always_inline]] inline void laneStep(const std::uint64_t* groups, const HuffmanDecodeTree& tree,
                                            const std::uint8_t* base, std::uint8_t* output, std::uint64_t& l,
                                            bool& ok)
{
    const std::uint32_t position = lanePosition(l);
    std::uint64_t w = loadBigEndian64(base + (position >> 3)) << (position & 7);
    // Entry 0 (a longer code) takes no bits and gives no symbols, so the
    // lookups after it meet it again and only the last needs testing; its
    // store of zeros lands on room not yet given out.
    std::uint64_t g = 0;
#pragma GCC unroll 4
    for (unsigned k = 0; k < kLookupsPerLoad; ++k) {
        g = groups[w >> (64 - kGroupBits)];
        std::uint8_t* o = output + laneOffset(l);
        putGroup(g, o);
        l += g >> 24;
        w <<= (g >> 24) & 63;  // the bits taken (the count lies above the low six bits)
    }
    if (g == 0) [[unlikely]] {
        const LaneStep s = laneSymbol(tree, base, output, l);
        l = s.lane;
        if (!s.ok) ok = false;
    }
}

// The bit stream over the decoder's input window, for the serial decoder
// and for handing a position to the side-by-side decoders and back.
class BitReader {
public:
    explicit BitReader(InputWindow& in) : in_(in) {}

    // Brings count() to at least 56 unless the stream ends first.
    void refill()
    {
        if (in_.available() < 8) in_.fill();
        if (in_.available() >= 8) {
            Cursor c = cursor();
            c.refill();
            take(c);
            return;
        }
        while (count_ <= 56 && in_.available() > 0) {
            bits_ |= std::uint64_t{*in_.data()} << (56 - count_);
            in_.consume(1);
            count_ += 8;
        }
    }
    unsigned count() const { return count_; }
    std::uint64_t peek() const { return bits_; }
    void skip(unsigned n)
    {
        bits_ <<= n;
        count_ -= n;
    }
    // Whole bytes taken from the file but not needed by the stream, plus
    // whatever follows them.
    bool moreDataFollows()
    {
        if (count_ >= 8) return true;
        return in_.available() > 0 || in_.fill();
    }

    // The reader as a cursor over the window, and back. Between the two the
    // window must not be filled.
    Cursor cursor() const { return Cursor{in_.data(), bits_, count_}; }
    void take(const Cursor& c)
    {
        in_.consume(static_cast<std::size_t>(c.next - in_.data()));
        bits_ = c.bits;
        count_ = c.n;
    }
    InputWindow& window() { return in_; }

private:
    InputWindow& in_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

std::uint64_t littleEndian(const std::uint8_t* p, unsigned n)
{
    std::uint64_t v = 0;
    for (unsigned i = n; i-- > 0;) v = (v << 8) | p[i];
    return v;
}

// One symbol the long way, at the end of the stream: with fewer bits left
// than a table lookup takes, a code longer than the table, or a branch that
// leads nowhere.
std::string decodeOneSymbol(const HuffmanDecodeTree& tree, BitReader& bits, std::uint8_t& symbol)
{
    static const char* const kNowhere = "its bit stream takes a branch of the code tree that leads nowhere";
    bits.refill();
    unsigned slot = tree.root();
    if (bits.count() >= kLookupBits) {
        const auto& e = tree.lookup(static_cast<unsigned>(bits.peek() >> (64 - kLookupBits)));
        if (e.kind == static_cast<std::uint8_t>(HuffmanDecodeTree::Kind::Nowhere)) return kNowhere;
        bits.skip(e.length);
        if (e.kind == static_cast<std::uint8_t>(HuffmanDecodeTree::Kind::Symbol)) {
            symbol = e.value;
            return {};
        }
        slot = e.value;
    }
    for (;;) {
        if (bits.count() == 0) {
            bits.refill();
            if (bits.count() == 0) return "its bit stream is truncated";
        }
        const unsigned bit = static_cast<unsigned>(bits.peek() >> 63);
        bits.skip(1);
        const auto& c = tree.child(slot, bit);
        if (c.kind == HuffmanDecodeTree::Kind::Symbol) {
            symbol = c.value;
            return {};
        }
        if (c.kind == HuffmanDecodeTree::Kind::Nowhere) return kNowhere;
        slot = c.value;
    }
}

// Decodes up to most symbols one group after another into out. Returns an
// empty text or what went wrong.
constexpr unsigned kGroupsPerRefill = 56 / kGroupBits;
static_assert(kGroupsPerRefill >= 1);

std::string decodeSerially(const HuffmanDecodeTree& tree, std::uint64_t most, BitReader& bits, OutputBuffer& out)
{
    const std::uint64_t* groups = tree.groups();
    std::uint64_t left = most;
    while (left > 0) {
        if (out.room() < 8 && !out.flush()) return "the output could not be written";
        std::uint8_t* o = out.cursor();
        std::uint64_t batch = out.room() - 7;
        if (batch > left) batch = left;
        std::uint8_t* const stop = o + batch;
        // The group table while a whole refill is there (kGroupsPerRefill
        // groups take at most 56 bits); a group never writes more than 3
        // symbols, nor its store more than 8 bytes.
        while (o + 3 * kGroupsPerRefill <= stop) {
            bits.refill();
            if (bits.count() < 56) break;
            Cursor c = bits.cursor();
            bool whole = true;
            for (unsigned k = 0; k < kGroupsPerRefill; ++k) {
                if (groups[c.bits >> (64 - kGroupBits)] == 0) {
                    whole = false;
                    break;
                }
                groupStep(groups, tree, c, o);
            }
            bits.take(c);
            if (!whole) break;
        }
        if (o < stop) {
            std::string problem = decodeOneSymbol(tree, bits, *o);
            if (!problem.empty()) return problem;
            ++o;
        }
        const std::size_t made = static_cast<std::size_t>(o - out.cursor());
        out.advance(made);
        left -= made;
    }
    return {};
}

// Copies bytes into the output buffer, writing it out as it fills.
bool put(OutputBuffer& out, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        if (out.room() == 0 && !out.flush()) return false;
        const std::size_t n = size < out.room() ? size : out.room();
        std::memcpy(out.cursor(), data, n);
        out.advance(n);
        data += n;
        size -= n;
    }
    return true;
}

// The side-by-side decoders' output room, kept from chunk to chunk. A chunk
// holds one group of kDecoders, or with two threads kMostGroups that either
// thread takes one at a time.
constexpr unsigned kMostGroups = 2;
struct ChunkBuffers {
    std::size_t capacity = 0;
    // The decoders' outputs of capacity bytes each, one after another, so
    // that a decoder's output is an offset from its group's first.
    std::unique_ptr<std::uint8_t[]> outputs;
    std::uint8_t* output(unsigned j) const { return outputs.get() + capacity * j; }
    std::uint16_t marks[kMostGroups * kDecoders][kSyncBits];
};

// Where one group's decoders stopped: past their segments' ends, and ok
// false when one met a branch that leads nowhere.
struct GroupEnd {
    Cursor c[kDecoders];
    std::uint8_t* o[kDecoders];
    bool ok;
};

// Runs decoders first to first + kDecoders - 1 on their segments of a chunk
// that begins at base. Decoder 0 starts at start, where a code begins (with
// bits held from before the chunk); every other one at its segment's first
// bit, recording where its codes begin.
PACKWELL_BMI2_BUILDS GroupEnd decodeGroup(const HuffmanDecodeTree& tree, unsigned segmentBits, const std::uint8_t* base, const Cursor& start,
                     unsigned first, ChunkBuffers& buffers)
{
    const std::uint64_t* groups = tree.groups();
    GroupEnd r;
    r.ok = true;
    Cursor* c = r.c;
    std::uint8_t** o = r.o;
    std::uint64_t end[kDecoders];
    for (unsigned i = 0; i < kDecoders; ++i) {
        const unsigned j = first + i;
        o[i] = buffers.output(j);
        end[i] = std::uint64_t{segmentBits} * (j + 1);
        if (j == 0) {
            c[i] = start;
            // The bits held from before the chunk, one by one.
            while (c[i].position(base) < 0) r.ok &= oneSymbol(tree, c[i], o[i]);
            continue;
        }
        // Where groups begin in the first kSyncBits bits, as 1 + the number
        // of symbols before them. Each is where a code begins, and once the
        // decoder before has fallen into step it meets one within a group.
        c[i] = Cursor{base + std::size_t{segmentBits} / 8 * j, 0, 0};
        std::uint16_t* marks = buffers.marks[j];
        std::memset(marks, 0, sizeof buffers.marks[j]);
        const std::int64_t from = std::int64_t{segmentBits} * j;
        for (std::int64_t at = 0; at < kSyncBits; at = c[i].position(base) - from) {
            marks[at] = static_cast<std::uint16_t>(1 + (o[i] - buffers.output(j)));
            c[i].refill();
            r.ok &= groupStep(groups, tree, c[i], o[i]);
        }
    }

    bool ok = r.ok;
    std::uint8_t* const output = buffers.output(first);
    std::uint64_t l[kDecoders];
    for (unsigned i = 0; i < kDecoders; ++i) {
        l[i] = lane(static_cast<std::uint64_t>(c[i].position(base)), static_cast<std::uint64_t>(o[i] - output));
    }
    std::uint64_t l0 = l[0], l1 = l[1], l2 = l[2], l3 = l[3], l4 = l[4], l5 = l[5], l6 = l[6], l7 = l[7];
    const std::uint32_t e0 = static_cast<std::uint32_t>(end[0]), e1 = static_cast<std::uint32_t>(end[1]),
                        e2 = static_cast<std::uint32_t>(end[2]), e3 = static_cast<std::uint32_t>(end[3]),
                        e4 = static_cast<std::uint32_t>(end[4]), e5 = static_cast<std::uint32_t>(end[5]),
                        e6 = static_cast<std::uint32_t>(end[6]), e7 = static_cast<std::uint32_t>(end[7]);
    while (lanePosition(l0) < e0 && lanePosition(l1) < e1 && lanePosition(l2) < e2 && lanePosition(l3) < e3 &&
           lanePosition(l4) < e4 && lanePosition(l5) < e5 && lanePosition(l6) < e6 && lanePosition(l7) < e7) {
        for (int k = 0; k < 2; ++k) {
            laneStep(groups, tree, base, output, l0, ok);
            laneStep(groups, tree, base, output, l1, ok);
            laneStep(groups, tree, base, output, l2, ok);
            laneStep(groups, tree, base, output, l3, ok);
            laneStep(groups, tree, base, output, l4, ok);
            laneStep(groups, tree, base, output, l5, ok);
            laneStep(groups, tree, base, output, l6, ok);
            laneStep(groups, tree, base, output, l7, ok);
        }
    }
    while (lanePosition(l0) < e0) laneStep(groups, tree, base, output, l0, ok);
    while (lanePosition(l1) < e1) laneStep(groups, tree, base, output, l1, ok);
    while (lanePosition(l2) < e2) laneStep(groups, tree, base, output, l2, ok);
    while (lanePosition(l3) < e3) laneStep(groups, tree, base, output, l3, ok);
    while (lanePosition(l4) < e4) laneStep(groups, tree, base, output, l4, ok);
    while (lanePosition(l5) < e5) laneStep(groups, tree, base, output, l5, ok);
    while (lanePosition(l6) < e6) laneStep(groups, tree, base, output, l6, ok);
    while (lanePosition(l7) < e7) laneStep(groups, tree, base, output, l7, ok);
    l[0] = l0;
    l[1] = l1;
    l[2] = l2;
    l[3] = l3;
    l[4] = l4;
    l[5] = l5;
    l[6] = l6;
    l[7] = l7;
    for (unsigned i = 0; i < kDecoders; ++i) {
        c[i] = cursorAt(base, lanePosition(l[i]));
        o[i] = output + laneOffset(l[i]);
    }
    r.ok = ok;
    return r;
}

// A chunk of the stream: groups groups of kDecoders segments of
// segmentBits bits; no chunk when groups is 0.
struct ChunkShape {
    unsigned segmentBits = 0;
    unsigned groups = 0;

    // Bytes of the stream its decoders may read.
    std::size_t bytes() const { return std::size_t{segmentBits} / 8 * kDecoders * groups + kChunkMargin; }
    // Each symbol takes at least one bit, so a chunk gives at most its bits
    // and the margin's in symbols.
    std::uint64_t most() const { return std::uint64_t{segmentBits} * kDecoders * groups + 8 * kChunkMargin + 64; }
};

struct Meeting {
    bool met = false;
    bool nowhere = false;
    std::size_t symbols = 0;  // the later decoder's symbols before the place they met
};

// A decoder (at, writing to o) that has gone kSyncBits bits into the next
// one's segment (which begins at from, its codes' places recorded in marks)
// without meeting it: walks the later one's codes again from its last
// recorded place, and both on, one symbol at a time, until they stand at
// one place, the earlier one is kResyncBits bits further, or the later one
// reaches end, where it stopped.
Meeting meetLater(const HuffmanDecodeTree& tree, const std::uint8_t* base, std::int64_t from, const std::uint16_t* marks,
                  std::int64_t end, Cursor& at, std::uint8_t*& o)
{
    Meeting m;
    unsigned mark = kSyncBits - 1;
    while (marks[mark] == 0) --mark;  // marks[0] is always set
    Cursor later = cursorAt(base, static_cast<std::uint64_t>(from + mark));
    m.symbols = marks[mark] - 1u;
    const std::int64_t limit = from + kSyncBits + kResyncBits;
    std::uint8_t scratch[1];
    for (;;) {
        const std::int64_t a = at.position(base), b = later.position(base);
        if (a == b) {
            m.met = true;
            return m;
        }
        if (a < b) {
            if (a >= limit) return m;
            m.nowhere = !oneSymbol(tree, at, o);
        } else {
            if (b >= end) return m;
            std::uint8_t* s = scratch;
            m.nowhere = !oneSymbol(tree, later, s);
            ++m.symbols;
        }
        if (m.nowhere) return m;
    }
}

// A chunk's decoded symbols, not yet written: decoder j's output from
// first[j] to end[j], for j up to last.
struct ChunkOutput {
    const ChunkBuffers* buffers;
    std::size_t first[kMostGroups * kDecoders];
    const std::uint8_t* end[kMostGroups * kDecoders];
    unsigned last;
    std::uint64_t made;
};

// The groups of decoders of one chunk, run by whichever thread takes each.
struct ChunkJob {
    ChunkJob(const HuffmanDecodeTree& t, unsigned bits, unsigned groups, const Cursor& from, ChunkBuffers& b)
        : tree(t), segmentBits(bits), groupCount(groups), start(from), buffers(b)
    {
    }

    const HuffmanDecodeTree& tree;
    unsigned segmentBits;
    unsigned groupCount;
    Cursor start;
    ChunkBuffers& buffers;
    GroupEnd ends[kMostGroups];
    std::atomic<unsigned> next{0};

    void run()
    {
        for (unsigned g; (g = next.fetch_add(1)) < groupCount;) {
            ends[g] = decodeGroup(tree, segmentBits, start.next, start, g * kDecoders, buffers);
        }
    }
};

// Decodes the groupCount * kDecoders segments of segmentBits bits that
// begin where job.start stands (the window holding them and kChunkMargin
// bytes more), with the helper when there is one (the job posted to it
// already), and moves bits past them. Returns false when a decoder met a
// branch that leads nowhere, or the job has no group or more than the
// buffers hold (nothing has then been taken from the reader).
bool decodeChunk(ChunkJob& job, HelperThread* helper, BitReader& bits, ChunkOutput& result)
{
    if (helper) {
        helper->join();
    } else {
        job.run();
    }
    const HuffmanDecodeTree& tree = job.tree;
    const unsigned segmentBits = job.segmentBits;
    const unsigned groupCount = job.groupCount;
    ChunkBuffers& buffers = job.buffers;
    const std::uint8_t* const base = job.start.next;
    const GroupEnd* ends = job.ends;
    // A chunk has at least one group, and never more than its buffers hold.
    if (groupCount == 0 || groupCount > kMostGroups) return false;
    const unsigned decoders = groupCount * kDecoders;
    Cursor c[kMostGroups * kDecoders];
    std::uint8_t* o[kMostGroups * kDecoders];
    for (unsigned g = 0; g < groupCount; ++g) {
        if (!ends[g].ok) return false;
        for (unsigned i = 0; i < kDecoders; ++i) {
            c[g * kDecoders + i] = ends[g].c[i];
            o[g * kDecoders + i] = ends[g].o[i];
        }
    }

    // Each decoder goes on into the next one's segment until they agree.
    // Where two do not, the chunk ends with the first of them.
    result.buffers = &buffers;
    result.first[0] = 0;
    unsigned last = decoders - 1;
    for (unsigned j = 1; j < decoders && last == decoders - 1; ++j) {
        const std::int64_t from = std::int64_t{segmentBits} * j;
        for (;;) {
            const std::int64_t at = c[j - 1].position(base) - from;
            if (at >= kSyncBits) {
                const Meeting m = meetLater(tree, base, from, buffers.marks[j], c[j].position(base), c[j - 1], o[j - 1]);
                if (m.nowhere) return false;
                if (m.met) {
                    result.first[j] = m.symbols;
                } else {
                    last = j - 1;
                }
                break;
            }
            if (at >= 0 && buffers.marks[j][at] != 0) {
                result.first[j] = buffers.marks[j][at] - 1u;
                break;
            }
            if (!oneSymbol(tree, c[j - 1], o[j - 1])) return false;
        }
    }
    result.last = last;
    result.made = 0;
    for (unsigned j = 0; j <= last; ++j) {
        result.end[j] = o[j];
        result.made += static_cast<std::uint64_t>(o[j] - (buffers.output(j) + result.first[j]));
    }
    bits.take(c[last]);
    return true;
}

bool writeChunk(const ChunkOutput& chunk, OutputBuffer& out)
{
    bool written = true;
    for (unsigned j = 0; j <= chunk.last; ++j) {
        const std::uint8_t* from = chunk.buffers->output(j) + chunk.first[j];
        written &= put(out, from, static_cast<std::size_t>(chunk.end[j] - from));
    }
    return written;
}

// Decodes size symbols, the side-by-side decoders' chunks on threads
// threads (1 or 2). Returns an empty text or what went wrong.
std::string decodeStream(const HuffmanDecodeTree& tree, std::uint64_t size, unsigned segmentBits, unsigned threads,
                         BitReader& bits, OutputBuffer& out, std::uint64_t& sideBySideSymbols)
{
    // The largest chunk that still fits in what is left: with two threads
    // one of kMostGroups groups, so that the threads meet less often; then
    // one group, on shorter segments as the stream nears its end, so that
    // little is left for the careful decoder.
    const unsigned mostGroups = threads > 1 ? kMostGroups : 1;
    const auto shapeFor = [segmentBits, mostGroups](std::uint64_t left) {
        ChunkShape shape{segmentBits, mostGroups};
        while (shape.groups > 1 && left <= shape.most()) shape.groups /= 2;
        while (left <= shape.most() && shape.segmentBits / 2 >= kLeastSegmentBits) {
            shape.segmentBits = shape.segmentBits / 2 / 8 * 8;
        }
        return left > shape.most() ? shape : ChunkShape{};
    };
    const ChunkShape largest = shapeFor(size);
    // Two sets of buffers with two threads: the helper decodes the next
    // chunk while this thread writes out the chunk before.
    const unsigned setCount = largest.groups > 1 ? 2 : 1;
    std::unique_ptr<ChunkBuffers[]> sets;
    // A tree of one symbol has a branch that leads nowhere: only the careful
    // decoder takes it.
    // Nor do segments so long that a decoder's bit position or output offset
    // would not fit in its half of a lane.
    const std::uint64_t outputsBytes = (std::uint64_t{largest.segmentBits} + kOutputSlack) * kMostGroups * kDecoders;
    bool sideBySide = tree.child(tree.root(), 1).kind != HuffmanDecodeTree::Kind::Nowhere && largest.groups > 0 &&
                      outputsBytes <= UINT32_MAX;
    if (sideBySide) {
        sets.reset(new (std::nothrow) ChunkBuffers[setCount]);
        sideBySide = sets != nullptr;
        for (unsigned s = 0; s < setCount && sideBySide; ++s) {
            sets[s].capacity = largest.segmentBits + kOutputSlack;
            sets[s].outputs.reset(new (std::nothrow) std::uint8_t[sets[s].capacity * largest.groups * kDecoders]);
            if (!sets[s].outputs) sideBySide = false;
        }
    }
    HelperThread helperThread;
    HelperThread* helper = sideBySide && largest.groups > 1 && helperThread.start() ? &helperThread : nullptr;
    unsigned set = 0;
    // The chunk at the reader's position, handed to the helper already.
    std::optional<ChunkJob> posted;
    // Makes the chunk at the reader's position the next one, handed to the
    // helper when there is one; false when its bytes cannot be had.
    const auto post = [&](const ChunkShape& shape, ChunkBuffers& buffers) {
        if (bits.window().available() < shape.bytes()) bits.window().ensure(shape.bytes());
        if (bits.window().available() < shape.bytes()) return false;
        posted.emplace(tree, shape.segmentBits, shape.groups, bits.cursor(), buffers);
        if (helper) helper->post([job = &*posted] { job->run(); });
        return true;
    };
    std::uint64_t left = size;
    while (left > 0) {
        const ChunkShape shape = sideBySide ? shapeFor(left) : ChunkShape{};
        if (shape.groups > 0 && (posted || post(shape, sets[set]))) {
            ChunkOutput chunk;
            const bool decoded = decodeChunk(*posted, helper, bits, chunk);
            posted.reset();
            if (decoded) {
                left -= chunk.made;
                sideBySideSymbols += chunk.made;
                // The next chunk goes to the helper before this one is
                // written out.
                const ChunkShape next = shapeFor(left);
                if (helper && next.groups > 0) post(next, sets[(set + 1) % setCount]);
                if (!writeChunk(chunk, out)) {
                    if (posted) helper->join();
                    return "the output could not be written";
                }
                set = (set + 1) % setCount;
                continue;
            }
        }
        // Where the decoders side by side cannot go, a chunk's worth one
        // after another.
        const std::uint64_t most = std::min(left, ChunkShape{segmentBits, 1}.most());
        std::string problem = decodeSerially(tree, most, bits, out);
        if (!problem.empty()) return problem;
        left -= most;
    }
    return {};
}

}  // namespace

DecodeResult huffmanDecode(std::FILE* input, std::FILE* output)
{
    return huffmanDecodeInSegments(input, output, kSegmentBits, HelperThread::worthwhile() ? 2 : 1);
}

DecodeResult huffmanDecodeInSegments(std::FILE* input, std::FILE* output, unsigned segmentBits, unsigned threads,
                                     std::uint64_t* sideBySideSymbols)
{
    InputWindow in;
    OutputBuffer out;
    if (!in.open(input) || !out.open(output)) return DecodeResult::failure("there is not enough memory to decode it");

    in.ensure(10);
    const std::size_t headBytes = in.available() < 10 ? in.available() : 10;
    const std::uint8_t* head = in.data();
    static const std::uint8_t magic[3] = {'Z', 'H', 'F'};
    if (std::memcmp(head, magic, headBytes < 3 ? headBytes : 3) != 0) {
        return DecodeResult::failure("it does not begin with \"ZHF\"");
    }
    if (headBytes < 10) return DecodeResult::failure("its header is truncated");
    const std::uint64_t size = littleEndian(head + 3, 4);
    const unsigned distinct = static_cast<unsigned>(littleEndian(head + 7, 2));
    const unsigned root = head[9];
    in.consume(10);

    if (distinct > 256) {
        return DecodeResult::failure("its distinct count " + std::to_string(distinct) + " is over 256");
    }
    if (distinct == 0 && size > 0) {
        return DecodeResult::failure("it states " + std::to_string(size) + " bytes but has no code tree");
    }
    if (distinct > 0 && root >= distinct) {
        return DecodeResult::failure("its root slot " + std::to_string(root) + " is not one of its " +
                                     std::to_string(distinct) + " tree records");
    }
    in.ensure(3 * distinct);
    if (in.available() < 3 * distinct) return DecodeResult::failure("its tree records are truncated");

    HuffmanDecodeTree tree;
    if (distinct > 0) {
        std::string problem = tree.load(in.data(), distinct, root);
        if (!problem.empty()) return DecodeResult::failure(problem);
    }
    in.consume(3 * distinct);

    BitReader bits(in);
    std::uint64_t sideBySide = 0;
    std::string problem = decodeStream(tree, size, segmentBits, threads, bits, out, sideBySide);
    if (sideBySideSymbols) *sideBySideSymbols = sideBySide;
    if (!problem.empty()) return DecodeResult::failure(problem);
    if (bits.moreDataFollows()) return DecodeResult::failure("it has data after the end of its bit stream");
    if (!out.flush()) return DecodeResult::failure("the output could not be written");
    return DecodeResult::success();
}

}  // namespace packwell::compress
