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
    // three whole codes at their start packed in 32 bits, the symbols in the
    // low three bytes (so that a 4-byte store writes them in order), the
    // bits they take in bits 24 to 28 and their count in bits 29 and 30.
    // Count 0 (a code longer than kGroupBits) sends the decoder the long way.
    static constexpr unsigned kGroupBits = 13;
    static unsigned groupCount(std::uint32_t g) { return g >> 29; }
    static unsigned groupLength(std::uint32_t g) { return (g >> 24) & 31; }

    // records holds 3 * distinct bytes (tag, left, right per slot). Returns
    // an empty text when the tree is sound, otherwise what is wrong with it.
    std::string load(const std::uint8_t* records, unsigned distinct, unsigned root);

    unsigned root() const { return root_; }
    const Child& child(unsigned slot, unsigned bit) const { return children_[slot][bit]; }
    const Lookup& lookup(unsigned prefix) const { return table_[prefix]; }
    const std::uint32_t* groups() const { return groups_.data(); }

private:
    void buildLookup();

    unsigned root_ = 0;
    std::array<std::array<Child, 2>, 256> children_{};
    std::vector<Lookup> table_;
    std::vector<std::uint32_t> groups_;
};

}  // namespace packwell::compress
