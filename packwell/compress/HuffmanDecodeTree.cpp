/*
 * Checks a .huf file's tree records and turns them into the decoder's tables. load() walks the
 * records from the root slot and fills one Child per side of each reachable slot; every other side
 * stays Nowhere. buildLookup() then uses those children to fill the kLookupBits-bit single-code
 * table and the kGroupBits-bit group table. load() must succeed before the tables or children are
 * read.
 */
#include "HuffmanDecodeTree.h"

#include "HexText.h"
#include "HuffmanTree.h"

namespace packwell::compress {
std::string HuffmanDecodeTree::load(const std::uint8_t* records, unsigned distinct, unsigned root)
{
    root_ = root;
    // Clears every side, because a tree loaded earlier would otherwise leave stale children in
    // slots this tree never reaches.
    for (auto& c : children_) c = {Child{Kind::Nowhere, 0}, Child{Kind::Nowhere, 0}};

    std::array<bool, 256> seen{};
    // Each slot is pushed at most once (seen guards it), so the stack never holds more than
    // distinct entries.
    std::array<unsigned, 256> stack;
    unsigned top = 0;
    stack[top++] = root;
    seen[root] = true;
    while (top > 0) {
        const unsigned slot = stack[--top];
        const std::uint8_t tag = records[3 * slot];
        const std::uint8_t sides[2] = {records[3 * slot + 1], records[3 * slot + 2]};
        // The coder writes these flags only; 01 (the left child alone) only
        // for the one node of a single-symbol tree.
        const bool proper = tag == 0x03 || tag == 0x21 || tag == 0x12 || tag == 0x30 ||
                            (tag == kLeftSymbol && distinct == 1);
        if (!proper) return "tree record " + std::to_string(slot) + " (child flags " + hex2(tag) + ") leads nowhere";
        for (unsigned side = 0; side < 2; ++side) {
            const std::uint8_t symbolFlag = side == 0 ? kLeftSymbol : kRightSymbol;
            const std::uint8_t slotFlag = side == 0 ? kLeftSlot : kRightSlot;
            if (tag & symbolFlag) {
                children_[slot][side] = Child{Kind::Symbol, sides[side]};
            } else if (tag & slotFlag) {
                const unsigned next = sides[side];
                // A slot past the records would index bytes beyond the 3 * distinct that were
                // read.
                if (next >= distinct) {
                    return "tree record " + std::to_string(slot) + " leads to slot " + std::to_string(next) +
                           ", beyond its " + std::to_string(distinct) + " records";
                }
                // seen rejects both a cycle and a slot shared by two parents, so the walk ends and
                // each slot has one code path.
                if (seen[next]) return "its code tree loops back to record " + std::to_string(next);
                seen[next] = true;
                stack[top++] = next;
                children_[slot][side] = Child{Kind::Slot, sides[side]};
            }
        }
    }
    buildLookup();
    return {};
}

void HuffmanDecodeTree::buildLookup()
{
    table_.assign(std::size_t{1} << kLookupBits, Lookup{});
    for (unsigned prefix = 0; prefix < table_.size(); ++prefix) {
        unsigned slot = root_;
        // Starts as an unfinished walk, for prefixes whose eleven bits all pass through slots.
        Lookup entry{static_cast<std::uint8_t>(Kind::Slot), static_cast<std::uint8_t>(kLookupBits), 0};
        for (unsigned i = 0; i < kLookupBits; ++i) {
            const unsigned bit = (prefix >> (kLookupBits - 1 - i)) & 1;
            const Child& c = children_[slot][bit];
            if (c.kind == Kind::Slot) {
                slot = c.value;
                continue;
            }
            // A symbol or a dead end reached on bit i takes i + 1 bits. For example, a one-bit
            // code 0 fills all 1024 prefixes with a top bit of 0, each with length 1.
            entry = Lookup{static_cast<std::uint8_t>(c.kind), static_cast<std::uint8_t>(i + 1), c.value};
            break;
        }
        // When the walk is unfinished, the entry records the slot where the bit-by-bit walk
        // resumes after kLookupBits bits.
        if (entry.kind == static_cast<std::uint8_t>(Kind::Slot)) entry.value = static_cast<std::uint8_t>(slot);
        table_[prefix] = entry;
    }

    // The one code at the start of each kGroupBits-bit prefix, if it has
    // no more bits: symbol in the low byte, length above it, 0 for none.
    // load() let every slot be reached once at most, so the stack holds at
    // most 256 steps.
    constexpr unsigned kGroupSize = 1u << kGroupBits;
    std::vector<std::uint16_t> single(kGroupSize, 0);
    struct Step {
        unsigned slot, code, depth;
    };
    std::array<Step, 256> stack;
    unsigned top = 0;
    stack[top++] = Step{root_, 0, 0};
    while (top > 0) {
        const Step s = stack[--top];
        for (unsigned bit = 0; bit < 2; ++bit) {
            const Child& c = children_[s.slot][bit];
            const unsigned code = (s.code << 1) | bit, depth = s.depth + 1;
            // Both children share the same depth, so the second needs no separate test.
            if (depth > kGroupBits) break;
            if (c.kind == Kind::Slot) {
                stack[top++] = Step{c.value, code, depth};
            } else if (c.kind == Kind::Symbol) {
                // A code of depth d owns every 14-bit prefix that starts with it. Code 10 (depth
                // 2) fills entries 8192 through 12287.
                const unsigned first = code << (kGroupBits - depth), count = 1u << (kGroupBits - depth);
                for (unsigned k = 0; k < count; ++k) single[first + k] = static_cast<std::uint16_t>(c.value | depth << 8);
            }
        }
    }

    groups_.assign(kGroupSize, 0);
    for (unsigned prefix = 0; prefix < kGroupSize; ++prefix) {
        std::uint32_t symbols = 0;
        unsigned used = 0, count = 0;
        while (count < 3) {
            // The prefix is shifted past the codes already taken, and zeros come in at the bottom.
            // A code is accepted only if it fits within kGroupBits, so those zeros never decide a
            // code.
            const unsigned e = single[(prefix << used) & (kGroupSize - 1)];
            const unsigned length = e >> 8;
            if (length == 0 || used + length > kGroupBits) break;
            symbols |= (e & 0xFFu) << (8 * count);
            used += length;
            ++count;
        }
        // Lengths 3, 4 and 5, for example, pack as s0 | s1 << 8 | s2 << 16 | 12 << 24 | 3 << 56. A
        // first code longer than 14 bits leaves entry 0.
        groups_[prefix] = count == 0 ? 0 : symbols | used << 24 | std::uint64_t{count} << 56;
    }
}

}  // namespace packwell::compress
