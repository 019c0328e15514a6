/*
 * Gives each compiled string a file offset and 16-bit pointer in the free space of banks 1A and
 * 1D. placeStrings clips the map's free ranges to the windows each kind of block can reach and
 * merges requests with identical bytes into groups. It then hands the groups to best-fit Pools in
 * three rounds, the most constrained first. Placer writes each group's outcome into the shared
 * PlacementResult and keeps per-bank totals. Groups that fit nowhere, and empty requests, end up
 * as indices in result.unplaced.
 */
#include "StringPlacement.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace scrivel::rom {

namespace {

// File offsets of the windows the bank rule leaves for new strings.
constexpr uint32_t Bank1ABegin = loRomFileOffset(0x1A8000);
constexpr uint32_t Bank1AStartLimit = loRomFileOffset(0x1AA800);  // pointers A800+ of a 1A block mean bank 1D
constexpr uint32_t Bank1AEnd = loRomFileOffset(0x1AFFFF) + 1;
constexpr uint32_t Bank1DBegin = loRomFileOffset(0x1D8000);
constexpr uint32_t Bank1DShared = loRomFileOffset(0x1DA800);  // from here on both kinds of block reach
constexpr uint32_t Bank1DEnd = loRomFileOffset(0x1DFFFF) + 1;

// Both: the group holds requests of both kinds of block. Bank1A: only requests whose text bank is
// 1A0000. Bank1DOnly: only other blocks.
enum class Reach { Both, Bank1A, Bank1DOnly };

// Requests with identical bytes that can share one copy.
struct Group {
    size_t first;  // request whose bytes stand for all
    size_t size;
    Reach reach;
    std::vector<size_t> members;
};

// Free ranges of one window, handed out best fit: the smallest range that
// holds the string, at its start; ties go to the lowest address. A string may
// start only below startLimit (its end may pass it).
class Pool {
public:
    explicit Pool(uint32_t startLimit) : startLimit_(startLimit) {}

    void add(ByteRange r)
    {
        // Empty ranges and ranges starting at or past startLimit are dropped, so take never
        // returns an address at or past it. A leftover that take pushes past the limit is dropped
        // the same way.
        if (r.begin < r.end && r.begin < startLimit_) byFit_.insert({r.size(), r.begin});
    }

    bool take(size_t size, uint32_t& at)
    {
        // Pairs sort by length, then begin, so the lower bound of (size, 0) is the shortest range
        // holding size bytes, at the lowest address among equal lengths. Example: free (8, 0x100),
        // (12, 0x50), (12, 0x40) and size 10 give 0x40, leaving (2, 0x4A). Clamping keeps an
        // oversized request from wrapping to a small key.
        auto it = byFit_.lower_bound({static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX)), 0});
        if (it == byFit_.end()) return false;
        const auto [length, begin] = *it;
        byFit_.erase(it);
        at = begin;
        add({static_cast<uint32_t>(begin + size), begin + length});
        return true;
    }

    // Sorted by address for the merge of leftovers in placeStrings.
    std::vector<ByteRange> ranges() const
    {
        std::vector<ByteRange> out;
        for (const auto& [length, begin] : byFit_) out.push_back({begin, begin + length});
        std::sort(out.begin(), out.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
        return out;
    }

private:
    uint32_t startLimit_;
    std::set<std::pair<uint32_t, uint32_t>> byFit_;  // (length, begin)
};

// Intersects each range with [begin, end), dropping those that become empty; the input order is
// kept.
std::vector<ByteRange> clipped(const std::vector<ByteRange>& ranges, uint32_t begin, uint32_t end)
{
    std::vector<ByteRange> out;
    for (const ByteRange& r : ranges) {
        ByteRange c{std::max(r.begin, begin), std::min(r.end, end)};
        if (c.begin < c.end) out.push_back(c);
    }
    return out;
}

size_t totalSize(const std::vector<ByteRange>& ranges)
{
    size_t n = 0;
    for (const ByteRange& r : ranges) n += r.size();
    return n;
}

// Ties go to the earlier first request, so the order, and with it the result, depends only on the
// input.
void sortLargestFirst(std::vector<Group>& groups)
{
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.size != b.size ? a.size > b.size : a.first < b.first;
    });
}

// Writes a group's outcome into the result and keeps the bank totals.
class Placer {
public:
    explicit Placer(PlacementResult& result) : result_(result) {}

    // Every member gets the same pointer and offset, and the bank totals count the group's bytes
    // once. The pointer is 0x8000 plus the distance from the bank's first file offset: at =
    // Bank1DBegin + 0x2800 gives 0xA800.
    void assign(const Group& g, uint32_t at, bool inBank1A)
    {
        const uint32_t bankStart = inBank1A ? Bank1ABegin : Bank1DBegin;
        const auto pointer = static_cast<uint16_t>(0x8000 + (at - bankStart));
        for (size_t m : g.members) result_.placements[m] = {true, pointer, at};
        BankSpace& bank = inBank1A ? result_.bank1A : result_.bank1D;
        bank.needed += g.size;
        bank.freeAfter -= g.size;
    }

    // Nothing is placed, but needed still grows by the group's size, so needed can exceed
    // freeBefore.
    void leave(const Group& g, bool wantsBank1A)
    {
        for (size_t m : g.members) result_.unplaced.push_back(m);
        (wantsBank1A ? result_.bank1A : result_.bank1D).needed += g.size;
    }

private:
    PlacementResult& result_;
};

// Requests are keyed by their bytes. The first index stands for the group, and later duplicates
// join it. A group whose members come from both kinds of block becomes Both. Empty requests go
// straight into empty and form no group.
std::vector<Group> groupIdentical(const std::vector<StringRequest>& requests, std::vector<size_t>& empty)
{
    std::vector<Group> groups;
    std::unordered_map<std::string, size_t> byBytes;
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& bytes = requests[i].bytes;
        if (bytes.empty()) {
            empty.push_back(i);
            continue;
        }
        const Reach reach = requests[i].bank1AAllowed ? Reach::Bank1A : Reach::Bank1DOnly;
        auto [it, isNew] = byBytes.try_emplace(std::string(bytes.begin(), bytes.end()), groups.size());
        if (isNew) {
            groups.push_back({i, bytes.size(), reach, {i}});
            continue;
        }
        Group& g = groups[it->second];
        g.members.push_back(i);
        if (g.reach != reach) g.reach = Reach::Both;
    }
    return groups;
}

size_t largestSize(const std::vector<ByteRange>& ranges)
{
    size_t n = 0;
    for (const ByteRange& r : ranges) n = std::max<size_t>(n, r.size());
    return n;
}

}  // namespace

// Clipping to the image first keeps out ranges past its end. A bank 1A piece is kept whole when it
// begins below 1AA800, even if it runs on toward 1AFFFF, since only the start is limited.
std::vector<ByteRange> usableFreeRanges(const std::vector<ByteRange>& free, size_t imageSize)
{
    const auto imageEnd = static_cast<uint32_t>(std::min<size_t>(imageSize, UINT32_MAX));
    std::vector<ByteRange> usable;
    for (const ByteRange& r : clipped(clipped(free, 0, imageEnd), Bank1ABegin, Bank1AEnd))
        if (r.begin < Bank1AStartLimit) usable.push_back(r);
    for (const ByteRange& r : clipped(clipped(free, 0, imageEnd), Bank1DBegin, Bank1DEnd)) usable.push_back(r);
    return usable;
}

PlacementResult placeStrings(const SpaceMap& map, const std::vector<StringRequest>& requests, size_t imageSize)
{
    PlacementResult result;
    result.placements.resize(requests.size());

    const std::vector<ByteRange> free = usableFreeRanges(map.freeRanges(), imageSize);
    const std::vector<ByteRange> free1A = clipped(free, Bank1ABegin, Bank1AEnd);
    // Clipping at 1DA800 splits a range that crosses it; the merge before the last round can join
    // the parts again.
    const std::vector<ByteRange> free1DLow = clipped(free, Bank1DBegin, Bank1DShared);
    const std::vector<ByteRange> free1DShared = clipped(free, Bank1DShared, Bank1DEnd);
    result.bank1A.freeBefore = totalSize(free1A);
    result.bank1D.freeBefore = totalSize(free1DLow) + totalSize(free1DShared);
    result.bank1A.largestFree = largestSize(free1A);
    // Taken from the unsplit bank 1D ranges, so a range crossing 1DA800 counts as one piece.
    result.bank1D.largestFree = largestSize(clipped(free, Bank1DBegin, Bank1DEnd));
    result.bank1A.freeAfter = result.bank1A.freeBefore;
    result.bank1D.freeAfter = result.bank1D.freeBefore;
    Placer placer(result);

    // The shared pool's limit is the bank end, so only bank 1A's pool restricts where a string may
    // start.
    Pool pool1A(Bank1AStartLimit), poolShared(Bank1DEnd);
    for (const ByteRange& r : free1A) pool1A.add(r);
    for (const ByteRange& r : free1DShared) poolShared.add(r);

    std::vector<Group> both, only1A, only1D;
    // Empty requests are written straight into result.unplaced here.
    for (Group& g : groupIdentical(requests, result.unplaced)) {
        (g.reach == Reach::Both ? both : g.reach == Reach::Bank1A ? only1A : only1D).push_back(std::move(g));
    }

    // Shared strings: only 1DA800 and up suit both kinds of block. Failing
    // that, each kind gets its own copy.
    sortLargestFirst(both);
    for (Group& g : both) {
        uint32_t at = 0;
        if (poolShared.take(g.size, at)) {
            placer.assign(g, at, false);
            continue;
        }
        // A Both group has members of each kind, so both halves are non-empty and front() is
        // valid. The halves join only1A and only1D before those lists are sorted, so they take
        // their place by size.
        Group a{g.first, g.size, Reach::Bank1A, {}}, d{g.first, g.size, Reach::Bank1DOnly, {}};
        for (size_t m : g.members) (requests[m].bank1AAllowed ? a : d).members.push_back(m);
        a.first = a.members.front();
        d.first = d.members.front();
        only1A.push_back(std::move(a));
        only1D.push_back(std::move(d));
    }

    // Strings of 1A0000 blocks: bank 1A first, it serves no one else.
    sortLargestFirst(only1A);
    // A 1A group tries bank 1A before the shared window, leaving 1DA800 and up for the last round.
    // If both fail, its size is counted against bank 1A.
    for (const Group& g : only1A) {
        uint32_t at = 0;
        if (pool1A.take(g.size, at))
            placer.assign(g, at, true);
        else if (poolShared.take(g.size, at))
            placer.assign(g, at, false);
        else
            placer.leave(g, true);
    }

    // The rest may start anywhere in bank 1D's upper half: what is left of it.
    std::vector<ByteRange> rest = free1DLow;
    // The pool's ranges come sorted and all lie at or above 1DA800. The first of them is joined to
    // the last low range when the two touch, which rejoins a range split at 1DA800 whose upper
    // part still starts there.
    for (const ByteRange& r : poolShared.ranges()) {
        if (!rest.empty() && rest.back().end == r.begin)
            rest.back().end = r.end;
        else
            rest.push_back(r);
    }
    Pool pool1D(Bank1DEnd);
    for (const ByteRange& r : rest) pool1D.add(r);
    sortLargestFirst(only1D);
    for (const Group& g : only1D) {
        uint32_t at = 0;
        if (pool1D.take(g.size, at))
            placer.assign(g, at, false);
        else
            placer.leave(g, false);
    }

    // Empty indices were added first and group members in placement order, so sorting makes the
    // list ascending.
    std::sort(result.unplaced.begin(), result.unplaced.end());
    return result;
}

}  // namespace scrivel::rom
