#pragma once
// The code tree of a .huf file as its decoder walks it: the records checked
// once (every reachable record a proper node, no loops, no way out of the
// records), then a lookup table for codes of up to kLookupBits bits and a
// table that resolves up to three short codes at once.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace packwell::compress {

class HuffmanDecodeTree {
public:
    static constexpr unsigned kLookupBits = 11;

    enum class Kind : std::uint8_t { Symbol, Slot, Nowhere };
    struct Child {
        Kind kind;
        std::uint8_t value;  // the symbol or the slot number
    };
    struct Lookup {
        std::uint8_t kind;    // a Kind
        std::uint8_t length;  // bits taken
        std::uint8_t value;   // the symbol, or the slot the code continues at
    };
    // The fast path's table, indexed by the next kGroupBits bits: the one to
    // three whole codes at their start packed in 64 bits, the symbols in the
    // low three bytes (so that a little-endian store writes them in order),
    // the bits they take in bits 24 to 28 and their count in bits 56 and 57.
    // So the entry shifted right by 24 gives the bits taken, and the count
    // 32 bits higher: one addition moves a decoder's bit position and, 32
    // bits above it, its output. Entry 0 (a code longer than kGroupBits)
    // sends the decoder the long way.
    static constexpr unsigned kGroupBits = 14;
    static unsigned groupCount(std::uint64_t g) { return static_cast<unsigned>(g >> 56); }
    static unsigned groupLength(std::uint64_t g) { return static_cast<unsigned>(g >> 24) & 31; }

    // records holds 3 * distinct bytes (tag, left, right per slot). Returns
    // an empty text when the tree is sound, otherwise what is wrong with it.
    std::string load(const std::uint8_t* records, unsigned distinct, unsigned root);

    unsigned root() const { return root_; }
    const Child& child(unsigned slot, unsigned bit) const { return children_[slot][bit]; }
    const Lookup& lookup(unsigned prefix) const { return table_[prefix]; }
    const std::uint64_t* groups() const { return groups_.data(); }

private:
    void buildLookup();

    unsigned root_ = 0;
    std::array<std::array<Child, 2>, 256> children_{};
    std::vector<Lookup> table_;
    std::vector<std::uint64_t> groups_;
};

}  // namespace packwell::compress
