/*
 * Tests the IPS and BPS patch makers and appliers. Random sources and targets, drawn from one
 * seeded generator, are made into patches and applied back by expectRoundTrip, which also reads
 * the IPS records itself through ipsRecords to check their offsets and sizes. Other tests pin
 * exact patch bytes for small edits, the IPS limits around the marker offset and 16 MiB, and the
 * BPS number coding. They also build patches by hand: bpsPatch closes a body with zlib CRC-32s and
 * resealBps renews the last one after an edit, so a case can damage a patch yet keep its own
 * checksum valid.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rom/BpsPatch.h"
#include "rom/IpsPatch.h"

using namespace scrivel::rom;

namespace {

using Bytes = std::vector<uint8_t>;

// Each byte is the low eight bits of the generator's output. Cases draw from one generator in
// turn, so adding or reordering cases changes every later case's bytes.
Bytes randomBytes(size_t size, std::mt19937& rng)
{
    Bytes b(size);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

// Every char is copied, NULs included, so strings holding zero bytes must be built with an
// explicit length, as the patches below are.
Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct IpsRecord {
    size_t offset, size;  // size 0: a run-length record
};

// The records of a well-formed IPS patch, read independently of the applier.
std::vector<IpsRecord> ipsRecords(const Bytes& patch)
{
    std::vector<IpsRecord> out;
    // Skips the five-byte "PATCH" magic. A record header is a big-endian three-byte offset and a
    // two-byte size, and at() throws on a cut patch, which fails the test. Example: 00 0F FF 00 01
    // 22 gives offset 4095 and size 1, and moves p on by 6.
    size_t p = 5;
    for (;;) {
        size_t offset = size_t{patch.at(p)} << 16 | size_t{patch.at(p + 1)} << 8 | patch.at(p + 2);
        // Bytes after the marker, such as a truncation size, are not read here.
        if (offset == IpsEofOffset) return out;
        size_t size = size_t{patch.at(p + 3)} << 8 | patch.at(p + 4);
        out.push_back({offset, size});
        // A run record of size 0 is followed by a two-byte count and one fill byte, hence 3.
        p += 5 + (size == 0 ? 3 : size);
    }
}

// Makes both patches, checks the IPS records are ones every patcher reads the
// same way, and applies both back.
void expectRoundTrip(const Bytes& source, const Bytes& target)
{
    PatchResult ips = makeIpsPatch(source, target);
    ASSERT_TRUE(ips.ok()) << ips.error;
    // Each record must be a plain one, must not start at the offset that reads as the marker, and
    // must stay inside the target, so the file is never grown beyond it.
    for (const IpsRecord& r : ipsRecords(ips.bytes)) {
        EXPECT_NE(r.size, 0u) << "a plain record of size 0 reads as a run";
        EXPECT_NE(r.offset, IpsEofOffset);
        EXPECT_LE(r.offset + r.size, target.size());
    }
    PatchResult ipsBack = applyIpsPatch(source, ips.bytes);
    ASSERT_TRUE(ipsBack.ok()) << ipsBack.error;
    // Comparing with == keeps a failure from printing buffers of up to 200000 bytes.
    EXPECT_TRUE(ipsBack.bytes == target) << "IPS round trip differs";

    PatchResult bps = makeBpsPatch(source, target);
    ASSERT_TRUE(bps.ok()) << bps.error;
    PatchResult bpsBack = applyBpsPatch(source, bps.bytes);
    ASSERT_TRUE(bpsBack.ok()) << bpsBack.error;
    EXPECT_TRUE(bpsBack.bytes == target) << "BPS round trip differs";
}

TEST(Patch, RoundTripsOfTypicalEdits)
{
    struct Case {
        const char* name;
        size_t sourceSize, targetSize;
        std::vector<std::pair<size_t, size_t>> changedRuns;  // offset, length
        int scattered;                                        // further random single changes
    };
    // The run of 140000 bytes is longer than one IPS record can hold, so the maker must split it.
    const std::vector<Case> cases = {
        {"identical", 4096, 4096, {}, 0},
        {"first and last byte", 4096, 4096, {{0, 1}, {4095, 1}}, 0},
        {"scattered", 1 << 16, 1 << 16, {}, 300},
        {"close changes merge", 4096, 4096, {{100, 1}, {103, 1}, {108, 1}, {114, 2}}, 0},
        {"run longer than a record", 200000, 200000, {{1000, 140000}}, 0},
        {"grows", 4096, 9000, {{4000, 10}}, 5},
        {"grows from empty", 0, 300, {}, 0},
        {"shrinks", 9000, 4096, {{10, 3}}, 5},
        {"shrinks to nothing", 300, 0, {}, 0},
    };
    std::mt19937 rng(1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes source = randomBytes(c.sourceSize, rng);
        Bytes target = randomBytes(c.targetSize, rng);
        // Only the shared prefix is copied, and bytes past the source's end stay random: that is
        // the growth.
        std::copy_n(source.begin(), std::min(c.sourceSize, c.targetSize), target.begin());
        for (auto [offset, length] : c.changedRuns)
            for (size_t i = offset; i < offset + length; ++i) target[i] ^= 0xA5;
        // Flips bit 0 of a byte in the shared prefix; two flips can hit one byte and cancel. Both
        // cases with an empty prefix have scattered 0, so the modulo never runs for them.
        for (int k = 0; k < c.scattered; ++k) target[rng() % std::min(c.sourceSize, c.targetSize)] ^= 0x01;
        expectRoundTrip(source, target);
    }
}

TEST(Patch, SmallPatchesForSmallEdits)
{
    const Bytes source(4096, 0x11);
    Bytes target = source;
    target[4095] = 0x22;
    PatchResult ips = makeIpsPatch(source, source);
    // An unchanged file gives only the magic and the marker.
    EXPECT_EQ(ips.bytes, bytesOf("PATCHEOF"));
    ips = makeIpsPatch(source, target);
    // One record: offset 00 0F FF (4095), size 00 01, the byte 22, then EOF, so 5 + 3 + 2 + 1 + 3
    // = 14 bytes.
    EXPECT_EQ(ips.bytes, bytesOf(std::string("PATCH\x00\x0F\xFF\x00\x01\x22" "EOF", 14)));

    // Shorter: the size the patcher cuts the file to follows "EOF".
    const Bytes shorter(source.begin(), source.begin() + 0x123);
    ips = makeIpsPatch(source, shorter);
    // There is no record, because the prefix is unchanged; the three bytes 00 01 23 give the new
    // size 0x123, so 11 bytes in all.
    EXPECT_EQ(ips.bytes, bytesOf(std::string("PATCHEOF\x00\x01\x23", 11)));

    // One changed byte: SourceRead 4000, TargetRead 1, SourceRead 95.
    target[4095] = 0x11;
    target[4000] = 0x22;
    PatchResult bps = makeBpsPatch(source, target);
    // The header is "BPS1", then 4096 twice as two-byte numbers and a zero metadata length. An
    // action number is (length - 1) * 4 + kind. SourceRead 4000 gives 15996 (two bytes),
    // TargetRead 1 gives 1 plus its literal byte, and SourceRead 95 gives 376 (two bytes).
    const size_t header = 4 + 2 + 2 + 1, actions = 2 + (1 + 1) + 2, checksums = 12;
    EXPECT_EQ(bps.bytes.size(), header + actions + checksums);
}

TEST(Patch, IpsAvoidsTheOffsetThatReadsAsEof)
{
    std::mt19937 rng(7);
    // The source reaches 200000 bytes past the marker offset, so both cases fit inside it.
    const Bytes source = randomBytes(IpsEofOffset + 200000, rng);
    struct Case {
        const char* name;
        size_t begin, end;
    };
    // A change starting right there, and a long run whose second record would.
    for (Case c : {Case{"starts there", IpsEofOffset, IpsEofOffset + 3},
                   Case{"split lands there", IpsEofOffset - IpsMaxRecordSize, IpsEofOffset + 10}}) {
        // In the second case a first record of maximum size ends right at the marker offset, so
        // the next record would start there.
        SCOPED_TRACE(c.name);
        Bytes target = source;
        // XOR 0xFF changes every byte in the range.
        for (size_t i = c.begin; i < c.end; ++i) target[i] ^= 0xFF;
        expectRoundTrip(source, target);
    }
}

TEST(Patch, IpsRefusesFilesOverSixteenMiB)
{
    const Bytes source(IpsMaxTargetSize, 0);
    Bytes target = source;
    target.back() = 1;
    EXPECT_TRUE(makeIpsPatch(source, target).ok()) << "exactly 16 MiB still fits";
    // One byte over the limit: IPS refuses with an "Error: " message, while BPS still makes a
    // patch.
    target.push_back(2);
    PatchResult p = makeIpsPatch(source, target);
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.error.rfind("Error: ", 0), 0u);
    EXPECT_TRUE(makeBpsPatch(source, target).ok());
    // Cut from more to exactly 16 MiB: the size after "EOF" would read 0.
    const Bytes larger(IpsMaxTargetSize + 10, 0);
    EXPECT_FALSE(makeIpsPatch(larger, source).ok());
    // One byte under the limit still fits the three-byte size after "EOF".
    EXPECT_TRUE(makeIpsPatch(larger, Bytes(IpsMaxTargetSize - 1, 0)).ok());
}

TEST(Patch, IpsApplierReadsRunsGrowthAndTruncation)
{
    const Bytes source = bytesOf("abcdefgh");
    // A run of four 'Z' at 2, a record at 10 (past the end: the gap reads 0).
    const std::string grows("PATCH" "\x00\x00\x02" "\x00\x00" "\x00\x04" "Z"
                            "\x00\x00\x0A" "\x00\x02" "xy" "EOF",
                            5 + 8 + 7 + 3);
    // The run writes 'Z' at 2 through 5, and the record at 10 makes the file 12 bytes long, with
    // bytes 8 and 9 zero.
    PatchResult r = applyIpsPatch(source, bytesOf(grows));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.bytes, bytesOf(std::string("abZZZZgh\0\0xy", 12)));

    const std::string cuts("PATCH" "\x00\x00\x01" "\x00\x01" "Q" "EOF" "\x00\x00\x03", 5 + 6 + 3 + 3);
    // The record turns 'b' into 'Q', then the size 3 after "EOF" cuts "aQcdefgh" to "aQc".
    r = applyIpsPatch(source, bytesOf(cuts));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.bytes, bytesOf("aQc"));
}

TEST(Patch, IpsApplierRefusesMalformedPatches)
{
    const Bytes source = bytesOf("abcdefgh");
    struct Case {
        const char* name;
        std::string patch;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"bad magic", "PATCX" "EOF", "not an IPS patch"},
        {"empty", "", "not an IPS patch"},
        {"no EOF", "PATCH", "without its \"EOF\""},
        {"cut in a header", std::string("PATCH\x00\x00\x01\x00", 9), "cut short"},
        {"cut in the bytes", std::string("PATCH\x00\x00\x01\x00\x04" "ab", 12), "cut short"},
        {"cut in a run", std::string("PATCH\x00\x00\x01\x00\x00\x00", 11), "cut short"},
        {"empty run", std::string("PATCH\x00\x00\x01\x00\x00\x00\x00" "A" "EOF", 16), "empty run"},
        {"junk after EOF", "PATCHEOFxx", "unexpected bytes"},
        {"cut to a larger size", std::string("PATCHEOF\x00\x00\x09", 11), "more than it has"},
        {"grows past the limit", std::string("PATCH\x00\x10\x00\x00\x01" "A" "EOF", 14), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument caps the patched size at 0x1000 bytes, so one byte written at offset
        // 0x1000 gives 0x1001. "cut in a run" has only one of the three bytes that follow a size
        // of 0, and "empty run" has a count of 0.
        PatchResult r = applyIpsPatch(source, bytesOf(c.patch), 0x1000);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error.rfind("Error: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST(Patch, BpsNumbers)
{
    const std::vector<std::pair<uint64_t, Bytes>> cases = {
        {0, {0x80}},           {1, {0x81}},
        {127, {0xFF}},         {128, {0x00, 0x80}},
        {16511, {0x7F, 0xFF}}, {16512, {0x00, 0x00, 0x80}},
    };
    // Each byte holds seven bits, low first, and the high bit marks the last one. After each byte
    // the rest is lowered by one, so 128 becomes 00 and then 1 - 1 = 0 as 80, and 16512 is the
    // first value that needs three bytes.
    for (const auto& [value, expected] : cases) {
        Bytes out;
        appendBpsNumber(out, value);
        EXPECT_EQ(out, expected) << value;
    }
}

void putCrc(Bytes& out, const Bytes& of)
{
    // zlib's CRC-32, appended low byte first.
    uint32_t c = static_cast<uint32_t>(::crc32(0, of.data(), static_cast<uInt>(of.size())));
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(c >> (8 * b)));
}

// A patch from its header and actions, closed by correct checksums.
Bytes bpsPatch(const Bytes& source, const Bytes& target, const Bytes& body)
{
    Bytes p = bytesOf("BPS1");
    p.insert(p.end(), body.begin(), body.end());
    putCrc(p, source);
    putCrc(p, target);
    // putCrc takes the CRC over all of p before pushing any byte, so the patch checksum covers the
    // magic, the body and both file checksums.
    putCrc(p, p);
    return p;
}

// Recomputes the patch's own checksum after an edit.
void resealBps(Bytes& patch)
{
    // Drops the old patch checksum and appends a new one taken over the rest.
    patch.erase(patch.end() - 4, patch.end());
    putCrc(patch, Bytes(patch));
}

TEST(Patch, BpsApplierRunsAllFourActions)
{
    const Bytes source = bytesOf("ABCDEFGH");
    const Bytes target = bytesOf("ABxyFGHCDxyFGHBxyyyyy");
    // The low two bits of an action number pick SourceRead, TargetRead, SourceCopy or TargetCopy,
    // and the rest is the length minus one. A copy's offset has its sign in bit 0 and its size in
    // the rest. It moves that action's own cursor, which then advances by the length. Example: the
    // number 0x8A is 10, a SourceCopy of 3, and the offset 0x8A is +5.
    const Bytes body = {
        0x88, 0x95, 0x83, 'm', '=', '1',  // sizes 8 and 21, 3 bytes of metadata
        0x84,                             // SourceRead 2: AB
        0x85, 'x', 'y',                   // TargetRead 2
        0x8A, 0x8A,                       // SourceCopy 3, cursor +5: FGH
        0x86, 0x8D,                       // SourceCopy 2, cursor 8 - 6: CD
        0x93, 0x84,                       // TargetCopy 5, cursor +2: xyFGH
        0x8B, 0x8D,                       // TargetCopy 3, cursor 7 - 6: Bxy
        0x8F, 0x98,                       // TargetCopy 4, cursor 4 + 12: the last byte, overlapping
    };
    // The last TargetCopy reads from 16 while writing at 17, so each byte it copies is one it has
    // just written, giving yyyy.
    PatchResult r = applyBpsPatch(source, bpsPatch(source, target, body));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.bytes, target);
}

TEST(Patch, BpsApplierRefusesMalformedPatches)
{
    const Bytes source = bytesOf("ABCDEFGH");
    const Bytes target = bytesOf("ABxy");
    // Sizes 8 and 4, no metadata, SourceRead 2 for AB and TargetRead 2 for xy; the literal 'x'
    // sits at index 9.
    const Bytes good = bpsPatch(source, target, {0x88, 0x84, 0x80, 0x84, 0x85, 'x', 'y'});
    ASSERT_TRUE(applyBpsPatch(source, good).ok());

    struct Case {
        const char* name;
        Bytes patch;
        Bytes source;
        const char* says;
    };
    Bytes badMagic = good;
    badMagic[3] = '2';
    Bytes flipped = good;
    flipped[9] ^= 1;  // a literal byte
    // This one keeps the damaged literal but gets a correct patch checksum, so only the result's
    // checksum disagrees.
    Bytes wrongTarget = flipped;
    resealBps(wrongTarget);
    // Drops the literal xy along with the checksums, then puts back the source and target
    // checksums and reseals, so TargetRead 2 lacks its two literal bytes.
    Bytes cut(good.begin(), good.end() - 14);
    cut.insert(cut.end(), good.end() - 12, good.end());
    resealBps(cut);
    // One more action byte goes between the actions and the checksums, after the target is already
    // full.
    Bytes trailing(good.begin(), good.end() - 12);
    trailing.push_back(0x80);
    trailing.insert(trailing.end(), good.end() - 12, good.end());
    resealBps(trailing);
    // 0x90 is SourceRead 5 into a 4-byte target, and 0xA4 is SourceRead 10 from an 8-byte source.
    // 0x8E is SourceCopy 4, with offset 0x83 (-1) or 0x92 (+9). 0x8F 0x80 is TargetCopy 4 from
    // position 0 before anything is written. As a target size, 00 00 00 80 decodes to 2113664.
    const std::vector<Case> cases = {
        {"bad magic", badMagic, source, "not a BPS patch"},
        {"too short", bytesOf("BPS1"), source, "cut short"},
        {"damaged", flipped, source, "own checksum"},
        {"other source", good, bytesOf("ABCDEFGX"), "different file"},
        {"other source size", good, bytesOf("ABCDEFG"), "file of 8 bytes"},
        {"wrong result", wrongTarget, source, "patched file's checksum"},
        {"cut actions", cut, source, "cut short"},
        {"data after the actions", trailing, source, "unexpected bytes"},
        {"writes past the end", bpsPatch(source, target, {0x88, 0x84, 0x80, 0x90}), source, "writes past"},
        {"reads past the source", bpsPatch(source, bytesOf("0123456789"), {0x88, 0x8A, 0x80, 0xA4}), source,
         "reads past"},
        {"source cursor before 0", bpsPatch(source, target, {0x88, 0x84, 0x80, 0x8E, 0x83}), source,
         "outside the original"},
        {"source cursor past the end", bpsPatch(source, target, {0x88, 0x84, 0x80, 0x8E, 0x92}), source,
         "outside the original"},
        {"target copy of nothing yet", bpsPatch(source, target, {0x88, 0x84, 0x80, 0x8F, 0x80}), source,
         "not yet written"},
        {"target over the limit", bpsPatch(source, target, {0x88, 0x00, 0x00, 0x00, 0x80, 0x80}), source, "more than"},
        {"endless number", bpsPatch(source, target, {0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x80}), source,
         "malformed number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0x10000 caps the target size, which the 2113664 case exceeds. Every refusal must start
        // with "Error: " and contain its phrase.
        PatchResult r = applyBpsPatch(c.source, c.patch, 0x10000);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error.rfind("Error: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

}  // namespace
